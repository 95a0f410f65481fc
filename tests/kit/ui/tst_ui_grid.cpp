// The grid over a dataset: column kinds, row numbers, pictures, clicks that move the dataset,
// keeping in step with the dataset, grouping, row heights, and a large list.
#include "tests/support/ScratchDb.h"

#include "kit/ui/DbEditor.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/GridDelegate.h"
#include "kit/ui/GridHeader.h"
#include "kit/ui/GridModel.h"
#include "kit/ui/GroupByPanel.h"
#include "kit/ui/Icons.h"
#include "kit/ui/ScriptedDialogs.h"

#include "kit/data/Dataset.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

#include <memory>

using kit::ColumnKind;
using kit::Dataset;
using kit::GridColumn;

namespace {

// Maps the status codes "1" to "5", held as text, to the icons status1 to status5. The picture
// test compares the grid's icon with one from a second call of this function by cache key, so it
// relies on kit::icon giving the same cache key for the same name.
QMap<QString, QIcon> statusPictures()
{
    QMap<QString, QIcon> pictures;
    for (int code = 1; code <= 5; ++code)
        pictures.insert(QString::number(code), kit::icon(QStringLiteral("status%1").arg(code)));
    return pictures;
}

// Column positions in the order init adds them, from RowNo 0 to Started 7. One value therefore
// indexes the grid's column list and the view model's columns alike.
enum Col { RowNo, Id, Name, Org, Status, Budget, Amount, Started };

// Counts the paint events a widget receives.
class Paints : public QObject {
public:
    int count = 0;
    // Returning false lets every event, paints included, still reach the widget; the filter only
    // counts.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

} // namespace

// initTestCase makes the scratch database and its tables once for all tests. Before each test,
// init builds a fresh dataset over ui_rows, a shown eight-column grid and scripted dialogs;
// cleanup drops them afterwards. The tables persist between tests, so a test that changes a stored
// row puts it back before it ends, because other tests expect the six rows as inserted.
class TestUiGrid : public QObject {
    Q_OBJECT

private:
    // Lives from initTestCase to cleanupTestCase and holds the tables every test reads.
    std::unique_ptr<testsupport::ScratchDb> db;
    // Recreated in init for each test; the grid shows it.
    std::unique_ptr<Dataset> rows;
    std::unique_ptr<kit::DbGrid> grid;
    // Set in init by installScriptedDialogs. Tests read the errors and confirmations it records
    // and queue answers in confirmAnswers.
    kit::ScriptedDialogs* dialogs = nullptr;

    // The where text goes between the table and ORDER BY; with the default empty text, all six
    // rows come back in id order. Tests reopen the same dataset with new SQL to check that the
    // grid follows a reopen.
    void openRows(const QString& where = QString())
    {
        rows->setSql(QStringLiteral("SELECT id, name, org, status, budget, amount, started FROM ui_rows %1 ORDER BY id")
                         .arg(where));
        rows->open();
    }

private slots:
    // The NULLs in ui_rows are placed on purpose: id 3 has no budget, amount or date, and id 4 has
    // no org. budget is BIGINT because id 4's 3000000000 does not fit a 32-bit int. ui_names holds
    // names out of order plus one NULL. ui_big gets 65536 rows numbered 1 to 65536.
    void initTestCase()
    {
        db = std::make_unique<testsupport::ScratchDb>();
        db->exec(QStringLiteral(
            "CREATE TABLE ui_rows (id INT PRIMARY KEY, name VARCHAR(200) NULL, org VARCHAR(20) NULL, "
            "status INT NULL, budget BIGINT NULL, amount DECIMAL(15,2) NULL, started DATE NULL) "
            "DEFAULT CHARSET=tis620"));
        db->exec(QStringLiteral(
            "INSERT INTO ui_rows VALUES "
            "(1,'สร้างถนน','ข',3,1234567,2500000.50,'2023-10-01'),"
            "(2,'ขุดลอกคลอง','ก',1,15,0.00,'2024-02-29'),"
            "(3,'อบรม','ข',5,NULL,NULL,NULL),"
            "(4,'ปลูกป่า',NULL,2,3000000000,1000.10,'2022-01-15'),"
            "(5,'ซ่อมสะพาน','ก',3,7,99.99,'2023-05-05'),"
            "(6,'ขุดบ่อ','ข',1,8,8.00,'2023-06-06')"));
        // Names in no order; several begin with a leading vowel (เ แ โ ใ ไ), which Thai
        // dictionaries file under the consonant that follows.
        db->exec(QStringLiteral(
            "CREATE TABLE ui_names (id INT PRIMARY KEY, name VARCHAR(60) NULL) DEFAULT CHARSET=tis620"));
        db->exec(QStringLiteral(
            "INSERT INTO ui_names VALUES (1,'แดงดี'),(2,'ฮานา'),(3,'ไพศาล'),(4,'กมล'),(5,'โชติ'),"
            "(6,'สมชาย'),(7,'ใจดี'),(8,'เกษม'),(9,NULL)"));
        db->exec(QStringLiteral(
            "CREATE TABLE ui_big (n INT PRIMARY KEY, label VARCHAR(30)) DEFAULT CHARSET=tis620"));
        // The session's recursion limit is set above the 65535 steps the recursive query below
        // needs to count to 65536.
        db->exec(QStringLiteral("SET SESSION max_recursive_iterations = 100000"));
        db->exec(QStringLiteral(
            "INSERT INTO ui_big (n, label) WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s "
            "WHERE n < 65536) SELECT n, CONCAT('row ', n) FROM s"));
    }

    // Columns are added in Col order. Waiting for the window to be exposed matters to the tests
    // that click on, paint or grab the view.
    void init()
    {
        dialogs = kit::installScriptedDialogs();
        rows = std::make_unique<Dataset>();
        openRows();
        grid = std::make_unique<kit::DbGrid>();
        // The row number column has no field; its text comes from the row's position.
        grid->addColumn({QStringLiteral("##"), QString(), ColumnKind::RowNumber});
        grid->addColumn({QStringLiteral("รหัส"), QStringLiteral("id")});
        grid->addColumn({QStringLiteral("ชื่อโครงการ"), QStringLiteral("name"), ColumnKind::Text, {}, {}, 0, true});
        // With no caption, the header falls back to the field name, as
        // headersAreCaptionsOrFieldNames checks.
        grid->addColumn({QString(), QStringLiteral("org")});
        grid->addColumn({QStringLiteral("ตรวจสอบ"), QStringLiteral("status"), ColumnKind::Picture, {}, statusPictures()});
        // "#,##0" groups thousands and shows no decimals, so 1234567 shows as "1,234,567".
        grid->addColumn({QStringLiteral("งบ"), QStringLiteral("budget"), ColumnKind::Number, QStringLiteral("#,##0")});
        grid->addColumn({QStringLiteral("งบประมาณรวม"), QStringLiteral("amount"), ColumnKind::Currency});
        grid->addColumn({QStringLiteral("วันที่"), QStringLiteral("started"), ColumnKind::Date});
        grid->setDataset(rows.get());
        grid->resize(900, 400);
        grid->show();
        QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
    }

    void cleanup()
    {
        // The grid is destroyed before the dataset it shows, so it never points at a destroyed
        // dataset; setDialogs(nullptr) then removes the scripted dialogs.
        grid.reset();
        rows.reset();
        kit::setDialogs(nullptr);
    }

    void cleanupTestCase() { db.reset(); }

    // Rows are dataset positions counted from 0, so row 0 is id 1 and row 2 is id 3, the row with
    // NULL budget, amount and date. A NULL shows as empty text in every column kind, and a picture
    // column shows no text. Dates come out day/month/year, so 2024-02-29 shows as "29/02/2024".
    // Currency keeps two decimals, so 0.00 shows as "0.00".
    void columnsShowTheirKind_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::newRow("row number") << 0 << int(RowNo) << "1";
        QTest::newRow("text") << 0 << int(Name) << "สร้างถนน";
        QTest::newRow("integer as text") << 1 << int(Id) << "2";
        QTest::newRow("number") << 0 << int(Budget) << "1,234,567";
        QTest::newRow("big number") << 3 << int(Budget) << "3,000,000,000";
        QTest::newRow("currency") << 0 << int(Amount) << "2,500,000.50";
        QTest::newRow("currency zero") << 1 << int(Amount) << "0.00";
        QTest::newRow("date") << 1 << int(Started) << "29/02/2024";
        QTest::newRow("null number") << 2 << int(Budget) << "";
        QTest::newRow("null currency") << 2 << int(Amount) << "";
        QTest::newRow("null date") << 2 << int(Started) << "";
        QTest::newRow("null text") << 3 << int(Org) << "";
        QTest::newRow("picture has no text") << 0 << int(Status) << "";
    }
    void columnsShowTheirKind()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, text);
        // The same expected text is checked against both displayText and the view model's display
        // role, so the two paths must agree.
        QCOMPARE(grid->displayText(row, column), text);
        QCOMPARE(grid->tableView()->model()->index(row, column).data().toString(), text);
    }

    void headersAreCaptionsOrFieldNames()
    {
        QAbstractItemModel* model = grid->tableView()->model();
        QCOMPARE(model->headerData(Name, Qt::Horizontal).toString(), QStringLiteral("ชื่อโครงการ"));
        QCOMPARE(model->headerData(Org, Qt::Horizontal).toString(), QStringLiteral("org"));
        QCOMPARE(grid->columns().at(Org).header(), QStringLiteral("org"));
        // The count includes the row number column, which has no field.
        QCOMPARE(grid->columnCount(), 8);
    }

    void numbersAlignRight()
    {
        QAbstractItemModel* model = grid->tableView()->model();
        const int right = int(Qt::AlignRight | Qt::AlignVCenter);
        QCOMPARE(model->index(0, Budget).data(Qt::TextAlignmentRole).toInt(), right);
        QCOMPARE(model->index(0, Amount).data(Qt::TextAlignmentRole).toInt(), right);
        // The row number column aligns right, like the number and currency columns.
        QCOMPARE(model->index(0, RowNo).data(Qt::TextAlignmentRole).toInt(), right);
    }

    // For each dataset row, the status value read as text must pick the icon and also serve as the
    // tooltip. cellValue of the picture column still gives the raw code: 3 for row 0 (id 1).
    void pictureColumnShowsThePictureOfTheCode()
    {
        QAbstractItemModel* model = grid->tableView()->model();
        const QMap<QString, QIcon> pictures = statusPictures();
        for (int r = 0; r < rows->rowCount(); ++r) {
            const QString code = rows->valueAt(r, QStringLiteral("status")).toString();
            const QIcon shown = qvariant_cast<QIcon>(model->index(r, Status).data(Qt::DecorationRole));
            QCOMPARE(shown.cacheKey(), pictures.value(code).cacheKey());
            QCOMPARE(model->index(r, Status).data(Qt::ToolTipRole).toString(), code);
        }
        QCOMPARE(grid->cellValue(0, Status).toInt(), 3);
    }

    // A picture keyed by an empty QString is used for NULL values. Row 3 (id 4) has a NULL org and
    // gets the "empty" icon; row 1 (id 2) holds "ก" and gets "ok"; row 0 (id 1) holds a code with
    // no entry, so it gets no decoration at all. This grid is never shown.
    void pictureForEmptyAndUnknownCodes()
    {
        kit::DbGrid g;
        QMap<QString, QIcon> pictures{{QString(), kit::icon(QStringLiteral("empty"))},
                                      {QStringLiteral("ก"), kit::icon(QStringLiteral("ok"))}};
        g.addColumn({QStringLiteral("o"), QStringLiteral("org"), ColumnKind::Picture, {}, pictures});
        g.setDataset(rows.get());
        const auto picture = [&](int r) {
            return qvariant_cast<QIcon>(g.tableView()->model()->index(r, 0).data(Qt::DecorationRole)).cacheKey();
        };
        QCOMPARE(picture(1), kit::icon(QStringLiteral("ok")).cacheKey());    // "ก"
        QCOMPARE(picture(3), kit::icon(QStringLiteral("empty")).cacheKey()); // NULL
        QVERIFY(!g.tableView()->model()->index(0, 0).data(Qt::DecorationRole).isValid());   // "ข": none
    }

    // The row number is the dataset position plus one, with thousands separators from 1,000 on:
    // row 998 shows "999" and row 999 shows "1,000". cellValue gives the same number as a number,
    // 1500 for the last of 1500 rows. The grid is set back to rows at the end because big is local
    // and goes away when the slot returns.
    void rowNumbersCountFromOneWithSeparators()
    {
        Dataset big;
        big.setSql(QStringLiteral("SELECT n, label FROM ui_big WHERE n <= 1500 ORDER BY n"));
        big.open();
        grid->setDataset(&big);
        QCOMPARE(grid->displayText(0, RowNo), QStringLiteral("1"));
        QCOMPARE(grid->displayText(998, RowNo), QStringLiteral("999"));
        QCOMPARE(grid->displayText(999, RowNo), QStringLiteral("1,000"));
        QCOMPARE(grid->displayText(1233, RowNo), QStringLiteral("1,234"));
        QCOMPARE(grid->cellValue(1499, RowNo).toLongLong(), 1500);
        grid->setDataset(rows.get());
    }

    // The lambda records the dataset's current row at the moment cellClick fires. The check
    // therefore proves the dataset has already moved to the clicked row before the signal, both
    // for clickRow and for a real mouse click at the centre of cell (2, Org).
    void clickingARowMovesTheDatasetBeforeCellClick()
    {
        QList<QList<int>> seen;   // row, column, dataset row at the time of the event
        connect(grid.get(), &kit::DbGrid::cellClick, this,
                [&](int row, int column) { seen.append({row, column, rows->currentRow()}); });
        grid->clickRow(4, Name);
        QCOMPARE(seen, (QList<QList<int>>{{4, Name, 4}}));
        // a real mouse click on a cell
        QTableView* view = grid->tableView();
        const QRect cell = view->visualRect(view->model()->index(2, Org));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(rows->currentRow(), 2);
        QCOMPARE(seen.last(), (QList<int>{2, Org, 2}));
        QCOMPARE(view->currentIndex().row(), 2);
    }

    // The header draws no highlight of the selected row's columns: a click on a row repaints
    // the rows, not the header.
    void clickingARowLeavesTheHeaderUnpainted()
    {
        // The first click and processEvents let the paints of the first selection finish before
        // the filters go in, so only paints caused by the second click are counted. QTRY waits for
        // the rows to repaint, and the further processEvents gives any header repaint its chance
        // to arrive before the count is read.
        QTableView* view = grid->tableView();
        grid->clickRow(1, Name);
        QCoreApplication::processEvents();
        Paints header;
        Paints rowsPainted;
        view->horizontalHeader()->viewport()->installEventFilter(&header);
        view->viewport()->installEventFilter(&rowsPainted);
        grid->clickRow(3, Name);
        QTRY_VERIFY(rowsPainted.count > 0);
        QCoreApplication::processEvents();
        QCOMPARE(header.count, 0);
        QCOMPARE(view->currentIndex().row(), 3);
        QVERIFY(view->selectionModel()->isRowSelected(3, QModelIndex()));
        QVERIFY(!view->selectionModel()->isRowSelected(1, QModelIndex()));
    }

    // The signal's first argument is the dataset row, 3 here, and the double click also moves the
    // dataset to that row.
    void doubleClickReportsTheRow()
    {
        QSignalSpy doubles(grid.get(), &kit::DbGrid::cellDoubleClick);
        grid->doubleClickRow(3, Id);
        QCOMPARE(doubles.count(), 1);
        QCOMPARE(doubles.at(0).at(0).toInt(), 3);
        QCOMPARE(rows->currentRow(), 3);
    }

    // Both directions are checked: dataset moves set the view's current row, and after first(), a
    // Down key in the view moves the dataset to row 1.
    void gridFollowsTheDatasetsCurrentRow()
    {
        rows->moveTo(5);
        QCOMPARE(grid->tableView()->currentIndex().row(), 5);
        rows->first();
        QCOMPARE(grid->tableView()->currentIndex().row(), 0);
        // keyboard navigation in the grid moves the dataset
        grid->tableView()->setFocus();
        QTest::keyClick(grid->tableView(), Qt::Key_Down);
        QCOMPARE(rows->currentRow(), 1);
    }

    // The model follows every dataset change. append adds a seventh row and makes it current; a
    // value set on it shows at once; cancel drops it; close empties the model and the visible
    // order. Reopening with the filter leaves two rows (ids 2 and 5) with the first current, so
    // row 1 is then id 5.
    void gridKeepsInStepWithDatasetChanges()
    {
        QAbstractItemModel* model = grid->tableView()->model();
        QCOMPARE(model->rowCount(), 6);
        rows->append();
        QCOMPARE(model->rowCount(), 7);
        QCOMPARE(grid->tableView()->currentIndex().row(), 6);
        rows->setValue(QStringLiteral("name"), QStringLiteral("ใหม่"));
        QCOMPARE(grid->displayText(6, Name), QStringLiteral("ใหม่"));
        QCOMPARE(model->index(6, Name).data().toString(), QStringLiteral("ใหม่"));
        rows->cancel();
        QCOMPARE(model->rowCount(), 6);
        rows->close();
        QCOMPARE(model->rowCount(), 0);
        QVERIFY(grid->visibleRowOrder().isEmpty());
        openRows(QStringLiteral("WHERE org = 'ก'"));
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(grid->displayText(1, Name), QStringLiteral("ซ่อมสะพาน"));
        QCOMPARE(grid->tableView()->currentIndex().row(), 0);
    }

    // Clicking another row makes the dataset post its pending edit before moving. The post is
    // refused, so one error goes to the scripted dialogs, no cellClick is emitted, and both the
    // dataset and the view stay on row 0. cancel then discards the edit so the dataset is back in
    // Browse.
    void aRefusedMoveLeavesTheGridOnTheDatasetsRow()
    {
        QSignalSpy clicks(grid.get(), &kit::DbGrid::cellClick);
        rows->first();
        // a value the column cannot hold: posting it (by moving) fails in strict mode
        rows->setValue(QStringLiteral("org"), QString(50, QLatin1Char('x')));
        grid->clickRow(3);
        QCOMPARE(dialogs->errors.size(), 1);
        QCOMPARE(clicks.count(), 0);
        QCOMPARE(rows->currentRow(), 0);
        QCOMPARE(grid->tableView()->currentIndex().row(), 0);
        rows->cancel();
    }

    // --- editing in place ------------------------------------------------------------------------

    void gridsAreReadOnlyUnlessSet()
    {
        // A grid not made editable gives no edit flag and refuses setData without starting an
        // edit, so the dataset stays in Browse.
        QAbstractItemModel* model = grid->tableView()->model();
        QVERIFY(!(model->flags(model->index(0, Name)) & Qt::ItemIsEditable));
        QVERIFY(!model->setData(model->index(0, Name), QStringLiteral("x")));
        QCOMPARE(rows->state(), Dataset::State::Browse);
    }

    // Typed text is parsed by column kind. "1,234" gives the integer 1234; empty text in a number
    // column gives NULL, an invalid QVariant; "12.50" gives 12.5; "05/06/2024" is read day first,
    // giving 5 June 2024.
    void editingInPlaceWritesTheField_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("text") << int(Name) << "New" << QVariant(QStringLiteral("New"));
        QTest::newRow("number with separators") << int(Budget) << "1,234" << QVariant(qint64(1234));
        QTest::newRow("empty number") << int(Budget) << "" << QVariant();
        QTest::newRow("currency") << int(Amount) << "12.50" << QVariant(12.5);
        QTest::newRow("date") << int(Started) << "05/06/2024" << QVariant(QDate(2024, 6, 5));
    }
    void editingInPlaceWritesTheField()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QVariant, stored);
        grid->setEditable(true);
        QAbstractItemModel* model = grid->tableView()->model();
        QVERIFY(model->flags(model->index(2, column)) & Qt::ItemIsEditable);
        QVERIFY(!(model->flags(model->index(2, RowNo)) & Qt::ItemIsEditable));
        QVERIFY(model->setData(model->index(2, column), typed));
        QCOMPARE(rows->currentRow(), 2);
        QCOMPARE(rows->state(), Dataset::State::Edit);
        const QVariant now = rows->value(grid->columns().at(column).field);
        QVERIFY2(kit::DbEditor::sameValue(now, stored) || (now.toDouble() == stored.toDouble() && !stored.isNull()),
                 qPrintable(now.toString()));
        rows->cancel();
    }

    // Both texts are refused: "abc" is not a number and 31/02/2024 is not a date. Each refusal
    // reports one error through the scripted dialogs, and no edit is started.
    void aRefusedTypedValueIsReported()
    {
        grid->setEditable(true);
        QAbstractItemModel* model = grid->tableView()->model();
        QVERIFY(!model->setData(model->index(1, Budget), QStringLiteral("abc")));
        QVERIFY(!model->setData(model->index(1, Started), QStringLiteral("31/02/2024")));
        QCOMPARE(dialogs->errors.size(), 2);
        QCOMPARE(rows->state(), Dataset::State::Browse);
    }

    // F2 opens the view's line editor on the current cell, and selectAll makes the typed text
    // replace the old name. The dataset stays in Edit until post writes the row; afterwards the
    // stored name is written back so later tests see the inserted value.
    void typingIntoACellAndPosting()
    {
        grid->setEditable(true);
        QTableView* view = grid->tableView();
        view->setFocus();
        view->setCurrentIndex(view->model()->index(1, Name));
        QTest::keyClick(view, Qt::Key_F2);
        auto* editor = view->findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("Typed"));
        QTest::keyClick(editor, Qt::Key_Return);   // the view commits on its next turn
        QTRY_COMPARE(rows->value(QStringLiteral("name")).toString(), QStringLiteral("Typed"));
        QCOMPARE(rows->state(), Dataset::State::Edit);
        rows->post();
        QCOMPARE(db->scalar(QStringLiteral("SELECT name FROM ui_rows WHERE id = 2")).toString(), QStringLiteral("Typed"));
        db->exec(QStringLiteral("UPDATE ui_rows SET name = 'ขุดลอกคลอง' WHERE id = 2"));
    }

    // Both Insert alone and Ctrl+Insert must add a row; the modifiers travel through the table as
    // an int.
    void insertAndAppendKeysAddARowThatDeletingDrops_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Insert") << int(Qt::NoModifier);
        QTest::newRow("Ctrl+Insert") << int(Qt::ControlModifier);
    }

    // dialogs->clear() empties what the scripted dialogs have recorded, so the one confirmation
    // counted belongs to this delete. No answer is queued and the row still goes, so a question
    // with no queued answer is answered yes.
    void insertAndAppendKeysAddARowThatDeletingDrops()
    {
        QFETCH(int, modifiers);
        grid->setEditable(true);
        QTableView* view = grid->tableView();
        view->setFocus();
        dialogs->clear();
        QTest::keyClick(view, Qt::Key_Insert, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(rows->rowCount(), 7);
        QCOMPARE(rows->state(), Dataset::State::Insert);
        QCOMPARE(grid->tableView()->model()->rowCount(), 7);
        // The new row was never stored: deleting it (after the question) only drops it.
        QTest::keyClick(view, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(dialogs->confirmations.size(), 1);
        QCOMPARE(rows->rowCount(), 6);
        QCOMPARE(rows->state(), Dataset::State::Browse);
        QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM ui_rows")).toInt(), 6);
    }

    // Insert followed by cancel takes the new row away again. The first Ctrl+Delete uses the
    // queued false: the question is recorded and nothing is deleted. The second has no answer
    // queued and deletes id 6 from the dataset, the model and the table; the row is then inserted
    // again as it was.
    void insertAndDeleteKeys()
    {
        grid->setEditable(true);
        QTableView* view = grid->tableView();
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Insert);
        QCOMPARE(rows->rowCount(), 7);
        QCOMPARE(rows->state(), Dataset::State::Insert);
        rows->cancel();
        rows->moveTo(5);                                  // id 6
        dialogs->confirmAnswers << false;
        QTest::keyClick(view, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(dialogs->confirmations, QStringList{QStringLiteral("ต้องการลบข้อมูลใช่หรือไม่?")});
        QCOMPARE(rows->rowCount(), 6);
        QTest::keyClick(view, Qt::Key_Delete, Qt::ControlModifier);   // OK
        QCOMPARE(rows->rowCount(), 5);
        QCOMPARE(grid->tableView()->model()->rowCount(), 5);
        QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM ui_rows WHERE id = 6")).toInt(), 0);
        db->exec(QStringLiteral("INSERT INTO ui_rows VALUES (6,'ขุดบ่อ','ข',1,8,8.00,'2023-06-06')"));
    }

    // --- sorting -------------------------------------------------------------------------------

    void sortingOrdersTheRows_data()
    {
        // Budgets by id are 1: 1234567, 2: 15, 3: NULL, 4: 3000000000, 5: 7, 6: 8, hence ascending
        // 3, 5, 6, 2, 1, 4. Dates give 3 (NULL) first, then 4, 5, 6, 1, 2. Grouped by org, the
        // groups keep their ascending order (NULL, ก, ข) while the rows inside each go by budget
        // descending: 4 | 2, 5 | 1, 6, 3.
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("clicks");        // header clicks: 1 ascending, 2 descending, 3 none
        QTest::addColumn<QList<int>>("groupBy");
        QTest::addColumn<QList<int>>("order");  // ids in display order
        // NULL sorts with the smallest values
        QTest::newRow("budget ascending") << int(Budget) << 1 << QList<int>{} << QList<int>{3, 5, 6, 2, 1, 4};
        QTest::newRow("budget descending") << int(Budget) << 2 << QList<int>{} << QList<int>{4, 1, 2, 6, 5, 3};
        QTest::newRow("third click: dataset order") << int(Budget) << 3 << QList<int>{} << QList<int>{1, 2, 3, 4, 5, 6};
        QTest::newRow("date ascending") << int(Started) << 1 << QList<int>{} << QList<int>{3, 4, 5, 6, 1, 2};
        QTest::newRow("inside groups") << int(Budget) << 2 << QList<int>{Org} << QList<int>{4, 2, 5, 1, 6, 3};
    }
    // Header clicks are sent as the sectionClicked signal rather than as mouse events; with groups
    // the tree's header receives them, without groups the table's. visibleRowOrder lists dataset
    // row indices in display order, and these are turned into ids.
    void sortingOrdersTheRows()
    {
        QFETCH(int, column);
        QFETCH(int, clicks);
        QFETCH(QList<int>, groupBy);
        QFETCH(QList<int>, order);
        grid->setGroupColumns(groupBy);
        QHeaderView* header = groupBy.isEmpty() ? static_cast<QHeaderView*>(grid->tableView()->horizontalHeader())
                                                : grid->treeView()->header();
        for (int i = 0; i < clicks; ++i)
            emit header->sectionClicked(column);
        QList<int> ids;
        for (int r : grid->visibleRowOrder())
            ids << rows->valueAt(r, QStringLiteral("id")).toInt();
        QCOMPARE(ids, order);
    }

    // A real mouse click lands at the centre of the Budget section. With the panel shown the
    // header can start drags, yet a click must still sort: ascending first, descending on the
    // second click, with the sort indicator on Budget.
    void aHeaderClickSortsAlsoWithTheGroupByPanelShown()
    {
        grid->setGroupByBoxVisible(true);   // headers can then also be dragged to the panel
        QHeaderView* header = grid->tableView()->horizontalHeader();
        const QPoint middle(header->sectionViewportPosition(Budget) + header->sectionSize(Budget) / 2,
                            header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, middle);
        QCOMPARE(grid->sortColumn(), int(Budget));
        QCOMPARE(grid->sortOrder(), Qt::AscendingOrder);
        QCOMPARE(header->sortIndicatorSection(), int(Budget));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, middle);
        QCOMPARE(grid->sortOrder(), Qt::DescendingOrder);
    }

    void sortedRowsKeepTheirDatasetRow()
    {
        grid->sortByColumn(Budget, Qt::DescendingOrder);
        QTableView* view = grid->tableView();
        // the first line shows id 4 (dataset row 3); its row number stays its dataset position
        QCOMPARE(view->model()->index(0, Id).data().toString(), QStringLiteral("4"));
        QCOMPARE(view->model()->index(0, RowNo).data().toString(), QStringLiteral("4"));
        QSignalSpy clicks(grid.get(), &kit::DbGrid::cellClick);
        const QRect first = view->visualRect(view->model()->index(0, Name));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, first.center());
        QCOMPARE(rows->currentRow(), 3);
        QCOMPARE(clicks.at(0).at(0).toInt(), 3);
        rows->moveTo(0);                                   // id 1: second line
        QCOMPARE(view->currentIndex().row(), 1);
    }

    void thaiNamesSortInDictionaryOrder_data()
    {
        QTest::addColumn<bool>("grouped");
        QTest::addColumn<bool>("descending");
        QTest::newRow("sorted") << false << false;
        QTest::newRow("sorted descending") << false << true;
        QTest::newRow("grouped by name") << true << false;
    }
    // The NULL name (id 9) reads as empty text and sorts first, so it comes last when reversed.
    // Grouping by the name column must give the same order as sorting by it.
    void thaiNamesSortInDictionaryOrder()
    {
        QFETCH(bool, grouped);
        QFETCH(bool, descending);
        Dataset names;
        names.setSql(QStringLiteral("SELECT id, name FROM ui_names ORDER BY id"));
        names.open();
        kit::DbGrid g;
        g.addColumn({QStringLiteral("รหัส"), QStringLiteral("id")});
        g.addColumn({QStringLiteral("ชื่อ"), QStringLiteral("name")});
        g.setDataset(&names);
        if (grouped)
            g.setGroupColumns({1});
        else
            g.sortByColumn(1, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        QStringList shown;
        for (int r : g.visibleRowOrder())
            shown << names.valueAt(r, QStringLiteral("name")).toString();
        // ก ก จ ช ด พ ส ฮ by the first consonant; กมล before เกษม by the second (ม before ษ).
        QStringList expected{QString(), QStringLiteral("กมล"), QStringLiteral("เกษม"), QStringLiteral("ใจดี"),
                             QStringLiteral("โชติ"), QStringLiteral("แดงดี"), QStringLiteral("ไพศาล"),
                             QStringLiteral("สมชาย"), QStringLiteral("ฮานา")};
        if (descending)
            std::reverse(expected.begin(), expected.end());
        QCOMPARE(shown, expected);
    }

    // --- grouping ------------------------------------------------------------------------------

    void groupingOrdersRowsByGroup_data()
    {
        // Status codes by id are 1: 3, 2: 1, 3: 5, 4: 2, 5: 3, 6: 1, so grouping by status gives
        // 2, 6 | 4 | 1, 5 | 3. Grouping by budget orders the groups by number; as text, "15" would
        // come before "7".
        QTest::addColumn<QList<int>>("groupBy");
        QTest::addColumn<QList<int>>("order");   // ids in display order
        QTest::newRow("none") << QList<int>{} << QList<int>{1, 2, 3, 4, 5, 6};
        // NULL first, then "ก", then "ข"; dataset order inside a group
        QTest::newRow("org") << QList<int>{Org} << QList<int>{4, 2, 5, 1, 3, 6};
        QTest::newRow("status") << QList<int>{Status} << QList<int>{2, 6, 4, 1, 5, 3};
        QTest::newRow("org then status") << QList<int>{Org, Status} << QList<int>{4, 2, 5, 6, 1, 3};
        QTest::newRow("numbers by value") << QList<int>{Budget} << QList<int>{3, 5, 6, 2, 1, 4};
    }
    // isGrouped follows only whether group columns are set, whether or not the panel is shown.
    void groupingOrdersRowsByGroup()
    {
        QFETCH(QList<int>, groupBy);
        QFETCH(QList<int>, order);
        grid->setGroupByBoxVisible(true);
        grid->setGroupColumns(groupBy);
        QList<int> ids;
        for (int r : grid->visibleRowOrder())
            ids << rows->valueAt(r, QStringLiteral("id")).toInt();
        QCOMPARE(ids, order);
        QCOMPARE(grid->isGrouped(), !groupBy.isEmpty());
    }

    // Widths set on the table carry over to the tree when grouping, and again after a second
    // grouping has reset the tree's header.
    void groupedViewKeepsTheColumnWidths()
    {
        QTableView* table = grid->tableView();
        table->setColumnWidth(Name, 333);
        table->setColumnWidth(Budget, 77);
        grid->setGroupByBoxVisible(true);
        grid->setGroupColumns({Org});
        QCOMPARE(grid->treeView()->columnWidth(Name), 333);
        QCOMPARE(grid->treeView()->columnWidth(Budget), 77);
        grid->setGroupColumns({Org, Status});   // regrouping resets the tree's header
        QCOMPARE(grid->treeView()->columnWidth(Name), 333);
    }

    // Fill columns share the room beyond the other columns' widths, never go below their own
    // width, and stop following the grid's width once the user drags a column's edge.
    void fillColumnsShareTheRoomUntilTheUserSetsAWidth()
    {
        // A local grid with own widths 60, 150, 80 and 100, of which columns 1 and 3 are fill
        // columns.
        kit::DbGrid fill;
        fill.setColumns({{QStringLiteral("รหัส"), QStringLiteral("id"), ColumnKind::Text, {}, {}, 60},
                         {QStringLiteral("ชื่อโครงการ"), QStringLiteral("name"), ColumnKind::Text, {}, {}, 150, true},
                         {QStringLiteral("หน่วยงาน"), QStringLiteral("org"), ColumnKind::Text, {}, {}, 80},
                         {QStringLiteral("งบ"), QStringLiteral("budget"), ColumnKind::Number, {}, {}, 100, true}});
        fill.setDataset(rows.get());
        fill.setFillColumns({1, 3});
        fill.resize(800, 300);
        fill.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fill));
        QTableView* table = fill.tableView();
        QTreeView* tree = fill.treeView();
        // totalOf works on either view, so the same sum checks the table and, when grouped, the
        // tree.
        auto totalOf = [&](const auto* view) {
            int sum = 0;
            for (int i = 0; i < fill.columnCount(); ++i)
                sum += view->columnWidth(i);
            return sum;
        };
        auto total = [&] { return totalOf(table); };
        auto widths = [&] {
            QList<int> w;
            for (int i = 0; i < fill.columnCount(); ++i)
                w << table->columnWidth(i);
            return w;
        };
        QTRY_COMPARE(total(), table->viewport()->width());
        // 390 is 60 + 150 + 80 + 100. With a room of 400, columns 1 and 3 would get 150 + 200 =
        // 350 and 100 + 200 = 300. An odd room splits with a pixel of rounding, hence the
        // tolerance of one.
        const int room = table->viewport()->width() - 390;
        QVERIFY(room > 0);
        QCOMPARE(table->columnWidth(0), 60);
        QCOMPARE(table->columnWidth(2), 80);
        QVERIFY(qAbs(table->columnWidth(1) - 150 - room / 2) <= 1);
        QVERIFY(qAbs(table->columnWidth(3) - 100 - room / 2) <= 1);
        QCOMPARE(tree->columnWidth(1), table->columnWidth(1));

        // Narrower than the columns: their own widths, and the table scrolls sideways.
        fill.resize(300, 300);
        QTRY_COMPARE(widths(), (QList<int>{60, 150, 80, 100}));
        fill.resize(900, 300);
        QTRY_COMPARE(total(), table->viewport()->width());

        // Grouped, the tree is the view shown: its width is the one shared out.
        fill.setGroupColumns({2});
        fill.resize(1000, 300);
        QTRY_COMPARE(totalOf(tree), tree->viewport()->width());
        fill.setGroupColumns({});
        QTRY_COMPARE(total(), table->viewport()->width());

        // The user drags the first column's right edge 40 pixels to the right.
        QHeaderView* header = table->horizontalHeader();
        QWidget* handle = header->viewport();
        // The point is the last pixel of section 0, where the header takes a press as the start of
        // a resize rather than a click.
        const QPoint edge(header->sectionViewportPosition(0) + header->sectionSize(0) - 1, header->height() / 2);
        // Events go straight to the header's viewport. A move reports no button of its own but the
        // left button still held, as during a drag.
        auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
            const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent event(type, at, handle->mapToGlobal(at), button, buttons, Qt::NoModifier);
            QApplication::sendEvent(handle, &event);
        };
        send(QEvent::MouseButtonPress, edge, Qt::LeftButton);
        send(QEvent::MouseMove, edge + QPoint(40, 0), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, edge + QPoint(40, 0), Qt::NoButton);
        // Column 0 is not a fill column, so its width is exactly 60 plus the 40 dragged.
        QCOMPARE(table->columnWidth(0), 100);
        const QList<int> byHand = widths();
        fill.resize(1000, 300);
        // The wait gives any deferred relayout after the resize its turn before the widths are
        // compared.
        QTest::qWait(50);
        QCOMPARE(widths(), byHand);
    }

    // Group rows come in group order: the NULL group at 0, then ก and ข. Each reads as header
    // name, colon, value and count, so the one-row NULL group shows an empty value between the
    // blanks. Group rows span all columns and start expanded, and visibleRowOrder still lists all
    // six rows while they are collapsed. The first leaf of group ก is id 2, dataset row 1.
    void groupsShowTheirValueAndCountAndOpenAndClose()
    {
        grid->setGroupByBoxVisible(true);
        grid->setGroupColumns({Org});
        QTreeView* tree = grid->treeView();
        QVERIFY(tree->isVisible());
        QAbstractItemModel* model = tree->model();
        QCOMPARE(model->rowCount(), 3);
        QCOMPARE(model->index(1, 0).data().toString(), QStringLiteral("org : ก (2)"));
        QCOMPARE(model->index(2, 0).data().toString(), QStringLiteral("org : ข (3)"));
        QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("org :  (1)"));   // NULL group
        QVERIFY(tree->isFirstColumnSpanned(1, QModelIndex()));
        QVERIFY(tree->isExpanded(model->index(1, 0)));
        grid->collapseAll();
        QVERIFY(!tree->isExpanded(model->index(1, 0)));
        QCOMPARE(grid->visibleRowOrder().size(), 6);   // collapsed groups still count
        grid->expandAll();
        // a leaf shows the row's cells
        const QModelIndex leaf = model->index(0, Name, model->index(1, 0));
        QCOMPARE(leaf.data().toString(), QStringLiteral("ขุดลอกคลอง"));
    }

    // The grid is grouped here without the panel shown. A leaf click moves the dataset to that
    // leaf's dataset row, and a dataset move makes current the leaf with the matching
    // DatasetRowRole. Tree row 0 is the NULL group's header; clicking it emits nothing and leaves
    // the dataset alone.
    void clickingAGroupedRowMovesTheDataset()
    {
        QSignalSpy clicks(grid.get(), &kit::DbGrid::cellClick);
        grid->setGroupColumns({Org});
        grid->clickRow(4, Name);                         // id 5 in group "ก"
        QCOMPARE(rows->currentRow(), 4);
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(clicks.at(0).at(0).toInt(), 4);
        rows->moveTo(0);
        QCOMPARE(grid->treeView()->currentIndex().data(kit::GridModel::DatasetRowRole).toInt(), 0);
        // a click on a group row is no row click
        QTreeView* tree = grid->treeView();
        const QRect groupRect = tree->visualRect(tree->model()->index(0, 0));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, groupRect.center());
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(rows->currentRow(), 0);
    }

    // dropColumn sends a drag enter and then a drop, carrying the column number as data of the
    // grid's column MIME type, and returns whether the enter was accepted. Columns join the
    // grouping at its end, and a column already grouped is accepted but not added twice. Panel
    // buttons follow the grouping order and carry the header text. Clicking a button removes its
    // column; removing the last one ungroups and shows the table again.
    void droppingAHeaderOnThePanelGroupsAndItsButtonUngroups()
    {
        grid->setGroupByBoxVisible(true);
        kit::GroupByPanel* panel = grid->groupByPanel();
        QVERIFY(panel->isVisible());
        const auto dropColumn = [panel](int column) {
            QMimeData mime;
            mime.setData(QString::fromLatin1(kit::kGridColumnMime), QByteArray::number(column));
            QDragEnterEvent enter(QPoint(10, 10), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(panel, &enter);
            QDropEvent drop(QPointF(10, 10), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(panel, &drop);
            return enter.isAccepted();
        };
        QVERIFY(dropColumn(Org));
        QCOMPARE(grid->groupColumns(), QList<int>{Org});
        QVERIFY(dropColumn(Status));
        QCOMPARE(grid->groupColumns(), (QList<int>{Org, Status}));
        QVERIFY(dropColumn(Org));                                  // already grouped: no change
        QCOMPARE(grid->groupColumns(), (QList<int>{Org, Status}));
        QCOMPARE(panel->columnButton(0)->text(), QStringLiteral("org"));
        panel->columnButton(0)->click();
        QCOMPARE(grid->groupColumns(), QList<int>{Status});
        panel->columnButton(0)->click();
        QVERIFY(!grid->isGrouped());
        QVERIFY(grid->tableView()->isVisible());
        // other drags are not taken
        QMimeData text;
        text.setText(QStringLiteral("org"));
        QDragEnterEvent other(QPoint(10, 10), Qt::MoveAction, &text, Qt::LeftButton, Qt::NoModifier);
        // The event is marked not accepted first, so only the panel's handling could accept it.
        other.setAccepted(false);
        QApplication::sendEvent(panel, &other);
        QVERIFY(!other.isAccepted());
    }

    // With id <= 3 the rows are ids 1 (ข), 2 (ก) and 3 (ข). The org grouping set before the reopen
    // still applies, so the order is 2, 1, 3.
    void groupingFollowsTheDatasetReopening()
    {
        grid->setGroupColumns({Org});
        openRows(QStringLiteral("WHERE id <= 3"));
        QList<int> ids;
        for (int r : grid->visibleRowOrder())
            ids << rows->valueAt(r, QStringLiteral("id")).toInt();
        QCOMPARE(ids, (QList<int>{2, 1, 3}));
    }

    // --- row height and size --------------------------------------------------------------------

    void autoRowHeightGrowsRowsWithLongText()
    {
        // Id 2 (dataset row 1) gets a name repeated fifteen times, refresh re-reads it, and the
        // Name column is narrowed to 150 so the text must wrap. plain is row 1's height before
        // auto height is turned on. Afterwards row 1 grows past twice that, while the short row 0
        // stays lower; cancel brings row 0 back down, and the stored name is written back at the
        // end.
        db->exec(QStringLiteral("UPDATE ui_rows SET name = REPEAT('โครงการยาว ', 15) WHERE id = 2"));
        rows->refresh();
        grid->tableView()->setColumnWidth(Name, 150);
        const int plain = grid->tableView()->rowHeight(1);
        grid->setAutoRowHeight(true);
        QVERIFY(grid->tableView()->rowHeight(1) > plain * 2);
        QVERIFY(grid->tableView()->rowHeight(0) < grid->tableView()->rowHeight(1));
        // a row whose text changes gets its height again
        rows->first();
        rows->setValue(QStringLiteral("name"), QStringLiteral("ข้อความยาว ").repeated(15));
        QVERIFY(grid->tableView()->rowHeight(0) > plain * 2);
        rows->cancel();
        QVERIFY(grid->tableView()->rowHeight(0) < grid->tableView()->rowHeight(1));
        db->exec(QStringLiteral("UPDATE ui_rows SET name = 'ขุดลอกคลอง' WHERE id = 2"));
    }

    // The grid keeps the laid-out texts of its cells; what it draws from them is what the style
    // draws, in wrapped and single-line cells, selected or not, and where a text is too long
    // (the style shortens it).
    void keptCellTextsLookAsTheStyleDrawsThem_data()
    {
        QTest::addColumn<bool>("wrapped");
        QTest::addColumn<int>("nameWidth");
        QTest::addColumn<int>("selectedRow");
        QTest::newRow("single lines") << false << 200 << -1;
        QTest::newRow("single lines, one selected") << false << 200 << 2;
        QTest::newRow("wrapped lines") << true << 150 << -1;
        QTest::newRow("wrapped lines, one selected") << true << 150 << 1;
        QTest::newRow("texts too long for their cells") << false << 60 << 1;
    }

    // The image drawn with kept layouts turned off is the reference. After they are turned on, the
    // first grab lays the texts out and keeps them, the second draws from what was kept, and both
    // must match the reference pixel for pixel. Moving the dataset selects a row, and a Name width
    // of 60 makes the style shorten the long texts.
    void keptCellTextsLookAsTheStyleDrawsThem()
    {
        QFETCH(bool, wrapped);
        QFETCH(int, nameWidth);
        QFETCH(int, selectedRow);
        db->exec(QStringLiteral("UPDATE ui_rows SET name = REPEAT('โครงการยาว ', 15) WHERE id = 2"));
        rows->refresh();
        grid->tableView()->setColumnWidth(Name, nameWidth);
        grid->setAutoRowHeight(wrapped);
        if (selectedRow >= 0)
            rows->moveTo(selectedRow);
        auto* delegate = qobject_cast<kit::GridDelegate*>(grid->tableView()->itemDelegate());
        QVERIFY(delegate);
        QVERIFY(delegate->keepsTextLayouts());
        // processEvents first lets pending repaints and layout run, so the grab shows the current
        // state.
        auto shot = [this] {
            QCoreApplication::processEvents();
            return grid->tableView()->viewport()->grab().toImage();
        };
        delegate->setKeepsTextLayouts(false);
        const QImage byStyle = shot();
        delegate->setKeepsTextLayouts(true);
        QCOMPARE(shot(), byStyle);   // laid out and kept
        QCOMPARE(shot(), byStyle);   // drawn from what was kept
        db->exec(QStringLiteral("UPDATE ui_rows SET name = 'ขุดลอกคลอง' WHERE id = 2"));
    }

    // The time this takes is measured by bench/bench_large_lists.
    void largeListsWork()
    {
        // The last row, index 65535, shows row number "65,536". Grouping by column 2 (label),
        // which differs on every row, makes one group per row, and visibleRowOrder must still list
        // all of them.
        Dataset big;
        big.setSql(QStringLiteral("SELECT n, label FROM ui_big ORDER BY n"));
        big.open();
        QCOMPARE(big.rowCount(), 65536);
        kit::DbGrid g;
        g.addColumn({QStringLiteral("##"), QString(), ColumnKind::RowNumber});
        g.addColumn({QStringLiteral("n"), QStringLiteral("n"), ColumnKind::Number});
        g.addColumn({QStringLiteral("label"), QStringLiteral("label")});
        g.setDataset(&big);
        g.resize(600, 400);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        big.last();
        QApplication::processEvents();
        QCOMPARE(g.tableView()->currentIndex().row(), 65535);
        QCOMPARE(g.displayText(65535, 0), QStringLiteral("65,536"));
        QCOMPARE(g.visibleRowOrder().size(), 65536);
        g.setGroupColumns({2});
        QCOMPARE(g.visibleRowOrder().size(), 65536);
    }
};

// QTEST_MAIN supplies main() and the application object; the .moc include is needed for the
// Q_OBJECT class declared in this file.
QTEST_MAIN(TestUiGrid)
#include "tst_ui_grid.moc"
