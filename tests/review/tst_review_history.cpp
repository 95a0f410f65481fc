// The review history: the periods to choose from, processing a period into one bar per
// administrator with the share of each in a mark, a period without reviews, and no period.
#include "review/ReviewHistoryWindow.h"

#include "tests/admin/WindowActions.h"
#include "tests/support/ScratchDb.h"
#include "kit/chart/DbChart.h"
#include "kit/data/Dataset.h"
#include "kit/ui/DbEditors.h"
#include "kit/ui/ScriptedDialogs.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLegend>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <numeric>

using actions::click;

namespace {

// Period names exactly as the lookup shows them, and the message expected when processing is asked
// for with no period chosen.
const QString kPeriod1 = QStringLiteral("แผนพัฒนาจังหวัด พ.ศ. 2561-2565");
const QString kPeriod2 = QStringLiteral("แผนพัฒนาจังหวัด พ.ศ. 2566-2570");
const QString kNoPeriod = QStringLiteral("กรุณาเลือกข้อมูลปีงบประมาณก่อนประมวลผล!!!");

// The entry is picked by its shown text and selected by index, as a user would pick it. A failed
// QVERIFY2 prints the missing text but returns only from this helper, so the caller goes on and
// fails on its own later checks.
void choose(kit::DbLookupCombo* box, const QString& text)
{
    const int index = box->comboBox()->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box->chooseIndex(index);
}

// Each point becomes "label=value". The value is truncated by the qint64 cast, so 3.0 gives "=3"
// and 2.9 would give "=2"; the comparisons therefore only hold for whole counts.
QStringList drawn(const kit::DbChart* chart)
{
    QStringList points;
    for (const kit::ChartPoint& p : chart->points())
        points << p.label + QLatin1Char('=') + QString::number(qint64(p.value));
    return points;
}

} // namespace

// One scratch database, loaded from the base fixture and the review fixture, serves every case.
// Each case opens and closes its own window through actions::Open, and init clears the recorded
// dialogs so each case sees only its own messages.
class WorkTest : public QObject {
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
        kit::setDialogs(nullptr);
        m_db.reset();
    }

    void init() { m_dialogs->clear(); }

    void opensWithThePeriods()
    {
        actions::Open<ReviewHistoryWindow> w;
        QCOMPARE(w->windowTitle(), QStringLiteral("WorkFrm"));
        QCOMPARE(w->choiceBox->title(), QStringLiteral("ข้อมูลการตรวจโครงการ"));
        QCOMPARE(w->yearLabel->text(), QStringLiteral("ข้อมูลปีงบประมาณ"));
        QCOMPARE(w->txtYear->labelText(), QStringLiteral("ข้อมูลปีงบประมาณ"));
        // The fixture holds two periods, and both are offered here.
        QCOMPARE(w->txtYear->itemCount(), 2);
        // The process button is not auto-default, so pressing Enter in the period box does not
        // start processing.
        QVERIFY(!w->processButton->autoDefault());
        QVERIFY(!w->DataQr->active());
        QVERIFY(w->reviewsChart->points().isEmpty());
        QVERIFY(w->reviewsChart->zoomAndScroll());
        QVERIFY(w->reviewsChart->chart()->legend()->isVisible());
    }

    void processingDrawsABarPerAdministrator()
    {
        actions::Open<ReviewHistoryWindow> w;
        choose(w->txtYear, kPeriod2);
        click(w->processButton);
        QCOMPARE(m_dialogs->errors, QStringList());
        QCOMPARE(m_dialogs->messages, QStringList());
        // The counts 3, 1 and 2 come out in the order of the query's rows, not sorted by count.
        QCOMPARE(drawn(w->reviewsChart), (QStringList{QStringLiteral("นายทดสอบ ผู้ดูแลระบบ=3"),
                                                  QStringLiteral("นางทดสอบ เจ้าหน้าที่=1"),
                                                  QStringLiteral("9999999999999=2")}));
        QCOMPARE(w->DataQr->rowCount(), 3);
        // Each bar is labelled with the full name from the same row of DataQr, so the chart
        // follows the query's row order exactly.
        for (int r = 0; r < 3; ++r)
            QCOMPARE(w->reviewsChart->points().at(r).label, w->DataQr->valueAt(r, QStringLiteral("user_fullname")).toString());
        // The marks are the shares, and they add up to 100.
        const QStringList marks = w->reviewsChart->markTexts();
        // The total is 3 + 1 + 2 = 6 reviews, so the shares are 3/6 = 50.0 %, 1/6 = 16.7 % and 2/6
        // = 33.3 %, each rounded to one decimal.
        QCOMPARE(marks, (QStringList{QStringLiteral("50.0 %"), QStringLiteral("16.7 %"), QStringLiteral("33.3 %")}));
        double sum = 0;
        for (QString mark : marks)
            sum += mark.remove(QStringLiteral(" %")).toDouble();
        // QCOMPARE on doubles is fuzzy, so floating error in adding 50.0, 16.7 and 33.3 does not
        // fail the check.
        QCOMPARE(sum, 100.0);
        // The legend names each administrator.
        QCOMPARE(w->reviewsChart->chart()->legend()->markers().size(), 3);
    }

    void anotherPeriodWaitsForProcessing()
    {
        actions::Open<ReviewHistoryWindow> w;
        choose(w->txtYear, kPeriod2);
        click(w->processButton);
        choose(w->txtYear, kPeriod1);
        // Choosing another period alone leaves the last chart in place: the three bars from period
        // 2 remain until process is pressed again.
        QCOMPARE(w->reviewsChart->points().size(), 3);
        click(w->processButton);
        QCOMPARE(drawn(w->reviewsChart), QStringList{QStringLiteral("นายทดสอบ ผู้ดูแลระบบ=1")});
        // With a single administrator, that one bar takes the whole share of 100.0 %.
        QCOMPARE(w->reviewsChart->markTexts(), QStringList{QStringLiteral("100.0 %")});
    }

    // Emptying the period box takes the chart of the last processing with it: no chart stands
    // beside an empty box. Processing again then asks for a period.
    void emptyingThePeriodClearsTheChart()
    {
        actions::Open<ReviewHistoryWindow> w;
        choose(w->txtYear, kPeriod2);
        click(w->processButton);
        QCOMPARE(w->reviewsChart->points().size(), 3);
        // The clear button inside the lookup is found by its accessible name, since the lookup
        // does not expose it as a member.
        QToolButton* clear = nullptr;
        for (QToolButton* b : w->txtYear->findChildren<QToolButton*>())
            if (b->accessibleName() == QStringLiteral("ล้างค่า"))
                clear = b;
        QVERIFY(clear && clear->isVisible());
        clear->click();
        QVERIFY(w->txtYear->value().isNull());
        QVERIFY(w->reviewsChart->points().isEmpty());
        QVERIFY(w->reviewsChart->chart()->series().isEmpty());
        click(w->processButton);
        QCOMPARE(m_dialogs->messages, QStringList{kNoPeriod});
        QVERIFY(w->reviewsChart->points().isEmpty());
    }

    void periodWithoutReviewsGivesAnEmptyChart()
    {
        // Period 7 has no reviews in the fixture. It is inserted only for this case and deleted
        // right after processing, before any check, so a failing check cannot leave the row behind
        // for later cases that count periods.
        m_db->exec(QStringLiteral("INSERT INTO main_year (main_year_id, main_year, main_year_status) "
                                  "VALUES (7, 'แผนว่าง', 'NO')"));
        actions::Open<ReviewHistoryWindow> w;
        choose(w->txtYear, QStringLiteral("แผนว่าง"));
        click(w->processButton);
        m_db->exec(QStringLiteral("DELETE FROM main_year WHERE main_year_id = 7"));
        QCOMPARE(m_dialogs->errors, QStringList());
        // The query did run, so an empty chart here means the query returned no rows, not that
        // processing was skipped.
        QVERIFY(w->DataQr->active());
        QVERIFY(w->reviewsChart->points().isEmpty());
        QVERIFY(w->reviewsChart->chart()->series().isEmpty());
    }

    void noPeriodSaysSo()
    {
        actions::Open<ReviewHistoryWindow> w;
        click(w->processButton);
        QCOMPARE(m_dialogs->messages, QStringList{kNoPeriod});
        QCOMPARE(m_dialogs->errors, QStringList());
        // With no period chosen the query is never opened.
        QVERIFY(!w->DataQr->active());
        QVERIFY(w->reviewsChart->points().isEmpty());
    }
};

QTEST_MAIN(WorkTest)
#include "tst_review_history.moc"
