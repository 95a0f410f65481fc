// Rows that grow to fit their wrapped text are fitted where they are seen: a long list of wrapped
// Thai names shows its first rows fitted, and the rows that scroll into view later (by the scroll
// bar, by a jump to a row, by the dataset moving) have grown to fit when they are shown.
#include "tests/support/ScratchDb.h"

#include "kit/ui/DbGrid.h"

#include "kit/data/Dataset.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include <memory>

using kit::ColumnKind;
using kit::Dataset;

namespace {

constexpr int kRows = 300;
constexpr int kNameColumn = 1;

enum class Scroll { ScrollBarToEnd, JumpToRow, DatasetMoves };

} // namespace

Q_DECLARE_METATYPE(Scroll)

class TestUiRowFitter : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testsupport::ScratchDb> db;
    std::unique_ptr<Dataset> rows;
    std::unique_ptr<kit::DbGrid> grid;

    QTableView* table() const { return grid->tableView(); }
    int plainHeight() const { return table()->verticalHeader()->defaultSectionSize(); }

    // The view rows between the top and the bottom of the viewport.
    QList<int> rowsInView() const
    {
        const int first = table()->rowAt(0);
        int last = table()->rowAt(table()->viewport()->height() - 1);
        if (last < 0)
            last = table()->model()->rowCount() - 1;
        QList<int> shown;
        for (int r = first; r >= 0 && r <= last; ++r)
            shown << r;
        return shown;
    }

private slots:
    void initTestCase()
    {
        db = std::make_unique<testsupport::ScratchDb>();
        db->exec(QStringLiteral("CREATE TABLE fit_rows (id INT PRIMARY KEY, name TEXT NULL) DEFAULT CHARSET=tis620"));
        // Names long enough to wrap over several lines in a narrow column.
        db->exec(QStringLiteral("INSERT INTO fit_rows SELECT seq, CONCAT(seq, ' ', "
                                "REPEAT('โครงการพัฒนาแหล่งน้ำชุมชนเพื่อการเกษตรและการท่องเที่ยว ', 5)) "
                                "FROM seq_1_to_%1")
                     .arg(kRows));
    }

    void init()
    {
        rows = std::make_unique<Dataset>();
        rows->setSql(QStringLiteral("SELECT id, name FROM fit_rows ORDER BY id"));
        grid = std::make_unique<kit::DbGrid>();
        grid->addColumn({QStringLiteral("ลำดับ"), QStringLiteral("id"), ColumnKind::Number, QString(), {}, 60});
        grid->addColumn({QStringLiteral("ชื่อโครงการ"), QStringLiteral("name"), ColumnKind::Text, QString(), {}, 180,
                         true});
        grid->setAutoRowHeight(true);
        grid->setDataset(rows.get());
        grid->resize(320, 300);
        grid->show();
        QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
        rows->open();
        QApplication::processEvents();
        QCOMPARE(table()->model()->rowCount(), kRows);
    }

    void cleanup()
    {
        grid.reset();
        rows.reset();
    }

    void cleanupTestCase() { db.reset(); }

    void rowsGrowAsTheyScrollIntoView_data()
    {
        QTest::addColumn<Scroll>("scroll");
        QTest::addColumn<int>("target");
        QTest::newRow("scroll bar to the end") << Scroll::ScrollBarToEnd << kRows - 1;
        QTest::newRow("jump to a row in the middle") << Scroll::JumpToRow << kRows / 2;
        QTest::newRow("the dataset moves to a far row") << Scroll::DatasetMoves << kRows - 40;
    }

    void rowsGrowAsTheyScrollIntoView()
    {
        QFETCH(Scroll, scroll);
        QFETCH(int, target);

        // The rows shown at first are fitted: several lines each.
        const QList<int> atFirst = rowsInView();
        QVERIFY(!atFirst.isEmpty());
        for (int r : atFirst)
            QVERIFY2(table()->rowHeight(r) > 2 * plainHeight(), qPrintable(QStringLiteral("row %1").arg(r)));
        // Far below, nothing has been laid out yet: the scroll is what fits the target.
        QCOMPARE(table()->rowHeight(target), plainHeight());

        switch (scroll) {
        case Scroll::ScrollBarToEnd:
            // the end moves down as the rows before it grow: the user drags on until it holds
            for (int i = 0; i < 20; ++i) {
                table()->verticalScrollBar()->setValue(table()->verticalScrollBar()->maximum());
                QApplication::processEvents();
                if (table()->verticalScrollBar()->value() == table()->verticalScrollBar()->maximum())
                    break;
            }
            break;
        case Scroll::JumpToRow:
            table()->scrollTo(table()->model()->index(target, kNameColumn), QAbstractItemView::PositionAtTop);
            break;
        case Scroll::DatasetMoves:
            rows->moveTo(target);
            break;
        }
        QApplication::processEvents();

        const QList<int> shown = rowsInView();
        QVERIFY2(shown.contains(target), qPrintable(QStringLiteral("row %1 is not in view").arg(target)));
        for (int r : shown) {
            QVERIFY2(table()->rowHeight(r) > 2 * plainHeight(), qPrintable(QStringLiteral("row %1").arg(r)));
            // grown to its text: at least the height its wrapped name asks for
            const QAbstractItemView* view = table();
            QVERIFY(table()->rowHeight(r) >= view->sizeHintForRow(r));
        }
    }

    // A grid on a sheet that is not chosen fits nothing while its rows are read again and again;
    // when its sheet is chosen, the rows in view have grown to their text.
    void aGridOnAHiddenSheetFitsItsRowsWhenShown()
    {
        QTabWidget sheets;
        sheets.addTab(new QWidget, QStringLiteral("หนึ่ง"));
        auto* page = new QWidget;
        auto* hidden = new kit::DbGrid(page);
        hidden->addColumn({QStringLiteral("ชื่อโครงการ"), QStringLiteral("name"), ColumnKind::Text, QString(), {}, 180,
                           true});
        hidden->setAutoRowHeight(true);
        hidden->resize(240, 300);
        sheets.addTab(page, QStringLiteral("สอง"));
        sheets.resize(320, 360);
        sheets.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheets));

        Dataset list;
        list.setSql(QStringLiteral("SELECT id, name FROM fit_rows WHERE id > :from ORDER BY id"));
        hidden->setDataset(&list);
        for (int from : {0, 100, 200}) {
            list.setParam(QStringLiteral("from"), from);
            list.close();
            list.open();
            QApplication::processEvents();
        }
        QTableView* view = hidden->tableView();
        QCOMPARE(view->model()->rowCount(), kRows - 200);
        QCOMPARE(view->rowHeight(0), plainHeight());

        sheets.setCurrentWidget(page);
        QApplication::processEvents();
        QVERIFY(view->isVisible());
        QCOMPARE(list.valueAt(0, QStringLiteral("id")).toInt(), 201);
        const int first = view->rowAt(0);
        QVERIFY(first >= 0);
        for (int r = first; r >= 0 && r <= view->rowAt(view->viewport()->height() - 1); ++r) {
            QVERIFY2(view->rowHeight(r) > 2 * plainHeight(), qPrintable(QStringLiteral("row %1").arg(r)));
            QVERIFY(view->rowHeight(r) >= static_cast<const QAbstractItemView*>(view)->sizeHintForRow(r));
        }
    }
};

QTEST_MAIN(TestUiRowFitter)
#include "tst_ui_rowfitter.moc"
