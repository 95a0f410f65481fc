// The administrators' check of the data set driven as a user would: the lookups and their
// cascade, the processing variants, sending a project back (and not), and the export.
#include "review/ReviewWindow.h"

#include "tests/admin/WindowActions.h"
#include "tests/support/ScratchDb.h"
#include "tests/kit/xls/XlsReadBack.h"
#include "kit/data/Dataset.h"
#include "kit/data/Errors.h"
#include "kit/data/TransactionRetry.h"
#include "kit/ui/DbEditors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/ScriptedDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using actions::click;

namespace {

// Period names, issues (kI), sub-plans (kS) and budget sources (kM), exactly as the lookups show
// them, together with the send-back confirmation text and the message shown when no period is
// chosen.
const QString kPeriod2 = QStringLiteral("แผนพัฒนาจังหวัด พ.ศ. 2566-2570");
const QString kPeriod3 = QStringLiteral("แผนทดสอบ ตรวจสอบ 2571-2575");
const QString kI1 = QStringLiteral("ประเด็นการพัฒนาที่ 1 ส่งเสริมการท่องเที่ยวเชิงสร้างสรรค์และวัฒนธรรม");
const QString kI2 = QStringLiteral("ประเด็นการพัฒนาที่ 2 พัฒนาการเกษตรปลอดภัยและเกษตรมูลค่าสูง");
const QString kS2 = QStringLiteral("โครงการพัฒนาศักยภาพแหล่งท่องเที่ยวและสินค้าทางวัฒนธรรม");
const QString kS3 = QStringLiteral("โครงการส่งเสริมการตลาดการท่องเที่ยวเชิงสร้างสรรค์");
const QString kM1 = QStringLiteral("งบจังหวัด");
const QString kM2 = QStringLiteral("งบกระทรวง/กรม");
const QString kM3 = QStringLiteral("งบองค์กรปกครองส่วนท้องถิ่น");
const QString kSendBack = QStringLiteral("ต้องการส่งโครงการไปแก้ไขใช่หรือไม่?");
const QString kNoPeriod = QStringLiteral("กรุณาเลือก แผนพัฒนาจังหวัด ก่อน !!!");

// Every project of period 2, by issue name and then work group.
const QList<int> kAllOfPeriod2{303, 302, 304, 311, 305, 307, 310, 306, 312, 301};

// The review window, shown as the ribbon command shows it, closed and destroyed at scope end.
using OpenCheck = actions::Open<ReviewWindow>;

// Chooses the entry shown as text, as a user picks it from the list.
void choose(kit::DbLookupCombo* box, const QString& text)
{
    // Unlike the other test's helper, this one also checks that the box then shows the chosen
    // text. A failure returns only from this helper.
    const int index = box->comboBox()->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box->chooseIndex(index);
    QCOMPARE(box->displayText(), text);
}

// Returns the proj_id of each row in row order. An inactive data set and an active but empty one
// both give an empty list, so cases that must tell them apart also check DataQr->active().
QList<int> listed(const kit::Dataset* ds)
{
    QList<int> ids;
    if (!ds->active())
        return ids;
    for (int r = 0; r < ds->rowCount(); ++r)
        ids << ds->valueAt(r, QStringLiteral("proj_id")).toInt();
    return ids;
}

} // namespace

class CheckTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testsupport::ScratchDb> m_db;
    kit::ScriptedDialogs* m_dialogs = nullptr;

    // Returns the registration's status and check columns, the pair a send-back changes. In the
    // rows checked here the fixture has {2, 5}, and a send-back leaves {3, 4}.
    QList<QVariantList> registRow(int projId)
    {
        return m_db->rows(QStringLiteral(
            "select proj_status_id, proj_admin_chk_id from regist_project_new where proj_id = %1").arg(projId));
    }
    // Counts the project's rows in data_project across every period.
    qint64 dataRows(int projId)
    {
        return m_db->scalar(QStringLiteral("select count(*) from data_project where proj_id = %1").arg(projId))
            .toLongLong();
    }

    // Lists every project of period 2 and makes the project the current row.
    void listPeriod2AndSelect(ReviewWindow* w, int projId)
    {
        choose(w->txtMainID, kPeriod2);
        w->allProjectsCheck->setChecked(true);
        click(w->processButton);
        // The row is looked up by proj_id rather than by position, because the list is ordered by
        // issue and work group.
        const int row = actions::rowWhere(w->DataQr, QStringLiteral("proj_id"), projId);
        QVERIFY(row >= 0);
        w->projectsGrid->clickRow(row);
        // The bound project id field must follow the grid click. The send-back acts on the current
        // row, so a wrong selection would send back a different project.
        QCOMPARE(w->Proj_id->text(), QString::number(projId));
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<testsupport::ScratchDb>(QStringList{QStringLiteral("tests/support/fixtures/base.sql")});
        m_dialogs = kit::installScriptedDialogs();
    }

    void cleanupTestCase()
    {
        kit::setDialogs(nullptr);
        m_db.reset();
    }

    // Every case starts from the fixture's data set.
    void init()
    {
        // The trigger must go before the deletes. If refusedDeleteKeepsTheRegistration failed and
        // left it in place, it would refuse the delete of project 302's rows on the next line.
        m_db->exec(QStringLiteral("DROP TRIGGER IF EXISTS refuse_delete"));
        m_db->exec(QStringLiteral("DELETE FROM data_project"));
        m_db->exec(QStringLiteral("DELETE FROM regist_project_new"));
        // These deletes, together with the two above, return the tables to the same state each
        // time review.sql is loaded again below.
        m_db->exec(QStringLiteral("DELETE FROM organize_sub_list WHERE org_sub_id > 4"));
        m_db->exec(QStringLiteral("DELETE FROM proj_numb WHERE proj_numb_id = 9"));
        m_db->exec(QStringLiteral("DELETE FROM main_year WHERE main_year_id = 3"));
        m_db->loadFile(QStringLiteral("tests/review/fixtures/review.sql"));
        m_dialogs->clear();
    }

    void showsTheFiltersAndAnEmptyGrid()
    {
        OpenCheck w;
        QCOMPARE(w->windowTitle(), QStringLiteral("CheckFrm"));
        QCOMPARE(m_dialogs->errors, QStringList());
        QCOMPARE(m_dialogs->messages, QStringList());
        // Only the open periods are offered; the issue and sub-plan lists wait for a choice.
        QCOMPARE(w->txtMainID->itemCount(), 2);
        QCOMPARE(w->txtMoney->itemCount(), 4);
        QCOMPARE(w->txtNumb->itemCount(), 0);
        QCOMPARE(w->txtNumSub->itemCount(), 0);
        QVERIFY(!w->DataQr->active());
        QVERIFY(!w->allProjectsCheck->isChecked());
        QVERIFY(w->projectsGrid->groupByBoxVisible());
        // The period id of the current row is bound to a hidden field; listedRowShowsItsColumns
        // reads it as "2".
        QVERIFY(!w->main_year_id->isVisible());
        QCOMPARE(w->projectIdLabel->text(), QStringLiteral("รหัสโครงการ : "));
        QCOMPARE(w->txtMainID->labelText(), QStringLiteral("โครงการ"));
        QCOMPARE(w->txtNumSub->labelText(), QStringLiteral("แผนพัฒนา"));

        QStringList headers;
        QList<kit::ColumnKind> kinds;
        for (const kit::GridColumn& c : w->projectsGrid->columns()) {
            headers << c.header();
            kinds << c.kind;
        }
        // The grid has 18 columns. Columns 10 to 15 are the five yearly amounts and the total, and
        // they must all be currency columns.
        QCOMPARE(headers, (QStringList{
            QStringLiteral("รหัสโครงการ"), QStringLiteral("rp_money"), QStringLiteral("rp_issues"),
            QStringLiteral("rp_sub_plan"), QStringLiteral("ประเด็นพัฒนา"), QStringLiteral("แผนพัฒนา"),
            QStringLiteral("ชื่อโครงการ"), QStringLiteral("แหล่งงบประมาณ"), QStringLiteral("ยุทธศาสตร์ชาติ"),
            QStringLiteral("หน่วยงานผู้รับผิดชอบ"), QStringLiteral("year_1"), QStringLiteral("year_2"),
            QStringLiteral("year_3"), QStringLiteral("year_4"), QStringLiteral("year_5"),
            QStringLiteral("งบประมาณรวม"), QStringLiteral("วันที่นำเข้าข้อมูล"), QStringLiteral("อาจซ้ำ")}));
        for (int c = 10; c <= 15; ++c)
            QCOMPARE(kinds[c], kit::ColumnKind::Currency);
    }

    void lookupsCascade()
    {
        OpenCheck w;
        choose(w->txtMainID, kPeriod2);
        // Period 2 offers two issues, and its first issue offers two sub-plans.
        QCOMPARE(w->txtNumb->itemCount(), 2);
        choose(w->txtNumb, kI1);
        QCOMPARE(w->txtNumSub->itemCount(), 2);
        QVERIFY(w->txtNumSub->comboBox()->findText(kS3) >= 0);
        choose(w->txtNumSub, kS2);

        // A budget source above 1 empties and disables the sub-plan; 1 or none enables it again.
        choose(w->txtMoney, kM2);
        QVERIFY(w->txtNumSub->value().isNull());
        QVERIFY(!w->txtNumSub->isEnabled());
        QCOMPARE(w->txtNumb->displayText(), kI1);
        choose(w->txtMoney, kM1);
        QVERIFY(w->txtNumSub->isEnabled());
        choose(w->txtMoney, kM3);
        QVERIFY(!w->txtNumSub->isEnabled());
        // An index of -1 leaves no budget source chosen, which counts as "none" and enables the
        // sub-plan again.
        w->txtMoney->chooseIndex(-1);
        QVERIFY(w->txtNumSub->isEnabled());

        // Another period offers its own issues.
        choose(w->txtMainID, kPeriod3);
        QCOMPARE(w->txtNumb->itemCount(), 1);
        QVERIFY(w->txtNumb->comboBox()->findText(QStringLiteral("ประเด็นทดสอบ ช่วงแผนที่ 3")) >= 0);
    }

    void processingListsTheChosenRows_data()
    {
        QTest::addColumn<bool>("all");
        QTest::addColumn<QString>("money");
        QTest::addColumn<QString>("issue");
        QTest::addColumn<QString>("subPlan");
        QTest::addColumn<QList<int>>("expected");

        // With show-all ticked, the budget, issue and sub-plan choices are ignored and cleared, so
        // the result is all ten projects of the period.
        QTest::newRow("all of the period") << true << kM1 << kI1 << kS2 << kAllOfPeriod2;
        QTest::newRow("provincial budget by issue and sub-plan") << false << kM1 << kI1 << kS2 << QList<int>{303, 302, 310};
        QTest::newRow("provincial budget, other sub-plan") << false << kM1 << kI1 << kS3 << QList<int>{304};
        QTest::newRow("provincial budget, second issue") << false << kM1 << kI2 << QStringLiteral("โครงการพัฒนาแหล่งน้ำเพื่อการเกษตร")
                                                        << QList<int>{312};
        // The provincial budget needs a sub-plan, and without one the list is active but empty.
        // The ministry and local budgets filter by issue only, because their sub-plan box is
        // disabled, and without an issue they also list nothing.
        QTest::newRow("provincial budget without sub-plan") << false << kM1 << kI1 << QString() << QList<int>{};
        QTest::newRow("ministry budget by issue only") << false << kM2 << kI1 << QString() << QList<int>{311, 305};
        QTest::newRow("local budget by issue only") << false << kM3 << kI1 << QString() << QList<int>{307};
        QTest::newRow("ministry budget without issue") << false << kM2 << QString() << QString() << QList<int>{};
    }

    void processingListsTheChosenRows()
    {
        QFETCH(bool, all);
        QFETCH(QString, money);
        QFETCH(QString, issue);
        QFETCH(QString, subPlan);
        QFETCH(QList<int>, expected);

        OpenCheck w;
        choose(w->txtMainID, kPeriod2);
        choose(w->txtMoney, money);
        if (!issue.isEmpty())
            choose(w->txtNumb, issue);
        if (!subPlan.isEmpty())
            choose(w->txtNumSub, subPlan);
        if (all) {
            // The box is clicked rather than set, so it goes through the same path a user's tick
            // does, and that path clears the filters checked below.
            click(w->allProjectsCheck);
            QVERIFY(w->allProjectsCheck->isChecked());
        }
        click(w->processButton);
        QCOMPARE(m_dialogs->errors, QStringList());
        QCOMPARE(m_dialogs->messages, QStringList());
        QVERIFY(w->DataQr->active());
        QCOMPARE(listed(w->DataQr), expected);
        // The grid shows exactly as many rows as the data set lists, so no grouping or filter
        // hides any of them.
        QCOMPARE(w->projectsGrid->visibleRowOrder().size(), expected.size());
        if (all) {
            QVERIFY(w->txtMoney->value().isNull());
            QVERIFY(w->txtNumb->value().isNull());
            QVERIFY(w->txtNumSub->value().isNull());
        }
    }

    void listedRowShowsItsColumns()
    {
        OpenCheck w;
        listPeriod2AndSelect(w.get(), 310);
        const int row = w->DataQr->currentRow();
        // The hidden period id field shows "2" for this period 2 row.
        QCOMPARE(w->main_year_id->text(), QStringLiteral("2"));
        QCOMPARE(w->projectsGrid->displayText(row, 1), kM1);
        QCOMPARE(w->projectsGrid->displayText(row, 2), kI1);
        QCOMPARE(w->projectsGrid->displayText(row, 3), kS2);
        QCOMPARE(w->projectsGrid->displayText(row, 9), QStringLiteral("กลุ่มอารักขาพืช"));
        // Column 10 is the first yearly amount, 15 the total and 16 the import date. Each is
        // compared as a value, not as formatted text.
        QCOMPARE(w->projectsGrid->cellValue(row, 10).toLongLong(), qint64(700000));
        QCOMPARE(w->projectsGrid->cellValue(row, 15).toLongLong(), qint64(1400000));
        QCOMPARE(w->projectsGrid->cellValue(row, 16).toDate(), QDate(2026, 1, 15));
    }

    // Without a budget source, processing is skipped silently. Unlike a missing period, it shows
    // no message and leaves the data set closed.
    void noBudgetSourceDoesNothing()
    {
        OpenCheck w;
        choose(w->txtMainID, kPeriod2);
        choose(w->txtNumb, kI1);
        click(w->processButton);
        QVERIFY(!w->DataQr->active());
        QCOMPARE(m_dialogs->messages, QStringList());
        QCOMPARE(m_dialogs->errors, QStringList());
    }

    void processingWithoutPeriodAsksForOne_data()
    {
        QTest::addColumn<bool>("all");
        QTest::addColumn<QString>("money");
        QTest::newRow("all") << true << QString();
        QTest::newRow("provincial budget") << false << kM1;
        QTest::newRow("ministry budget") << false << kM2;
    }

    void processingWithoutPeriodAsksForOne()
    {
        QFETCH(bool, all);
        QFETCH(QString, money);
        OpenCheck w;
        if (!money.isEmpty())
            choose(w->txtMoney, money);
        // Whatever the budget source and the show-all box, a missing period is reported first, and
        // nothing is listed.
        w->allProjectsCheck->setChecked(all);
        click(w->processButton);
        QCOMPARE(m_dialogs->errors, QStringList());
        QCOMPARE(m_dialogs->messages, QStringList{kNoPeriod});
        QVERIFY(!w->DataQr->active());
    }

    void changingAFilterClosesTheList_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("period") << QStringLiteral("period");
        QTest::newRow("budget source") << QStringLiteral("money");
        QTest::newRow("issue") << QStringLiteral("issue");
        QTest::newRow("sub-plan") << QStringLiteral("subplan");
        QTest::newRow("show all") << QStringLiteral("all");
    }

    void changingAFilterClosesTheList()
    {
        QFETCH(QString, change);
        OpenCheck w;
        choose(w->txtMainID, kPeriod2);
        choose(w->txtMoney, kM1);
        choose(w->txtNumb, kI1);
        choose(w->txtNumSub, kS2);
        click(w->processButton);
        // The starting list is the three projects of period 2 with the provincial budget, issue 1
        // and the first sub-plan.
        QCOMPARE(listed(w->DataQr), (QList<int>{303, 302, 310}));

        if (change == QLatin1String("period"))
            choose(w->txtMainID, kPeriod3);
        else if (change == QLatin1String("money"))
            choose(w->txtMoney, kM3);
        else if (change == QLatin1String("issue"))
            choose(w->txtNumb, kI2);
        else if (change == QLatin1String("subplan"))
            choose(w->txtNumSub, kS3);
        else {
            // Ticking show-all clears the three filters, and like any filter change it closes the
            // list.
            click(w->allProjectsCheck);
            QVERIFY(w->txtMoney->value().isNull());
            QVERIFY(w->txtNumb->value().isNull());
            QVERIFY(w->txtNumSub->value().isNull());
        }
        // After any change the old result is closed and the grid is empty, so no list stays on
        // screen that no longer matches the filters.
        QVERIFY(!w->DataQr->active());
        QCOMPARE(w->projectsGrid->visibleRowOrder(), QList<int>());
    }

    void sendBackReturnsTheProject()
    {
        OpenCheck w;
        listPeriod2AndSelect(w.get(), 310);
        // Project 310 has one row in each of two periods, so a send-back removes both, and the
        // total drops from 13 to 11.
        QCOMPARE(dataRows(310), qint64(2));
        m_dialogs->confirmAnswers.enqueue(true);
        click(w->sendBackButton);
        QCOMPARE(m_dialogs->confirmations, QStringList{kSendBack});
        QCOMPARE(m_dialogs->errors, QStringList());
        QCOMPARE(m_dialogs->messages, QStringList());
        QCOMPARE(registRow(310), (QList<QVariantList>{{3, 4}}));
        QCOMPARE(dataRows(310), qint64(0)); // both periods
        // Nothing else moved, and the list was not read again.
        QCOMPARE(registRow(302), (QList<QVariantList>{{2, 5}}));
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from data_project")).toLongLong(), qint64(11));
        // The list is not read again after a send-back, so 310 still appears in it.
        QVERIFY(listed(w->DataQr).contains(310));

        // Sending it back again repeats the update and deletes nothing.
        m_dialogs->confirmAnswers.enqueue(true);
        // The second run finds the registration already at {3, 4} and no data rows left. It raises
        // no error, and the total stays at 11.
        click(w->sendBackButton);
        QCOMPARE(m_dialogs->errors, QStringList());
        QCOMPARE(registRow(310), (QList<QVariantList>{{3, 4}}));
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from data_project")).toLongLong(), qint64(11));
    }

    // The update and the delete form one transaction that is run once more when it lost against
    // another user's write at the same moment: the project is sent back once, or not at all.
    void aSendBackThatLostRunsOnceMore_data()
    {
        QTest::addColumn<int>("losses");
        QTest::addColumn<bool>("sentBack");
        QTest::newRow("lost once: the second run sends it back") << 1 << true;
        QTest::newRow("lost twice: nothing changed, the user told") << 2 << false;
    }
    void aSendBackThatLostRunsOnceMore()
    {
        QFETCH(int, losses);
        QFETCH(bool, sentBack);
        OpenCheck w;
        listPeriod2AndSelect(w.get(), 310);
        m_dialogs->confirmAnswers.enqueue(true);
        // The next `losses` transactions are made to lose. One loss is absorbed by the single
        // rerun; two exhaust it and the concurrent edit error is shown. The count is set back to 0
        // at once so later cases run normally.
        kit::loseNextTransactionsForTesting(losses);
        click(w->sendBackButton);
        kit::loseNextTransactionsForTesting(0);
        QCOMPARE(m_dialogs->errors,
                 sentBack ? QStringList() : QStringList{kit::ConcurrentEditError(nullptr).message()});
        QCOMPARE(m_dialogs->messages, QStringList());
        // When the second run also loses, everything stays as in the fixture: {2, 5}, two rows for
        // 310, 13 rows in all.
        QCOMPARE(registRow(310), sentBack ? (QList<QVariantList>{{3, 4}}) : (QList<QVariantList>{{2, 5}}));
        QCOMPARE(dataRows(310), qint64(sentBack ? 0 : 2));
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from data_project")).toLongLong(),
                 qint64(sentBack ? 11 : 13));
    }

    // Without a registration in the row's plan period (registered in another period, deleted
    // after the list was read) the project is not sent back: its rows would leave the data set
    // while the register still holds it as imported, where no list shows it. The window says so.
    void sendBackWithoutRegistrationChangesNothing_data()
    {
        QTest::addColumn<int>("projId");
        QTest::addColumn<QString>("change");
        // Project 312 appears in the period 2 list but is registered in another period; project
        // 303 has its registration deleted after the list was read.
        QTest::newRow("registered in another plan period") << 312 << QString();
        QTest::newRow("registration deleted after the list was read")
            << 303 << QStringLiteral("DELETE FROM regist_project_new WHERE proj_id = 303");
    }

    void sendBackWithoutRegistrationChangesNothing()
    {
        QFETCH(int, projId);
        QFETCH(QString, change);
        OpenCheck w;
        listPeriod2AndSelect(w.get(), projId);
        if (!change.isEmpty())
            m_db->exec(change);
        const QString registSql = QStringLiteral(
            "select main_year_id, proj_status_id, proj_admin_chk_id from regist_project_new order by proj_id");
        // The whole register is captured, ordered by proj_id, so the check below catches a change
        // to any project, not only the chosen one.
        const QList<QVariantList> registBefore = m_db->rows(registSql);
        const qint64 rowsBefore = dataRows(projId);
        QVERIFY(rowsBefore > 0);

        m_dialogs->confirmAnswers.enqueue(true);
        click(w->sendBackButton);
        QCOMPARE(m_dialogs->confirmations, QStringList{kSendBack});
        QCOMPARE(m_dialogs->errors, QStringList());
        // The message names the project id, and it is the only message shown. It counts as
        // information, not as an error.
        QCOMPARE(m_dialogs->messages,
                 QStringList{QStringLiteral("ไม่พบโครงการรหัส %1 ในทะเบียนโครงการของแผนพัฒนานี้ "
                                            "(อาจถูกลบหรือเปลี่ยนแผนพัฒนาไปแล้ว) จึงไม่ได้ส่งกลับไปแก้ไข ข้อมูลยังคงเดิม")
                                 .arg(projId)});
        QCOMPARE(m_db->rows(registSql), registBefore);
        QCOMPARE(dataRows(projId), rowsBefore);
        // The total of 13 rows is the fixture's, so no row in any period was deleted.
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from data_project")).toLongLong(), qint64(13));
    }

    void cancelledSendBackChangesNothing()
    {
        OpenCheck w;
        listPeriod2AndSelect(w.get(), 302);
        // Answering no to the confirmation must leave both the registration and the single data
        // row of 302 untouched.
        m_dialogs->confirmAnswers.enqueue(false);
        click(w->sendBackButton);
        QCOMPARE(m_dialogs->confirmations, QStringList{kSendBack});
        QCOMPARE(registRow(302), (QList<QVariantList>{{2, 5}}));
        QCOMPARE(dataRows(302), qint64(1));
    }

    void sendBackWithoutListChangesNothing()
    {
        OpenCheck w;
        m_dialogs->confirmAnswers.enqueue(true);
        click(w->sendBackButton);
        QCOMPARE(m_dialogs->errors, QStringList());
        // With no list and no current row, nothing changes: all 13 data rows remain, and the four
        // registrations with check value 5 keep it.
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from data_project")).toLongLong(), qint64(13));
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from regist_project_new where proj_admin_chk_id = 5"))
                     .toLongLong(),
                 qint64(4));
    }

    // The update and the delete go together: when the delete is refused, the update is undone.
    void refusedDeleteKeepsTheRegistration()
    {
        // The trigger raises a user error only for project 302's rows. Its message text lets the
        // check below confirm that the error shown came from this refusal; init drops the trigger
        // again.
        m_db->exec(QStringLiteral(
            "CREATE TRIGGER refuse_delete BEFORE DELETE ON data_project FOR EACH ROW "
            "BEGIN IF OLD.proj_id = 302 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'delete of 302 refused'; "
            "END IF; END"));
        OpenCheck w;
        listPeriod2AndSelect(w.get(), 302);
        m_dialogs->confirmAnswers.enqueue(true);
        click(w->sendBackButton);
        // Exactly one error is shown, and it carries the database's text, so the refusal is not
        // swallowed or reported twice.
        QCOMPARE(m_dialogs->errors.size(), 1);
        QVERIFY2(m_dialogs->errors.first().contains(QStringLiteral("delete of 302 refused")),
                 qPrintable(m_dialogs->errors.first()));
        // The registration is back at {2, 5} even though the update ran before the delete, which
        // shows both were rolled back together.
        QCOMPARE(registRow(302), (QList<QVariantList>{{2, 5}}));
        QCOMPARE(dataRows(302), qint64(1));
    }

    void exportWritesTheListUnderThePeriodsName()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString before = QDir::currentPath();
        // The export writes into the current directory, so the test moves into a temporary folder
        // and moves back once the window's scope has ended.
        QDir::setCurrent(folder.path());
        {
            OpenCheck w;
            // Nothing chosen yet: the bare prefix, and the header row only.
            click(w->exportButton);
            // With no period chosen, the file name is only the prefix, and the book holds just the
            // header row.
            const QString bare = QDir(folder.path()).absoluteFilePath(QStringLiteral("โครงการปีงบประมาณ.xls"));
            QCOMPARE(m_dialogs->openedUrls, QList<QUrl>{QUrl::fromLocalFile(bare)});
            {
                // The reader is scoped so that it is finished with the bare file before the second
                // export runs.
                const XlsReadBack book(bare);
                QVERIFY2(book.ok(), qPrintable(book.problem()));
                QCOMPARE(book.rowCount(0), 1);
            }

            listPeriod2AndSelect(w.get(), 302);
            // Grouped by issue, as a user drags the issue's header onto the panel.
            w->projectsGrid->setGroupColumns({4});
            // The recorded dialogs are cleared so that only the second export's opened file is
            // compared.
            m_dialogs->clear();
            click(w->exportButton);
            QCOMPARE(m_dialogs->errors, QStringList());
            const QString path = QDir(folder.path())
                                     .absoluteFilePath(QStringLiteral("โครงการปีงบประมาณ") + kPeriod2 + QStringLiteral(".xls"));
            QCOMPARE(m_dialogs->openedUrls, QList<QUrl>{QUrl::fromLocalFile(path)});

            const XlsReadBack book(path);
            QVERIFY2(book.ok(), qPrintable(book.problem()));
            // One header row plus one row for each of the ten projects of period 2.
            QCOMPARE(book.rowCount(0), 1 + kAllOfPeriod2.size());
            QCOMPARE(book.rowTexts(0, 0).mid(0, 4), (QStringList{QStringLiteral("รหัสโครงการ"), QStringLiteral("rp_money"),
                                                                  QStringLiteral("rp_issues"), QStringLiteral("rp_sub_plan")}));
            // Row i + 1 of the book must carry the proj_id of the i-th visible grid row, which
            // shows the export follows the grouped order rather than the data set's order.
            const QList<int> order = w->projectsGrid->visibleRowOrder();
            for (int i = 0; i < order.size(); ++i)
                QCOMPARE(int(book.number(0, 1 + i, 0)), w->DataQr->valueAt(order[i], QStringLiteral("proj_id")).toInt());
            // The first yearly amount is written as a numeric cell, not as formatted text.
            QCOMPARE(book.type(0, 1, 10), QStringLiteral("number"));
        }
        // The previous directory is restored after the window is destroyed, so later cases resolve
        // relative paths such as the fixtures from the original place.
        QDir::setCurrent(before);
    }
};

QTEST_MAIN(CheckTest)
#include "tst_review_window.moc"
