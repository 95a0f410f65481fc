// The statistics dashboard driven as a user would: the lookups and the box "ข้อมูลทั้งหมด",
// processing for the province and for one agency, the grid, the four counters and the six charts
// against a data set of two periods, three agencies and a project with two master plans (two
// rows in the data set), which every count and sum takes once.
#include "review/StatisticsDashboardWindow.h"

#include "tests/admin/WindowActions.h"
#include "tests/support/ScratchDb.h"
#include "kit/chart/DbChart.h"
#include "kit/data/Dataset.h"
#include "kit/ui/DbEditors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/GridModel.h"
#include "kit/ui/HeaderStrip.h"
#include "kit/ui/ScriptedDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLegend>
#include <QPieSeries>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <memory>
#include <numeric>

using actions::click;

namespace {

// Captions of the lookups' entries and expected texts; the entries are chosen by text, so these
// must match the fixture exactly.
const QString kPeriod1 = QStringLiteral("แผนพัฒนาจังหวัด พ.ศ. 2561-2565");
const QString kPeriod2 = QStringLiteral("แผนพัฒนาจังหวัด พ.ศ. 2566-2570");
const QString kOrg1 = QStringLiteral("สำนักงานจังหวัดเชียงใหม่");
const QString kOrg2 = QStringLiteral("สำนักงานเกษตรจังหวัดเชียงใหม่");
const QString kI1 = QStringLiteral("ประเด็นการพัฒนาที่ 1 ส่งเสริมการท่องเที่ยว");
const QString kI2 = QStringLiteral("ประเด็นการพัฒนาที่ 2 พัฒนาการเกษตรปลอดภัย");
const QString kS2 = QStringLiteral("โครงการพัฒนาแหล่งท่องเที่ยว");
const QString kS3 = QStringLiteral("โครงการพัฒนาการผลิตสินค้าเกษตร");
const QString kNoPeriod = QStringLiteral("กรุณาระบุข้อมูลปีที่ทบทวน!!!");
const QString kNoAgency = QStringLiteral("กรุณาระบุหน่วยงาน หรือเลือก \"ข้อมูลทั้งหมด\"!!!");
// Every period of every agency, in ascending order of its budget.
const QStringList kAllPeriods{kPeriod1 + QStringLiteral("=780000"), kPeriod2 + QStringLiteral("=1260000")};

// Chooses an entry by its text and checks that the box then shows it. A missing text fails with
// that text in the message.
void choose(kit::DbLookupCombo* box, const QString& text)
{
    const int index = box->comboBox()->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box->chooseIndex(index);
    QCOMPARE(box->displayText(), text);
}

// A chart's points as "label=value", in drawing order.
QStringList drawn(const kit::DbChart* chart)
{
    // The cast to qint64 keeps the number whole. Printed as a double, 1260000 would come out as
    // "1.26e+06", and a fraction would show.
    QStringList points;
    for (const kit::ChartPoint& p : chart->points())
        points << p.label + QLatin1Char('=') + QString::number(qint64(p.value));
    return points;
}

// A query's rows as "label=total", in the query's order.
QStringList queried(const kit::Dataset* ds, const QString& labelField)
{
    // Each row's total is read as a whole number, so that it matches drawn() for the same data.
    QStringList rows;
    for (int r = 0; r < ds->rowCount(); ++r)
        rows << ds->valueAt(r, labelField).toString() + QLatin1Char('=')
                    + QString::number(ds->valueAt(r, QStringLiteral("total")).toLongLong());
    return rows;
}

// A click on the box's square, as a user ticks it.
void tick(QCheckBox* box)
{
    // A real mouse click at x = 8, halfway down, goes through the box's click handling as a user's
    // does. setChecked would toggle the box without emitting clicked.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

// The four counters in a fixed order (total, then A, B, C), so tests can compare them as one list.
QStringList counters(const StatisticsDashboardWindow* w)
{
    return {w->txtTotal->text(), w->txtA->text(), w->txtB->text(), w->txtC->text()};
}

} // namespace

// The fixture is loaded once for the run and the scripted dialogs are installed once. init empties
// what they recorded, and each test opens a window of its own.
class ChkProjTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testsupport::ScratchDb> m_db;
    kit::ScriptedDialogs* m_dialogs = nullptr;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<testsupport::ScratchDb>(QStringList{
            QStringLiteral("tests/support/fixtures/base.sql"), QStringLiteral("tests/review/fixtures/chkproj.sql")});
        m_dialogs = kit::installScriptedDialogs();
    }

    void cleanupTestCase()
    {
        // Detaches the scripted dialogs installed in initTestCase before the database is dropped.
        kit::setDialogs(nullptr);
        m_db.reset();
    }

    // Tests compare whole lists of messages and errors, so each must start with none left from an
    // earlier test.
    void init() { m_dialogs->clear(); }

    void opensWithListsAndEmptyResults()
    {
        actions::Open<StatisticsDashboardWindow> w;
        QCOMPARE(w->windowTitle(), QStringLiteral("ChkProjFrm"));
        QCOMPARE(w->header->caption(), QStringLiteral("ตรวจสอบโครงการฯ"));
        QCOMPARE(w->projectsBox->title(), QStringLiteral("รายการโครงการ"));
        // Every period, open or closed, and every agency.
        QCOMPARE(w->txtYearID->itemCount(), 2);
        QCOMPARE(w->txtOrg->itemCount(), 3);
        QVERIFY(w->allAgenciesCheck->isChecked());
        QCOMPARE(w->processButton->text(), QStringLiteral("ประมวลผล"));
        QVERIFY(!w->processButton->autoDefault());
        // Before any processing, each counter shows only its separator, with no caption or value.
        QCOMPARE(counters(w.get()), (QStringList{QStringLiteral(":"), QStringLiteral(":"), QStringLiteral(":"),
                                                 QStringLiteral(":")}));
        // No query has been opened yet; only processing opens them.
        for (kit::Dataset* q : {w->ProjQr, w->totalQr, w->projectsPerAgencyQr, w->budgetPerYearQr})
            QVERIFY(!q->active());

        QStringList tabs;
        for (int i = 0; i < w->chartTabs->count(); ++i) {
            tabs << w->chartTabs->tabText(i);
            // Every tab must hold a DbChart; QVERIFY stops the test before points() is called on a
            // null pointer.
            auto* chart = qobject_cast<kit::DbChart*>(w->chartTabs->widget(i));
            QVERIFY(chart);
            QVERIFY(chart->points().isEmpty());
        }
        QCOMPARE(tabs, (QStringList{QStringLiteral("กราฟแสดงจำนวนโครงการ"), QStringLiteral("กราฟสรุปงบประมาณ"),
                                    QStringLiteral("กราฟสรุปแยกตามประเด็นการพัฒนา"),
                                    QStringLiteral("กราฟสรุปแยกโครงการหลัก"),
                                    QStringLiteral("กราฟสรุปแยกตามแหล่งงบประมาณ"), QStringLiteral("สรุปงบประมาณในปี")}));
        QCOMPARE(w->chartTabs->currentIndex(), 0);

        QStringList headers;
        for (const kit::GridColumn& c : w->agencyGrid->columns())
            headers << c.caption;
        QCOMPARE(headers, (QStringList{QString(), QStringLiteral("หน่วยงาน"), QStringLiteral("จำนวน"),
                                       QStringLiteral("สถานะ")}));
        // The unnamed first column numbers the rows 1 to n, as gridListsAgenciesPerReviewCode
        // shows.
        QCOMPARE(w->agencyGrid->columns().at(0).kind, kit::ColumnKind::RowNumber);
        QVERIFY(!w->agencyGrid->groupByBoxVisible());
    }

    // The box opens ticked, so the first tick unticks it and lets an agency be chosen.
    void tickingEmptiesTheAgency()
    {
        actions::Open<StatisticsDashboardWindow> w;
        tick(w->allAgenciesCheck);
        QVERIFY(!w->allAgenciesCheck->isChecked());
        choose(w->txtOrg, kOrg2);
        tick(w->allAgenciesCheck);
        QVERIFY(w->allAgenciesCheck->isChecked());
        // Checks the stored value rather than the shown text: ticking clears the agency itself.
        QVERIFY(w->txtOrg->value().isNull());
        // Unticking changes nothing else.
        choose(w->txtOrg, kOrg1);
        tick(w->allAgenciesCheck);
        QCOMPARE(w->txtOrg->displayText(), kOrg1);
    }

    // Each row gives the box's state, the agency to choose, and the expected counters and charts 1
    // to 5; chart 6 is fixed for all rows. The first counter reads "โครงการทั้งหมด" for the
    // province but "โครงการ" for one agency. In "one agency", chart 5's 360000 + 400000 = 760000,
    // the agency's bar in chart 2.
    void processing_data()
    {
        QTest::addColumn<bool>("all");
        QTest::addColumn<QString>("agency");
        QTest::addColumn<QStringList>("counters");
        QTest::addColumn<QStringList>("chart1");
        QTest::addColumn<QStringList>("chart2");
        QTest::addColumn<QStringList>("chart3");
        QTest::addColumn<QStringList>("chart4");
        QTest::addColumn<QStringList>("chart5");

        // The province totals agree: chart 1 gives 2 + 3 + 2 = 7, the total counter. Charts 2 and
        // 5 each sum to 1260000, period 2's bar in kAllPeriods. Chart 3 gives 3 + 4 = 7.
        QTest::newRow("province")
            << true << QString()
            << QStringList{QStringLiteral("โครงการทั้งหมด : 7 โครงการ"), QStringLiteral("อยู่ระหว่างตรวจสอบโครงการ : 2"),
                           QStringLiteral("ส่งกลับ เพื่อแก้ไขเพิ่มเติม : 1"), QStringLiteral("ตรวจสอบโครงการสำเร็จ : 1")}
            << QStringList{QStringLiteral("สนจ.ชม.=2"), QStringLiteral("กษจ.ชม.=3"), QStringLiteral("ทกจ.ชม.=2")}
            << QStringList{QStringLiteral("สนจ.ชม.=300000"), QStringLiteral("กษจ.ชม.=760000"),
                           QStringLiteral("ทกจ.ชม.=200000")}
            << QStringList{kI2 + QStringLiteral("=3"), kI1 + QStringLiteral("=4")}
            << QStringList{kS3 + QStringLiteral("=1"), kS2 + QStringLiteral("=3")}
            << QStringList{QStringLiteral("งบองค์กรปกครองส่วนท้องถิ่น=50000"), QStringLiteral("งบกระทรวง/กรม=360000"),
                           QStringLiteral("งบจังหวัด=850000")};
        // An agency chosen and then the box ticked: the agency is emptied and ignored.
        QTest::newRow("province after choosing an agency")
            << true << kOrg2
            << QStringList{QStringLiteral("โครงการทั้งหมด : 7 โครงการ"), QStringLiteral("อยู่ระหว่างตรวจสอบโครงการ : 2"),
                           QStringLiteral("ส่งกลับ เพื่อแก้ไขเพิ่มเติม : 1"), QStringLiteral("ตรวจสอบโครงการสำเร็จ : 1")}
            << QStringList{QStringLiteral("สนจ.ชม.=2"), QStringLiteral("กษจ.ชม.=3"), QStringLiteral("ทกจ.ชม.=2")}
            << QStringList{QStringLiteral("สนจ.ชม.=300000"), QStringLiteral("กษจ.ชม.=760000"),
                           QStringLiteral("ทกจ.ชม.=200000")}
            << QStringList{kI2 + QStringLiteral("=3"), kI1 + QStringLiteral("=4")}
            << QStringList{kS3 + QStringLiteral("=1"), kS2 + QStringLiteral("=3")}
            << QStringList{QStringLiteral("งบองค์กรปกครองส่วนท้องถิ่น=50000"), QStringLiteral("งบกระทรวง/กรม=360000"),
                           QStringLiteral("งบจังหวัด=850000")};
        // Project 507 of budget source 2 has sub-plan S3 but stays out of chart 4.
        QTest::newRow("one agency")
            << false << kOrg2
            << QStringList{QStringLiteral("โครงการ : 3 โครงการ"), QStringLiteral("อยู่ระหว่างตรวจสอบโครงการ : 0"),
                           QStringLiteral("ส่งกลับ เพื่อแก้ไขเพิ่มเติม : 1"), QStringLiteral("ตรวจสอบโครงการสำเร็จ : 1")}
            << QStringList{QStringLiteral("กษจ.ชม.=3")} << QStringList{QStringLiteral("กษจ.ชม.=760000")}
            << QStringList{kI2 + QStringLiteral("=3")} << QStringList{kS3 + QStringLiteral("=1")}
            << QStringList{QStringLiteral("งบกระทรวง/กรม=360000"), QStringLiteral("งบจังหวัด=400000")};
        // Project 502 has two rows (two master plans): one project for the counters and the charts.
        QTest::newRow("one agency, a project with two rows")
            << false << kOrg1
            << QStringList{QStringLiteral("โครงการ : 2 โครงการ"), QStringLiteral("อยู่ระหว่างตรวจสอบโครงการ : 1"),
                           QStringLiteral("ส่งกลับ เพื่อแก้ไขเพิ่มเติม : 0"), QStringLiteral("ตรวจสอบโครงการสำเร็จ : 0")}
            << QStringList{QStringLiteral("สนจ.ชม.=2")} << QStringList{QStringLiteral("สนจ.ชม.=300000")}
            << QStringList{kI1 + QStringLiteral("=2")} << QStringList{kS2 + QStringLiteral("=2")}
            << QStringList{QStringLiteral("งบจังหวัด=300000")};
    }

    void processing()
    {
        QFETCH(bool, all);
        QFETCH(QString, agency);
        QFETCH(QStringList, counters);
        QFETCH(QStringList, chart1);
        QFETCH(QStringList, chart2);
        QFETCH(QStringList, chart3);
        QFETCH(QStringList, chart4);
        QFETCH(QStringList, chart5);

        actions::Open<StatisticsDashboardWindow> w;
        choose(w->txtYearID, kPeriod2);
        // The agency is chosen with the box unticked. For "province after choosing an agency" the
        // box is ticked again below, which empties kOrg2.
        if (!agency.isEmpty()) {
            tick(w->allAgenciesCheck);
            choose(w->txtOrg, agency);
        }
        // Brings the box to the row's state with a user's click, so ticking empties whatever
        // agency was chosen.
        if (all != w->allAgenciesCheck->isChecked())
            tick(w->allAgenciesCheck);
        // The agency must be empty exactly when the box is ticked, before processing reads it.
        QCOMPARE(w->txtOrg->value().isNull(), all);
        click(w->processButton);
        // No error and no message means processing passed its checks and ran.
        QCOMPARE(m_dialogs->errors, QStringList());
        QCOMPARE(m_dialogs->messages, QStringList());

        // The namespace qualifier is needed because the fetched QStringList named counters hides
        // the helper function.
        QCOMPARE(::counters(w.get()), counters);
        // Each chart draws its query's rows, in its order.
        QCOMPARE(drawn(w->projectsPerAgencyChart), chart1);
        QCOMPARE(drawn(w->budgetPerAgencyChart), chart2);
        QCOMPARE(drawn(w->projectsPerIssueChart), chart3);
        QCOMPARE(drawn(w->projectsPerSubPlanChart), chart4);
        QCOMPARE(drawn(w->budgetPerSourceChart), chart5);
        // Chart 6: every period of every agency, whatever is chosen.
        QCOMPARE(drawn(w->budgetPerYearChart), kAllPeriods);
        // Besides the fixed values, the two bar charts must match their queries row by row. The
        // three pies are checked only by their number of points.
        QCOMPARE(drawn(w->projectsPerAgencyChart), queried(w->projectsPerAgencyQr, QStringLiteral("org_sort_name")));
        QCOMPARE(drawn(w->budgetPerAgencyChart), queried(w->budgetPerAgencyQr, QStringLiteral("org_sort_name")));
        QCOMPARE(w->projectsPerIssueChart->points().size(), w->projectsPerIssueQr->rowCount());
        QCOMPARE(w->projectsPerSubPlanChart->points().size(), w->projectsPerSubPlanQr->rowCount());
        QCOMPARE(w->budgetPerSourceChart->points().size(), w->budgetPerSourceQr->rowCount());
    }

    // One grid row per row of ProjQr, 7 in period 2, the total counter. Column 3 is read as a
    // picture, shown here as "tick" or "-".
    void gridListsAgenciesPerReviewCode()
    {
        actions::Open<StatisticsDashboardWindow> w;
        choose(w->txtYearID, kPeriod2);
        click(w->processButton);
        kit::DbGrid* grid = w->agencyGrid;
        QStringList rows;
        for (int r = 0; r < w->ProjQr->rowCount(); ++r) {
            // Row number, agency, count and picture joined by "|", so that one comparison covers
            // all seven rows.
            rows << grid->displayText(r, 0) + QLatin1Char('|') + grid->displayText(r, 1) + QLatin1Char('|')
                        + grid->displayText(r, 2) + QLatin1Char('|')
                        + (grid->model()->cellPicture(r, 3).isNull() ? QStringLiteral("-") : QStringLiteral("tick"));
        }
        QCOMPARE(rows, (QStringList{
                           QStringLiteral("1|") + kOrg1 + QStringLiteral("|1|-"),
                           QStringLiteral("2|") + kOrg1 + QStringLiteral("|1|tick"),
                           QStringLiteral("3|") + kOrg2 + QStringLiteral("|1|-"),
                           QStringLiteral("4|") + kOrg2 + QStringLiteral("|1|-"),
                           QStringLiteral("5|") + kOrg2 + QStringLiteral("|1|tick"),
                           QStringLiteral("6|สำนักงานการท่องเที่ยวและกีฬาจังหวัดเชียงใหม่|1|-"),
                           QStringLiteral("7|สำนักงานการท่องเที่ยวและกีฬาจังหวัดเชียงใหม่|1|tick"),
                       }));
    }

    void chartsShowTheirMarksAndLegends()
    {
        actions::Open<StatisticsDashboardWindow> w;
        choose(w->txtYearID, kPeriod2);
        click(w->processButton);
        // Chart 1 shows the label and count on two lines, for example "กษจ.ชม.\n3". Charts 2 and 6
        // show the value alone with thousands separators: 760000 becomes "760,000".
        QCOMPARE(w->projectsPerAgencyChart->markTexts(), (QStringList{QStringLiteral("สนจ.ชม.\n2"), QStringLiteral("กษจ.ชม.\n3"),
                                                        QStringLiteral("ทกจ.ชม.\n2")}));
        QCOMPARE(w->budgetPerAgencyChart->markTexts(), (QStringList{QStringLiteral("300,000"), QStringLiteral("760,000"),
                                                        QStringLiteral("200,000")}));
        QCOMPARE(w->budgetPerYearChart->markTexts(), (QStringList{QStringLiteral("780,000"), QStringLiteral("1,260,000")}));
        // Label and share on lines of their own; the share alone.
        QCOMPARE(w->projectsPerIssueChart->markTexts(), (QStringList{kI2 + QStringLiteral("\n42.9 %"), kI1 + QStringLiteral("\n57.1 %")}));
        QCOMPARE(w->projectsPerSubPlanChart->markTexts(), (QStringList{QStringLiteral("25.0 %"), QStringLiteral("75.0 %")}));
        QCOMPARE(w->budgetPerSourceChart->markTexts(), (QStringList{QStringLiteral("4.0 %"), QStringLiteral("28.6 %"),
                                                        QStringLiteral("67.4 %")}));
        for (kit::DbChart* pie : {w->projectsPerIssueChart, w->projectsPerSubPlanChart, w->budgetPerSourceChart}) {
            QCOMPARE(pie->kind(), kit::DbChart::Kind::Pie);
            QVERIFY(pie->chart()->legend()->isVisible());
            const QList<double> shares = pie->shares();
            // For doubles QCOMPARE uses a fuzzy comparison, so a sum such as 99.99999999 still
            // equals 100.0.
            QCOMPARE(std::accumulate(shares.begin(), shares.end(), 0.0), 100.0);
        }
        // Legends sit on the right except the sub-plan chart's, which sits at the bottom.
        QCOMPARE(w->projectsPerIssueChart->chart()->legend()->alignment(), Qt::AlignRight);
        QCOMPARE(w->projectsPerSubPlanChart->chart()->legend()->alignment(), Qt::AlignBottom);
        QCOMPARE(w->budgetPerSourceChart->chart()->legend()->alignment(), Qt::AlignRight);
        for (kit::DbChart* bars : {w->projectsPerAgencyChart, w->budgetPerAgencyChart, w->budgetPerYearChart}) {
            QCOMPARE(bars->kind(), kit::DbChart::Kind::Bars);
            QVERIFY(!bars->chart()->legend()->isVisible());
        }
    }

    // With no period chosen, processing only shows kNoPeriod. No query opens and the counters keep
    // their empty ":".
    void noPeriodSaysSo()
    {
        actions::Open<StatisticsDashboardWindow> w;
        click(w->processButton);
        QCOMPARE(m_dialogs->messages, QStringList{kNoPeriod});
        QCOMPARE(m_dialogs->errors, QStringList());
        QVERIFY(!w->ProjQr->active());
        QCOMPARE(w->txtTotal->text(), QStringLiteral(":"));
    }

    // Unticked without an agency: a message, and the results of the last processing stay.
    void oneAgencyWithoutAgencySaysSo()
    {
        // A valid province processing comes first, so there are results for the failed processing
        // to leave in place.
        actions::Open<StatisticsDashboardWindow> w;
        choose(w->txtYearID, kPeriod2);
        click(w->processButton);
        const QStringList before = counters(w.get());
        const QStringList chart1 = drawn(w->projectsPerAgencyChart);
        const int gridRows = w->ProjQr->rowCount();

        // The agency is still empty, since ticking cleared it, so unticking leads straight to
        // kNoAgency.
        tick(w->allAgenciesCheck);
        click(w->processButton);
        QCOMPARE(m_dialogs->messages, QStringList{kNoAgency});
        QCOMPARE(m_dialogs->errors, QStringList());
        QCOMPARE(counters(w.get()), before);
        QCOMPARE(drawn(w->projectsPerAgencyChart), chart1);
        // The failed click neither closed nor refilled ProjQr.
        QVERIFY(w->ProjQr->active());
        QCOMPARE(w->ProjQr->rowCount(), gridRows);
    }

    // Another choice changes nothing until the next processing.
    void resultsWaitForTheNextProcessing()
    {
        actions::Open<StatisticsDashboardWindow> w;
        choose(w->txtYearID, kPeriod2);
        click(w->processButton);
        // Choosing period 1 alone leaves period 2's results: 7 projects and three bars.
        choose(w->txtYearID, kPeriod1);
        QCOMPARE(w->txtTotal->text(), QStringLiteral("โครงการทั้งหมด : 7 โครงการ"));
        QCOMPARE(drawn(w->projectsPerAgencyChart).size(), 3);
        click(w->processButton);
        // Period 1 has 2 projects, one each for two agencies. The agency with none gets no bar in
        // chart 1.
        QCOMPARE(w->txtTotal->text(), QStringLiteral("โครงการทั้งหมด : 2 โครงการ"));
        QCOMPARE(drawn(w->projectsPerAgencyChart), (QStringList{QStringLiteral("สนจ.ชม.=1"), QStringLiteral("ทกจ.ชม.=1")}));
        // Chart 6 covers every period, so changing the period leaves it as it was.
        QCOMPARE(drawn(w->budgetPerYearChart), kAllPeriods);
    }
};

// Creates the application and runs the private slots in order, each data row of processing in
// turn.
QTEST_MAIN(ChkProjTest)
#include "tst_statistics_dashboard.moc"
