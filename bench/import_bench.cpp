// Import benchmark: the import window takes N waiting projects into the data set, and the same
// statements go to the server in a plain loop over one connection without any window (the floor
// the server sets). The window and the loop also run in a second scratch database without the
// change-history triggers, block by block in turns with the first. Prints two lines; exits
// non-zero when the window needs more than 1.5 times the floor per project, or when the triggers
// make the window or the loop more than 1.1 times slower (the median over runs of four blocks).
//
//   bench_import [--projects N] [--rounds R] [--block B] [--verbose]   (--verbose: each block's time on stderr)
//
// Needs the test server (VELMORA_TEST_* as for the tests); works in two scratch databases.
#include "dataset/ImportWindow.h"

#include "tests/support/ScratchDb.h"
#include "kit/data/Connection.h"
#include "kit/data/Dataset.h"
#include "kit/data/TransactionRetry.h"
#include "kit/ui/DbEditors.h"
#include "kit/ui/ScriptedDialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <cstdio>

namespace {

constexpr double kLimit = 1.5;
constexpr double kHistoryLimit = 1.1;

// The second database of the comparison: the same schema without the change-history triggers
// (db/schema/08_history.sql).
void removeHistoryTriggers(testsupport::ScratchDb& db)
{
    const QList<QVariantList> names = db.rows(QStringLiteral(
        "SELECT TRIGGER_NAME FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = DATABASE() "
        "AND ACTION_STATEMENT LIKE '%project_history%'"));
    for (const QVariantList& row : names)
        db.exec(QStringLiteral("DROP TRIGGER `%1`").arg(row.at(0).toString()));
}

const char* const kListSql =
    "SELECT proj_id FROM show_project_data_new WHERE proj_admin_chk_id =3 AND CONCAT(main_year_id,'-',proj_id) "
    "NOT IN (SELECT CONCAT(main_year_id,'-',proj_id) FROM data_project WHERE main_year_id in "
    "(SELECT main_year_id FROM main_year WHERE main_year_status='YES' ) )";

// N projects of the open period, ready for import, each with one master plan, and a data set
// that already holds other projects (as a real one does).
void makeProjects(testsupport::ScratchDb& db, int count)
{
    db.exec(QStringLiteral(
        "INSERT INTO regist_project_new (main_year_id, numb, numb_sub, money_id, plan_work_id, dot_id, "
        " proj_name_full, proj_name, org_id, c_org_id, c_org_sub_id, proj_status_id, proj_admin_chk_id, "
        " proj_mn_fullname, chw, amp, tmb, d1, money_proj, year_1, year_2, year_3, year_4, year_5, "
        " year_1_status, year_2_status, year_3_status, year_4_status, year_5_status) "
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "SELECT 2, 2 + i % 2, 2 + i % 4, 1 + i % 3, 1 + i % 4, 1 + i % 6, "
        " CONCAT('กิจกรรมหลักทดสอบความเร็ว ลำดับที่ ', i), CONCAT('โครงการทดสอบความเร็ว ', i), "
        " 1 + i % 2, 1 + i % 2, 1 + i % 4, 2, 3, 'นายทดสอบ ความเร็ว', '50', '07', '03', '1', "
        " 5000000, 1000000, 1000000, 1000000, 1000000, 1000000, 1, 1, 1, 1, 1 FROM n").arg(count));
    db.exec(QStringLiteral(
        "INSERT INTO m23_list (proj_id, main_year_id, m23_id) "
        "SELECT proj_id, main_year_id, 1 + proj_id % 23 FROM regist_project_new"));
    db.exec(QStringLiteral(
        "INSERT INTO data_project (proj_id, main_year_id, main_year, proj_name, proj_admin_chk_id, c_date) "
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "SELECT 1000000 + i, 1, 'แผนเดิม', CONCAT('โครงการเดิม ', i), 5, '2021-01-01' FROM n").arg(count));
}

// Puts the projects back on the waiting list, then waits until the server has purged what the
// reset left behind, so that no run is timed while the server still cleans up after the last one.
void resetProjects(testsupport::ScratchDb& db)
{
    db.exec(QStringLiteral("DELETE FROM data_project WHERE proj_id < 1000000"));
    db.exec(QStringLiteral("UPDATE regist_project_new SET proj_admin_chk_id = 3"));
    db.exec(QStringLiteral("SET GLOBAL innodb_max_purge_lag_wait = 0"));
}

void check(QSqlQuery& q, bool ok)
{
    if (!ok) {
        std::fprintf(stderr, "statement failed: %s\n", qPrintable(q.lastError().text()));
        std::exit(2);
    }
}

// The floor: the import's statements for the first `limit` waiting projects, prepared once and
// executed in a plain loop on the connection, one transaction per project as the window does.
double plainLoopSeconds(kit::Connection* conn, int limit)
{
    const QSqlDatabase db = conn->database();
    QSqlQuery list(db);
    check(list, list.exec(QLatin1String(kListSql)));
    QStringList ids;
    while (ids.size() < limit && list.next())
        ids << list.value(0).toString();
    list.finish();

    QSqlQuery begin(db), commit(db), chk(db), del(db), ins(db), upd(db), upd2(db);
    check(chk, chk.prepare(QStringLiteral("SELECT * FROM data_project WHERE proj_id = ?")));
    check(del, del.prepare(QStringLiteral("DELETE FROM data_project WHERE proj_id = ?")));
    check(ins, ins.prepare(QStringLiteral(
        "INSERT INTO data_project (SELECT *,DATE(NOW()) as c_date FROM show_project_data_new WHERE proj_id = ?)")));
    check(upd, upd.prepare(QStringLiteral("UPDATE data_project SET proj_admin_chk_id=5 WHERE proj_id = ?")));
    check(upd2, upd2.prepare(QStringLiteral(
        "UPDATE regist_project_new SET proj_admin_chk_id=5 WHERE proj_id = ? AND proj_admin_chk_id = 3")));

    QElapsedTimer timer;
    timer.start();
    for (const QString& id : std::as_const(ids)) {
        check(begin, begin.exec(QStringLiteral("START TRANSACTION")));
        upd2.addBindValue(id);
        check(upd2, upd2.exec());
        chk.addBindValue(id);
        check(chk, chk.exec());
        bool found = false;
        while (chk.next())
            found = true;
        if (found) {
            del.addBindValue(id);
            check(del, del.exec());
        }
        for (QSqlQuery* q : {&ins, &upd}) {
            q->addBindValue(id);
            check(*q, q->exec());
        }
        check(commit, commit.exec(QStringLiteral("COMMIT")));
    }
    return timer.nsecsElapsed() / 1e9;
}

// The same loop through the data layer's datasets, still without a window: shows how much of the
// window's time is the data layer's and how much the window's own.
double datasetLoopSeconds()
{
    kit::Dataset list, chk, del, ins, upd, upd2;
    list.setSql(QLatin1String(kListSql));
    list.open();
    chk.setSql(QStringLiteral("SELECT * FROM data_project WHERE proj_id = :id"));
    del.setSql(QStringLiteral("DELETE FROM data_project WHERE proj_id = :id"));
    ins.setSql(QStringLiteral(
        "INSERT INTO data_project (SELECT *,DATE(NOW()) as c_date FROM show_project_data_new WHERE proj_id = :id)"));
    upd.setSql(QStringLiteral("UPDATE data_project SET proj_admin_chk_id=5 WHERE proj_id = :id"));
    upd2.setSql(QStringLiteral(
        "UPDATE regist_project_new SET proj_admin_chk_id=5 WHERE proj_id = :id AND proj_admin_chk_id = 3"));
    QElapsedTimer timer;
    timer.start();
    for (int r = 0; r < list.rowCount(); ++r) {
        const QVariant id = list.valueAt(r, QStringLiteral("proj_id")); // a number, as the window sends it
        kit::runTransaction(nullptr, [&] {
            upd2.setParam(QStringLiteral("id"), id);
            upd2.execute();
            chk.close();
            chk.setParam(QStringLiteral("id"), id);
            chk.open();
            if (chk.rowCount() > 0) {
                del.setParam(QStringLiteral("id"), id);
                del.execute();
            }
            for (kit::Dataset* q : {&ins, &upd}) {
                q->setParam(QStringLiteral("id"), id);
                q->execute();
            }
        });
    }
    return timer.nsecsElapsed() / 1e9;
}

// Notes when the window reports its success: the import's end, before the lists are read again.
class TimingDialogs : public kit::ScriptedDialogs {
public:
    QElapsedTimer clock;
    qint64 messageAt = -1;
    void showMessage(const QString& text) override
    {
        if (clock.isValid())
            messageAt = clock.nsecsElapsed();
        ScriptedDialogs::showMessage(text);
    }
};

struct WindowTimes {
    double import = 0;    // the press until the success message
    double refresh = 0;   // the two lists read again afterwards
};

// The window: shown as the ribbon shows it, told how many projects to import (the first `limit`
// of the `waiting`), its import button pressed.
WindowTimes windowSeconds(TimingDialogs* dialogs, int waiting, int limit)
{
    ImportWindow w;
    w.show();
    QApplication::processEvents();
    if (w.ListQr->rowCount() != waiting) {
        std::fprintf(stderr, "waiting list holds %d projects, expected %d\n", w.ListQr->rowCount(), waiting);
        std::exit(2);
    }
    w.importCountField->setValue(limit);
    dialogs->clear();
    dialogs->messageAt = -1;
    dialogs->clock.start();
    w.importButton->click();
    const qint64 total = dialogs->clock.nsecsElapsed();
    dialogs->clock.invalidate();
    WindowTimes times;
    times.import = dialogs->messageAt / 1e9;
    times.refresh = (total - dialogs->messageAt) / 1e9;
    if (!dialogs->errors.isEmpty()) {
        std::fprintf(stderr, "import failed: %s\n", qPrintable(dialogs->errors.first()));
        std::exit(2);
    }
    w.close();
    return times;
}

} // namespace

// One side of the comparison: a scratch database and what its timed imports took.
struct Side {
    testsupport::ScratchDb* db = nullptr;
    const char* name = "";
    double window = 0, plain = 0;   // sums over the blocks

    void use() const { kit::Connection::setDefaultConnection(db->connection()); }
    qint64 count(const char* sql) const { return db->scalar(QLatin1String(sql)).toLongLong(); }
};

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n == 0 ? 0 : (n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2);
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int projects = 1000;
    int rounds = 4;
    int block = 25;
    bool verbose = false;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--verbose"))
            verbose = true;
        else if (i + 1 < args.size() && args[i] == QLatin1String("--projects"))
            projects = args[++i].toInt();
        else if (i + 1 < args.size() && args[i] == QLatin1String("--rounds"))
            rounds = args[++i].toInt();
        else if (i + 1 < args.size() && args[i] == QLatin1String("--block"))
            block = args[++i].toInt();
    }
    if (projects < 1 || rounds < 1 || block < 1) {
        std::fprintf(stderr, "usage: bench_import [--projects N] [--rounds R] [--block B] [--verbose]\n");
        return 2;
    }
    block = std::min(block, projects);

    // Two databases with the same projects, one with the change-history triggers and one without.
    testsupport::ScratchDb history({QStringLiteral("tests/support/fixtures/base.sql")});
    makeProjects(history, projects);
    testsupport::ScratchDb bare({QStringLiteral("tests/support/fixtures/base.sql")});
    makeProjects(bare, projects);
    removeHistoryTriggers(bare);
    Side sides[2] = {{&history, "with history"}, {&bare, "without history"}};
    Side& withHistory = sides[0];
    Side& withoutHistory = sides[1];

    auto owned = std::make_unique<TimingDialogs>();
    TimingDialogs* dialogs = owned.get();
    kit::setDialogs(std::move(owned));

    const char* const kImported = "SELECT COUNT(*) FROM regist_project_new WHERE proj_admin_chk_id = 5";
    const char* const kCopied = "SELECT COUNT(*) FROM data_project WHERE proj_id < 1000000 AND proj_admin_chk_id = 5";
    auto expect = [](qint64 have, qint64 want, const char* what) {
        if (have != want) {
            std::fprintf(stderr, "%s: %lld projects, expected %lld\n", what, have, want);
            std::exit(2);
        }
    };
    auto windowImport = [&](Side& side, int done, int size) {
        const WindowTimes t = windowSeconds(dialogs, projects - done, size);
        expect(side.count(kCopied), done + size, "copied by the window");
        return t;
    };
    auto plainImport = [&](Side& side, int done, int size) {
        const double s = plainLoopSeconds(side.db->connection(), size);
        expect(side.count(kImported), done + size, "imported by the plain loop");
        return s;
    };

    // The window against its floor: whole runs over every project of the side with the triggers,
    // each way's best round.
    double windowBest = 1e300, refreshOfBest = 0, floorBest = 1e300, datasetsBest = 1e300;
    auto wholeRuns = [&] {
        withHistory.use();
        resetProjects(history);
        const WindowTimes t = windowImport(withHistory, 0, projects);
        if (t.import < windowBest) {
            windowBest = t.import;
            refreshOfBest = t.refresh;
        }
        resetProjects(history);
        floorBest = std::min(floorBest, plainImport(withHistory, 0, projects));
        resetProjects(history);
        datasetsBest = std::min(datasetsBest, datasetLoopSeconds());
    };

    // With the triggers against without: the two databases' imports alternate block by block
    // (B projects at a time), so that blocks run moments apart and the machine's busy and quiet
    // moments fall on both sides alike. No trigger is created or dropped between timed runs.
    // The order runs A B B A A B B A ...: a block that follows a block of its own database is
    // slower (the server still purges the rows that block changed, in the same tables), so each
    // side must take that place as often as the other. The figure is the median, over each run
    // of four blocks (two pairs in opposite orders), of the ratio of the two sides' sums.
    // The window's blocks are four times as long: each press of its button has a cost of its
    // own (the progress bar shown, the message), which would otherwise hide part of the
    // triggers' share.
    const int windowBlock = std::min(4 * block, projects);
    QList<double> windowQuads, loopQuads;
    auto alternate = [&](int round, int blockSize, const char* what, QList<double>& quads, double Side::*sum,
                         const std::function<double(Side&, int done, int size)>& importBlock) {
        for (Side& side : sides) {
            side.use();
            resetProjects(*side.db);
        }
        double quad[2] = {0, 0};   // each side's seconds in the current run of four (a last lone pair is not counted)
        for (int done = 0, b = 0; done < projects; done += blockSize, ++b) {
            const int size = std::min(blockSize, projects - done);
            for (int k = 0; k < 2; ++k) {
                const int which = (round + b + k) % 2;
                Side& side = sides[which];
                side.use();
                const double seconds = importBlock(side, done, size);
                side.*sum += seconds;
                quad[which] += seconds;
                if (verbose)
                    std::fprintf(stderr, "%-16s %-6s %4d projects %.3f ms/project\n", side.name, what, size,
                                 seconds * 1000.0 / size);
            }
            if (b % 2 == 1) {
                quads << quad[0] / quad[1];
                quad[0] = quad[1] = 0;
            }
        }
    };
    for (int r = 0; r < rounds; ++r) {
        wholeRuns();
        alternate(r, windowBlock, "window", windowQuads, &Side::window,
                  [&](Side& side, int done, int size) { return windowImport(side, done, size).import; });
        alternate(r + 1, block, "loop", loopQuads, &Side::plain, plainImport);
    }
    kit::setDialogs(nullptr);
    withHistory.use();

    const double ratio = windowBest / floorBest;
    const double historyWindowRatio = median(windowQuads);
    const double historyLoopRatio = median(loopQuads);
    const bool historyOk = historyWindowRatio <= kHistoryLimit && historyLoopRatio <= kHistoryLimit;
    auto msPerProject = [&](double seconds, double imports) { return seconds * 1000.0 / imports; };
    std::printf("import of %d waiting projects (best of %d rounds): window %.3f ms/project (%.2f s), plain loop "
                "%.3f ms/project (%.2f s), ratio %.2f (limit %.1f): %s | same loop through datasets %.3f "
                "ms/project | the window's lists read again after the import: %.2f s\n",
                projects, rounds, msPerProject(windowBest, projects), windowBest, msPerProject(floorBest, projects),
                floorBest, ratio, kLimit, ratio <= kLimit ? "ok" : "TOO SLOW", msPerProject(datasetsBest, projects),
                refreshOfBest);
    const double blockImports = double(projects) * rounds;
    std::printf("change-history triggers, in blocks taking turns (window %lld runs of four blocks of %d projects, "
                "loop %lld of %d): window %.3f ms/project with them, %.3f without; plain loop %.3f with, %.3f "
                "without; with them the window takes %.2fx and the loop %.2fx (median of the runs of four, limit "
                "%.1f): %s\n",
                static_cast<long long>(windowQuads.size()), windowBlock, static_cast<long long>(loopQuads.size()),
                block, msPerProject(withHistory.window, blockImports),
                msPerProject(withoutHistory.window, blockImports), msPerProject(withHistory.plain, blockImports),
                msPerProject(withoutHistory.plain, blockImports), historyWindowRatio, historyLoopRatio,
                kHistoryLimit, historyOk ? "ok" : "TOO SLOW");
    return ratio <= kLimit && historyOk ? 0 : 1;
}
