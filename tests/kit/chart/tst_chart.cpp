// The chart bound to a dataset: the shares that add up to 100, the points in the order of a
// field, the marks of each style, redrawing when the dataset reopens or closes, bars and pies,
// zooming with the right mouse button and scrolling with the left, and the picture copied or
// saved as PNG.
#include "kit/chart/DbChart.h"

#include "kit/chart/ChartMark.h"
#include "tests/support/ScratchDb.h"
#include "kit/data/Dataset.h"
#include "kit/data/Errors.h"
#include "kit/ui/ScriptedDialogs.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLineF>
#include <QLegend>
#include <QLegendMarker>
#include <QPieSeries>
#include <QPieSlice>
#include <QStackedBarSeries>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>
#include <memory>
#include <numeric>

namespace {

// Three agencies by number, out of order, one without a budget.
const QString kRows = QStringLiteral(
    "SELECT 3 AS org_id, 'ทกจ.ชม.' AS name, 250000 AS total "
    "UNION ALL SELECT 10, 'สนจ.ชม.', 1250000 "
    "UNION ALL SELECT 2, 'กษจ.ชม.', NULL");

// Flattens the chart's points into "label=value" strings in drawing order. Each value is cut to a
// whole number through qint64, so 2.5 would read "2", and the NULL budget in kRows, which the
// chart holds as 0, reads "=0".
QStringList drawn(const kit::DbChart* chart)
{
    QStringList points;
    for (const kit::ChartPoint& p : chart->points())
        points << p.label + QLatin1Char('=') + QString::number(qint64(p.value));
    return points;
}

// The text of one mark and where it sits, so the pie test can check a mark's placement as well as
// its wording.
struct ChartMarkView {
    QString text;
    QRectF box;   // in the chart's coordinates
};

// The marks drawn on the chart, as a viewer sees them.
QList<ChartMarkView> pieMarks(kit::DbChart* chart)
{
    QList<ChartMarkView> marks;
    // Only items directly under the QChart are scanned, and anything that is not a kit::ChartMark
    // is skipped. Each mark's own bounding rectangle is mapped into the chart's coordinates, the
    // same ones plotArea() uses, so the two can be compared.
    for (QGraphicsItem* item : chart->chart()->childItems())
        if (auto* mark = dynamic_cast<kit::ChartMark*>(item))
            marks << ChartMarkView{mark->text(), mark->mapRectToParent(mark->boundingRect())};
    return marks;
}

QValueAxis* valueAxis(kit::DbChart* chart)
{
    // A pie has no vertical axis, so this returns nullptr for pies; an axis of a type other than
    // QValueAxis also gives nullptr through qobject_cast.
    const auto axes = chart->chart()->axes(Qt::Vertical);
    return axes.isEmpty() ? nullptr : qobject_cast<QValueAxis*>(axes.constFirst());
}

} // namespace

// Tests of kit::DbChart driven by literal SELECTs, so they need no table of their own. Each test
// builds a fresh Dataset and chart, while the scratch database and the scripted dialogs live for
// the whole run.
class ChartTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testsupport::ScratchDb> m_db;
    // The scripted dialogs answer file dialogs from the fileAnswers queue and record each dialog's
    // title in fileDialogTitles; init clears them before every test so that no answer or title
    // carries over.
    kit::ScriptedDialogs* m_dialogs = nullptr;

    // A shown chart over kRows.
    std::unique_ptr<kit::DbChart> chartOver(kit::Dataset* ds, kit::DbChart::Kind kind, kit::DbChart::Marks marks,
                                            const QString& order = QString())
    {
        auto chart = std::make_unique<kit::DbChart>();
        chart->setKind(kind);
        chart->setFields(QStringLiteral("name"), QStringLiteral("total"));
        chart->setOrderField(order);
        chart->setMarks(marks);
        chart->setDataset(ds);
        // The widget is fixed at 800 by 500 and shown, so plotArea() has real geometry for the pie
        // and mouse tests, and the copied and saved pictures can be checked against that size.
        chart->resize(800, 500);
        chart->show();
        return chart;
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<testsupport::ScratchDb>();
        m_dialogs = kit::installScriptedDialogs();
    }

    void cleanupTestCase()
    {
        // Takes the scripted dialogs out again before the scratch database is dropped, so no
        // dialog hook is left behind after the run.
        kit::setDialogs(nullptr);
        m_db.reset();
    }

    // Runs before every test function and before each of its data rows, so the queues checked in
    // pictureIsCopiedAndSaved start empty.
    void init() { m_dialogs->clear(); }

    void sharesAddUpTo100_data()
    {
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<QList<double>>("shares");
        // 1/3 is 33.33…, so cutting each share to tenths gives 33.3 three times, 99.9 in all. The
        // remainders tie, and the missing 0.1 goes to the first point.
        QTest::newRow("thirds") << QList<double>{1, 1, 1} << QList<double>{33.4, 33.3, 33.3};
        // The values sum to 6: the exact shares are 50, 16.66… and 33.33…, cut to 50.0, 16.6 and
        // 33.3, which is 99.9. The largest remainder, about 0.067, belongs to the middle point,
        // which becomes 16.7.
        QTest::newRow("sixths") << QList<double>{3, 1, 2} << QList<double>{50.0, 16.7, 33.3};
        // The values total 1,460,000. Cut to tenths, the shares are 3.4, 24.6 and 71.9, summing to
        // 99.9. The remainders are about 0.025, 0.058 and 0.018, so the 0.1 goes to the middle
        // point, giving 24.7.
        QTest::newRow("the largest remainder gets the rest") << QList<double>{50000, 360000, 1050000}
                                                             << QList<double>{3.4, 24.7, 71.9};
        QTest::newRow("one point") << QList<double>{7} << QList<double>{100.0};
        // With a total of zero there is nothing to divide by, so every share is 0, and the test
        // skips its sum check for this row.
        QTest::newRow("nothing to share") << QList<double>{0, 0} << QList<double>{0.0, 0.0};
        QTest::newRow("no points") << QList<double>{} << QList<double>{};
    }

    void sharesAddUpTo100()
    {
        QFETCH(QList<double>, values);
        QFETCH(QList<double>, shares);
        const QList<double> got = kit::roundedShares(values);
        QCOMPARE(got, shares);
        // QCOMPARE compares doubles with qFuzzyCompare, so a sum of tenths such as 99.99999999
        // still counts as 100.
        if (std::accumulate(values.begin(), values.end(), 0.0) > 0)
            QCOMPARE(std::accumulate(got.begin(), got.end(), 0.0), 100.0);
    }

    // Whole values get thousands separators and no decimals, so 1250000 becomes "1,250,000"; a
    // fraction is shown with exactly two decimals, so 2.5 becomes "2.50".
    void valueTexts_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole baht") << 1250000.0 << QStringLiteral("1,250,000");
        QTest::newRow("a count") << 3.0 << QStringLiteral("3");
        QTest::newRow("zero") << 0.0 << QStringLiteral("0");
        QTest::newRow("a fraction") << 2.5 << QStringLiteral("2.50");
    }

    void valueTexts()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(kit::chartValueText(value), text);
    }

    // The order field need not be drawn: org_id is read from the dataset only to sort by. Without
    // an order field, the points keep the query's order of ids 3, 10 and 2, with the NULL total
    // drawn as 0.
    void pointsFollowTheOrderField_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QStringList>("points");
        QTest::newRow("the query's order") << QString()
                                           << QStringList{QStringLiteral("ทกจ.ชม.=250000"), QStringLiteral("สนจ.ชม.=1250000"),
                                                          QStringLiteral("กษจ.ชม.=0")};
        // 10 after 3: numbers compare as numbers.
        QTest::newRow("by number") << QStringLiteral("org_id")
                                   << QStringList{QStringLiteral("กษจ.ชม.=0"), QStringLiteral("ทกจ.ชม.=250000"),
                                                  QStringLiteral("สนจ.ชม.=1250000")};
        // Ordering by total puts the NULL budget first, ahead of 250000 and 1250000.
        QTest::newRow("by size, none first") << QStringLiteral("total")
                                             << QStringList{QStringLiteral("กษจ.ชม.=0"), QStringLiteral("ทกจ.ชม.=250000"),
                                                            QStringLiteral("สนจ.ชม.=1250000")};
        QTest::newRow("by label") << QStringLiteral("name")
                                  << QStringList{QStringLiteral("กษจ.ชม.=0"), QStringLiteral("ทกจ.ชม.=250000"),
                                                 QStringLiteral("สนจ.ชม.=1250000")};
    }

    void pointsFollowTheOrderField()
    {
        QFETCH(QString, order);
        QFETCH(QStringList, points);
        kit::Dataset ds;
        ds.setSql(kRows);
        ds.open();
        auto chart = chartOver(&ds, kit::DbChart::Kind::Bars, kit::DbChart::Marks::Value, order);
        QCOMPARE(drawn(chart.get()), points);
    }

    // The points are ordered by org_id, so every list below runs through ids 2, 3 and 10. Shares
    // come from the total of 1,500,000: 250,000 is 16.66… → 16.7 % and 1,250,000 is 83.33… → 83.3
    // %, while the NULL budget has 0.0 %.
    void barsHaveTheirOwnColoursAndMarks_data()
    {
        QTest::addColumn<int>("marks");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("label and value") << int(kit::DbChart::Marks::LabelAndValue)
                                         << QStringList{QStringLiteral("กษจ.ชม.\n0"), QStringLiteral("ทกจ.ชม.\n250,000"),
                                                        QStringLiteral("สนจ.ชม.\n1,250,000")};
        QTest::newRow("value") << int(kit::DbChart::Marks::Value)
                               << QStringList{QStringLiteral("0"), QStringLiteral("250,000"), QStringLiteral("1,250,000")};
        QTest::newRow("share") << int(kit::DbChart::Marks::Share)
                               << QStringList{QStringLiteral("0.0 %"), QStringLiteral("16.7 %"), QStringLiteral("83.3 %")};
        // No marks at all, yet the series, colour and axis checks that follow still run for this
        // row.
        QTest::newRow("none") << int(kit::DbChart::Marks::None) << QStringList{};
    }

    void barsHaveTheirOwnColoursAndMarks()
    {
        QFETCH(int, marks);
        QFETCH(QStringList, texts);
        kit::Dataset ds;
        ds.setSql(kRows);
        ds.open();
        auto chart = chartOver(&ds, kit::DbChart::Kind::Bars, kit::DbChart::Marks(marks), QStringLiteral("org_id"));
        QCOMPARE(chart->markTexts(), texts);

        // The bars form a single QStackedBarSeries with one QBarSet per point, rather than one set
        // holding all the values, so each bar carries its own label and colour; the three colours
        // are collected as RGB and must all differ.
        QCOMPARE(chart->chart()->series().size(), 1);
        auto* series = qobject_cast<QStackedBarSeries*>(chart->chart()->series().constFirst());
        QVERIFY(series);
        const QList<QBarSet*> sets = series->barSets();
        QCOMPARE(sets.size(), 3);
        QSet<QRgb> colours;
        for (int i = 0; i < sets.size(); ++i) {
            QCOMPARE(sets[i]->label(), chart->points().at(i).label);
            // Each bar stands in its own place along the axis, as high as its point.
            for (int j = 0; j < sets[i]->count(); ++j)
                QCOMPARE(sets[i]->at(j), i == j ? chart->points().at(i).value : 0.0);
            colours.insert(sets[i]->color().rgb());
        }
        QCOMPARE(colours.size(), 3);
        // The category axis lists the labels in point order, one category per bar.
        auto* categories = qobject_cast<QBarCategoryAxis*>(chart->chart()->axes(Qt::Horizontal).constFirst());
        QCOMPARE(categories->categories(),
                 (QStringList{QStringLiteral("กษจ.ชม."), QStringLiteral("ทกจ.ชม."), QStringLiteral("สนจ.ชม.")}));
        // The highest bar's mark has room under the top of the axis.
        QVERIFY(valueAxis(chart.get())->max() > 1250000);
    }

    void piesNameTheirSlicesInTheLegend()
    {
        kit::Dataset ds;
        ds.setSql(kRows);
        ds.open();
        // Ordered by total, so the NULL slice comes first and the 1,250,000 slice comes last.
        auto chart = chartOver(&ds, kit::DbChart::Kind::Pie, kit::DbChart::Marks::LabelAndShare, QStringLiteral("total"));
        chart->setLegendAlignment(Qt::AlignBottom);
        auto* pie = qobject_cast<QPieSeries*>(chart->chart()->series().constFirst());
        QVERIFY(pie);
        QCOMPARE(pie->count(), 3);
        QStringList sliceLabels;
        QStringList legend;
        for (QPieSlice* slice : pie->slices())
            sliceLabels << slice->label();
        for (QLegendMarker* marker : chart->chart()->legend()->markers(pie))
            legend << marker->label();
        QCOMPARE(sliceLabels, (QStringList{QStringLiteral("กษจ.ชม."), QStringLiteral("ทกจ.ชม."), QStringLiteral("สนจ.ชม.")}));
        // Index 2 is the largest slice: its mark puts the label and its share of 1,500,000, 83.3
        // %, on two lines.
        QCOMPARE(chart->markTexts().at(2), QStringLiteral("สนจ.ชม.\n83.3 %"));
        QCOMPARE(legend, (QStringList{QStringLiteral("กษจ.ชม."), QStringLiteral("ทกจ.ชม."), QStringLiteral("สนจ.ชม.")}));
        QVERIFY(chart->chart()->legend()->isVisible());
        QCOMPARE(chart->chart()->legend()->alignment(), Qt::AlignBottom);
        // A slice without size has no mark; the others have theirs outside the pie, at the end
        // of a callout line.
        QList<ChartMarkView> marks = pieMarks(chart.get());
        // There are three slices but only two marks, because the NULL total gives a slice of zero
        // size.
        QCOMPARE(marks.size(), 2);
        const QRectF plot = chart->chart()->plotArea();
        // QPieSeries::pieSize() is a fraction of the smaller side of the plot area, so half of
        // that product is the drawn radius. For example, a 600 by 400 plot with a size of 0.7
        // gives 140.
        const qreal radius = std::min(plot.width(), plot.height()) * pie->pieSize() / 2;
        for (const ChartMarkView& m : marks) {
            QVERIFY(m.text.endsWith(QStringLiteral(" %")));
            QVERIFY(QLineF(plot.center(), m.box.center()).length() > radius);
        }
    }

    void redrawsWhenTheDatasetReopensOrCloses()
    {
        kit::Dataset ds;
        // The chart is bound to a dataset that has no SQL and is not yet open, so it holds no
        // points until the dataset opens.
        auto chart = chartOver(&ds, kit::DbChart::Kind::Bars, kit::DbChart::Marks::Value);
        QVERIFY(chart->points().isEmpty());
        ds.setSql(QStringLiteral("SELECT 'ก' AS name, 1 AS total"));
        ds.open();
        QCOMPARE(drawn(chart.get()), QStringList{QStringLiteral("ก=1")});
        // Closing the dataset clears both the points and every series from the chart.
        ds.close();
        QVERIFY(chart->points().isEmpty());
        QVERIFY(chart->chart()->series().isEmpty());
        // A second open with other rows replaces the old points rather than adding to them, and
        // the marks follow the new values.
        ds.setSql(QStringLiteral("SELECT 'ข' AS name, 2 AS total UNION ALL SELECT 'ค', 5"));
        ds.open();
        QCOMPARE(drawn(chart.get()), (QStringList{QStringLiteral("ข=2"), QStringLiteral("ค=5")}));
        QCOMPARE(chart->markTexts(), (QStringList{QStringLiteral("2"), QStringLiteral("5")}));
    }

    void equalLabelsKeepTheirOwnBars()
    {
        kit::Dataset ds;
        ds.setSql(QStringLiteral("SELECT 'ก' AS name, 1 AS total UNION ALL SELECT 'ก', 2"));
        ds.open();
        auto chart = chartOver(&ds, kit::DbChart::Kind::Bars, kit::DbChart::Marks::Value);
        auto* categories = qobject_cast<QBarCategoryAxis*>(chart->chart()->axes(Qt::Horizontal).constFirst());
        // Both points carry the label "ก", yet each keeps its own category and therefore its own
        // bar.
        QCOMPARE(categories->count(), 2);
    }

    // Zooming and scrolling by mouse work only after setZoomAndScroll(true); share marks are used
    // here.
    void rightButtonZoomsLeftButtonScrolls()
    {
        kit::Dataset ds;
        ds.setSql(kRows);
        ds.open();
        auto chart = chartOver(&ds, kit::DbChart::Kind::Bars, kit::DbChart::Marks::Share);
        chart->setZoomAndScroll(true);
        QVERIFY(QTest::qWaitForWindowExposed(chart.get()));
        QValueAxis* y = valueAxis(chart.get());
        const double fullMax = y->max();
        const QRectF plot = chart->chart()->plotArea();
        // Mouse events go to the viewport widget, not to the chart widget itself.
        QWidget* viewport = chart->viewport();
        // The two points lie 40 pixels up-left and down-right of the plot centre, spanning an 80
        // by 80 square.
        const QPoint from = plot.center().toPoint() - QPoint(40, 40);
        const QPoint to = plot.center().toPoint() + QPoint(40, 40);

        // Right drag down and to the right: zoom in.
        QTest::mousePress(viewport, Qt::RightButton, {}, from);
        QTest::mouseMove(viewport, to);
        QTest::mouseRelease(viewport, Qt::RightButton, {}, to);
        QVERIFY(y->max() < fullMax);
        const double zoomedMin = y->min();

        // Left drag upwards: the view scrolls down the axis.
        QTest::mousePress(viewport, Qt::LeftButton, {}, plot.center().toPoint());
        QTest::mouseMove(viewport, plot.center().toPoint() + QPoint(0, -30));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, plot.center().toPoint() + QPoint(0, -30));
        QVERIFY(y->min() < zoomedMin);

        // Right drag up and to the left: everything again.
        QTest::mousePress(viewport, Qt::RightButton, {}, to);
        QTest::mouseMove(viewport, from);
        QTest::mouseRelease(viewport, Qt::RightButton, {}, from);
        // A right drag towards the upper left undoes every zoom and scroll at once: both ends
        // return exactly to the full range, whose minimum is 0.
        QCOMPARE(y->max(), fullMax);
        QCOMPARE(y->min(), 0.0);
    }

    void pictureIsCopiedAndSaved()
    {
        kit::Dataset ds;
        ds.setSql(kRows);
        ds.open();
        auto chart = chartOver(&ds, kit::DbChart::Kind::Pie, kit::DbChart::Marks::Share);
        // The picture name is set, but the saved file's path comes from the dialog answer queued
        // below.
        chart->setPictureName(QStringLiteral("กราฟ"));
        QVERIFY(QTest::qWaitForWindowExposed(chart.get()));

        chart->copyToClipboard();
        const QImage copied = QGuiApplication::clipboard()->image();
        QCOMPARE(copied.size(), QSize(800, 500));

        QTemporaryDir dir;
        // The name without its suffix gets ".png".
        m_dialogs->fileAnswers.enqueue(dir.filePath(QStringLiteral("กราฟงบประมาณ")));
        QVERIFY(chart->saveToFile());
        QImage saved(dir.filePath(QStringLiteral("กราฟงบประมาณ.png")), "PNG");
        QCOMPARE(saved.size(), QSize(800, 500));
        QCOMPARE(m_dialogs->fileDialogTitles, QStringList{QStringLiteral("บันทึกกราฟเป็นรูปภาพ")});

        // Cancelled: nothing written.
        QVERIFY(!chart->saveToFile());
        // No answer is queued, so the dialog gives no file and saveToFile returns false; the
        // folder still holds only the one PNG.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);

        // A folder that does not exist: an error a user can read.
        m_dialogs->fileAnswers.enqueue(dir.filePath(QStringLiteral("missing/chart.png")));
        // A path inside a folder that does not exist makes saveToFile throw kit::Error instead of
        // returning false.
        QVERIFY_THROWS_EXCEPTION(kit::Error, chart->saveToFile());
    }
};

// QTEST_MAIN gives the test a full application object, which the shown widgets and the clipboard
// need; the data tests use QTEST_GUILESS_MAIN.
QTEST_MAIN(ChartTest)
#include "tst_chart.moc"
