// The review window with 50,000 rows of the data set: the processing ("ประมวลผล" with every
// project of the period) against the floor of a plain QSqlQuery fetching the same statement's
// rows into memory, then the list grouped by one column and exported to a spreadsheet. Prints
// one line with the ratio, the times and the peak memory of the whole program (ru_maxrss).
//
//   bench_review [--rows N]
//
// Needs the test server (VELMORA_TEST_* as for the tests); works in a scratch database filled
// with copies of the review test fixture's rows.
#include "tests/support/ScratchDb.h"
#include "review/ReviewWindow.h"

#include "kit/data/Connection.h"
#include "kit/data/Dataset.h"
#include "kit/ui/DbEditors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Dialogs.h"
#include "kit/xls/GridExport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>
#include <functional>

namespace {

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

qsizetype plainFetch(const kit::Dataset& ds)
{
    QSqlQuery q(kit::Connection::defaultConnection()->database());
    q.setForwardOnly(true);
    if (!q.prepare(ds.sql()))
        qFatal("prepare failed: %s", qPrintable(q.lastError().text()));
    for (const QString& name : ds.paramNames())
        q.bindValue(QLatin1Char(':') + name, ds.param(name));
    if (!q.exec())
        qFatal("query failed: %s", qPrintable(q.lastError().text()));
    QList<QVariant> values;
    const int columns = q.record().count();
    while (q.next())
        for (int c = 0; c < columns; ++c)
            values << q.value(c);
    return columns ? values.size() / columns : 0;
}

// The fixture's rows of the second plan period, copied until the period holds `total` rows.
void growDataSet(testsupport::ScratchDb& db, int total)
{
    QStringList columns;
    for (const QVariantList& row : db.rows(QStringLiteral(
             "SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
             "AND TABLE_NAME = 'data_project' AND COLUMN_NAME <> 'data_id' ORDER BY ORDINAL_POSITION")))
        columns << QStringLiteral("`%1`").arg(row.value(0).toString());
    const QString list = columns.join(u',');
    const int have = db.scalar(QStringLiteral("SELECT COUNT(*) FROM data_project WHERE main_year_id = 2")).toInt();
    if (have >= total)
        return;
    db.exec(QStringLiteral("INSERT INTO data_project (%1) SELECT %1 FROM "
                           "(SELECT %1 FROM data_project WHERE main_year_id = 2 LIMIT 1000) AS s "
                           "CROSS JOIN seq_1_to_100000 LIMIT %2")
                .arg(list)
                .arg(total - have));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int rows = 50000;
    const QStringList args = app.arguments();
    if (const qsizetype i = args.indexOf(QStringLiteral("--rows")); i > 0 && i + 1 < args.size())
        rows = qMax(1, args.at(i + 1).toInt());

    testsupport::ScratchDb db(QStringList{QStringLiteral("tests/support/fixtures/base.sql"),
                                          QStringLiteral("tests/review/fixtures/review.sql")});
    growDataSet(db, rows);
    kit::installScriptedDialogs(); // the export's "open the file" goes nowhere

    ReviewWindow w;
    w.show();
    QApplication::processEvents();
    const int period = w.txtMainID->comboBox()->findText(QStringLiteral("แผนพัฒนาจังหวัด พ.ศ. 2566-2570"));
    if (period < 0)
        qFatal("the fixture's plan period is missing");
    w.txtMainID->chooseIndex(period);
    w.allProjectsCheck->setChecked(true);

    const double processing = secondsOf([&] {
        w.processProjects();
        QApplication::processEvents();
    });
    const int listed = w.DataQr->rowCount();
    const double floor = secondsOf([&] { plainFetch(*w.DataQr); });

    const double grouping = secondsOf([&] {
        w.projectsGrid->setGroupColumns({4});
        QApplication::processEvents();
    });

    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("review.xls"));
    const double exporting = secondsOf([&] { kit::exportGridToXls(file, w.projectsGrid); });

    std::printf("review, %d data-set rows: processing %.2f s, plain QSqlQuery %.2f s, ratio %.2fx; "
                "grouped by one column in %.2f s; exported in %.2f s (%.1f MB); peak %ld MB\n",
                listed, processing, floor, processing / floor, grouping, exporting,
                QFileInfo(file).size() / 1e6, peakMegabytes());
    return listed == rows ? 0 : 1;
}
