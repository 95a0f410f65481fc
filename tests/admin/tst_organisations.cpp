// The organisations and work-groups windows driven as a user would: adding and editing rows with
// server-assigned keys, the work-group list following the chosen organisation, and the button bar
// that stays disabled until an organisation is clicked.
#include "tests/support/ShownWindow.h"
#include "admin/WorkGroupsWindow.h"
#include "admin/OrganisationsWindow.h"

#include "tests/support/ScratchDb.h"
#include "tests/admin/WindowActions.h"
#include "kit/data/Dataset.h"
#include "kit/ui/DbEditors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Modal.h"
#include "kit/ui/ScriptedDialogs.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <memory>

using actions::click;
using actions::columnTexts;
using actions::Open;
using actions::rowWhere;
using actions::typeInto;

// Test class whose private slots QtTest runs in declaration order against one scratch database,
// built once in initTestCase. Nothing reloads the data between cases, so rows added by one case
// are still there for later ones. For that reason the cases find rows by short name through
// rowWhere, and they compare against a count or maximum read just before acting rather than
// against fixed numbers.
class OrganizeTest : public QObject {
    Q_OBJECT

private:
    // Owns the scratch database for the whole class. cleanupTestCase resets it only after the
    // global dialog and modal hooks are removed, so no window can reach it while it is torn down.
    std::unique_ptr<testsupport::ScratchDb> m_db;
    // Recorder returned by installScriptedDialogs. It is not deleted here. Cases read its recorded
    // errors and questions and queue its answers, and init clears it before every case.
    kit::ScriptedDialogs* m_dialogs = nullptr;

    // Runs a one-value query and reads the value as a 64-bit integer. The count and maximum checks
    // below all go through it, and a value that does not convert reads as 0.
    qint64 scalarInt(const QString& sql) { return m_db->scalar(sql).toLongLong(); }
    // Looks up the key of the organisation with this short name. The name is spliced into the SQL
    // text with arg, so the callers pass only fixture names, none of which holds a quote.
    qint64 orgId(const QString& shortName)
    {
        // The key is read straight from the table rather than the grid, so a case can compare a
        // stored foreign key against it independently of the window.
        return scalarInt(QStringLiteral("select org_id from organize_list where org_sort_name = '%1'").arg(shortName));
    }

private slots:
    // Runs once before the first case. The base fixture is loaded before the admin one, and every
    // case shares the resulting data.
    void initTestCase()
    {
        // The two fixture scripts are applied in list order.
        m_db = std::make_unique<testsupport::ScratchDb>(
            QStringList{QStringLiteral("tests/support/fixtures/base.sql"),
                        QStringLiteral("tests/admin/fixtures/admin.sql")});
        // Scripted dialogs stand in for message boxes and questions, so errors are recorded
        // instead of blocking the run.
        m_dialogs = kit::installScriptedDialogs();
    }

    // Removes the global hooks before the database is dropped. An empty modal runner and a null
    // dialog provider mean no later window uses the recorder or the driving lambdas of this class.
    void cleanupTestCase()
    {
        kit::setModalRunner({});
        kit::setDialogs(nullptr);
        m_db.reset();
    }

    // Clears the recorder so that comparisons against an empty error list see only what the
    // current case produced.
    void init() { m_dialogs->clear(); }

    // --- organisations ----------------------------------------------------------------------------

    void organisationsOpenBrowsingWithTheGroupDisabled()
    {
        Open<OrganisationsWindow> w;
        QCOMPARE(w->windowTitle(), QStringLiteral("ฟอร์มบันทึก องค์กร"));
        // A freshly opened window is browsing, with its detail fields locked until Add or Edit.
        QVERIFY(!w->detailsGroup->isEnabled());
        // The grid's dataset holds every organisation row. The expected number is counted from the
        // same database at that moment, because earlier cases may have added rows.
        QCOMPARE(w->DataQr->rowCount(), int(scalarInt(QStringLiteral("select count(*) from organize_list"))));
        // The grid's columns are checked by caption, in display order.
        const QList<kit::GridColumn> columns = w->organisationsGrid->columns();
        QStringList captions;
        for (const kit::GridColumn& c : columns)
            captions << c.caption;
        QCOMPARE(captions, (QStringList{QStringLiteral("#"), QStringLiteral("ชื่อองค์กร"), QStringLiteral("ชื่อย่อ"),
                                        QStringLiteral("ส่วนราชการ")}));
        // The fields show the row clicked in the grid.
        const int row = rowWhere(w->DataQr, QStringLiteral("org_sort_name"), QStringLiteral("สทข"));
        // clickRow takes a dataset row index, here the one rowWhere found for the short name, and
        // the detail fields then show that row.
        w->organisationsGrid->clickRow(row);
        QCOMPARE(w->fullNameField->text(), QStringLiteral("สำนักงานทดสอบ ข"));
        // The government box shows the stored status letter as it is.
        QCOMPARE(w->governmentBox->text(), QStringLiteral("N"));
    }

    void addingAnOrganisationStoresItWithANewKey()
    {
        Open<OrganisationsWindow> w;
        // coalesce turns the maximum of an empty table into 0, so the later greater-than check
        // still holds on empty data.
        const qint64 maxBefore = scalarInt(QStringLiteral("select coalesce(max(org_id), 0) from organize_list"));
        // Add unlocks the detail group and puts the cursor in the full-name field, ready for
        // typing.
        click(w->addButton);
        QVERIFY(w->detailsGroup->isEnabled());
        QVERIFY(w->fullNameField->lineEdit()->hasFocus());
        typeInto(w->fullNameField, QStringLiteral("สำนักงานใหม่ จังหวัดทดสอบ"));
        typeInto(w->shortNameField, QStringLiteral("สนท"));
        // The status is typed into the combo's editable line, not picked from its list, as a user
        // may do.
        typeInto(w->governmentBox->comboBox()->lineEdit(), QStringLiteral("Y"));
        // After the save: no error was recorded, the fields are locked again and the dataset is
        // back in Browse.
        click(w->saveButton);
        QCOMPARE(m_dialogs->errors, QStringList());
        QVERIFY(!w->detailsGroup->isEnabled());
        QCOMPARE(w->DataQr->state(), kit::Dataset::State::Browse);

        const auto rows = m_db->rows(QStringLiteral(
            "select org_id, org_sort_name, gov_status from organize_list where org_full_name = 'สำนักงานใหม่ จังหวัดทดสอบ'"));
        // Exactly one stored row. Its key is above the maximum taken before, so it is a new
        // server-assigned key; for example, with 40 before it must be 41 or more.
        QCOMPARE(rows.size(), 1);
        QVERIFY(rows[0][0].toLongLong() > maxBefore);
        QCOMPARE(rows[0][1].toString(), QStringLiteral("สนท"));
        QCOMPARE(rows[0][2].toString(), QStringLiteral("Y"));
        // The dataset's current row carries the stored key after the post, not an empty or
        // provisional one.
        QCOMPARE(w->DataQr->asInteger(QStringLiteral("org_id")), rows[0][0].toLongLong());
    }

    void editingAnOrganisationUpdatesItsRow()
    {
        Open<OrganisationsWindow> w;
        // Counted before editing, so the final comparison shows the edit changed a row in place
        // instead of inserting one.
        const qint64 countBefore = scalarInt(QStringLiteral("select count(*) from organize_list"));
        const int row = rowWhere(w->DataQr, QStringLiteral("org_sort_name"), QStringLiteral("แก้1"));
        // rowWhere gives a negative index when no row matches; this check guards that the fixture
        // row exists before it is clicked.
        QVERIFY(row >= 0);
        w->organisationsGrid->clickRow(row);
        // The fields cannot be typed into before Edit.
        QVERIFY(!w->detailsGroup->isEnabled());
        // Edit, not the click, is what unlocks the fields, and focus again goes to the full name.
        click(w->editButton);
        QVERIFY(w->detailsGroup->isEnabled());
        QVERIFY(w->fullNameField->lineEdit()->hasFocus());
        typeInto(w->shortNameField, QStringLiteral("แก้1ใหม่"));
        click(w->saveButton);
        QCOMPARE(m_dialogs->errors, QStringList());
        QVERIFY(!w->detailsGroup->isEnabled());
        // The unchanged full name together with the new short name shows that the same row was
        // updated.
        QCOMPARE(scalarInt(QStringLiteral("select count(*) from organize_list where org_sort_name = 'แก้1ใหม่' "
                                          "and org_full_name = 'สำนักงานสำหรับแก้ไข หนึ่ง'")),
                 1);
        QCOMPARE(scalarInt(QStringLiteral("select count(*) from organize_list")), countBefore);
        // Save without a change writes nothing new and shows no error.
        click(w->saveButton);
        // A second save with nothing changed records no error and adds no row.
        QCOMPARE(m_dialogs->errors, QStringList());
        QCOMPARE(scalarInt(QStringLiteral("select count(*) from organize_list")), countBefore);
    }

    // No save button is clicked here; the pending edit is posted only by moving to another row.
    void clickingAnotherRowPostsThePendingChange()
    {
        Open<OrganisationsWindow> w;
        w->organisationsGrid->clickRow(rowWhere(w->DataQr, QStringLiteral("org_sort_name"), QStringLiteral("แก้2")));
        click(w->editButton);
        typeInto(w->fullNameField, QStringLiteral("สำนักงานสำหรับแก้ไข สอง (แก้)"));
        // Clicking another row is the only trigger of the post, and the detail group locks again
        // afterwards.
        w->organisationsGrid->clickRow(rowWhere(w->DataQr, QStringLiteral("org_sort_name"), QStringLiteral("สทก")));
        QCOMPARE(m_dialogs->errors, QStringList());
        QVERIFY(!w->detailsGroup->isEnabled());
        // The stored full name is read back through the short name, which the edit did not change.
        QCOMPARE(m_db->scalar(QStringLiteral("select org_full_name from organize_list where org_sort_name = 'แก้2'"))
                     .toString(),
                 QStringLiteral("สำนักงานสำหรับแก้ไข สอง (แก้)"));
    }

    // The server refuses a status longer than its column: its text is shown, the row stays new
    // and the group open, so the user can correct it.
    void refusedPostKeepsTheRowAndTheGroupOpen()
    {
        Open<OrganisationsWindow> w;
        click(w->addButton);
        typeInto(w->fullNameField, QStringLiteral("สำนักงานสถานะผิด"));
        typeInto(w->governmentBox->comboBox()->lineEdit(), QStringLiteral("YES"));
        click(w->saveButton);
        // The refused post is recorded as exactly one error.
        QCOMPARE(m_dialogs->errors.size(), 1);
        QVERIFY(w->detailsGroup->isEnabled());
        QCOMPARE(w->DataQr->state(), kit::Dataset::State::Insert);
        // The status is corrected to one letter in the same pending row and saved again. The error
        // count stays at one, so the second save raised nothing.
        typeInto(w->governmentBox->comboBox()->lineEdit(), QStringLiteral("N"));
        click(w->saveButton);
        QCOMPARE(m_dialogs->errors.size(), 1);
        // Exactly one row with this name: the refused attempt stored nothing of its own.
        QCOMPARE(scalarInt(QStringLiteral("select count(*) from organize_list where org_full_name = 'สำนักงานสถานะผิด'")),
                 1);
    }

    // The modal runner replaces the dialog's loop with this lambda, which shows the window, starts
    // a new organisation and returns with the insert still pending.
    void closingDropsAPendingOrganisation()
    {
        kit::setModalRunner([&](QDialog* dialog) {
            dialog->show();
            auto* w = qobject_cast<OrganisationsWindow*>(dialog);
            // A failed check inside the lambda returns from the lambda only; the failure is still
            // recorded for the case.
            QVERIFY(w);
            click(w->addButton);
            typeInto(w->fullNameField, QStringLiteral("ไม่ได้บันทึก"));
        });
        // Once showModal returns, no organisations window may be left open, and the typed
        // organisation must not be stored.
        kit::showModal<OrganisationsWindow>(nullptr);
        // Reset at once so no later modal window is driven by this lambda.
        kit::setModalRunner({});
        QVERIFY(testsupport::openWindows<OrganisationsWindow>().isEmpty());
        QCOMPARE(scalarInt(QStringLiteral("select count(*) from organize_list where org_full_name = 'ไม่ได้บันทึก'")), 0);
    }

    // Escape with an organisation being typed asks first, as every editing window does.
    void escapeWithAPendingOrganisationAsks_data()
    {
        // Each row pairs the answer to the unsaved-changes question with whether the window closes
        // and how many rows of the typed organisation are stored. Stay keeps it open with none
        // stored; Save closes and stores one; Discard closes and stores none.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<int>("stored");
        QTest::newRow("stay") << int(kit::UnsavedChoice::Stay) << false << 0;
        QTest::newRow("save") << int(kit::UnsavedChoice::Save) << true << 1;
        QTest::newRow("discard") << int(kit::UnsavedChoice::Discard) << true << 0;
    }

    void escapeWithAPendingOrganisationAsks()
    {
        QFETCH(int, answer);
        QFETCH(bool, closed);
        QFETCH(int, stored);
        // Earlier data rows share the database, and the Save row stores this name, so it is
        // deleted first to make the stored count start from zero.
        m_db->exec(QStringLiteral("delete from organize_list where org_full_name = 'สำนักงานก่อนปิด'"));
        Open<OrganisationsWindow> w;
        click(w->addButton);
        typeInto(w->fullNameField, QStringLiteral("สำนักงานก่อนปิด"));
        // The answer is queued before Escape; the scripted dialog takes it when the window asks.
        m_dialogs->unsavedAnswers.enqueue(kit::UnsavedChoice(answer));
        QTest::keyClick(w->fullNameField->lineEdit(), Qt::Key_Escape);
        // One Escape asks exactly one question.
        QCOMPARE(m_dialogs->unsavedQuestions.size(), 1);
        QCOMPARE(w->isVisible(), !closed);
        QCOMPARE(scalarInt(QStringLiteral("select count(*) from organize_list where org_full_name = 'สำนักงานก่อนปิด'")),
                 stored);
        if (!closed)
            QCOMPARE(w->fullNameField->text(), QStringLiteral("สำนักงานก่อนปิด"));
        w->DataQr->cancel(); // nothing left to ask about when the test closes the window
    }

    // --- work groups ------------------------------------------------------------------------------

    void nothingCanBeAddedBeforeAnOrganisationIsClicked()
    {
        // The work-groups window opens with no organisation chosen.
        Open<WorkGroupsWindow> w;
        QCOMPARE(w->windowTitle(), QStringLiteral("ฟอร์มบันทึก กลุ่มงาน"));
        // The two labels carry a prompt to choose an organisation until one is clicked.
        QCOMPARE(w->chosenShortNameLabel->text(), QStringLiteral("กรุณาเลือก"));
        QCOMPARE(w->chosenFullNameLabel->text(), QStringLiteral("องค์กรก่อน !!!"));
        QVERIFY(!w->buttonBar->isEnabled());
        QVERIFY(!w->fieldsGroup->isEnabled());
        // The row count is taken before the clicks to show that the disabled buttons add nothing.
        const int before = w->SubQr->rowCount();
        // Both clicks land on buttons of a disabled bar, so neither an insert nor an edit may
        // start.
        click(w->addButton);
        click(w->editButton);
        QCOMPARE(w->SubQr->state(), kit::Dataset::State::Browse);
        QCOMPARE(w->SubQr->rowCount(), before);
        QVERIFY(!w->fieldsGroup->isEnabled());
        QCOMPARE(m_dialogs->errors, QStringList());
    }

    // The rows cover an organisation with two work groups, one with one and one with none.
    void workGroupsFollowTheChosenOrganisation_data()
    {
        QTest::addColumn<QString>("shortName");
        QTest::addColumn<QString>("fullName");
        QTest::addColumn<QStringList>("groups");
        QTest::newRow("two groups") << QStringLiteral("สทก") << QStringLiteral("สำนักงานทดสอบ ก")
                                    << QStringList{QStringLiteral("กลุ่มงานอำนวยการ ก"), QStringLiteral("กลุ่มงานยุทธศาสตร์ ก")};
        QTest::newRow("one group") << QStringLiteral("ซ้ำ2") << QStringLiteral("สำนักงานชื่อซ้ำ")
                                   << QStringList{QStringLiteral("กลุ่มงานซ้ำ สอง")};
        QTest::newRow("none") << QStringLiteral("ว่าง") << QStringLiteral("สำนักงานไม่มีกลุ่มงาน") << QStringList{};
    }

    void workGroupsFollowTheChosenOrganisation()
    {
        QFETCH(QString, shortName);
        QFETCH(QString, fullName);
        QFETCH(QStringList, groups);
        Open<WorkGroupsWindow> w;
        // The organisation is found by short name in the organisations dataset, and the case fails
        // early if the fixture lacks it.
        const int row = rowWhere(w->OrgQr, QStringLiteral("org_sort_name"), shortName);
        QVERIFY(row >= 0);
        w->organisationsGrid->clickRow(row);
        QCOMPARE(w->chosenShortNameLabel->text(), shortName);
        QCOMPARE(w->chosenFullNameLabel->text(), fullName);
        // After the click the button bar unlocks, while the fields stay locked until Add or Edit.
        QVERIFY(w->buttonBar->isEnabled());
        QVERIFY(!w->fieldsGroup->isEnabled());
        // columnTexts lists the full names held by the work-group dataset in its order, so the
        // list must match the fixture rows of that organisation only.
        QCOMPARE(columnTexts(w->SubQr, QStringLiteral("org_sub_full_name")), groups);
        // The grid shows as many rows as the dataset holds; for the organisation with no groups it
        // shows none.
        QCOMPARE(w->workGroupsGrid->visibleRowOrder().size(), groups.size());
    }

    void keyboardMoveChangesTheListButNotTheLabels()
    {
        Open<WorkGroupsWindow> w;
        const int a = rowWhere(w->OrgQr, QStringLiteral("org_sort_name"), QStringLiteral("สทก"));
        const int b = rowWhere(w->OrgQr, QStringLiteral("org_sort_name"), QStringLiteral("สทข"));
        // Relies on the fixture placing the second organisation directly after the first, so one
        // Down arrow reaches it.
        QCOMPARE(b, a + 1);   // fixture order
        w->organisationsGrid->clickRow(a);
        QTableView* view = w->organisationsGrid->tableView();
        view->setFocus();
        // The arrow key moves the organisations dataset, and the work-group list follows it. The
        // labels keep the organisation that was clicked, as the checks below show.
        QTest::keyClick(view, Qt::Key_Down);
        QCOMPARE(w->OrgQr->currentRow(), b);
        QCOMPARE(columnTexts(w->SubQr, QStringLiteral("org_sub_full_name")),
                 QStringList{QStringLiteral("กลุ่มงานบริหาร ข")});
        QCOMPARE(w->chosenShortNameLabel->text(), QStringLiteral("สทก"));
        QCOMPARE(w->chosenFullNameLabel->text(), QStringLiteral("สำนักงานทดสอบ ก"));
    }

    void aWorkGroupAddedBelongsToTheChosenOrganisation()
    {
        Open<WorkGroupsWindow> w;
        // The key is read before adding, to compare against the stored parent key of the new
        // group.
        const qint64 orgA = orgId(QStringLiteral("สทข"));
        w->organisationsGrid->clickRow(rowWhere(w->OrgQr, QStringLiteral("org_sort_name"), QStringLiteral("สทข")));
        // coalesce gives 0 when there are no work groups at all, so the later greater-than check
        // still holds.
        const qint64 maxBefore = scalarInt(QStringLiteral("select coalesce(max(org_sub_id), 0) from organize_sub_list"));
        click(w->addButton);
        QVERIFY(w->fieldsGroup->isEnabled());
        // Unlike the organisations window, adding a work group puts the cursor in the short-name
        // field first.
        QVERIFY(w->shortNameField->lineEdit()->hasFocus());
        typeInto(w->shortNameField, QStringLiteral("กผ"));
        typeInto(w->fullNameField, QStringLiteral("กลุ่มงานแผนงาน ข"));
        click(w->saveButton);
        QCOMPARE(m_dialogs->errors, QStringList());
        QVERIFY(!w->fieldsGroup->isEnabled());
        const auto rows = m_db->rows(QStringLiteral(
            "select org_sub_id, org_id, org_sub_sort_name from organize_sub_list where org_sub_full_name = 'กลุ่มงานแผนงาน ข'"));
        QCOMPARE(rows.size(), 1);
        QVERIFY(rows[0][0].toLongLong() > maxBefore);
        // The new group's parent key is the chosen organisation's key; it is taken from the
        // selection, not typed.
        QCOMPARE(rows[0][1].toLongLong(), orgA);
        QCOMPARE(rows[0][2].toString(), QStringLiteral("กผ"));
        // The list is refreshed and shows the new group after the existing one.
        QCOMPARE(columnTexts(w->SubQr, QStringLiteral("org_sub_full_name")),
                 (QStringList{QStringLiteral("กลุ่มงานบริหาร ข"), QStringLiteral("กลุ่มงานแผนงาน ข")}));
        // The current row of the work-group dataset is the new group, carrying its stored key.
        QCOMPARE(w->SubQr->asInteger(QStringLiteral("org_sub_id")), rows[0][0].toLongLong());
    }

    void editingAWorkGroupUpdatesItsRow()
    {
        Open<WorkGroupsWindow> w;
        w->organisationsGrid->clickRow(rowWhere(w->OrgQr, QStringLiteral("org_sort_name"), QStringLiteral("สทก")));
        // The group is looked up only after the organisation is clicked, because the work-group
        // dataset then holds only that organisation's groups.
        const int row = rowWhere(w->SubQr, QStringLiteral("org_sub_sort_name"), QStringLiteral("ยก"));
        QVERIFY(row >= 0);
        w->workGroupsGrid->clickRow(row);
        click(w->editButton);
        // Edit, unlike Add, puts the cursor in the full-name field.
        QVERIFY(w->fullNameField->lineEdit()->hasFocus());
        typeInto(w->fullNameField, QStringLiteral("กลุ่มงานยุทธศาสตร์และแผน ก"));
        click(w->saveButton);
        QCOMPARE(m_dialogs->errors, QStringList());
        QCOMPARE(m_db->scalar(QStringLiteral("select org_sub_full_name from organize_sub_list where org_sub_sort_name = 'ยก'"))
                     .toString(),
                 QStringLiteral("กลุ่มงานยุทธศาสตร์และแผน ก"));
        // The edit left the group under its organisation.
        QCOMPARE(scalarInt(QStringLiteral("select org_id from organize_sub_list where org_sub_sort_name = 'ยก'")),
                 orgId(QStringLiteral("สทก")));
    }

    void choosingAnotherOrganisationPostsThePendingWorkGroupFirst()
    {
        Open<WorkGroupsWindow> w;
        // The key of the first organisation is read before the move, to check which organisation
        // the pending group is stored under.
        const qint64 org = orgId(QStringLiteral("ซ้ำ1"));
        w->organisationsGrid->clickRow(rowWhere(w->OrgQr, QStringLiteral("org_sort_name"), QStringLiteral("ซ้ำ1")));
        click(w->addButton);
        typeInto(w->fullNameField, QStringLiteral("กลุ่มงานค้างไว้ก่อนย้าย"));
        // Choosing another organisation posts the pending group first, without a save click.
        w->organisationsGrid->clickRow(rowWhere(w->OrgQr, QStringLiteral("org_sort_name"), QStringLiteral("ว่าง")));
        QCOMPARE(m_dialogs->errors, QStringList());
        // The group is stored under the organisation that was chosen when it was added, not the
        // one clicked afterwards.
        QCOMPARE(scalarInt(QStringLiteral("select org_id from organize_sub_list where org_sub_full_name = 'กลุ่มงานค้างไว้ก่อนย้าย'")),
                 org);
        // The newly chosen organisation has no groups, so the list empties.
        QCOMPARE(w->SubQr->rowCount(), 0);
    }

    void closingDropsAPendingWorkGroup()
    {
        // The lambda chooses an organisation, starts a new group and returns with the group
        // pending.
        kit::setModalRunner([&](QDialog* dialog) {
            dialog->show();
            auto* w = qobject_cast<WorkGroupsWindow*>(dialog);
            QVERIFY(w);
            w->organisationsGrid->clickRow(rowWhere(w->OrgQr, QStringLiteral("org_sort_name"), QStringLiteral("สทก")));
            click(w->addButton);
            typeInto(w->fullNameField, QStringLiteral("กลุ่มงานไม่ได้บันทึก"));
        });
        kit::showModal<WorkGroupsWindow>(nullptr);
        kit::setModalRunner({});
        // Closing leaves no work-groups window open, records no error and stores nothing of the
        // pending group.
        QVERIFY(testsupport::openWindows<WorkGroupsWindow>().isEmpty());
        QCOMPARE(m_dialogs->errors, QStringList());
        QCOMPARE(scalarInt(QStringLiteral("select count(*) from organize_sub_list where org_sub_full_name = 'กลุ่มงานไม่ได้บันทึก'")),
                 0);
    }
};

QTEST_MAIN(OrganizeTest)
#include "tst_organisations.moc"
