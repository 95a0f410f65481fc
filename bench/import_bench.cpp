// Import benchmark: the import window takes N waiting projects into the data set, and the same
// statements go to the server in a plain loop over one connection without any window (the floor
// the server sets). The window and the loop also run once per round with the change-history
// triggers removed (they are loaded again afterwards). Prints one line; exits non-zero when the
// window needs more than 1.5 times the floor per project, or when the triggers make the window or
// the loop more than 1.1 times slower.
//
//   bench_import [--projects N] [--rounds R]
//
// Needs the test server (VELMORA_TEST_* as for the tests); works in a scratch database.
#include "dataset/ImportProjectU.h"

#include "tests/support/ScratchDb.h"
#include "data/Connection.h"
#include "data/Dataset.h"
#include "ui/ScriptedDialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <memory>
#include <cstdio>

namespace {

constexpr double kLimit = 1.5;
constexpr double kHistoryLimit = 1.1;

// The change-history triggers of the scratch database (db/schema/08_history.sql) go and come back.
void dropHistoryTriggers(testsupport::ScratchDb& db)
{
    const QList<QVariantList> names = db.rows(QStringLiteral(
        "SELECT TRIGGER_NAME FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = DATABASE() "
        "AND ACTION_STATEMENT LIKE '%project_history%'"));
    for (const QVariantList& row : names)
        db.exec(QStringLiteral("DROP TRIGGER `%1`").arg(row.at(0).toString()));
}

void restoreHistoryTriggers(testsupport::ScratchDb& db)
{
    db.loadFile(QStringLiteral("db/schema/08_history.sql"));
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

// The floor: the import's statements for every waiting project, prepared once and executed in a
// plain loop on the connection, one transaction per project as the window does.
double plainLoopSeconds(kit::Connection* conn)
{
    const QSqlDatabase db = conn->database();
    QSqlQuery list(db);
    check(list, list.exec(QLatin1String(kListSql)));
    QStringList ids;
    while (list.next())
        ids << list.value(0).toString();

    QSqlQuery begin(db), commit(db), chk(db), del(db), ins(db), upd(db), upd2(db);
    check(chk, chk.prepare(QStringLiteral("SELECT * FROM data_project WHERE proj_id = ?")));
    check(del, del.prepare(QStringLiteral("DELETE FROM data_project WHERE proj_id = ?")));
    check(ins, ins.prepare(QStringLiteral(
        "INSERT INTO data_project (SELECT *,DATE(NOW()) as c_date FROM show_project_data_new WHERE proj_id = ?)")));
    check(upd, upd.prepare(QStringLiteral("UPDATE data_project SET proj_admin_chk_id=5 WHERE proj_id = ?")));
    check(upd2, upd2.prepare(QStringLiteral("UPDATE regist_project_new SET proj_admin_chk_id=5 WHERE proj_id = ?")));

    QElapsedTimer timer;
    timer.start();
    for (const QString& id : std::as_const(ids)) {
        check(begin, begin.exec(QStringLiteral("START TRANSACTION")));
        chk.addBindValue(id);
        check(chk, chk.exec());
        bool found = false;
        while (chk.next())
            found = true;
        if (found) {
            del.addBindValue(id);
            check(del, del.exec());
        }
        for (QSqlQuery* q : {&ins, &upd, &upd2}) {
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
    upd2.setSql(QStringLiteral("UPDATE regist_project_new SET proj_admin_chk_id=5 WHERE proj_id = :id"));
    QElapsedTimer timer;
    timer.start();
    for (int r = 0; r < list.rowCount(); ++r) {
        const QString id = list.valueAt(r, QStringLiteral("proj_id")).toString();
        kit::Transaction transaction;
        chk.close();
        chk.setParam(QStringLiteral("id"), id);
        chk.open();
        if (chk.rowCount() > 0) {
            del.setParam(QStringLiteral("id"), id);
            del.execute();
        }
        for (kit::Dataset* q : {&ins, &upd, &upd2}) {
            q->setParam(QStringLiteral("id"), id);
            q->execute();
        }
        transaction.commit();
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

// The window: shown as the ribbon shows it, its import button pressed.
WindowTimes windowSeconds(TimingDialogs* dialogs, int expected)
{
    TImportProjectFrm w;
    w.show();
    QApplication::processEvents();
    if (w.ListQr->rowCount() != expected) {
        std::fprintf(stderr, "waiting list holds %d projects, expected %d\n", w.ListQr->rowCount(), expected);
        std::exit(2);
    }
    dialogs->clear();
    dialogs->messageAt = -1;
    dialogs->clock.start();
    w.cxButton1->click();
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

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int projects = 1000;
    int rounds = 3;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--projects"))
            projects = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--rounds"))
            rounds = args[i + 1].toInt();
    }
    if (projects < 1 || rounds < 1) {
        std::fprintf(stderr, "usage: bench_import [--projects N] [--rounds R]\n");
        return 2;
    }

    testsupport::ScratchDb db({QStringLiteral("tests/support/fixtures/base.sql")});
    makeProjects(db, projects);
    auto owned = std::make_unique<TimingDialogs>();
    TimingDialogs* dialogs = owned.get();
    kit::setDialogs(std::move(owned));

    // Rounds alternate between the two sides so that a busy moment of the machine does not fall
    // on one side only; each side's best round counts.
    double floorBest = 1e300, windowBest = 1e300, datasetBest = 1e300, refreshOfBest = 0;
    double bareFloorBest = 1e300, bareWindowBest = 1e300;
    // The order of the three runs rotates from round to round: each run leaves the server work
    // (purging the rows that the reset deleted), which would otherwise always fall on the same side.
    auto runPlain = [&] {
        resetProjects(db);
        floorBest = std::min(floorBest, plainLoopSeconds(db.connection()));
        const qint64 imported = db.scalar(QStringLiteral(
            "SELECT COUNT(*) FROM regist_project_new WHERE proj_admin_chk_id = 5")).toLongLong();
        if (imported != projects) {
            std::fprintf(stderr, "plain loop imported %lld of %d projects\n", imported, projects);
            std::exit(2);
        }
    };
    auto runDatasets = [&] {
        resetProjects(db);
        datasetBest = std::min(datasetBest, datasetLoopSeconds());
    };
    auto runWindow = [&] {
        resetProjects(db);
        const WindowTimes t = windowSeconds(dialogs, projects);
        if (t.import < windowBest) {
            windowBest = t.import;
            refreshOfBest = t.refresh;
        }
        const qint64 copied = db.scalar(QStringLiteral(
            "SELECT COUNT(*) FROM data_project WHERE proj_id < 1000000 AND proj_admin_chk_id = 5")).toLongLong();
        if (copied != projects) {
            std::fprintf(stderr, "window imported %lld of %d projects\n", copied, projects);
            std::exit(2);
        }
    };
    // The same loop and window without the change-history triggers.
    auto runWithoutHistory = [&] {
        dropHistoryTriggers(db);
        resetProjects(db);
        bareFloorBest = std::min(bareFloorBest, plainLoopSeconds(db.connection()));
        resetProjects(db);
        bareWindowBest = std::min(bareWindowBest, windowSeconds(dialogs, projects).import);
        restoreHistoryTriggers(db);
    };
    const std::function<void()> runs[] = {runPlain, runDatasets, runWindow, runWithoutHistory};
    for (int r = 0; r < rounds; ++r)
        for (int i = 0; i < 4; ++i)
            runs[(r + i) % 4]();
    kit::setDialogs(nullptr);

    const double floorMs = floorBest * 1000.0 / projects;
    const double windowMs = windowBest * 1000.0 / projects;
    const double datasetMs = datasetBest * 1000.0 / projects;
    const double ratio = windowMs / floorMs;
    const double historyWindowRatio = windowBest / bareWindowBest;
    const double historyLoopRatio = floorBest / bareFloorBest;
    const bool historyOk = historyWindowRatio <= kHistoryLimit && historyLoopRatio <= kHistoryLimit;
    std::printf("import of %d waiting projects (best of %d rounds): window %.3f ms/project (%.2f s), "
                "plain loop %.3f ms/project (%.2f s), ratio %.2f (limit %.1f): %s | same loop through datasets "
                "%.3f ms/project | the window's lists read again after the import: %.2f s\n",
                projects, rounds, windowMs, windowBest, floorMs, floorBest, ratio, kLimit,
                ratio <= kLimit ? "ok" : "TOO SLOW", datasetMs, refreshOfBest);
    std::printf("without the change-history triggers: window %.3f ms/project, plain loop %.3f ms/project; "
                "with them the window takes %.2fx and the loop %.2fx (limit %.1f): %s\n",
                bareWindowBest * 1000.0 / projects, bareFloorBest * 1000.0 / projects, historyWindowRatio,
                historyLoopRatio, kHistoryLimit, historyOk ? "ok" : "TOO SLOW");
    return ratio <= kLimit && historyOk ? 0 : 1;
}
