// The plan register driven as a user would: periods, issues and sub-plans added and linked,
// the lists following the selected period and issue, refused saves and dropped pending rows.
#include "tests/support/ShownWindow.h"
#include "dataset/PlanRegisterWindow.h"

#include "tests/admin/WindowActions.h"
#include "tests/support/ScratchDb.h"
#include "kit/data/Dataset.h"
#include "kit/ui/DbEditors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Modal.h"
#include "kit/ui/ScriptedDialogs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <memory>

using actions::click;
using actions::columnTexts;
using actions::Open;
using actions::rowWhere;
using actions::typeInto;

namespace {

// The three texts are the success messages the window reports after a save of a period, an issue
// and a sub-plan. The tests compare whole message lists against them, so a change to the window's
// wording must be made here too.
const QString kSavedPeriod = QStringLiteral("บันทึกแผนพัฒนาสำเร็จ");
const QString kSavedIssue = QStringLiteral("บันทึกประเด็นพัฒนาสำเร็จ");
const QString kSavedSubPlan = QStringLiteral("บันทึกโครงการหลักงสำเร็จ");

} // namespace

// Qt Test runs the private slots in declaration order, with init before each test function. Every
// test opens its own window, but one scratch database serves the whole run, so rows written by one
// test stay for later ones. Rows are therefore found by unique names, never by fixed ids.
class PlanTest : public QObject {
    Q_OBJECT

private:
    // Built from the two fixture files in initTestCase and released last in cleanupTestCase, after
    // the global hooks are reset.
    std::unique_ptr<testsupport::ScratchDb> m_db;
    // Collects the errors and messages that the window would have shown. init clears it before
    // each test, so a test's list comparisons see only its own dialogs.
    kit::ScriptedDialogs* m_dialogs = nullptr;

    // Runs a query returning one value and reads it as an integer. It is used for count(*) queries
    // that check whether rows reached the table.
    qint64 count(const QString& sql) { return m_db->scalar(sql).toLongLong(); }

    // Clicks the period with this name in the periods grid.
    void clickPeriod(PlanRegisterWindow* w, const QString& name)
    {
        // rowWhere gives a negative row when no period has this name. QVERIFY2 then prints the
        // name, but it returns only from this helper, so the calling test goes on, already marked
        // failed.
        const int row = rowWhere(w->PlanQr, QStringLiteral("main_year"), name);
        QVERIFY2(row >= 0, qPrintable(name));
        w->plansGrid->clickRow(row);
    }

private slots:
    // Fixtures are loaded in list order, base first. The dialog recorder installed here is undone
    // in cleanupTestCase with setDialogs(nullptr).
    void initTestCase()
    {
        m_db = std::make_unique<testsupport::ScratchDb>(
            QStringList{QStringLiteral("tests/support/fixtures/base.sql"),
                        QStringLiteral("tests/dataset/fixtures/plan.sql")});
        m_dialogs = kit::installScriptedDialogs();
    }

    // Clears the modal runner and the dialog hook before dropping the database, so no global hook
    // outlives the test case.
    void cleanupTestCase()
    {
        kit::setModalRunner({});
        kit::setDialogs(nullptr);
        m_db.reset();
    }

    void init() { m_dialogs->clear(); }

    // The grid's row count must equal the table's count, so the periods list shows every period
    // without filtering. yearFields[0] and yearFields[4] are the first and fifth year of the
    // chosen period.
    void showsPeriodsWithTheirFields()
    {
        Open<PlanRegisterWindow> w;
        QCOMPARE(w->windowTitle(), QStringLiteral("ฟอร์บันทึกแผนพัฒนาจังหวัด"));
        QCOMPARE(w->PlanQr->rowCount(), int(count(QStringLiteral("select count(*) from main_year"))));
        clickPeriod(w.get(), QStringLiteral("ทดสอบ แผนพัฒนา ก"));
        QCOMPARE(w->planNameField->text(), QStringLiteral("ทดสอบ แผนพัฒนา ก"));
        QCOMPARE(w->planStatusBox->text(), QStringLiteral("YES"));
        QCOMPARE(w->yearFields[0]->text(), QStringLiteral("2566"));
        QCOMPARE(w->yearFields[4]->text(), QStringLiteral("2570"));
        // Each field is named by its label, for screen readers and desktop automation.
        QCOMPARE(w->planNameField->lineEdit()->accessibleName(), QStringLiteral("แผนพัฒนา"));
        QCOMPARE(w->yearFields[4]->lineEdit()->accessibleName(), QStringLiteral("ปีที่ 5"));
        QCOMPARE(w->subPlanNameField->lineEdit()->accessibleName(), QStringLiteral("โครงการหลัก"));
        // Buttons carry pictures and say what they do in their hints.
        for (QToolButton* b : {w->btn_add, w->btn_cancel, w->btn_save, w->addIssueButton, w->cancelIssueButton,
                               w->saveIssueButton, w->addSubPlanButton, w->cancelSubPlanButton, w->saveSubPlanButton}) {
            QVERIFY(!b->icon().isNull());
            QVERIFY(!b->toolTip().isEmpty());
            QCOMPARE(b->accessibleName(), b->toolTip());
            // This passes when the button has no text, or when it has text but draws only its
            // icon.
            QVERIFY(b->text().isEmpty() || b->toolButtonStyle() == Qt::ToolButtonIconOnly);
        }
    }

    // A period, an issue under it and a sub-plan under that issue are created through the window.
    // Each is then read back from the database to check the keys that link them.
    void newPeriodIssueAndSubPlanAreLinked()
    {
        Open<PlanRegisterWindow> w;
        const QString period = QStringLiteral("แผนพัฒนาจังหวัด 2571-2575 (ใหม่)");
        click(w->btn_add);
        // Pressing add must leave the dataset in Insert and put focus in the name field, so that
        // typing starts there.
        QCOMPARE(w->PlanQr->state(), kit::Dataset::State::Insert);
        QVERIFY(w->planNameField->lineEdit()->hasFocus());
        typeInto(w->planNameField, period);
        // The status is typed into the combo box's own line edit, as a user typing into an
        // editable combo would.
        typeInto(w->planStatusBox->comboBox()->lineEdit(), QStringLiteral("YES"));
        const QStringList years{QStringLiteral("2571"), QStringLiteral("2572"), QStringLiteral("2573"),
                                QStringLiteral("2574"), QStringLiteral("2575")};
        for (int i = 0; i < 5; ++i)
            typeInto(w->yearFields[i], years[i]);
        click(w->btn_save);
        // Errors are checked before messages, so a refused save fails here and shows the error
        // text.
        QCOMPARE(m_dialogs->errors, QStringList());
        QCOMPARE(m_dialogs->messages, QStringList{kSavedPeriod});
        QCOMPARE(w->PlanQr->state(), kit::Dataset::State::Browse);

        // The new row is found by its name, because its id is assigned by the server and is known
        // only after the save.
        const auto periodRows = m_db->rows(QStringLiteral(
            "select main_year_id, main_year_status, y1, y2, y3, y4, y5 from main_year where main_year = '%1'")
                                               .arg(period));
        QCOMPARE(periodRows.size(), 1);
        const qint64 periodId = periodRows[0][0].toLongLong();
        QVERIFY(periodId > 0);
        QCOMPARE(periodRows[0][1].toString(), QStringLiteral("YES"));
        for (int i = 0; i < 5; ++i)
            QCOMPARE(periodRows[0][2 + i].toString(), years[i]);
        // The server-assigned key is in the row the window shows.
        QCOMPARE(w->PlanQr->asInteger(QStringLiteral("main_year_id")), periodId);
        // A period that was just saved has no issues, so the issue list must be empty and must not
        // show the previous period's issues.
        QCOMPARE(w->PlanNumbQr->rowCount(), 0);

        // Adding an issue works here only because the period now has a saved key. Compare
        // addingUnderAnUnsavedOrMissingParentIsRefused.
        click(w->addIssueButton);
        QCOMPARE(m_dialogs->errors, QStringList());
        typeInto(w->issueNameField, QStringLiteral("ประเด็นใหม่ การพัฒนาเมืองน่าอยู่"));
        click(w->saveIssueButton);
        QCOMPARE(m_dialogs->errors, QStringList());
        QCOMPARE(m_dialogs->messages.last(), kSavedIssue);
        const auto issueRows = m_db->rows(QStringLiteral(
            "select proj_numb_id, main_year_id from proj_numb where proj_numb_name = 'ประเด็นใหม่ การพัฒนาเมืองน่าอยู่'"));
        QCOMPARE(issueRows.size(), 1);
        const qint64 issueId = issueRows[0][0].toLongLong();
        // The new issue carries the key of the period that was current when it was added.
        QCOMPARE(issueRows[0][1].toLongLong(), periodId);

        click(w->addSubPlanButton);
        typeInto(w->subPlanNameField, QStringLiteral("โครงการหลัก ถนนปลอดภัย"));
        click(w->saveSubPlanButton);
        QCOMPARE(m_dialogs->errors, QStringList());
        // Messages build up in order over the three saves, since the list is not cleared within a
        // test.
        QCOMPARE(m_dialogs->messages, (QStringList{kSavedPeriod, kSavedIssue, kSavedSubPlan}));
        const auto subRows = m_db->rows(QStringLiteral(
            "select proj_numb_id, main_year_id from proj_numb_sub where proj_numb_sub_name = 'โครงการหลัก ถนนปลอดภัย'"));
        QCOMPARE(subRows.size(), 1);
        // A sub-plan stores both its issue's key and its period's key, and both must match the
        // rows saved above.
        QCOMPARE(subRows[0][0].toLongLong(), issueId);
        QCOMPARE(subRows[0][1].toLongLong(), periodId);
        QCOMPARE(columnTexts(w->PlanNumbSubQr, QStringLiteral("proj_numb_sub_name")),
                 QStringList{QStringLiteral("โครงการหลัก ถนนปลอดภัย")});
    }

    // Three cases: a period whose first issue has two sub-plans, one whose only issue has none,
    // and one with no issues at all, where both lists must be empty.
    void selectingAPeriodShowsItsIssuesAndFirstIssueSubPlans_data()
    {
        QTest::addColumn<QString>("period");
        QTest::addColumn<QStringList>("issues");
        QTest::addColumn<QStringList>("subPlans");
        QTest::newRow("two issues, first with two sub-plans")
            << QStringLiteral("ทดสอบ แผนพัฒนา ก")
            << QStringList{QStringLiteral("ประเด็น ก1 เศรษฐกิจ"), QStringLiteral("ประเด็น ก2 สังคม")}
            << QStringList{QStringLiteral("โครงการหลัก ก1-1 เกษตร"), QStringLiteral("โครงการหลัก ก1-2 ท่องเที่ยว")};
        QTest::newRow("issue without sub-plans")
            << QStringLiteral("ทดสอบ แผนพัฒนา ข") << QStringList{QStringLiteral("ประเด็น ข1 ไม่มีโครงการหลัก")}
            << QStringList{};
        QTest::newRow("period without issues") << QStringLiteral("ทดสอบ แผนพัฒนา ค") << QStringList{}
                                               << QStringList{};
    }

    void selectingAPeriodShowsItsIssuesAndFirstIssueSubPlans()
    {
        QFETCH(QString, period);
        QFETCH(QStringList, issues);
        QFETCH(QStringList, subPlans);
        Open<PlanRegisterWindow> w;
        // Start elsewhere, so that the click really changes the period.
        const QString other = period == QStringLiteral("ทดสอบ แผนพัฒนา ก") ? QStringLiteral("ทดสอบ แผนพัฒนา ข")
                                                                         : QStringLiteral("ทดสอบ แผนพัฒนา ก");
        clickPeriod(w.get(), other);
        clickPeriod(w.get(), period);
        QCOMPARE(m_dialogs->errors, QStringList());
        QCOMPARE(columnTexts(w->PlanNumbQr, QStringLiteral("proj_numb_name")), issues);
        // The grid must show as many rows as the dataset holds, so no rows are hidden in the
        // issues grid.
        QCOMPARE(w->issuesGrid->visibleRowOrder().size(), issues.size());
        // Sub-plans are those of the first issue, which becomes current after the period changes.
        // They are empty when the period has no issues.
        QCOMPARE(columnTexts(w->PlanNumbSubQr, QStringLiteral("proj_numb_sub_name")), subPlans);
        QCOMPARE(w->subPlansGrid->visibleRowOrder().size(), subPlans.size());
    }

    void clickingAnIssueShowsItsSubPlans()
    {
        Open<PlanRegisterWindow> w;
        clickPeriod(w.get(), QStringLiteral("ทดสอบ แผนพัฒนา ก"));
        const int second = rowWhere(w->PlanNumbQr, QStringLiteral("proj_numb_name"), QStringLiteral("ประเด็น ก2 สังคม"));
        QVERIFY(second >= 0);
        w->issuesGrid->clickRow(second);
        QCOMPARE(columnTexts(w->PlanNumbSubQr, QStringLiteral("proj_numb_sub_name")),
                 QStringList{QStringLiteral("โครงการหลัก ก2-1 สุขภาพ")});
        // The sub-plan field follows the first sub-plan of the newly chosen issue, not a row left
        // over from issue ก1.
        QCOMPARE(w->subPlanNameField->text(), QStringLiteral("โครงการหลัก ก2-1 สุขภาพ"));
    }

    // Choosing another period or issue writes a pending row below it when something was typed
    // into it (as moving within a list does); an untouched new row disappears.
    void aTypedPendingIssueIsWrittenWhenAnotherPeriodIsChosen()
    {
        Open<PlanRegisterWindow> w;
        clickPeriod(w.get(), QStringLiteral("ทดสอบ แผนพัฒนา ง"));
        const qint64 periodId = w->PlanQr->asInteger(QStringLiteral("main_year_id"));
        click(w->addIssueButton);
        typeInto(w->issueNameField, QStringLiteral("ประเด็นที่พิมพ์ค้างไว้"));
        clickPeriod(w.get(), QStringLiteral("ทดสอบ แผนพัฒนา ก"));
        QCOMPARE(m_dialogs->errors, QStringList());
        // The typed issue is saved with period ง's key, not ก's, so the pending issue is posted
        // before the current period moves.
        QCOMPARE(m_db->scalar(QStringLiteral("select main_year_id from proj_numb where proj_numb_name = 'ประเด็นที่พิมพ์ค้างไว้'"))
                     .toLongLong(),
                 periodId);
        // Second half: an untouched new issue is dropped on a period change. The issue count stays
        // the same and the issue dataset returns to Browse.
        const qint64 issues = count(QStringLiteral("select count(*) from proj_numb"));
        click(w->addIssueButton);
        clickPeriod(w.get(), QStringLiteral("ทดสอบ แผนพัฒนา ง"));
        QCOMPARE(count(QStringLiteral("select count(*) from proj_numb")), issues);
        QCOMPARE(w->PlanNumbQr->state(), kit::Dataset::State::Browse);
    }

    void periodStatusIsShownAsAPicture()
    {
        Open<PlanRegisterWindow> w;
        const QList<kit::GridColumn> columns = w->plansGrid->columns();
        // The periods grid has exactly three columns, and the third, status, is drawn as a picture
        // chosen by the stored value.
        QCOMPARE(columns.size(), 3);
        QCOMPARE(columns[0].caption, QStringLiteral("รหัส"));
        QCOMPARE(columns[1].caption, QStringLiteral("แผนพัฒนาจังหวัด"));
        QCOMPARE(columns[2].caption, QStringLiteral("สถานะ"));
        QCOMPARE(columns[2].kind, kit::GridColumn::Kind::Picture);
        // Only the two status values NO and YES have pictures, in this order.
        QCOMPARE(QStringList(columns[2].pictures.keys()), (QStringList{QStringLiteral("NO"), QStringLiteral("YES")}));
        const int row = rowWhere(w->PlanQr, QStringLiteral("main_year"), QStringLiteral("ทดสอบ แผนพัฒนา ก"));
        const QModelIndex index = w->plansGrid->tableView()->model()->index(row, 2);
        // The cell gives an icon through the decoration role and an empty display text, so the
        // status appears only as a picture.
        QVERIFY(!qvariant_cast<QIcon>(index.data(Qt::DecorationRole)).isNull());
        QCOMPARE(w->plansGrid->displayText(row, 2), QString());
    }

    // Save pressed twice: the first writes and reports success, the second is refused with the
    // data layer's error and shows no success message. The same for the three lists.
    void saveTwiceIsRefusedTheSecondTime_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("message");
        QTest::newRow("period") << 0 << kSavedPeriod;
        QTest::newRow("issue") << 1 << kSavedIssue;
        QTest::newRow("sub-plan") << 2 << kSavedSubPlan;
    }

    void saveTwiceIsRefusedTheSecondTime()
    {
        QFETCH(int, level);
        QFETCH(QString, message);
        Open<PlanRegisterWindow> w;
        // Period ง is chosen first so that the issue and sub-plan cases have a current parent. The
        // sub-plan case needs ง to have a current issue, or the add is refused.
        clickPeriod(w.get(), QStringLiteral("ทดสอบ แผนพัฒนา ง"));
        // The three lists are indexed by level, 0 to 2, in the same order as the data rows.
        const QList<QToolButton*> add{w->btn_add, w->addIssueButton, w->addSubPlanButton};
        const QList<QToolButton*> save{w->btn_save, w->saveIssueButton, w->saveSubPlanButton};
        const QList<kit::DbEdit*> name{w->planNameField, w->issueNameField, w->subPlanNameField};
        click(add[level]);
        // Adding the level to the name keeps each case's row distinct in the shared database.
        typeInto(name[level], QStringLiteral("บันทึกซ้ำ %1").arg(level));
        click(save[level]);
        QCOMPARE(m_dialogs->errors, QStringList());
        QCOMPARE(m_dialogs->messages, QStringList{message});
        // Nothing is being added or edited now: the save command is off and writes nothing.
        QVERIFY(!save[level]->isEnabled());
        // The second click must add neither a message nor an error.
        click(save[level]);
        QCOMPARE(m_dialogs->messages, QStringList{message});
        QCOMPARE(m_dialogs->errors, QStringList());
    }

    void editingAPeriodUpdatesItsRow()
    {
        Open<PlanRegisterWindow> w;
        clickPeriod(w.get(), QStringLiteral("ทดสอบ แผนพัฒนา ค"));
        const qint64 id = w->PlanQr->asInteger(QStringLiteral("main_year_id"));
        typeInto(w->yearFields[0], QStringLiteral("2580"));
        // Typing into a field of an existing row moves the dataset into Edit without pressing any
        // button.
        QCOMPARE(w->PlanQr->state(), kit::Dataset::State::Edit);
        click(w->btn_save);
        QCOMPARE(m_dialogs->messages, QStringList{kSavedPeriod});
        QCOMPARE(m_db->scalar(QStringLiteral("select y1 from main_year where main_year_id = %1").arg(id)).toString(),
                 QStringLiteral("2580"));
        // A count of exactly one shows that the save updated the row rather than inserting a copy.
        QCOMPARE(count(QStringLiteral("select count(*) from main_year where main_year = 'ทดสอบ แผนพัฒนา ค'")), 1);
    }

    void cancelDropsTheNewRowAndRestoresAnEdit()
    {
        Open<PlanRegisterWindow> w;
        const int before = w->PlanQr->rowCount();
        click(w->btn_add);
        typeInto(w->planNameField, QStringLiteral("ยกเลิกแล้ว"));
        click(w->btn_cancel);
        // Cancel removes the inserted row, so the row count returns to what it was before add.
        QCOMPARE(w->PlanQr->rowCount(), before);
        QCOMPARE(w->PlanQr->state(), kit::Dataset::State::Browse);

        clickPeriod(w.get(), QStringLiteral("ทดสอบ แผนพัฒนา ก"));
        typeInto(w->issueNameField, QStringLiteral("แก้แล้วยกเลิก"));
        // Editing an existing issue's name puts the issue dataset in Edit. Cancel must bring back
        // the stored name, the first issue of ก.
        QCOMPARE(w->PlanNumbQr->state(), kit::Dataset::State::Edit);
        click(w->cancelIssueButton);
        QCOMPARE(w->issueNameField->text(), QStringLiteral("ประเด็น ก1 เศรษฐกิจ"));
        QCOMPARE(m_dialogs->messages, QStringList());
        // Neither the cancelled period nor the cancelled issue edit reached the database.
        QCOMPARE(count(QStringLiteral("select count(*) from main_year where main_year = 'ยกเลิกแล้ว'")), 0);
        QCOMPARE(count(QStringLiteral("select count(*) from proj_numb where proj_numb_name = 'แก้แล้วยกเลิก'")), 0);
    }

    // A pending row is dropped, not written, when the window closes.
    void pendingRowIsDroppedWhenTheWindowCloses_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("countSql");
        QTest::newRow("new period") << 0 << QStringLiteral("select count(*) from main_year where main_year = 'ค้างไว้'");
        QTest::newRow("new issue") << 1
                                   << QStringLiteral("select count(*) from proj_numb where proj_numb_name = 'ค้างไว้'");
        QTest::newRow("new sub-plan")
            << 2 << QStringLiteral("select count(*) from proj_numb_sub where proj_numb_sub_name = 'ค้างไว้'");
    }

    // The modal runner takes the place of the dialog's blocking run. The lambda does the user's
    // work while the window is shown, and showModal returns when it ends, closing the window with
    // the row still pending.
    void pendingRowIsDroppedWhenTheWindowCloses()
    {
        QFETCH(int, level);
        QFETCH(QString, countSql);
        // ran shows that the runner was called. A QVERIFY that fails inside the lambda returns
        // only from the lambda.
        bool ran = false;
        kit::setModalRunner([&](QDialog* dialog) {
            dialog->show();
            auto* w = qobject_cast<PlanRegisterWindow*>(dialog);
            QVERIFY(w);
            clickPeriod(w, QStringLiteral("ทดสอบ แผนพัฒนา ก"));
            const QList<QToolButton*> add{w->btn_add, w->addIssueButton, w->addSubPlanButton};
            const QList<kit::DbEdit*> name{w->planNameField, w->issueNameField, w->subPlanNameField};
            click(add[level]);
            typeInto(name[level], QStringLiteral("ค้างไว้"));
            ran = true;
        });
        kit::showModal<PlanRegisterWindow>(nullptr);
        // The runner is cleared at once, so a later test that shows a modal window does not run
        // this lambda.
        kit::setModalRunner({});
        QVERIFY(ran);
        // No PlanRegisterWindow may still be open once showModal has returned.
        QVERIFY(testsupport::openWindows<PlanRegisterWindow>().isEmpty());
        QCOMPARE(m_dialogs->errors, QStringList());
        QCOMPARE(count(countSql), 0);
    }

    // An issue needs a saved period (and a sub-plan a saved issue) to belong to.
    void addingUnderAnUnsavedOrMissingParentIsRefused()
    {
        Open<PlanRegisterWindow> w;
        const qint64 issuesBefore = count(QStringLiteral("select count(*) from proj_numb"));
        // A new, unsaved period has no key, so adding an issue under it is refused. It gives one
        // error and leaves the issue dataset in Browse. Cancel then discards the new period.
        click(w->btn_add);
        click(w->addIssueButton);
        QCOMPARE(m_dialogs->errors.size(), 1);
        QCOMPARE(w->PlanNumbQr->state(), kit::Dataset::State::Browse);
        click(w->btn_cancel);

        clickPeriod(w.get(), QStringLiteral("ทดสอบ แผนพัฒนา ค"));   // no issues
        click(w->addSubPlanButton);
        // The error count reaches two because errors build up within the test. The second error
        // comes from adding a sub-plan when period ค has no current issue.
        QCOMPARE(m_dialogs->errors.size(), 2);
        QCOMPARE(w->PlanNumbSubQr->state(), kit::Dataset::State::Browse);
        // Neither refused add wrote an issue row.
        QCOMPARE(count(QStringLiteral("select count(*) from proj_numb")), issuesBefore);
    }

    // A value the server refuses (a year label longer than its column) is reported with the
    // server's text; the row stays new so that it can be corrected and saved.
    void refusedPostKeepsTheRowForCorrection()
    {
        Open<PlanRegisterWindow> w;
        click(w->btn_add);
        typeInto(w->planNameField, QStringLiteral("ปีที่ยาวเกิน"));
        // Forty characters is taken as longer than the year column, so that the server refuses the
        // post.
        typeInto(w->yearFields[0], QString(40, QLatin1Char('9')));
        click(w->btn_save);
        QCOMPARE(m_dialogs->messages, QStringList());
        QCOMPARE(m_dialogs->errors.size(), 1);
        // After the refusal the row stays in Insert, keeping the typed name, so only the year
        // needs correcting.
        QCOMPARE(w->PlanQr->state(), kit::Dataset::State::Insert);
        typeInto(w->yearFields[0], QStringLiteral("2599"));
        click(w->btn_save);
        QCOMPARE(m_dialogs->messages, QStringList{kSavedPeriod});
        // The corrected save writes one row holding both the typed name and the new year.
        QCOMPARE(count(QStringLiteral("select count(*) from main_year where main_year = 'ปีที่ยาวเกิน' and y1 = '2599'")), 1);
    }
};

// QTEST_MAIN supplies main, creating the application object and running PlanTest. The moc include
// is needed because this Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(PlanTest)
#include "tst_plan_register.moc"
