// The grid export: a grid over a dataset on the test server, written to the working
// folder and read back with an independent reader; the open request and errors as the
// user meets them (through the handler guard and the scripted dialogs).
#include "tests/kit/xls/XlsReadBack.h"

#include "tests/support/ScratchDb.h"
#include "kit/data/Dataset.h"
#include "kit/data/Errors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Guard.h"
#include "kit/ui/ScriptedDialogs.h"
#include "kit/xls/GridExport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using kit::ColumnKind;
using kit::GridColumn;

namespace {

// The query every grid here starts from. ORDER BY proj_id makes dataset row i land on sheet row i
// + 1 when nothing regroups the rows. Two tests cut the text at "ORDER BY" and append a WHERE
// clause, so that clause must stay last, after its leading space.
const QString listSql = QStringLiteral(
    "SELECT proj_id, proj_name, org_name, budget, cost, start_date, status_id, year_text "
    "FROM export_kt ORDER BY proj_id");

// The header row expected from makeGrid's nine columns, in column order. The third entry is a
// field name, not a caption: that column has an empty caption, and the export is expected to fall
// back to its field.
const QStringList expectedHeader{QStringLiteral(u"ลำดับที่"),   QStringLiteral(u"ชื่อโครงการ"),
                                 QStringLiteral("org_name"),      QStringLiteral(u"งบประมาณ"),
                                 QStringLiteral(u"ราคาต่อหน่วย"), QStringLiteral(u"วันที่เริ่ม"),
                                 QStringLiteral(u"สถานะ"),       QStringLiteral(u"ปีงบ"),
                                 QStringLiteral(u"รหัส")};

// Builds a GridColumn by value from its four settings. The format defaults to empty, so in
// makeGrid only the proj_id column carries one.
GridColumn column(const QString& caption, const QString& field, ColumnKind kind, const QString& format = {})
{
    GridColumn c;
    c.caption = caption;
    c.field = field;
    c.kind = kind;
    c.format = format;
    return c;
}

} // namespace

// The fixture has one scratch database for the whole run and one temporary working folder that is
// made current. init builds a fresh dataset, grid and scripted dialog record before each test.
class TestGridExport : public QObject {
    Q_OBJECT

private:
    // Holds export_kt, and long_kt once the long-grid test has run; it lives until the fixture is
    // destroyed.
    std::unique_ptr<testsupport::ScratchDb> m_db;
    std::unique_ptr<QTemporaryDir> m_workDir;
    // The current folder before initTestCase switched to the working folder; cleanupTestCase
    // restores it.
    QString m_previousDir;
    // Replaced by init before each test function and data row, so openedUrls and errors always
    // count only what the current test did.
    kit::ScriptedDialogs* m_dialogs = nullptr;
    std::unique_ptr<kit::Dataset> m_list;
    std::unique_ptr<kit::DbGrid> m_grid;

    // Exports are given bare names and land in the current folder, which is m_workDir, so this
    // rebuilds their absolute path.
    QString inWorkDir(const QString& name) const { return QDir(m_workDir->path()).filePath(name); }

    // The column order fixes the cell indexes the tests read: 0 row number, 1 name, 2 org_name, 3
    // budget (Number), 4 cost (Currency), 5 date, 6 status picture, 7 year_text, 8 proj_id. Adding
    // or reordering columns shifts every index below.
    void makeGrid()
    {
        m_list = std::make_unique<kit::Dataset>();
        m_list->setSql(listSql);
        m_list->open();
        m_grid = std::make_unique<kit::DbGrid>();
        m_grid->setDataset(m_list.get());
        m_grid->addColumn(column(QStringLiteral(u"ลำดับที่"), QString(), ColumnKind::RowNumber));
        m_grid->addColumn(column(QStringLiteral(u"ชื่อโครงการ"), QStringLiteral("proj_name"), ColumnKind::Text));
        // The empty caption is deliberate; the header shows "org_name" in its place.
        m_grid->addColumn(column(QString(), QStringLiteral("org_name"), ColumnKind::Text));
        m_grid->addColumn(column(QStringLiteral(u"งบประมาณ"), QStringLiteral("budget"), ColumnKind::Number));
        m_grid->addColumn(column(QStringLiteral(u"ราคาต่อหน่วย"), QStringLiteral("cost"), ColumnKind::Currency));
        m_grid->addColumn(column(QStringLiteral(u"วันที่เริ่ม"), QStringLiteral("start_date"), ColumnKind::Date));
        // The picture column maps the value "1" to an empty icon, yet the export still writes the
        // raw status_id: row 1 reads back as the number 1.
        GridColumn status = column(QStringLiteral(u"สถานะ"), QStringLiteral("status_id"), ColumnKind::Picture);
        status.pictures.insert(QStringLiteral("1"), QIcon());
        m_grid->addColumn(status);
        m_grid->addColumn(column(QStringLiteral(u"ปีงบ"), QStringLiteral("year_text"), ColumnKind::Text));
        // proj_id goes last with format "0"; the grouping test uses column 8 to tell which dataset
        // row a sheet row came from.
        m_grid->addColumn(column(QStringLiteral(u"รหัส"), QStringLiteral("proj_id"), ColumnKind::Number,
                           QStringLiteral("0")));
    }

private slots:
    // Four rows chosen for edge cases. Row 12 has a leap day, row 13 has NULL budget, cost and
    // start_date, and row 14 has a zero budget and cost with a NULL year_text. The table uses
    // charset tis620, so the Thai text round-trips through a non-Unicode column.
    void initTestCase()
    {
        m_db = std::make_unique<testsupport::ScratchDb>();
        m_db->exec(QStringLiteral(
            "CREATE TABLE export_kt (proj_id INT PRIMARY KEY, proj_name VARCHAR(255) NULL, "
            "org_name VARCHAR(100) NULL, budget BIGINT NULL, cost DECIMAL(12,2) NULL, start_date DATE NULL, "
            "status_id INT NULL, year_text VARCHAR(10) NULL) ENGINE=InnoDB DEFAULT CHARSET=tis620"));
        m_db->exec(QStringLiteral(
            "INSERT INTO export_kt VALUES "
            "(11, 'ก่อสร้างถนนคอนกรีตเสริมเหล็ก หมู่ที่ 5', 'สำนักงานจังหวัด', 2500000, 1234.50, '2023-10-01', 1, '2567'),"
            "(12, 'ขุดลอกคลองส่งน้ำ', 'อำเภอเมือง', 980000, 99.99, '2024-02-29', 3, '2567'),"
            "(13, 'ส่งเสริมอาชีพเกษตรกร', 'สำนักงานจังหวัด', NULL, NULL, NULL, 1, '2566'),"
            "(14, 'ปรับปรุงระบบประปาหมู่บ้าน', 'อำเภอเมือง', 0, 0.00, '2022-12-31', 2, NULL)"));
        m_workDir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_workDir->isValid());
        // Bare file names given to the export resolve against the current folder, so it is
        // switched to the temporary one. The old folder is kept first so cleanupTestCase can put
        // it back.
        m_previousDir = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_workDir->path()));
    }

    void cleanupTestCase()
    {
        // The grid and dataset are released before the folder and the dialogs are reset.
        m_grid.reset();
        m_list.reset();
        QDir::setCurrent(m_previousDir);
        kit::setDialogs(nullptr);
    }

    void init()
    {
        m_dialogs = kit::installScriptedDialogs();
        makeGrid();
    }

    // Row 0 is the header and rows 1 to 4 follow proj_id order 11 to 14.
    void writesHeaderRowsAndTypes()
    {
        const QString name = QStringLiteral(u"โครงการปีงบประมาณ2567.xls");
        kit::exportGridToXls(name, m_grid.get());

        const QString path = inWorkDir(name);
        // A successful export asks the dialogs to open exactly the file it wrote, as an absolute
        // local URL, once.
        QCOMPARE(m_dialogs->openedUrls, QList<QUrl>{QUrl::fromLocalFile(path)});
        const XlsReadBack book(path);
        QVERIFY2(book.ok(), qPrintable(book.problem()));
        QCOMPARE(book.sheetCount(), 1);
        QCOMPARE(book.rowCount(0), 5);
        QCOMPARE(book.rowTexts(0, 0), expectedHeader);

        // First data row: every kind of column.
        QCOMPARE(book.type(0, 1, 0), QStringLiteral("number"));
        // The row-number column counts sheet rows from 1; it does not copy proj_id, which is 11
        // here.
        QCOMPARE(book.number(0, 1, 0), 1.0);
        QCOMPARE(book.text(0, 1, 1), QStringLiteral(u"ก่อสร้างถนนคอนกรีตเสริมเหล็ก หมู่ที่ 5"));
        QCOMPARE(book.text(0, 1, 2), QStringLiteral(u"สำนักงานจังหวัด"));
        QCOMPARE(book.type(0, 1, 3), QStringLiteral("number"));
        QCOMPARE(book.number(0, 1, 3), 2500000.0);
        // Number columns get "#,##0" and Currency columns "#,##0.00". Both keep the full value,
        // for example 1234.5.
        QCOMPARE(book.format(0, 1, 3), QStringLiteral("#,##0"));
        QCOMPARE(book.number(0, 1, 4), 1234.5);
        QCOMPARE(book.format(0, 1, 4), QStringLiteral("#,##0.00"));
        QCOMPARE(book.type(0, 1, 5), QStringLiteral("date"));
        QCOMPARE(book.cell(0, 1, 5)[u"d"].toString(), QStringLiteral("2023-10-01"));
        QCOMPARE(book.type(0, 1, 6), QStringLiteral("number"));
        QCOMPARE(book.number(0, 1, 6), 1.0);
        QCOMPARE(book.type(0, 1, 7), QStringLiteral("text"));   // digits of a text column stay text
        QCOMPARE(book.text(0, 1, 7), QStringLiteral("2567"));
        QCOMPARE(book.type(0, 1, 8), QStringLiteral("number"));
        QCOMPARE(book.number(0, 1, 8), 11.0);

        // NULLs are empty cells; zero is a number.
        QCOMPARE(book.type(0, 3, 3), QStringLiteral("blank"));
        QCOMPARE(book.type(0, 3, 4), QStringLiteral("blank"));
        QCOMPARE(book.type(0, 3, 5), QStringLiteral("blank"));
        QCOMPARE(book.type(0, 4, 7), QStringLiteral("empty"));
        QCOMPARE(book.type(0, 4, 3), QStringLiteral("number"));
        QCOMPARE(book.number(0, 4, 3), 0.0);
        QCOMPARE(book.cell(0, 2, 5)[u"d"].toString(), QStringLiteral("2024-02-29"));
        QCOMPARE(book.number(0, 4, 0), 4.0);
    }

    void rowsFollowTheGridsGrouping()
    {
        m_grid->setGroupByBoxVisible(true);
        m_grid->setGroupColumns({2});   // by agency
        // The export is expected to follow the grid's displayed order, so that order is taken
        // before the rows are collapsed.
        const QList<int> order = m_grid->visibleRowOrder();
        QCOMPARE(order.size(), 4);
        QVERIFY(order != (QList<int>{0, 1, 2, 3}));   // grouping changed the order
        const QString name = QStringLiteral("grouped.xls");
        m_grid->collapseAll();          // collapsed on screen, still written in full
        kit::exportGridToXls(name, m_grid.get());

        const XlsReadBack book(inWorkDir(name));
        QVERIFY2(book.ok(), qPrintable(book.problem()));
        QCOMPARE(book.rowCount(0), 5);
        QStringList agencies;
        for (int i = 0; i < order.size(); ++i) {
            // Sheet row i + 1 must hold the proj_id of dataset row order[i].
            QCOMPARE(book.number(0, i + 1, 8), m_list->valueAt(order.at(i), QStringLiteral("proj_id")).toDouble());
            agencies << book.text(0, i + 1, 2);
        }
        // Rows of one group stay together.
        QCOMPARE(agencies.indexOf(agencies.last()), agencies.size() - 2);
        QVERIFY(agencies.first() == agencies.at(1));
    }

    void exportingAgainReplacesTheFile()
    {
        const QString name = QStringLiteral(u"สรุปงบประมาณ.xls");
        kit::exportGridToXls(name, m_grid.get());
        m_list->close();
        // The text is cut just before "ORDER BY" and keeps its trailing space, so the WHERE clause
        // joins it as valid SQL. It leaves one row, proj_id 12.
        m_list->setSql(listSql.left(listSql.indexOf(QStringLiteral("ORDER BY"))) + QStringLiteral("WHERE proj_id = 12"));
        m_list->open();
        kit::exportGridToXls(name, m_grid.get());

        const XlsReadBack book(inWorkDir(name));
        QVERIFY2(book.ok(), qPrintable(book.problem()));
        // Two rows, the header and proj_id 12, show the second export overwrote the four-row file
        // rather than appending to it.
        QCOMPARE(book.rowCount(0), 2);
        QCOMPARE(book.text(0, 1, 1), QStringLiteral(u"ขุดลอกคลองส่งน้ำ"));
        QCOMPARE(m_dialogs->openedUrls.size(), 2);
        // Exactly one file matching the name shows no side copy was left beside it.
        QCOMPARE(QDir(m_workDir->path()).entryList({QStringLiteral(u"สรุปงบประมาณ*")}, QDir::Files).size(), 1);
    }

    // A file LibreOffice still holds open (its lock file lies beside it) is not replaced behind
    // the user's back: the export stops with the reason and opens nothing.
    void fileHeldOpenByLibreOfficeIsNotReplaced()
    {
        const QString name = QStringLiteral(u"เปิดค้างไว้.xls");
        kit::exportGridToXls(name, m_grid.get());
        // Keeps the first export's bytes to prove later that the held file was not touched.
        const QByteArray first = [&] {
            QFile f(inWorkDir(name));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        // A lock file named ".~lock.<name>#" beside the export marks it as held open.
        QFile lock(inWorkDir(QStringLiteral(".~lock.") + name + QLatin1Char('#')));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write(",user,host,13.12.2026 01:00,user;");
        lock.close();
        m_list->close();
        m_list->setSql(listSql.left(listSql.indexOf(QStringLiteral("ORDER BY"))) + QStringLiteral("WHERE proj_id = 12"));
        m_list->open();
        // Reaching QFAIL means the export went ahead. It must instead throw a kit::Error whose
        // message names the file.
        try {
            kit::exportGridToXls(name, m_grid.get());
            QFAIL("the export should stop");
        } catch (const kit::Error& e) {
            QVERIFY2(e.message().contains(name), qPrintable(e.message()));
        }
        QFile after(inWorkDir(name));
        QVERIFY(after.open(QIODevice::ReadOnly));
        // The file is identical byte for byte to the first export; the one-row dataset was not
        // written over it.
        QCOMPARE(after.readAll(), first);
        // The single URL comes from the first export; the refused one opened nothing.
        QCOMPARE(m_dialogs->openedUrls.size(), 1);
        // Removes the lock so it does not stay in the working folder for the rest of the run.
        QFile::remove(lock.fileName());
    }

    // Each data row runs after its own init, so each starts from a fresh, open four-row grid.
    void emptyOrClosedGridGivesTheHeaderOnly_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("closed dataset") << "closed";
        QTest::newRow("no rows") << "empty";
        QTest::newRow("no dataset") << "none";
    }

    // Three ways to have no data rows. In each case the file must still hold the header row and be
    // opened once.
    void emptyOrClosedGridGivesTheHeaderOnly()
    {
        QFETCH(QString, how);
        if (how == u"closed") {
            m_list->close();
        } else if (how == u"empty") {
            m_list->close();
            m_list->setSql(QStringLiteral("SELECT * FROM export_kt WHERE proj_id < 0"));
            m_list->open();
        } else {
            // The grid keeps its columns but has no dataset at all.
            m_grid->setDataset(nullptr);
        }
        // One file per data row, for example "empty-closed.xls".
        const QString name = QStringLiteral("empty-%1.xls").arg(how);
        kit::exportGridToXls(name, m_grid.get());

        const XlsReadBack book(inWorkDir(name));
        QVERIFY2(book.ok(), qPrintable(book.problem()));
        QCOMPARE(book.rowCount(0), 1);
        QCOMPARE(book.rowTexts(0, 0), expectedHeader);
        QCOMPARE(m_dialogs->openedUrls.size(), 1);
    }

    // A grid longer than one sheet continues on a second sheet that repeats the header.
    void longGridContinuesOnASecondSheet()
    {
        // That is 65,600 rows. The first sheet holds the header plus 65,535 rows (65,536 in all),
        // and the remaining 65 go to a second sheet after its own header.
        const int rows = 65535 + 65;
        m_db->exec(QStringLiteral(
            "CREATE TABLE long_kt (proj_id INT PRIMARY KEY, proj_name VARCHAR(100) NULL, budget BIGINT NULL) "
            "ENGINE=InnoDB DEFAULT CHARSET=tis620"));
        // Fills proj_id 1 to rows from a generated sequence table, with names "… seq" and budget
        // seq × 1000.
        m_db->exec(QStringLiteral("INSERT INTO long_kt SELECT seq, CONCAT('โครงการที่ ', seq), seq * 1000 "
                                  "FROM seq_1_to_%1").arg(rows));
        kit::Dataset list;
        list.setSql(QStringLiteral("SELECT * FROM long_kt ORDER BY proj_id"));
        list.open();
        QCOMPARE(list.rowCount(), rows);
        kit::DbGrid grid;
        grid.setDataset(&list);
        grid.addColumn(column(QStringLiteral(u"ลำดับที่"), QString(), ColumnKind::RowNumber));
        grid.addColumn(column(QStringLiteral(u"ชื่อโครงการ"), QStringLiteral("proj_name"), ColumnKind::Text));
        grid.addColumn(column(QStringLiteral(u"งบประมาณ"), QStringLiteral("budget"), ColumnKind::Number));

        const QString name = QStringLiteral("project5year.xls");
        kit::exportGridToXls(name, &grid);

        const XlsReadBack book(inWorkDir(name), 2);
        QVERIFY2(book.ok(), qPrintable(book.problem()));
        QCOMPARE(book.sheetCount(), 2);
        // The sheet is named after the file without ".xls", and the continuation sheet adds "
        // (2)".
        QCOMPARE(book.sheetName(0), QStringLiteral("project5year"));
        QCOMPARE(book.sheetName(1), QStringLiteral("project5year (2)"));
        const QStringList header{QStringLiteral(u"ลำดับที่"), QStringLiteral(u"ชื่อโครงการ"), QStringLiteral(u"งบประมาณ")};
        QCOMPARE(book.rowCount(0), 65536);
        QCOMPARE(book.rowCount(1), 1 + 65);
        QCOMPARE(book.rowTexts(0, 0), header);
        QCOMPARE(book.rowTexts(1, 0), header);
        QCOMPARE(book.text(0, 65535, 1), QStringLiteral(u"โครงการที่ 65535"));
        // The row-number column keeps counting across sheets: the first data row of sheet 2 is
        // 65536, not 1.
        QCOMPARE(book.number(1, 1, 0), 65536.0);
        QCOMPARE(book.text(1, 1, 1), QStringLiteral(u"โครงการที่ 65536"));
        // The last row holds budget 65,600 × 1000 and still carries the Number format.
        QCOMPARE(book.number(1, 65, 2), double(rows) * 1000);
        QCOMPARE(book.format(1, 65, 2), QStringLiteral("#,##0"));
    }

    // Another program holding the name (here: a folder of that name) stops the export with
    // the error box, and nothing is opened.
    void uncreatableFileShowsTheErrorAndOpensNothing()
    {
        const QString name = QStringLiteral(u"ส่งสำนักงานจังหวัด2567.xls");
        // A folder with the file's exact name makes creating the file fail.
        QVERIFY(QDir(m_workDir->path()).mkpath(name));
        // A direct call throws and opens nothing.
        QVERIFY_THROWS_EXCEPTION(kit::Error, kit::exportGridToXls(name, m_grid.get()));
        QVERIFY(m_dialogs->openedUrls.isEmpty());

        // Through kit::guard, the same failure returns false and shows one error box. The count of
        // 1 also shows the direct call above showed no box itself.
        QVERIFY(!kit::guard([&] { kit::exportGridToXls(name, m_grid.get()); }));
        QCOMPARE(m_dialogs->errors.size(), 1);
        QVERIFY2(m_dialogs->errors.first().contains(name), qPrintable(m_dialogs->errors.first()));
        QVERIFY(m_dialogs->openedUrls.isEmpty());
    }
};

QTEST_MAIN(TestGridExport)
#include "tst_gridexport.moc"
