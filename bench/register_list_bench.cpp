// The register window on a large province: an administrator opening the list of 12,500, 25,000
// and 50,000 projects, a search over them, and the selection of a project (the sub-lists and
// lookups that a click reloads). Each figure is set against its floor: the same statements run
// through a plain QSqlQuery that fetches every row into memory. Prints one line per figure with
// the ratio, and the peak memory of the whole program (ru_maxrss).
//
//   bench_register_list [--clicks N] [--sizes 12500,25000,50000]
//
// Needs the test server (VELMORA_TEST_* as for the tests); works in a scratch database filled
// with copies of the register test fixture's projects. Build it in a release build (bench/README.md).
#include "register/ProjectRegisterWindow.h"
#include "tests/support/ScratchDb.h"
#include "db/UserSlots.h"

#include "kit/data/Connection.h"
#include "kit/data/Dataset.h"
#include "kit/ui/DbGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QStringList>

#include <sys/resource.h>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

class AdminSlots : public UserSlotHolder {
public:
    QStringList texts = QStringList(9, QString());
    void setSlotText(int panel, const QString& text) override { texts[panel] = text; }
    QString slotText(int panel) const override { return texts.value(panel); }
    void applyRoleProfile(int) override {}
};

double secondsOf(const std::function<void()>& step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    return timer.nsecsElapsed() / 1e9;
}

long peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// A dataset's statement and parameter values, kept so that its floor can run after the window
// is gone (its memory is then not counted with the window's).
struct Statement {
    QString sql;
    QList<QPair<QString, QVariant>> params;
};

Statement statementOf(const kit::Dataset& ds)
{
    Statement s{ds.sql(), {}};
    for (const QString& name : ds.paramNames())
        s.params.append({name, ds.param(name)});
    return s;
}

// The floor: the statement with the dataset's parameters, every value of every row kept.
qsizetype plainFetch(const Statement& s)
{
    QSqlQuery q(kit::Connection::defaultConnection()->database());
    q.setForwardOnly(true);
    if (!q.prepare(s.sql))
        qFatal("prepare failed: %s", qPrintable(q.lastError().text()));
    for (const auto& [name, value] : s.params)
        q.bindValue(QLatin1Char(':') + name, value);
    if (!q.exec())
        qFatal("query failed: %s", qPrintable(q.lastError().text()));
    QList<QVariant> values;
    const int columns = q.record().count();
    while (q.next())
        for (int c = 0; c < columns; ++c)
            values << q.value(c);
    return columns ? values.size() / columns : 0;
}

qsizetype plainFetch(const kit::Dataset& ds)
{
    return plainFetch(statementOf(ds));
}

// Copies of the fixture's listed projects until the register holds `total` listed projects.
void growRegister(testsupport::ScratchDb& db, int total)
{
    const int have = db.scalar(QStringLiteral(
        "SELECT COUNT(*) FROM regist_project_new WHERE proj_admin_chk_id NOT IN (5)")).toInt();
    if (have >= total)
        return;
    QStringList columns;
    for (const QVariantList& row : db.rows(QStringLiteral(
             "SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
             "AND TABLE_NAME = 'regist_project_new' AND COLUMN_NAME <> 'proj_id' AND IS_GENERATED = 'NEVER' "
             "ORDER BY ORDINAL_POSITION")))
        columns << QStringLiteral("`%1`").arg(row.value(0).toString());
    const QString list = columns.join(u',');
    db.exec(QStringLiteral("INSERT INTO regist_project_new (%1) SELECT %1 FROM "
                           "(SELECT %1 FROM regist_project_new WHERE proj_admin_chk_id NOT IN (5) LIMIT 1000) AS s "
                           "CROSS JOIN seq_1_to_50000 LIMIT %2")
                .arg(list)
                .arg(total - have));
}

struct Opening {
    double window = 0;
    double floor = 0;
    int rows = 0;
    long peak = 0;   // MB, with the window open (before its floor runs)
};

Opening openAsAdmin(int size)
{
    Opening o;
    std::unique_ptr<ProjectRegisterWindow> w;
    o.window = secondsOf([&] {
        w = std::make_unique<ProjectRegisterWindow>();
        w->show();
        QApplication::processEvents();
    });
    o.rows = w->ProjectListQr->rowCount();
    if (o.rows != size)
        qFatal("the list shows %d projects, not %d", o.rows, size);
    o.peak = peakMegabytes();
    const Statement list = statementOf(*w->ProjectListQr);
    w.reset();
    o.floor = secondsOf([&] { plainFetch(list); });
    return o;
}

// The click and the events after it, each in a function of its own so that a profiler can count
// them alone: valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*clickListRow*'
// --toggle-collect='*eventsAfterClick*'.
[[gnu::noinline]] void clickListRow(kit::DbGrid* grid, int row)
{
    grid->clickRow(row);
}

[[gnu::noinline]] void eventsAfterClick()
{
    QApplication::processEvents();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int clicks = 40;
    const QStringList args = app.arguments();
    if (const qsizetype i = args.indexOf(QStringLiteral("--clicks")); i > 0 && i + 1 < args.size())
        clicks = qMax(1, args.at(i + 1).toInt());
    // --sizes 50000 skips the smaller openings (for profiling the search and the clicks)
    QList<int> sizes{12500, 25000, 50000};
    if (const qsizetype i = args.indexOf(QStringLiteral("--sizes")); i > 0 && i + 1 < args.size()) {
        sizes.clear();
        for (const QString& size : args.at(i + 1).split(u','))
            sizes << size.toInt();
        if (sizes.isEmpty() || sizes.last() != 50000)
            qFatal("--sizes must end with 50000 (the search and the clicks work on 50,000 projects)");
    }

    testsupport::ScratchDb db(QStringList{QStringLiteral("tests/support/fixtures/base.sql"),
                                          QStringLiteral("tests/register/fixtures/projects.sql")});
    AdminSlots admin;
    admin.texts[2] = QStringLiteral("1111111111111");
    admin.texts[3] = QStringLiteral("ผู้ดูแลระบบ");
    admin.texts[4] = QStringLiteral("admin");
    admin.texts[5] = QStringLiteral("1");
    admin.texts[7] = QStringLiteral("1");
    setUserSlotHolder(&admin);

    // Opening: the window's whole start (build, show, list and lookups) against the list's
    // statement alone, at three sizes.
    double perRowFirst = 0;
    double perRowLast = 0;
    long peakAfterLargest = 0;
    for (int size : sizes) {
        growRegister(db, size);
        const Opening o = openAsAdmin(size);
        if (size == sizes.first())
            perRowFirst = o.window / size;
        perRowLast = o.window / size;
        peakAfterLargest = o.peak;
        // The goal is the 50,000-project list's; the smaller lists show how the opening grows, and
        // the window's own start (built, shown, lookups read) weighs more beside their floor.
        std::printf("register list, %d projects: window %.2f s, plain QSqlQuery %.2f s, ratio %.2fx "
                    "(%s), peak %ld MB\n",
                    size, o.window, o.floor, o.window / o.floor,
                    size == 50000 ? "goal <= 1.3x" : "for the growth; the goal is at 50000", o.peak);
        std::fflush(stdout);
    }
    std::printf("register list growth: time per project at 50,000 is %.2fx that at %d "
                "(1.0 = linear)\n", perRowLast / perRowFirst, sizes.first());

    // Search and selection on the 50,000-project register.
    auto w = std::make_unique<ProjectRegisterWindow>();
    w->show();
    QApplication::processEvents();

    w->txtSearch->setText(QStringLiteral("โครงการ"));
    const double search = secondsOf([&] {
        w->searchProjects();
        QApplication::processEvents();
    });
    const int found = w->ProjectListQr->rowCount();
    const long searchPeak = peakMegabytes();
    const double searchFloor = secondsOf([&] { plainFetch(*w->ProjectListQr); });
    std::printf("register search, %d of 50000 projects found: window %.2f s, plain QSqlQuery %.2f s, "
                "ratio %.2fx (goal <= 1.3x), peak %ld MB\n",
                found, search, searchFloor, search / searchFloor, searchPeak);
    std::fflush(stdout);

    // Selection: the same rows clicked in turn; the floor runs the statements that the click
    // actually ran (of the four sub-lists, the four lookups and the plan period of the year
    // captions: a lookup whose values did not change keeps its rows), each as often as the click
    // read it, with the same parameters, in a plain loop.
    w->txtSearch->clear();
    w->searchProjects();
    QApplication::processEvents();
    const QList<kit::Dataset*> reloaded{w->M23ListQr, w->PlanQr,    w->SuccessQr, w->CommentQr, w->NumbQr,
                                        w->NumbSubQr, w->AmpQr,     w->TmbQr,     w->YearQr};
    QList<int> reads(reloaded.size(), 0);
    for (qsizetype i = 0; i < reloaded.size(); ++i)
        QObject::connect(reloaded[i], &kit::Dataset::afterOpen, [&reads, i] { ++reads[i]; });
    int statementsRun = 0;
    const int rows = w->ProjectListQr->rowCount();
    QList<int> picked;
    for (int i = 0; i < clicks; ++i)
        picked << static_cast<int>((static_cast<qint64>(i) * 7919) % rows);
    // A user scrolls to a row before clicking it: bringing the row into view (and fitting the
    // rows that come into view) is timed apart from the click.
    QTableView* table = w->projectsGrid->tableView();
    double scrolling = 0;
    double selecting = 0;
    double selectingHandlers = 0;   // the part of `selecting` until the click's handlers return
    double selectingFloor = 0;
    for (int row : picked) {
        scrolling += secondsOf([&] {
            // rows above it may grow as they are fitted: until the row stays in view
            const QModelIndex index = table->model()->index(row, 0);
            for (int i = 0; i < 5 && !table->viewport()->rect().contains(table->visualRect(index)); ++i) {
                table->scrollTo(index);
                QApplication::processEvents();
            }
            // The view sets the scroll range for the rows fitted on the way from a zero timer,
            // after the round of events that painted the scroll: that repaint of the scroll bars
            // and rows is the scroll's, not the click's that follows.
            QApplication::processEvents();
        });
        reads.fill(0);
        const double handlers = secondsOf([&] { clickListRow(w->projectsGrid, row); });
        const double events = secondsOf([&] { eventsAfterClick(); });
        selectingHandlers += handlers;
        selecting += handlers + events;
        for (int n : std::as_const(reads))
            statementsRun += n;
        selectingFloor += secondsOf([&] {
            for (qsizetype i = 0; i < reloaded.size(); ++i)
                for (int k = 0; k < reads[i]; ++k)
                    plainFetch(*reloaded[i]);
        });
    }
    std::printf("register selection, %d clicks in 50000 projects: window %.1f ms a click, plain loop "
                "%.1f ms, ratio %.2fx (goal <= 1.5x), %.1f statements a click, peak %ld MB\n",
                clicks, 1000 * selecting / clicks, 1000 * selectingFloor / clicks, selecting / selectingFloor,
                double(statementsRun) / clicks, peakMegabytes()); // the clicks' floors hold a few rows at a time
    // What the click's handlers take (the statements, the sub-lists and lookups filled, the editors
    // given the new row) and what Qt does after them (mostly repainting what changed).
    std::printf("register selection split: the click's handlers %.1f ms (%.2fx the plain loop), the events after "
                "them (repaint) %.1f ms\n",
                1000 * selectingHandlers / clicks, selectingHandlers / selectingFloor,
                1000 * (selecting - selectingHandlers) / clicks);
    std::printf("register scrolling to each clicked row beforehand: %.1f ms a row (rows fitted as they "
                "come into view)\n",
                1000 * scrolling / clicks);
    std::printf("register peak memory with the 50,000-project list open: %ld MB (goal <= 300 MB)\n",
                peakAfterLargest);

    w.reset();
    setUserSlotHolder(nullptr);
    return 0;
}
