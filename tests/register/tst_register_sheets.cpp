// The detail sheets of the project register window driven as a user would: the save-and-next
// sequence through the nine sheets, the location cascade and its clear commands, the five-year
// amounts, the three sub-lists and input that the editors or the database refuse.
#include "register/ProjectRegisterWindow.h"
#include "tests/register/RegisterDriver.h"
#include "tests/support/ScratchDb.h"
#include "db/UserSlots.h"

#include "kit/data/Dataset.h"
#include "kit/format/DateFormat.h"
#include "kit/ui/DbEditors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Dialogs.h"
#include "kit/ui/ScriptedDialogs.h"
#include "kit/ui/Modal.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {

// The "user" member of the base fixture: agency 2, work group 4.
const QString kUserCid = QStringLiteral("1100000000033");

} // namespace

// Qt Test runs every private slot in turn, with init() before and cleanup() after each one. The
// scratch database is built once per run, while the test tables, the sheets fixture, the scripted
// dialogs and a new register window are set up again for each test, so no test sees another test's
// edits.
class InputSheetsTest : public QObject {
    Q_OBJECT

    using TestSlots = registerdriver::TestSlots;

    // Holds the scratch database for the whole run; cleanupTestCase() releases it only after the
    // user-slot holder has been unset.
    std::unique_ptr<testsupport::ScratchDb> m_db;
    // Handed to setUserSlotHolder() in initTestCase(); open() fills it with a login before each
    // window is created.
    TestSlots m_slots;
    // Replaced in every init(); the tests read its errors, messages, choices and confirmations
    // lists and feed confirmAnswers, often comparing the whole list, so it must start with nothing
    // recorded.
    kit::ScriptedDialogs* m_dialogs = nullptr;
    // Owned here and reset in cleanup(); hiddenSheetsShowTheSelectedProject also resets it and
    // calls open() again in the middle of a test.
    std::unique_ptr<ProjectRegisterWindow> m_w;

    // The login comes first, so the window that openRegister() builds finds the role, agency 2 and
    // work group 4 already in the slots.
    void open()
    {
        m_slots.logIn(kUserCid, QStringLiteral("ผู้ทดสอบ"), QStringLiteral("user"), QStringLiteral("2"),
                      QStringLiteral("4"));
        m_w = registerdriver::openRegister();
    }

    // Scans the rows in order and returns the first match, or -1 when none matches; callers check
    // for row >= 0. The comparison uses DbEditor::sameValue, so an int key such as 7 is compared
    // the way the editors compare the stored value.
    int rowOf(kit::Dataset* q, const QString& field, const QVariant& value) const
    {
        for (int r = 0; r < q->rowCount(); ++r)
            if (kit::DbEditor::sameValue(q->valueAt(r, field), value))
                return r;
        return -1;
    }

    // Delegates to the driver, so selecting a project here means the same thing as it does in the
    // other register tests.
    void select(int projId)
    {
        registerdriver::selectProject(m_w.get(), projId);
    }

    // Selects a project and presses "แก้ไข".
    void edit(int projId)
    {
        // The project is selected before "แก้ไข" is clicked, so the edit applies to that row; the
        // check afterwards fails the test at once if the sheets stayed off.
        select(projId);
        click(m_w->btn_edit);
        QVERIFY(m_w->sheetsEnabled());
    }

    // Fails with the button's objectName when the button is disabled or hidden. Without this,
    // QTest::mouseClick on such a button would do nothing and the test would fail later with a
    // less clear cause.
    static void click(QPushButton* b)
    {
        QVERIFY2(b->isEnabled() && b->isVisibleTo(b->window()),
                 qPrintable(QStringLiteral("%1 cannot be clicked").arg(b->objectName())));
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // Index s-1 is the save-and-next button of sheet s, so there are eight of them. Sheet 9 ends
    // the sequence with sheet9ConfirmButton instead.
    QList<QPushButton*> nextButtons() const
    {
        return {m_w->sheet1NextButton, m_w->sheet2NextButton, m_w->sheet3NextButton, m_w->sheet4NextButton,
                m_w->sheet5NextButton, m_w->sheet6NextButton, m_w->sheet7NextButton, m_w->sheet8NextButton};
    }
    // The nine sheets in tab order: index i is sheet i+1. After nextButtons()[i] is clicked,
    // sheets()[i+1] is expected to be the current tab.
    QList<QWidget*> sheets() const
    {
        return {m_w->projectSheet, m_w->strategySheet, m_w->rationaleSheet, m_w->objectivesSheet, m_w->targetsSheet,
                m_w->activitiesSheet, m_w->budgetSheet, m_w->localMissionSheet, m_w->readinessSheet};
    }

    // Goes from sheet 1 to the given sheet (2..9) with the save-and-next commands.
    void advanceTo(int sheet)
    {
        // Starts from sheet 1 whatever tab is current, because every step below assumes it stands
        // on sheet s when it clicks the button for s.
        m_w->sheetTabs->setCurrentWidget(m_w->projectSheet);
        // For example, advanceTo(3) clicks the button of sheet 1 and expects strategySheet, then
        // the button of sheet 2 and expects rationaleSheet. Each sheet passed is saved on the way,
        // and a refused save fails the arrival check.
        for (int s = 1; s < sheet; ++s) {
            click(nextButtons()[s - 1]);
            QCOMPARE(m_w->sheetTabs->currentWidget(), sheets()[s]);
        }
    }

    // Fails if the lookup list is not loaded, since an inactive source would offer no entries to
    // try.
    static void choose(kit::DbLookupCombo* box, const QVariant& key)
    {
        QVERIFY(box->listSource() && box->listSource()->active());
        // Chooses each index in turn until the editor's value matches the key, so every entry
        // before the match is also chosen once. The box is left on the match.
        for (int i = 0; i < box->itemCount(); ++i) {
            box->chooseIndex(i);
            if (kit::DbEditor::sameValue(box->value(), key))
                return;
        }
        // Reached only when no entry carries the key, so the test stops rather than going on with
        // whatever entry the loop left chosen.
        QFAIL(qPrintable(QStringLiteral("no entry with key %1").arg(key.toString())));
    }

    // Typing as an input method delivers it: one key event carrying the whole text.
    static void typeInto(QWidget* inner, const QString& text)
    {
        // Focus and a full selection make the new text replace the editor's content instead of
        // being added to it.
        inner->setFocus();
        if (auto* line = qobject_cast<QLineEdit*>(inner))
            line->selectAll();
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(inner))
            plain->selectAll();
        // A single press and release carrying the whole string with Key_unknown mimics an
        // input-method commit. QTest::keyClicks, by contrast, sends one event per character, and
        // clerkInput tests both ways.
        QTest::sendKeyEvent(QTest::Press, inner, Qt::Key_unknown, text, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, inner, Qt::Key_unknown, text, Qt::NoModifier);
    }
    // The overloads reach the inner Qt widget of each kit editor, so typeInto() can select all and
    // send keys to it.
    static void type(kit::DbEdit* e, const QString& text) { typeInto(e->lineEdit(), text); }
    static void type(kit::DbMemo* e, const QString& text) { typeInto(e->textEdit(), text); }
    // Number editors get the text key by key, so any filtering each key passes through applies as
    // it would for a person typing.
    static void type(kit::DbNumberEdit* e, const QString& text)
    {
        e->lineEdit()->setFocus();
        e->lineEdit()->selectAll();
        QTest::keyClicks(e->lineEdit(), text);
    }

    // The column name and id are formatted straight into the SQL; every caller passes a fixed
    // column name from the test itself.
    QVariant dbValue(int projId, const QString& column)
    {
        return m_db->scalar(QStringLiteral("SELECT %1 FROM regist_project_new WHERE proj_id = %2").arg(column).arg(projId));
    }
    // Reads the first value of the query as an int; used for COUNT(*) queries.
    int count(const QString& sql) { return m_db->scalar(sql).toInt(); }

private slots:
    void initTestCase()
    {
        // Only the base fixture is loaded once; the rows the tests change come from sheets.sql,
        // which init() loads again each time.
        m_db = std::make_unique<testsupport::ScratchDb>(QStringList{QStringLiteral("tests/support/fixtures/base.sql")});
        // Installed before any window exists and cleared in cleanupTestCase() before the database
        // goes away.
        setUserSlotHolder(&m_slots);
    }

    void init()
    {
        // Four tables are emptied with the always-true condition "1 = 1". main_year loses only the
        // row with main_year_id 3 and keeps the base rows; the sheets fixture is then loaded on
        // top.
        for (const char* table : {"regist_project_new", "m23_list", "proj_plan_3m", "proj_success", "main_year"})
            m_db->exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(QLatin1String(table),
                       QLatin1String(qstrcmp(table, "main_year") == 0 ? "main_year_id = 3" : "1 = 1")));
        m_db->loadFile(QStringLiteral("tests/register/fixtures/sheets.sql"));
        // A new set of scripted dialogs for each test, which the exact comparisons of errors,
        // messages and confirmations below depend on.
        m_dialogs = kit::installScriptedDialogs();
        // Every test starts from a newly opened window with the "user" login.
        open();
    }

    void cleanup()
    {
        // The window is destroyed before the next init() deletes and reloads the rows it was
        // showing.
        m_w.reset();
    }

    void cleanupTestCase()
    {
        // The holder is unset before the database is released, the reverse of the order used in
        // initTestCase().
        setUserSlotHolder(nullptr);
        m_db.reset();
    }

    // ---- the save-and-next sequence -----------------------------------------------------------

    void newProjectThroughAllSheets()
    {
        // The count is taken before "เพิ่ม" so the insert made by sheet 1 can be shown as exactly
        // one new row.
        const int before = count(QStringLiteral("SELECT COUNT(*) FROM regist_project_new"));
        click(m_w->btn_add);
        // Period key 2, which the expected table below checks as main_year_id 2.
        choose(m_w->txtMainID, 2);
        type(m_w->projectFullNameField, QStringLiteral("โครงการก่อสร้างฝายชะลอน้ำบ้านแม่สา"));
        type(m_w->projectNameField, QStringLiteral("ฝายแม่สา"));
        // Sheet 1's save-and-next posts the new row; the checks that follow show it gained an id
        // and was attributed to the logged-in user.
        click(m_w->sheet1NextButton);

        // Sheet 1 inserted the row, shows sheet 2 and records who stored it.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM regist_project_new")), before + 1);
        // The id is filled in only once the row has been inserted, so a null here would mean the
        // post did not go through.
        QVERIFY(!m_w->ProjectListQr->isNull(QStringLiteral("proj_id")));
        const int id = int(m_w->ProjectListQr->asInteger(QStringLiteral("proj_id")));
        QCOMPARE(m_w->sheetTabs->currentWidget(), m_w->strategySheet);
        QVERIFY(m_w->sheetEnabled(m_w->strategySheet));
        QCOMPARE(m_w->txtProj_id->text(), QString::number(id));
        // Both cid and c_cid are expected to hold the login's identity number from kUserCid.
        QCOMPARE(dbValue(id, QStringLiteral("cid")).toString(), kUserCid);
        QCOMPARE(dbValue(id, QStringLiteral("c_cid")).toString(), kUserCid);
        // A project that has just been created has no master plans listed.
        QCOMPARE(m_w->M23ListQr->rowCount(), 0);

        // Sheet 2
        choose(m_w->txtDot, 2);
        click(m_w->sheet2NextButton);
        QCOMPARE(m_w->sheetTabs->currentWidget(), m_w->rationaleSheet);
        // Sheet 3
        type(m_w->txtA1, QStringLiteral("ที่มาของโครงการ"));
        type(m_w->txtA2, QStringLiteral("น้ำไม่พอใช้ในฤดูแล้ง"));
        type(m_w->txtA3, QStringLiteral("ต้องทำก่อนฤดูแล้งหน้า"));
        // Choice key 1 for a4, stored as the integer 1.
        choose(m_w->txtA4, 1);
        click(m_w->sheet3NextButton);
        // Sheet 4
        type(m_w->txtB1, QStringLiteral("เพื่อเก็บกักน้ำ"));
        // Radio items are indexed from 0 while their codes start at 1 (choicesAndColumns checks
        // code(i) == i+1), so item 1 gives b2 = 2 and item 0 gives b3 = 1.
        m_w->txtB2->clickItem(1);
        m_w->txtB3->clickItem(0);
        // Typed as text into number editors; the table expects b4 = 2 and b5 = 2567, while b6
        // stays NULL because it is never typed.
        type(m_w->txtB4, QStringLiteral("2"));
        type(m_w->txtB5, QStringLiteral("2567"));
        type(m_w->txtB7, QStringLiteral("บ้านแม่สา หมู่ 9"));
        click(m_w->sheet4NextButton);
        // Sheet 5
        type(m_w->txtC1, QStringLiteral("เกษตรกร 120 ครัวเรือน"));
        type(m_w->txtC3, QStringLiteral("ฝาย 1 แห่ง"));
        type(m_w->txtC4, QStringLiteral("น้ำเพียงพอ"));
        type(m_w->txtC5, QStringLiteral("รายได้เพิ่มขึ้น"));
        type(m_w->txtC6, QStringLiteral("ไม่มี"));
        click(m_w->sheet5NextButton);
        QCOMPARE(m_w->sheetTabs->currentWidget(), m_w->activitiesSheet);
        // Sheet 6's list is loaded for the new project and starts empty.
        QVERIFY(m_w->PlanQr->active());
        QCOMPARE(m_w->PlanQr->rowCount(), 0);
        // Sheet 6
        click(m_w->sheet6NextButton);
        QCOMPARE(m_w->sheetTabs->currentWidget(), m_w->budgetSheet);
        // Sheet 7
        m_w->txtD1->clickItem(1);
        type(m_w->txtMoneyProj, QStringLiteral("1250000"));
        type(m_w->txtAmount2, QStringLiteral("750000"));
        choose(m_w->txtAmountStatus2, 1);
        click(m_w->sheet7NextButton);
        QCOMPARE(m_w->sheetTabs->currentWidget(), m_w->localMissionSheet);
        // Sheet 8
        m_w->txtE1->clickItem(0);
        m_w->txtF1->clickItem(2);
        m_w->txtF2->clickItem(1);
        type(m_w->txtF2List, QStringLiteral("กรมชลประทาน"));
        click(m_w->sheet8NextButton);
        QCOMPARE(m_w->sheetTabs->currentWidget(), m_w->readinessSheet);
        // Sheet 9
        m_w->txtF3->clickItem(0);
        m_w->txtF4->clickItem(1);
        m_w->txtF5->clickItem(2);
        m_w->txtF6->clickItem(3);
        m_w->txtF7->clickItem(1);
        type(m_w->txtG1, QStringLiteral("ชุมชนดูแลรักษา"));
        choose(m_w->projectStatusCombo, 2);
        // Confirming on sheet 9 stays on that sheet and leaves the project dataset in Browse,
        // meaning the last sheet was posted.
        click(m_w->sheet9ConfirmButton);
        QCOMPARE(m_w->sheetTabs->currentWidget(), m_w->readinessSheet);
        QCOMPARE(m_w->ProjectListQr->state(), kit::Dataset::State::Browse);
        QVERIFY(m_dialogs->errors.isEmpty());

        // The columns with QVariant() are the ones no step above touched (b6, c2, year_1, h1) and
        // must stay NULL. proj_admin_chk_id is not entered by any step above.
        const QList<QPair<QString, QVariant>> expected = {
            {QStringLiteral("main_year_id"), 2},
            {QStringLiteral("proj_name_full"), QStringLiteral("โครงการก่อสร้างฝายชะลอน้ำบ้านแม่สา")},
            {QStringLiteral("proj_name"), QStringLiteral("ฝายแม่สา")},
            {QStringLiteral("dot_id"), 2},
            {QStringLiteral("a1"), QStringLiteral("ที่มาของโครงการ")},
            {QStringLiteral("a2"), QStringLiteral("น้ำไม่พอใช้ในฤดูแล้ง")},
            {QStringLiteral("a3"), QStringLiteral("ต้องทำก่อนฤดูแล้งหน้า")},
            {QStringLiteral("a4"), 1},
            {QStringLiteral("b1"), QStringLiteral("เพื่อเก็บกักน้ำ")},
            {QStringLiteral("b2"), 2},
            {QStringLiteral("b3"), 1},
            {QStringLiteral("b4"), 2},
            {QStringLiteral("b5"), 2567},
            {QStringLiteral("b6"), QVariant()},
            {QStringLiteral("b7"), QStringLiteral("บ้านแม่สา หมู่ 9")},
            {QStringLiteral("c1"), QStringLiteral("เกษตรกร 120 ครัวเรือน")},
            {QStringLiteral("c2"), QVariant()},
            {QStringLiteral("c3"), QStringLiteral("ฝาย 1 แห่ง")},
            {QStringLiteral("c4"), QStringLiteral("น้ำเพียงพอ")},
            {QStringLiteral("c5"), QStringLiteral("รายได้เพิ่มขึ้น")},
            {QStringLiteral("c6"), QStringLiteral("ไม่มี")},
            {QStringLiteral("d1"), QStringLiteral("2")},
            {QStringLiteral("money_proj"), 1250000},
            {QStringLiteral("year_1"), QVariant()},
            {QStringLiteral("year_2"), 750000},
            {QStringLiteral("year_2_status"), 1},
            {QStringLiteral("e1"), QStringLiteral("1")},
            {QStringLiteral("f1"), QStringLiteral("3")},
            {QStringLiteral("f2"), QStringLiteral("2")},
            {QStringLiteral("f2_list"), QStringLiteral("กรมชลประทาน")},
            {QStringLiteral("f3"), QStringLiteral("1")},
            {QStringLiteral("f4"), QStringLiteral("2")},
            {QStringLiteral("f5"), QStringLiteral("3")},
            {QStringLiteral("f6"), QStringLiteral("4")},
            {QStringLiteral("f7"), QStringLiteral("2")},
            {QStringLiteral("g1"), QStringLiteral("ชุมชนดูแลรักษา")},
            {QStringLiteral("h1"), QVariant()},
            {QStringLiteral("proj_status_id"), 2},
            {QStringLiteral("proj_admin_chk_id"), 1},
        };
        // sameValue lets integers and strings from the database compare as the editors compare
        // them. The failure message prints NULL explicitly so a null and an empty string can be
        // told apart.
        for (const auto& [column, value] : expected) {
            const QVariant stored = dbValue(id, column);
            QVERIFY2(kit::DbEditor::sameValue(stored, value),
                     qPrintable(QStringLiteral("%1: stored %2, expected %3")
                                    .arg(column, stored.isNull() ? QStringLiteral("NULL") : stored.toString(),
                                         value.isNull() ? QStringLiteral("NULL") : value.toString())));
        }

        // The sheets stay enabled for the next project of the same window.
        click(m_w->btn_save);
        select(201);
        click(m_w->btn_edit);
        for (QWidget* sheet : sheets())
            QVERIFY(m_w->sheetEnabled(sheet));
    }

    // The choices offer their codes in the columns asked for; long captions wrap.
    void choicesAndColumns_data()
    {
        // One row per radio group: its objectName, how many items it has, and how many columns it
        // lays them out in.
        QTest::addColumn<QString>("editor");
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("columns");
        QTest::newRow("b2") << "txtB2" << 2 << 2;
        QTest::newRow("b3") << "txtB3" << 2 << 2;
        QTest::newRow("d1") << "txtD1" << 2 << 2;
        QTest::newRow("e1") << "txtE1" << 2 << 1;
        QTest::newRow("f1") << "txtF1" << 3 << 1;
        QTest::newRow("f2") << "txtF2" << 3 << 1;
        QTest::newRow("f3") << "txtF3" << 3 << 3;
        QTest::newRow("f4") << "txtF4" << 3 << 3;
        QTest::newRow("f5") << "txtF5" << 3 << 3;
        QTest::newRow("f6") << "txtF6" << 4 << 1;
        QTest::newRow("f7") << "txtF7" << 2 << 3;
    }
    // Each group is found by objectName. Its codes run "1".."n" in item order, every item label
    // wraps, and the group carries a caption.
    void choicesAndColumns()
    {
        QFETCH(QString, editor);
        QFETCH(int, items);
        QFETCH(int, columns);
        auto* group = m_w->findChild<kit::DbRadioGroup*>(editor);
        QVERIFY(group);
        QCOMPARE(group->count(), items);
        QCOMPARE(group->columns(), columns);
        for (int i = 0; i < items; ++i) {
            QCOMPARE(group->code(i).toString(), QString::number(i + 1));
            QVERIFY(group->itemLabel(i)->wordWrap());
        }
        QVERIFY(!group->labelText().isEmpty());
    }

    // A post the database refuses stays on its sheet, with the row and the user's text kept.
    void refusedTextStaysOnSheet_data()
    {
        // The sheet number, the editor's objectName, the database column, the text typed, and a
        // fragment the refusal message must contain.
        QTest::addColumn<int>("sheet");
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("serverText");
        // 501 copies of U+0E01, one more than the 500 the expected message names.
        QTest::newRow("too long for its column")
            << 8 << "txtF2List" << "f2_list" << QString(501, QChar(0x0E01))
            << QStringLiteral("ยาวได้ไม่เกิน 500 ตัวอักษร");
        // The emoji lies outside TIS-620, as the row name says, and the expected message names the
        // field's caption and the character.
        QTest::newRow("outside TIS-620") << 5 << "txtC1" << "c1"
                                         << QStringLiteral("กลุ่มเป้าหมาย \U0001F600")
                                         << QStringLiteral("ช่อง \"3.1 กลุ่มเป้าหมาย\" มีอักขระ \"\U0001F600\"");
    }
    void refusedTextStaysOnSheet()
    {
        QFETCH(int, sheet);
        QFETCH(QString, editor);
        QFETCH(QString, column);
        QFETCH(QString, text);
        QFETCH(QString, serverText);
        // The test reaches the target sheet through the earlier save-and-next steps, and each of
        // those must succeed before the refused one.
        edit(201);
        advanceTo(sheet);
        auto* e = m_w->findChild<kit::DbEdit*>(editor);
        QVERIFY(e);
        type(e, text);
        // Typing alone puts the project row into Edit, which is the state the refusal must
        // preserve.
        QCOMPARE(m_w->ProjectListQr->state(), kit::Dataset::State::Edit);
        QTest::mouseClick(nextButtons()[sheet - 1], Qt::LeftButton);

        // Exactly one error dialog is expected, and the match on serverText ignores case.
        QCOMPARE(m_dialogs->errors.size(), 1);
        QVERIFY2(m_dialogs->errors.first().contains(serverText, Qt::CaseInsensitive),
                 qPrintable(m_dialogs->errors.first()));
        // After the refusal the current sheet is unchanged, the row is still in Edit, and the
        // typed text is still in the editor.
        QCOMPARE(m_w->sheetTabs->currentWidget(), sheets()[sheet - 1]);
        QCOMPARE(m_w->ProjectListQr->state(), kit::Dataset::State::Edit);
        QCOMPARE(e->text(), text);
        // The column is still NULL in the database for project 201, so nothing was partly written.
        QVERIFY(dbValue(201, column).isNull());
        // sheets()[sheet] is the sheet after the refused one, because the list is indexed from
        // zero; it must still be disabled.
        QVERIFY(!m_w->sheetEnabled(sheets()[sheet]));
    }

    // ---- location -------------------------------------------------------------------------------

    void provinceLoadsDistricts()
    {
        edit(201);
        // Province "10" leaves one district in both the dataset and the combo; district "30" then
        // loads five subdistricts. This shows that each level reloads the list below it.
        choose(m_w->txtCHW, QStringLiteral("10"));
        QCOMPARE(m_w->AmpQr->rowCount(), 1);
        QCOMPARE(m_w->txtAMP->itemCount(), 1);
        choose(m_w->txtAMP, QStringLiteral("30"));
        QCOMPARE(m_w->TmbQr->rowCount(), 5);
        choose(m_w->txtTMB, QStringLiteral("03"));
        // All three chosen codes reach the database only through "บันทึก".
        click(m_w->btn_save);
        QCOMPARE(dbValue(201, QStringLiteral("chw")).toString(), QStringLiteral("10"));
        QCOMPARE(dbValue(201, QStringLiteral("amp")).toString(), QStringLiteral("30"));
        QCOMPARE(dbValue(201, QStringLiteral("tmb")).toString(), QStringLiteral("03"));
    }

    void clearLocation_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QStringList>("left");   // chw, amp, tmb afterwards (empty = NULL)
        // Three empty strings, meaning chw, amp and tmb must all end up NULL.
        const QStringList none = {QString(), QString(), QString()};
        QTest::newRow("province, editing") << "clearProvinceButton" << true << none;
        QTest::newRow("province, browsing") << "clearProvinceButton" << false << none;
        // Clearing the district keeps province "50" and nulls district and subdistrict; clearing
        // the subdistrict also keeps district "07".
        QTest::newRow("district, editing")
            << "clearDistrictButton" << true << QStringList{QStringLiteral("50"), QString(), QString()};
        QTest::newRow("district, browsing")
            << "clearDistrictButton" << false << QStringList{QStringLiteral("50"), QString(), QString()};
        QTest::newRow("subdistrict, editing")
            << "clearSubdistrictButton" << true << QStringList{QStringLiteral("50"), QStringLiteral("07"), QString()};
        QTest::newRow("subdistrict, browsing")
            << "clearSubdistrictButton" << false << QStringList{QStringLiteral("50"), QStringLiteral("07"), QString()};
    }
    void clearLocation()
    {
        QFETCH(QString, button);
        QFETCH(bool, editing);
        QFETCH(QStringList, left);
        // Every data row clears at least tmb, so the unsaved "05" chosen in the editing branch
        // must not reappear after the clear.
        if (editing) {
            edit(201);
            // A choice not stored yet is not brought back by the clear either.
            choose(m_w->txtTMB, QStringLiteral("05"));
        } else {
            // Another row selected after "แก้ไข" is browsed: the sheets can be read, and the
            // clear commands, which write at once, are off until "แก้ไข".
            edit(202);
            select(201);
            QCOMPARE(m_w->ProjectListQr->state(), kit::Dataset::State::Browse);
            QVERIFY(m_w->sheetsEnabled());
            QVERIFY(!m_w->findChild<QPushButton*>(button)->isEnabled());
            // The stored subdistrict is "01" before anything runs, so a later NULL is the clear's
            // own doing.
            QCOMPARE(dbValue(201, QStringLiteral("tmb")).toString(), QStringLiteral("01"));
            click(m_w->btn_edit);
        }
        QVERIFY(m_w->sheetsEnabled());
        click(m_w->findChild<QPushButton*>(button));
        QVERIFY(m_dialogs->errors.isEmpty());

        const QStringList columns = {QStringLiteral("chw"), QStringLiteral("amp"), QStringLiteral("tmb")};
        kit::DbLookupCombo* boxes[] = {m_w->txtCHW, m_w->txtAMP, m_w->txtTMB};
        // For each level expected to be empty, the database, the dataset field and the combo must
        // all be null. For a kept level only the stored code is compared. house_name and moo must
        // be untouched in every case.
        auto check = [&] {
            for (int i = 0; i < 3; ++i) {
                const QVariant stored = dbValue(201, columns[i]);
                if (left[i].isEmpty()) {
                    QVERIFY2(stored.isNull(), qPrintable(columns[i]));
                    QVERIFY2(m_w->ProjectListQr->isNull(columns[i]), qPrintable(columns[i]));
                    QVERIFY(boxes[i]->isNull());
                } else {
                    QCOMPARE(stored.toString(), left[i]);
                }
            }
            QCOMPARE(dbValue(201, QStringLiteral("house_name")).toString(), QStringLiteral("บ้านริมใต้"));
            QCOMPARE(dbValue(201, QStringLiteral("moo")).toString(), QStringLiteral("5"));
        };
        // The check runs before and after "ยกเลิก". Because the clear writes at once, cancelling
        // the edit must not bring the old location back. The cancel is clicked only when the
        // button is enabled.
        check();
        if (m_w->btn_cancel->isEnabled())
            click(m_w->btn_cancel);
        check();
    }

    // ---- five-year amounts -------------------------------------------------------------------

    // Passing sheet 6 shows the labels of the project's own plan period.
    void yearCaptions_data()
    {
        // Project 201 is in period 2 and 202 in period 3; each period's five captions are
        // consecutive years.
        QTest::addColumn<int>("project");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("period 2") << 201 << QStringList{QStringLiteral("2566"), QStringLiteral("2567"),
                                                        QStringLiteral("2568"), QStringLiteral("2569"),
                                                        QStringLiteral("2570")};
        QTest::newRow("period 3") << 202 << QStringList{QStringLiteral("2571"), QStringLiteral("2572"),
                                                        QStringLiteral("2573"), QStringLiteral("2574"),
                                                        QStringLiteral("2575")};
    }
    void yearCaptions()
    {
        QFETCH(int, project);
        QFETCH(QStringList, labels);
        // Before any project is edited the captions show numbered years. txtYear6 is the caption
        // of the fifth year, as the caption list below also shows.
        QCOMPARE(m_w->txtYear1->text(), QStringLiteral("ปี 1"));
        QCOMPARE(m_w->txtYear6->text(), QStringLiteral("ปี 5"));
        edit(project);
        advanceTo(7);
        // txtYear5 is not in this list; the fifth caption is txtYear6.
        const QList<QLabel*> captions = {m_w->txtYear1, m_w->txtYear2, m_w->txtYear3, m_w->txtYear4, m_w->txtYear6};
        for (int y = 0; y < 5; ++y)
            QCOMPARE(captions[y]->text(), labels[y]);
        // Both status lookups are loaded once sheet 7 is reached, and the first one offers four
        // entries.
        QVERIFY(m_w->Status1Qr->active() && m_w->Status5Qr->active());
        QCOMPARE(m_w->txtAmountStatus1->itemCount(), 4);
        // Only project 201 is checked for the display text of its fourth-year status.
        if (project == 201)
            QCOMPARE(m_w->txtAmountStatus4->displayText(), QStringLiteral("ไม่ได้รับจัดสรรงบประมาณ"));
    }

    void largeAmountIsStoredAndShown()
    {
        // 3,000,000,000 and 9,000,000,000 are larger than a 32-bit int can hold (2,147,483,647),
        // so storage is checked as 64-bit.
        edit(202);
        advanceTo(7);
        type(m_w->txtAmount1, QStringLiteral("3000000000"));
        type(m_w->txtMoneyProj, QStringLiteral("9000000000"));
        click(m_w->sheet7NextButton);
        QVERIFY(m_dialogs->errors.isEmpty());
        QCOMPARE(dbValue(202, QStringLiteral("year_1")).toLongLong(), Q_INT64_C(3000000000));
        QCOMPARE(dbValue(202, QStringLiteral("money_proj")).toLongLong(), Q_INT64_C(9000000000));
        // Selecting away and back reloads 202 from its dataset, so the displayed text, with
        // thousands separators, comes from the stored values.
        select(201);
        select(202);
        QCOMPARE(m_w->txtAmount1->text(), QStringLiteral("3,000,000,000"));
        QCOMPARE(m_w->txtMoneyProj->text(), QStringLiteral("9,000,000,000"));
    }

    void lettersAreNotTakenByAmounts()
    {
        edit(201);
        advanceTo(7);
        // "abc" typed key by key leaves the stored 300000 in place, so letters reach neither the
        // text nor the value.
        QTest::keyClicks(m_w->txtAmount3->lineEdit(), QStringLiteral("abc"));
        QVERIFY(!m_w->txtAmount3->text().contains(QLatin1Char('a')));
        QCOMPARE(m_w->txtAmount3->value().toLongLong(), Q_INT64_C(300000));
        m_w->txtAmount3->lineEdit()->selectAll();
        // After selecting all, "12x5" gives 125: the x is dropped and the digits around it join.
        QTest::keyClicks(m_w->txtAmount3->lineEdit(), QStringLiteral("12x5"));
        QCOMPARE(m_w->txtAmount3->value().toLongLong(), Q_INT64_C(125));
    }

    void clearAmounts_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::newRow("editing") << true;
        QTest::newRow("browsing") << false;
    }
    // Update2Qr is the amounts' clear button. It writes at once, so the browsing case first shows
    // the button disabled and year_1 still at 100000 before "แก้ไข".
    void clearAmounts()
    {
        QFETCH(bool, editing);
        edit(201);
        advanceTo(7);
        if (editing) {
            type(m_w->txtAmount5, QStringLiteral("999"));
        } else {
            // browsing another row: the clear command, which writes at once, waits for "แก้ไข"
            select(202);
            select(201);
            QCOMPARE(m_w->ProjectListQr->state(), kit::Dataset::State::Browse);
            QVERIFY(!m_w->Update2Qr->isEnabled());
            QCOMPARE(dbValue(201, QStringLiteral("year_1")).toLongLong(), Q_INT64_C(100000));
            click(m_w->btn_edit);
        }
        click(m_w->Update2Qr);
        QVERIFY(m_dialogs->errors.isEmpty());
        // All five yearly amounts and their statuses are NULL in the database, year_n is null in
        // the dataset, and the editors are empty. money_proj is outside the clear and keeps
        // 1500000.
        auto check = [&] {
            for (int y = 1; y <= 5; ++y) {
                QVERIFY(dbValue(201, QStringLiteral("year_%1").arg(y)).isNull());
                QVERIFY(dbValue(201, QStringLiteral("year_%1_status").arg(y)).isNull());
                QVERIFY(m_w->ProjectListQr->isNull(QStringLiteral("year_%1").arg(y)));
            }
            QVERIFY(m_w->txtAmount1->isNull() && m_w->txtAmount5->isNull() && m_w->txtAmountStatus3->isNull());
            QCOMPARE(dbValue(201, QStringLiteral("money_proj")).toLongLong(), Q_INT64_C(1500000));
        };
        check();
        // As with the location clear, a cancel afterwards must leave the cleared values cleared.
        if (m_w->btn_cancel->isEnabled())
            click(m_w->btn_cancel);
        check();
    }

    // A clear after other typing on the same project: the typing and the clear are both stored,
    // and the saves after it go through (no "another user changed it" for the user's own clear).
    void clearAfterOtherTyping_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("sheet");
        QTest::addColumn<QString>("editor");   // typed into before the clear
        QTest::addColumn<QString>("column");
        QTest::addColumn<QStringList>("cleared");
        // location.mid(1) is amp and tmb, and location.mid(2) is tmb alone, matching the levels
        // each clear button removes.
        const QStringList location = {QStringLiteral("chw"), QStringLiteral("amp"), QStringLiteral("tmb")};
        QStringList years;
        // Builds ten names, year_1 and year_1_status up to year_5_status, all of which the amounts
        // clear must null.
        for (int y = 1; y <= 5; ++y)
            years << QStringLiteral("year_%1").arg(y) << QStringLiteral("year_%1_status").arg(y);
        QTest::newRow("province") << "clearProvinceButton" << 1 << "managerNameField" << "proj_mn_fullname" << location;
        QTest::newRow("district") << "clearDistrictButton" << 1 << "managerPhoneField" << "proj_mn_tel" << location.mid(1);
        QTest::newRow("subdistrict") << "clearSubdistrictButton" << 1 << "placeNameField" << "house_name" << location.mid(2);
        QTest::newRow("amounts") << "Update2Qr" << 7 << "txtMoneyProj" << "money_proj" << years;
    }
    void clearAfterOtherTyping()
    {
        QFETCH(QString, button);
        QFETCH(int, sheet);
        QFETCH(QString, editor);
        QFETCH(QString, column);
        QFETCH(QStringList, cleared);
        edit(201);
        if (sheet > 1)
            advanceTo(sheet);
        auto* e = m_w->findChild<kit::DbEditor*>(editor);
        QVERIFY(e);
        // Number editors are typed key by key; the other editors in the data rows are DbEdit and
        // get the whole text at once.
        auto typeValue = [&](const QString& text) {
            if (auto* number = qobject_cast<kit::DbNumberEdit*>(e))
                type(number, text);
            else
                type(qobject_cast<kit::DbEdit*>(e), text);
        };
        // The typed value is not yet saved when the clear is clicked, so the clear has to store it
        // along with the nulls.
        typeValue(QStringLiteral("2468"));
        click(m_w->findChild<QPushButton*>(button));
        QVERIFY2(m_dialogs->errors.isEmpty(), qPrintable(m_dialogs->errors.join(u'\n')));
        // choices is where the "another user changed it" question is recorded, so an empty list
        // means the user's own typing was not taken for a conflict.
        QVERIFY2(m_dialogs->choices.isEmpty(), qPrintable(m_dialogs->choices.join(u'\n')));
        QCOMPARE(dbValue(201, column).toString(), QStringLiteral("2468"));
        for (const QString& c : cleared) {
            QVERIFY2(dbValue(201, c).isNull(), qPrintable(c));
            QVERIFY2(m_w->ProjectListQr->isNull(c), qPrintable(c));
        }
        QCOMPARE(e->value().toString(), QStringLiteral("2468"));

        // typing on and saving afterwards is stored as well
        typeValue(QStringLiteral("1357"));
        click(m_w->btn_save);
        QVERIFY2(m_dialogs->errors.isEmpty(), qPrintable(m_dialogs->errors.join(u'\n')));
        QVERIFY2(m_dialogs->choices.isEmpty(), qPrintable(m_dialogs->choices.join(u'\n')));
        QCOMPARE(dbValue(201, column).toString(), QStringLiteral("1357"));
        for (const QString& c : cleared)
            QVERIFY2(dbValue(201, c).isNull(), qPrintable(c));
    }

    // Another user changed what this user is typing over: the clear stops at the post of the
    // typed row, reports it, and neither the other user's value nor the location is touched.
    void clearReportsARealConflict()
    {
        edit(201);
        type(m_w->managerNameField, QStringLiteral("ผู้รับผิดชอบใหม่"));
        // The row is changed in the database behind the window after the user typed, so the stored
        // value no longer matches what the window loaded.
        m_db->exec(QStringLiteral("UPDATE regist_project_new SET proj_mn_fullname = 'ผู้ใช้อื่น' WHERE proj_id = 201"));
        click(m_w->clearProvinceButton);
        // Exactly one choice dialog is recorded, and it carries the conflict text.
        QCOMPARE(m_dialogs->choices.size(), 1);
        QVERIFY(m_dialogs->choices.first().contains(QStringLiteral("มีผู้ใช้อื่นแก้ไขรายการนี้")));
        // The other user's name and province "50" both stay stored, the typed name stays in the
        // editor, and the row remains in Edit.
        QCOMPARE(dbValue(201, QStringLiteral("proj_mn_fullname")).toString(), QStringLiteral("ผู้ใช้อื่น"));
        QCOMPARE(dbValue(201, QStringLiteral("chw")).toString(), QStringLiteral("50"));
        QCOMPARE(m_w->managerNameField->text(), QStringLiteral("ผู้รับผิดชอบใหม่"));
        QCOMPARE(m_w->ProjectListQr->state(), kit::Dataset::State::Edit);
    }

    // ---- what a clerk types ------------------------------------------------------------------------

    // Text as a clerk enters it (key by key, in one go as an input method delivers it, or pasted)
    // into an editor of the register, then the save of its row: what is stored, what the editor
    // shows, what the program says, and whether the search finds the project by it afterwards.
    void clerkInput_data()
    {
        QTest::addColumn<int>("sheet");
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("how");        // keys, once, paste
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("query");      // the stored value, "<NULL>" for none
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");      // the editor's text after the save
        QTest::addColumn<QString>("message");    // part of what the program says; empty: nothing
        QTest::addColumn<QString>("search");     // searched for afterwards; empty: no search

        // Queries for the stored values that each row reads back after the save.
        const QString year2 = QStringLiteral("SELECT year_2 FROM regist_project_new WHERE proj_id = 201");
        const QString year4 = QStringLiteral("SELECT year_4 FROM regist_project_new WHERE proj_id = 201");
        const QString total = QStringLiteral("SELECT money_proj FROM regist_project_new WHERE proj_id = 201");
        const QString column = QStringLiteral("SELECT %1 FROM regist_project_new WHERE proj_id = 201");
        const QString success = QStringLiteral("SELECT proj_success_date FROM proj_success WHERE proj_id = 201 "
                                               "AND proj_success_list = 'ผลงานใหม่'");
        // The largest signed 64-bit value, 2^63-1, which the refusal message for 20-digit amounts
        // names.
        const QString limit64 = QStringLiteral("ไม่เกิน 9,223,372,036,854,775,807");

        // "1,234.56" is expected as 1235 stored and "1,235" shown, because the .56 rounds up to
        // the next whole unit; "5.5" below likewise becomes 6.
        QTest::newRow("amount with satang, key by key")
            << 7 << "txtAmount2" << "keys" << "1,234.56" << year2 << "1235" << "1,235" << "" << "";
        QTest::newRow("amount with a decimal point, pasted")
            << 7 << "txtAmount2" << "paste" << "5.5" << year2 << "6" << "6" << "" << "";
        // 20 nines exceed the 64-bit limit, so the value is refused and year_2 keeps its stored
        // 200000 whichever way it was entered.
        QTest::newRow("amount of 20 digits")
            << 7 << "txtAmount2" << "once" << "99999999999999999999" << year2 << "200000" << "200,000"
            << limit64 << "";
        QTest::newRow("amount of 20 digits, pasted")
            << 7 << "txtAmount2" << "paste" << "99999999999999999999" << year2 << "200000" << "200,000"
            << limit64 << "";
        QTest::newRow("amount of 20 digits, key by key")
            << 7 << "txtAmount2" << "keys" << "99999999999999999999" << year2 << "200000" << "200,000"
            << limit64 << "";
        // The message names the field by its caption: year 4 of period 2 is 2566 + 3 = 2569.
        QTest::newRow("negative yearly amount")
            << 7 << "txtAmount4" << "once" << "-5000" << year4 << "400000" << "400,000"
            << "\"งบ/ปี 2569\" ไม่รับจำนวนติดลบ" << "";
        QTest::newRow("negative yearly amount, pasted")
            << 7 << "txtAmount4" << "paste" << "-5000" << year4 << "400000" << "400,000" << "ไม่รับจำนวนติดลบ" << "";
        QTest::newRow("negative total") << 7 << "txtMoneyProj" << "once" << "-1" << total << "1500000" << "1,500,000"
                                        << "\"งบประมาณทั้งสิ้น\" ไม่รับจำนวนติดลบ" << "";

        // the years of sheet 4 go into INT columns: never negative, never past what INT holds
        QTest::newRow("first year beyond its column")
            << 4 << "txtB5" << "once" << "99999999999" << column.arg(QStringLiteral("b5")) << "<NULL>" << ""
            << "\"เริ่มต้นปี\" รับจำนวนได้ไม่เกิน 2,147,483,647" << "";
        QTest::newRow("negative duration")
            << 4 << "txtB4" << "keys" << "-3" << column.arg(QStringLiteral("b4")) << "<NULL>" << ""
            << "\"2.4 ระยะเวลาดำเนินโครงการ\" ไม่รับจำนวนติดลบ" << "";
        // "2570.4" in an INT year is stored and shown as 2570.
        QTest::newRow("last year with a decimal point")
            << 4 << "txtB6" << "keys" << "2570.4" << column.arg(QStringLiteral("b6")) << "2570" << "2570" << "" << "";

        // too long: refused with the field's caption and its limit, the text stays to be shortened
        const QString name501(501, QChar(0x0E01));
        QTest::newRow("project name too long")
            << 1 << "projectNameField" << "once" << name501 << column.arg(QStringLiteral("proj_name"))
            << "แหล่งน้ำริมใต้" << name501 << "ช่อง \"ชื่อโครงการ\" ยาวได้ไม่เกิน 500 ตัวอักษร" << "";
        QTest::newRow("project name of 500 characters")
            << 1 << "projectNameField" << "once" << name501.left(500) << column.arg(QStringLiteral("proj_name"))
            << name501.left(500) << name501.left(500) << "" << "";
        // 101 characters against the 100 the message names, entered by pasting.
        const QString tel101(101, QLatin1Char('0'));
        QTest::newRow("telephone too long") << 1 << "managerPhoneField" << "paste" << tel101
                                            << column.arg(QStringLiteral("proj_mn_tel")) << "<NULL>" << tel101
                                            << "ช่อง \"โทร.\" ยาวได้ไม่เกิน 100 ตัวอักษร" << "";
        QTest::newRow("design owner too long")
            << 8 << "txtF2List" << "once" << name501 << column.arg(QStringLiteral("f2_list")) << "<NULL>" << name501
            << "ช่อง \"หน่วยงานเจ้าของรูปแบบรายการที่ใช้\" ยาวได้ไม่เกิน 500 ตัวอักษร" << "";

        // a backslash is stored and found as itself; % and _ stay wildcards
        const QString fullName = column.arg(QStringLiteral("proj_name_full"));
        // The stored "C:\data" is searched for by a single backslash and by "C:\d". In "C:%ta", %
        // spans "\da". In "C:_d_ta", each _ matches one character, the "\" and the "a".
        QTest::newRow("backslash found by itself")
            << 1 << "projectFullNameField" << "once" << "C:\\data" << fullName << "C:\\data" << "C:\\data" << "" << "\\";
        QTest::newRow("backslash found within a word")
            << 1 << "projectFullNameField" << "once" << "C:\\data" << fullName << "C:\\data" << "C:\\data" << "" << "C:\\d";
        QTest::newRow("percent is a wildcard")
            << 1 << "projectFullNameField" << "once" << "C:\\data" << fullName << "C:\\data" << "C:\\data" << "" << "C:%ta";
        QTest::newRow("underscore is a wildcard")
            << 1 << "projectFullNameField" << "once" << "C:\\data" << fullName << "C:\\data" << "C:\\data" << "" << "C:_d_ta";

        // one-line fields: pasted tabs and line breaks become spaces
        QTest::newRow("tab and line break pasted into a name")
            << 1 << "projectNameField" << "paste" << "แหล่งน้ำ\tริมใต้\r\nใหม่" << column.arg(QStringLiteral("proj_name"))
            << "แหล่งน้ำ ริมใต้ ใหม่" << "แหล่งน้ำ ริมใต้ ใหม่" << "" << "";
        QTest::newRow("line break pasted into the village number")
            << 1 << "villageNumberField" << "paste" << "5\nบ้านใหม่" << column.arg(QStringLiteral("moo")) << "5 บ้านใหม่"
            << "5 บ้านใหม่" << "" << "";
        // projectFullNameField keeps the pasted line break, unlike the one-line fields in the rows
        // above.
        QTest::newRow("line breaks stay in a memo")
            << 1 << "projectFullNameField" << "paste" << "บรรทัดหนึ่ง\nบรรทัดสอง" << fullName << "บรรทัดหนึ่ง\nบรรทัดสอง"
            << "บรรทัดหนึ่ง\nบรรทัดสอง" << "" << "";

        // dates on a desktop that counts Christian years
        QTest::newRow("Buddhist-era year") << 7 << "pastResultDateField" << "keys" << "15/06/2569" << success
                                           << "2026-06-15" << "15/06/2026" << "" << "";
        QTest::newRow("Christian-era year") << 7 << "pastResultDateField" << "keys" << "15/06/2026" << success
                                            << "2026-06-15" << "15/06/2026" << "" << "";
        // 31 February does not exist, so nothing is stored, the editor is emptied, and the message
        // repeats the typed date.
        QTest::newRow("no such day") << 7 << "pastResultDateField" << "keys" << "31/02/2569" << success << "<NULL>"
                                     << "" << "ไม่มีวันที่ 31/02/2569" << "";
    }
    void clerkInput()
    {
        QFETCH(int, sheet);
        QFETCH(QString, editor);
        QFETCH(QString, how);
        QFETCH(QString, text);
        QFETCH(QString, query);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        QFETCH(QString, search);
        // The scope guard restores the locale calendar even when a failed check returns early from
        // the test.
        kit::dates::setCalendar(kit::dates::Calendar::Gregorian);
        const auto restoreCalendar = qScopeGuard([] { kit::dates::setCalendar(kit::dates::Calendar::FromLocale); });

        edit(201);
        if (sheet > 1)
            advanceTo(sheet);
        auto* e = m_w->findChild<kit::DbEditor*>(editor);
        QVERIFY(e);
        // The date editor belongs to the past-results list, so a row has to be added first and is
        // saved with that list's own button and a result text.
        const bool pastResult = e == m_w->pastResultDateField;
        if (pastResult)
            click(m_w->addPastResultButton);

        // The kit editor types are checked in turn to find the Qt widget that receives keys or the
        // paste.
        QWidget* inner = nullptr;
        if (auto* line = qobject_cast<kit::DbEdit*>(e))
            inner = line->lineEdit();
        else if (auto* memo = qobject_cast<kit::DbMemo*>(e))
            inner = memo->textEdit();
        else if (auto* number = qobject_cast<kit::DbNumberEdit*>(e))
            inner = number->lineEdit();
        else if (auto* date = qobject_cast<kit::DbDateEdit*>(e))
            inner = date->lineEdit();
        QVERIFY(inner);
        // Only memos are QPlainTextEdit; every other editor tested here has a QLineEdit inside.
        auto editorText = [&]() -> QString {
            if (auto* memo = qobject_cast<QPlainTextEdit*>(inner))
                return memo->toPlainText();
            return static_cast<QLineEdit*>(inner)->text();
        };

        // "once" sends one event with the whole text, "keys" sends one event per character, and
        // "paste" goes through the clipboard and Ctrl+V.
        if (how == QLatin1String("once")) {
            typeInto(inner, text);
        } else {
            inner->setFocus();
            if (auto* line = qobject_cast<QLineEdit*>(inner))
                line->selectAll();
            else
                static_cast<QPlainTextEdit*>(inner)->selectAll();
            if (how == QLatin1String("keys")) {
                QTest::keyClicks(inner, text);
            } else {
                QGuiApplication::clipboard()->setText(text);
                QTest::keyClick(inner, Qt::Key_V, Qt::ControlModifier);
            }
        }
        QCoreApplication::processEvents(); // a refused number is put back once the key is done

        if (pastResult) {
            type(m_w->pastResultField, QStringLiteral("ผลงานใหม่"));
            click(m_w->savePastResultButton);
        } else {
            click(m_w->btn_save);
        }

        // Informational messages and errors are checked together: an empty message column means
        // nothing at all may be said, otherwise exactly one dialog must contain the fragment.
        const QStringList said = m_dialogs->messages + m_dialogs->errors;
        if (message.isEmpty()) {
            QVERIFY2(said.isEmpty(), qPrintable(said.join(u'\n')));
        } else {
            QCOMPARE(said.size(), 1);
            QVERIFY2(said.first().contains(message), qPrintable(said.first()));
        }
        // A QDate is formatted as ISO text, and an invalid date is counted as <NULL>, so date rows
        // compare like the others.
        const QVariant value = m_db->scalar(query);
        QString storedText = value.isNull() ? QStringLiteral("<NULL>") : value.toString();
        if (value.typeId() == QMetaType::QDate)
            storedText = value.toDate().isValid() ? value.toDate().toString(Qt::ISODate) : QStringLiteral("<NULL>");
        QCOMPARE(storedText, stored);
        QCOMPARE(editorText(), shown);

        // The search has to find project 201 and show only that row, which checks that wildcards
        // and backslashes match as intended.
        if (!search.isEmpty()) {
            m_w->txtSearch->setText(search);
            click(m_w->searchButton);
            QVERIFY2(registerdriver::projectRow(m_w.get(), 201) >= 0, "not found by the search");
            QCOMPARE(m_w->ProjectListQr->rowCount(), 1);
        }
    }

    // ---- sub-lists -------------------------------------------------------------------------------

    void newMasterPlanShowsItsName()
    {
        edit(201);
        advanceTo(2);
        // Project 201 starts with two master plans; until "เพิ่ม" is clicked, only add is enabled
        // and the combo is off.
        QCOMPARE(m_w->M23ListQr->rowCount(), 2);
        QVERIFY(m_w->addMasterPlanButton->isEnabled() && !m_w->saveMasterPlanButton->isEnabled() && !m_w->deleteMasterPlanButton->isEnabled());
        QVERIFY(!m_w->masterPlanCombo->isEnabled());
        click(m_w->addMasterPlanButton);
        QVERIFY(m_w->masterPlanCombo->isEnabled());
        QVERIFY(!m_w->editMasterPlanButton->isEnabled()); // "แก้ไข" off while adding a master plan, as in the other lists
        // Key 7 is stored for project 201 with its period, main_year_id 2, as the COUNT below
        // checks.
        choose(m_w->masterPlanCombo, 7);
        click(m_w->saveMasterPlanButton);
        QVERIFY(m_dialogs->errors.isEmpty());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM m23_list WHERE proj_id = 201 AND main_year_id = 2 "
                                      "AND m23_id = 7")),
                 1);
        const int row = rowOf(m_w->M23ListQr, QStringLiteral("m23_id"), 7);
        QVERIFY(row >= 0);
        // Column 2 of the grid shows the plan's name looked up from its key, and column 0 shows a
        // running number, row + 1.
        QCOMPARE(m_w->masterPlansGrid->displayText(row, 2),
                 QStringLiteral("โครงสร้างพื้นฐาน ระบบโลจิสติกส์ และดิจิทัล"));
        QCOMPARE(m_w->masterPlansGrid->displayText(row, 0), QString::number(row + 1));
        // After saving, the list returns to its browse buttons.
        QVERIFY(m_w->addMasterPlanButton->isEnabled() && !m_w->saveMasterPlanButton->isEnabled());
    }

    void subActivityQuarters()
    {
        edit(201);
        advanceTo(6);
        QCOMPARE(m_w->PlanQr->rowCount(), 2);
        click(m_w->addSubActivityButton);
        QVERIFY(m_w->txtPlanSub->isEnabled());
        type(m_w->txtPlanSub, QStringLiteral("อบรมผู้ใช้น้ำ"));
        // Quarter 2 is ticked and then unticked, while quarter 4 is never touched. The expected
        // row is "1", "0", "1", NULL, so an unticked box stores "0" while one never touched stays
        // NULL.
        m_w->quarter1Check->checkBox()->click();
        m_w->quarter3Check->checkBox()->click();
        m_w->quarter2Check->checkBox()->click();
        m_w->quarter2Check->checkBox()->click();
        click(m_w->saveSubActivityButton);
        QVERIFY(m_dialogs->errors.isEmpty());
        const QList<QVariantList> rows = m_db->rows(QStringLiteral(
            "SELECT proj_plan_3m_1, proj_plan_3m_2, proj_plan_3m_3, proj_plan_3m_4, main_year_id FROM proj_plan_3m "
            "WHERE proj_id = 201 AND project_sub_plan = 'อบรมผู้ใช้น้ำ'"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0][0].toString(), QStringLiteral("1"));
        QCOMPARE(rows[0][1].toString(), QStringLiteral("0"));
        QCOMPARE(rows[0][2].toString(), QStringLiteral("1"));
        QVERIFY(rows[0][3].isNull());
        // The sub-activity carries the project's period, main_year_id 2.
        QCOMPARE(rows[0][4].toInt(), 2);
        QVERIFY(!m_w->txtPlanSub->isEnabled());
        QVERIFY(m_w->addSubActivityButton->isEnabled() && !m_w->saveSubActivityButton->isEnabled());
        // The grid shows the same picture for "0" and empty, another for "1".
        const int row = rowOf(m_w->PlanQr, QStringLiteral("project_sub_plan"), QStringLiteral("อบรมผู้ใช้น้ำ"));
        QVERIFY(row >= 0);
    }

    void subActivityNeedsAName()
    {
        edit(201);
        advanceTo(6);
        const int before = count(QStringLiteral("SELECT COUNT(*) FROM proj_plan_3m"));
        click(m_w->addSubActivityButton);
        m_w->quarter1Check->checkBox()->click();
        // The missing name is reported with a plain message, not an error, and no row is written.
        click(m_w->saveSubActivityButton);
        QCOMPARE(m_dialogs->messages, QStringList{QStringLiteral("กรุณาระบุชื่อกิจกรรม!!!")});
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM proj_plan_3m")), before);
        // the row stays being added as typed, its editors and "บันทึก" on for the name
        QCOMPARE(m_w->PlanQr->state(), kit::Dataset::State::Insert);
        QVERIFY(m_w->quarter1Check->checkBox()->isChecked());
        QVERIFY(m_w->saveSubActivityButton->isEnabled());
        QVERIFY(!m_w->editSubActivityButton->isEnabled()); // "แก้ไข" off while adding
        QVERIFY(m_w->txtPlanSub->isEnabled());
        // Cancelling drops the row and the list is back to its two rows, with the table count
        // unchanged.
        click(m_w->cancelSubActivityButton);           // "ยกเลิก" drops the row
        QCOMPARE(m_w->PlanQr->rowCount(), 2);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM proj_plan_3m")), before);
    }

    void pastResultAddAndDate_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("stored");
        // Only a real date survives; letters and 31 February both leave the editor's date null.
        QTest::newRow("a date") << "15/08/2023" << QDate(2023, 8, 15);
        QTest::newRow("letters") << "abcdefgh" << QDate();
        QTest::newRow("no such day") << "31/02/2024" << QDate();
    }
    void pastResultAddAndDate()
    {
        QFETCH(QString, typed);
        QFETCH(QDate, stored);
        edit(201);
        advanceTo(7);
        click(m_w->addPastResultButton);
        QVERIFY(!m_w->editPastResultButton->isEnabled()); // "แก้ไข" off while adding a past result
        // The date is typed key by key, and the editor's date() is checked before saving, apart
        // from what is stored afterwards.
        QTest::keyClicks(m_w->pastResultDateField->lineEdit(), typed);
        type(m_w->pastResultField, QStringLiteral("ผลการดำเนินงาน"));
        QCOMPARE(m_w->pastResultDateField->date(), stored);
        click(m_w->savePastResultButton);
        // An invalid date is not an error: the row is still saved, with a null date and period 2.
        QVERIFY(m_dialogs->errors.isEmpty());
        const QList<QVariantList> rows = m_db->rows(QStringLiteral(
            "SELECT proj_success_date, main_year_id FROM proj_success WHERE proj_id = 201 "
            "AND proj_success_list = 'ผลการดำเนินงาน'"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0][0].toDate(), stored);
        QCOMPARE(rows[0][1].toInt(), 2);
    }

    void deleteFromSubList_data()
    {
        QTest::addColumn<int>("sheet");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("message");
        // Three lists times two answers make six rows; addRow puts the answer in each row's name.
        for (bool ok : {true, false}) {
            const char* answer = ok ? "OK" : "Cancel";
            QTest::addRow("master plan, %s", answer) << 2 << "masterPlansGrid" << "deleteMasterPlanButton" << "m23_list"
                                                     << "m23_list_id" << ok << "ลบข้อมูลแผ่นแม่บทสำเร็จ";
            QTest::addRow("sub-activity, %s", answer) << 6 << "subActivitiesGrid" << "deleteSubActivityButton" << "proj_plan_3m"
                                                      << "plan_3m_id" << ok << "ลบข้อกิจกรรมสำเร็จ";
            QTest::addRow("past result, %s", answer) << 7 << "pastResultsGrid" << "deletePastResultButton" << "proj_success"
                                                     << "success_id" << ok << "ลบข้อกิจกรรมสำเร็จ";
        }
    }
    void deleteFromSubList()
    {
        QFETCH(int, sheet);
        QFETCH(QString, grid);
        QFETCH(QString, button);
        QFETCH(QString, table);
        QFETCH(QString, key);
        QFETCH(bool, ok);
        QFETCH(QString, message);
        edit(201);
        advanceTo(sheet);
        auto* g = m_w->findChild<kit::DbGrid*>(grid);
        QVERIFY(g);
        // Row 1 is the second row of the grid. Its key is read before the delete so the database
        // can be asked afterwards whether that exact row is gone.
        g->clickRow(1);
        const QVariant chosen = g->dataset()->value(key);
        const auto counts = [&] {
            return QList<int>{count(QStringLiteral("SELECT COUNT(*) FROM m23_list")),
                              count(QStringLiteral("SELECT COUNT(*) FROM proj_plan_3m")),
                              count(QStringLiteral("SELECT COUNT(*) FROM proj_success"))};
        };
        const QList<int> before = counts();
        // The queued answer is what the scripted confirmation returns, and exactly one
        // confirmation must be asked.
        m_dialogs->confirmAnswers.enqueue(ok);
        click(m_w->findChild<QPushButton*>(button));
        QCOMPARE(m_dialogs->confirmations, QStringList{QStringLiteral("ต้องการลบข้อมูลใช่หรือไม่?")});
        QList<int> after = before;
        // Maps the table to its position in counts(): m23_list 0, proj_plan_3m 1, proj_success 2.
        const int which = table == QLatin1String("m23_list") ? 0 : table == QLatin1String("proj_plan_3m") ? 1 : 2;
        if (ok) {
            // On OK only the list's own table loses one row and the success message is shown; on
            // Cancel all three counts stay the same and nothing is said.
            after[which] -= 1;
            QCOMPARE(m_dialogs->messages, QStringList{message});
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = %3").arg(table, key, chosen.toString())),
                     0);
        } else {
            QVERIFY(m_dialogs->messages.isEmpty());
        }
        QCOMPARE(counts(), after);
        // Both deletes of sheets 6 and 7 leave the sub-activities in their browse state.
        if (sheet != 2)
            QVERIFY(m_w->addSubActivityButton->isEnabled() && !m_w->deleteSubActivityButton->isEnabled() && !m_w->txtPlanSub->isEnabled());
    }

    // A new project starts with empty lists, and the rows added to them belong to it.
    void subListRowsOfANewProject()
    {
        // Project 201 is selected first so the lists hold its rows, which "เพิ่ม" must then empty.
        select(201);
        QCOMPARE(m_w->M23ListQr->rowCount(), 2);
        click(m_w->btn_add);
        QCOMPARE(m_w->M23ListQr->rowCount(), 0);
        QCOMPARE(m_w->PlanQr->rowCount(), 0);
        QCOMPARE(m_w->SuccessQr->rowCount(), 0);
        // Period 3 is chosen, so every row added below must carry main_year_id 3 and the captions
        // must start at 2571.
        choose(m_w->txtMainID, 3);
        type(m_w->projectNameField, QStringLiteral("โครงการใหม่"));
        click(m_w->sheet1NextButton);
        const int id = int(m_w->ProjectListQr->asInteger(QStringLiteral("proj_id")));
        QVERIFY(id > 0);
        click(m_w->addMasterPlanButton);
        choose(m_w->masterPlanCombo, 4);
        click(m_w->saveMasterPlanButton);
        // advanceTo() starts again from sheet 1, so sheet 1 is saved once more before sheet 6 is
        // reached.
        advanceTo(6);
        click(m_w->addSubActivityButton);
        type(m_w->txtPlanSub, QStringLiteral("กิจกรรมแรก"));
        click(m_w->saveSubActivityButton);
        // Saving sheet 6 leads to sheet 7, where the past-results list is.
        click(m_w->sheet6NextButton);
        click(m_w->addPastResultButton);
        type(m_w->pastResultField, QStringLiteral("ผลงานแรก"));
        click(m_w->savePastResultButton);
        QVERIFY(m_dialogs->errors.isEmpty());
        for (const char* table : {"m23_list", "proj_plan_3m", "proj_success"})
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE proj_id = %2 AND main_year_id = 3")
                               .arg(QLatin1String(table))
                               .arg(id)),
                     1);
        QCOMPARE(m_w->txtYear1->text(), QStringLiteral("2571"));
    }

    // A sub-activity the database refuses stays in the list's adding state, ready to correct.
    void refusedSubActivityStaysInAdding()
    {
        edit(201);
        advanceTo(6);
        const int before = count(QStringLiteral("SELECT COUNT(*) FROM proj_plan_3m"));
        click(m_w->addSubActivityButton);
        // The emoji makes the database refuse the insert, in the same way refusedTextStaysOnSheet
        // is refused.
        const QString name = QStringLiteral("กิจกรรม \U0001F600");
        type(m_w->txtPlanSub, name);
        click(m_w->saveSubActivityButton);
        QCOMPARE(m_dialogs->errors.size(), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM proj_plan_3m")), before);
        // After the refusal the list is still in Insert, with its editors and buttons on and the
        // typed name intact, so the corrected name can be saved as the same new row.
        QCOMPARE(m_w->PlanQr->state(), kit::Dataset::State::Insert);
        QVERIFY(m_w->txtPlanSub->isEnabled() && m_w->saveSubActivityButton->isEnabled() && m_w->cancelSubActivityButton->isEnabled());
        QCOMPARE(m_w->txtPlanSub->text(), name);
        type(m_w->txtPlanSub, QStringLiteral("กิจกรรมที่แก้แล้ว"));
        click(m_w->saveSubActivityButton);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM proj_plan_3m")), before + 1);
    }

    void listsFollowTheProject()
    {
        struct Counts {
            int project, plans, activities, results;
        };
        // 201, then 202, then 201 again. The return to 201 checks that its lists reload rather
        // than keeping 202's rows.
        for (const Counts& c : {Counts{201, 2, 2, 2}, Counts{202, 1, 1, 0}, Counts{201, 2, 2, 2}}) {
            select(c.project);
            QCOMPARE(m_w->M23ListQr->rowCount(), c.plans);
            QCOMPARE(m_w->PlanQr->rowCount(), c.activities);
            QCOMPARE(m_w->SuccessQr->rowCount(), c.results);
            QCOMPARE(m_w->subActivitiesGrid->visibleRowOrder().size(), c.activities);
        }
        // Rows written meanwhile by someone else show after the save-and-next of sheets 1 and 5.
        click(m_w->btn_edit);
        // Rows are inserted behind the window while project 201 is being edited.
        m_db->exec(QStringLiteral("INSERT INTO m23_list (proj_id, main_year_id, m23_id) VALUES (201, 2, 1)"));
        m_db->exec(QStringLiteral("INSERT INTO proj_plan_3m (proj_id, main_year_id, project_sub_plan) "
                                  "VALUES (201, 2, 'งานเพิ่ม')"));
        click(m_w->sheet1NextButton);
        // Sheet 1's save-and-next reloads the master plans, which now show 3, but not the
        // sub-activities, which still show 2. Those show the new row only after sheet 5 is passed
        // on the way to sheet 6.
        QCOMPARE(m_w->M23ListQr->rowCount(), 3);
        QCOMPARE(m_w->PlanQr->rowCount(), 2);
        advanceTo(6);
        QCOMPARE(m_w->PlanQr->rowCount(), 3);
    }

    // ---- a new project before sheet 1 is stored ------------------------------------------------

    // Until the new project has its id, nothing can be attached to it: sub-list rows, documents
    // and comments would land on no project or on the one selected before.
    void newProjectRefusesSubListsUntilStored_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("master plan add") << "addMasterPlanButton";
        QTest::newRow("sub-activity add") << "addSubActivityButton";
        QTest::newRow("past result add") << "addPastResultButton";
        QTest::newRow("cost-estimate forms") << "btn_pr45";
    }

    void newProjectRefusesSubListsUntilStored()
    {
        QFETCH(QString, button);
        edit(201);
        // Visiting all nine sheets enables them, so the add buttons on later sheets can be clicked
        // for the new project.
        advanceTo(9); // every sheet is open now
        click(m_w->btn_save);
        select(201);
        const QString subListRows = QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM m23_list) + (SELECT COUNT(*) FROM proj_plan_3m) "
            "+ (SELECT COUNT(*) FROM proj_success)");
        // The total of the three sub-list tables before "เพิ่ม"; it must not change, because
        // nothing here is saved.
        const int before = count(subListRows);
        click(m_w->btn_add);
        choose(m_w->budgetSourceCombo, 1);
        bool opened = false;
        // The runner records whether any modal dialog was opened, and it is removed right after
        // the click.
        kit::setModalRunner([&](QDialog*) { opened = true; });
        auto* b = m_w->findChild<QPushButton*>(button);
        QVERIFY(b);
        b->click();
        kit::setModalRunner({});
        QVERIFY(!opened);
        // Exactly this message is expected, and all three lists stay in Browse, so no row was
        // started under another project.
        QCOMPARE(m_dialogs->messages,
                 QStringList{QStringLiteral("กรุณาบันทึกข้อมูล ส่วนที่ 1 (บันทึก/ถัดไป) ก่อน  เพื่อให้โครงการได้รับรหัสโครงการ")});
        for (kit::Dataset* list : {m_w->M23ListQr, m_w->PlanQr, m_w->SuccessQr})
            QCOMPARE(list->state(), kit::Dataset::State::Browse);
        // once sheet 1 is stored, the same command works for the new project
        m_w->sheetTabs->setCurrentWidget(m_w->projectSheet);
        choose(m_w->txtMainID, 2);
        type(m_w->projectNameField, QStringLiteral("โครงการใหม่"));
        click(m_w->sheet1NextButton);
        const int id = int(m_w->ProjectListQr->asInteger(QStringLiteral("proj_id")));
        QCOMPARE(m_w->txtProj_id->text(), QString::number(id));
        // After sheet 1 is stored, the add commands start a row in Insert carrying the new id. The
        // count is still unchanged afterwards because that row is not posted.
        if (button != QLatin1String("btn_pr45")) {
            b->click();
            QCOMPARE(m_dialogs->messages.size(), 1);
            kit::Dataset* list = button == QLatin1String("addMasterPlanButton") ? m_w->M23ListQr
                                 : button == QLatin1String("addSubActivityButton") ? m_w->PlanQr
                                                                        : m_w->SuccessQr;
            QCOMPARE(list->state(), kit::Dataset::State::Insert);
            QCOMPARE(list->asInteger(QStringLiteral("proj_id")), id);
        }
        QCOMPARE(count(subListRows), before);
    }

    // ---- sub-list rows are stored by their "บันทึก" -----------------------------------------------

    // A new sub-list row left empty is dropped when the user moves on; one with typed content is
    // checked as "บันทึก" checks it.
    void newSubActivityOnRowMove_data()
    {
        QTest::addColumn<QString>("name");   // typed name; empty = nothing typed
        QTest::addColumn<bool>("quarter");   // a quarter ticked
        QTest::addColumn<QString>("moveTo"); // "grid" (another sub-activity) or "project"
        // The rows cover three cases: nothing typed, only a quarter ticked, and a name typed; each
        // is paired with a move to another grid row and with a move to another project.
        QTest::newRow("nothing typed, grid") << QString() << false << "grid";
        QTest::newRow("nothing typed, project") << QString() << false << "project";
        QTest::newRow("quarter only, grid") << QString() << true << "grid";
        QTest::newRow("quarter only, project") << QString() << true << "project";
        QTest::newRow("named, grid") << QStringLiteral("กิจกรรมที่พิมพ์") << true << "grid";
        QTest::newRow("named, project") << QStringLiteral("กิจกรรมที่พิมพ์") << true << "project";
    }

    void newSubActivityOnRowMove()
    {
        QFETCH(QString, name);
        QFETCH(bool, quarter);
        QFETCH(QString, moveTo);
        edit(201);
        advanceTo(6);
        const int before = count(QStringLiteral("SELECT COUNT(*) FROM proj_plan_3m WHERE proj_id = 201"));
        click(m_w->addSubActivityButton);
        if (!name.isEmpty())
            type(m_w->txtPlanSub, name);
        if (quarter)
            m_w->quarter1Check->checkBox()->click();
        if (moveTo == QLatin1String("grid"))
            m_w->subActivitiesGrid->clickRow(0);
        else
            m_w->projectsGrid->clickRow(registerdriver::projectRow(m_w.get(), 202));

        // A named row is saved by the move. An empty row is dropped silently. A row with only a
        // quarter ticked is refused with the same message "บันทึก" gives, and project 201 stays
        // selected.
        const int after = count(QStringLiteral("SELECT COUNT(*) FROM proj_plan_3m WHERE proj_id = 201"));
        if (!name.isEmpty()) {
            QVERIFY(m_dialogs->errors.isEmpty());
            QCOMPARE(after, before + 1);
            return;
        }
        if (!quarter) {
            // nothing typed: the row is gone, the move took place
            QVERIFY(m_dialogs->errors.isEmpty());
            QCOMPARE(after, before);
            QCOMPARE(m_w->PlanQr->state(), kit::Dataset::State::Browse);
            return;
        }
        // typed without a name: refused as "บันทึก" refuses it; the row and the project stay
        QCOMPARE(m_dialogs->errors, QStringList{QStringLiteral("กรุณาระบุชื่อกิจกรรม!!!")});
        QCOMPARE(after, before);
        QCOMPARE(m_w->PlanQr->state(), kit::Dataset::State::Insert);
        QCOMPARE(m_w->ProjectListQr->asInteger(QStringLiteral("proj_id")), 201);
    }

    // ---- year captions follow the project ---------------------------------------------------------

    void yearCaptionsFollowRowSelection()
    {
        edit(201);
        advanceTo(7);
        // Selecting 202 switches the captions to period 3, 2571 to 2575, and the amount's label
        // follows as "งบ/ปี 2571".
        QCOMPARE(m_w->txtYear1->text(), QStringLiteral("2566"));
        select(202);
        QCOMPARE(m_w->txtYear1->text(), QStringLiteral("2571"));
        QCOMPARE(m_w->txtYear6->text(), QStringLiteral("2575"));
        QCOMPARE(m_w->txtAmount1->labelText(), QStringLiteral("งบ/ปี 2571"));
        select(201);
        QCOMPARE(m_w->txtYear1->text(), QStringLiteral("2566"));
    }

    // The captions follow the period of the row shown, also one chosen on it: a new project shows
    // the years by number until its period is chosen, then that period's years.
    void yearCaptionsFollowThePeriodChosen()
    {
        auto captions = [this] {
            return QStringList{m_w->txtYear1->text(), m_w->txtYear2->text(), m_w->txtYear3->text(),
                               m_w->txtYear4->text(), m_w->txtYear6->text()};
        };
        const QStringList period2{QStringLiteral("2566"), QStringLiteral("2567"), QStringLiteral("2568"),
                                  QStringLiteral("2569"), QStringLiteral("2570")};
        const QStringList period3{QStringLiteral("2571"), QStringLiteral("2572"), QStringLiteral("2573"),
                                  QStringLiteral("2574"), QStringLiteral("2575")};
        const QStringList numbered{QStringLiteral("ปี 1"), QStringLiteral("ปี 2"), QStringLiteral("ปี 3"),
                                   QStringLiteral("ปี 4"), QStringLiteral("ปี 5")};
        select(201);
        QCOMPARE(captions(), period2);
        click(m_w->btn_add);
        // A new project without a period shows numbered captions, so the amount label reads "งบ/ปี
        // ปี 1".
        QCOMPARE(captions(), numbered);
        QCOMPARE(m_w->txtAmount1->labelText(), QStringLiteral("งบ/ปี ปี 1"));
        // Choosing period 3 updates the captions and the labels of both the amounts and the
        // statuses at once, and choosing 2 switches them back.
        choose(m_w->txtMainID, 3);
        QCOMPARE(captions(), period3);
        QCOMPARE(m_w->txtAmount5->labelText(), QStringLiteral("งบ/ปี 2575"));
        QCOMPARE(m_w->txtAmountStatus1->labelText(), QStringLiteral("สถานะ 2571"));
        choose(m_w->txtMainID, 2);
        QCOMPARE(captions(), period2);
        // Cancelling returns to project 201 with period 2 captions.
        click(m_w->btn_cancel);
        QCOMPARE(m_w->ProjectListQr->asInteger(QStringLiteral("proj_id")), 201);
        QCOMPARE(captions(), period2);
        // and the arrow keys, like a click, bring the next project's years
        registerdriver::arrowTo(m_w.get(), 202);
        QCOMPARE(captions(), period3);
        // a period changed on a stored project, too
        click(m_w->btn_edit);
        choose(m_w->txtMainID, 2);
        QCOMPARE(captions(), period2);
    }

    // ---- sheets not chosen while projects are selected --------------------------------------------

    // The sheets the user is not looking at follow the selected project all the same: chosen after
    // several selections, they show the last project's text, sub-list, amounts and year captions.
    void hiddenSheetsShowTheSelectedProject()
    {
        // The window is closed before a1 is rewritten so that the new window loads the text
        // "ที่มาของโครงการ " followed by the proj_id.
        m_w.reset();
        m_db->exec(QStringLiteral("UPDATE regist_project_new SET a1 = CONCAT('ที่มาของโครงการ ', proj_id)"));
        open();
        QCOMPARE(m_w->sheetTabs->currentWidget(), m_w->projectSheet);
        // Four selections end on 202 while sheet 1 is the only sheet that has been shown.
        for (int project : {201, 202, 201, 202})
            select(project);
        // read from the widgets themselves, as the user sees them
        m_w->sheetTabs->setCurrentWidget(m_w->rationaleSheet);
        QCOMPARE(m_w->txtA1->findChild<QPlainTextEdit*>()->toPlainText(), QStringLiteral("ที่มาของโครงการ 202"));
        m_w->sheetTabs->setCurrentWidget(m_w->activitiesSheet);
        // Project 202 has one sub-activity and no first-year amount, so the amount text is empty;
        // selecting 201 then shows 100,000 and period 2 captions.
        QCOMPARE(m_w->subActivitiesGrid->visibleRowOrder().size(), 1);
        QCOMPARE(m_w->txtPlanSub->findChild<QLineEdit*>()->text(), QStringLiteral("สำรวจเส้นทาง"));
        m_w->sheetTabs->setCurrentWidget(m_w->budgetSheet);
        QCOMPARE(m_w->txtYear1->text(), QStringLiteral("2571"));
        QCOMPARE(m_w->txtAmount1->findChild<QLineEdit*>()->text(), QString());
        // and the sheet in view follows the next selection
        select(201);
        QCOMPARE(m_w->txtYear1->text(), QStringLiteral("2566"));
        QCOMPARE(m_w->txtAmount1->findChild<QLineEdit*>()->text(), QStringLiteral("100,000"));
    }

    // What was typed on a sheet the user then turned away from is stored with the project when
    // another project is selected, and shows when the sheet is chosen again.
    void typedTextOnALeftSheetIsStored()
    {
        const QString typed = QStringLiteral("น้ำไม่พอใช้ในฤดูแล้ง");
        edit(201);
        advanceTo(3);
        // The text is typed on sheet 3, and then the tab is changed so the editor is hidden before
        // another project is selected.
        type(m_w->txtA1, typed);
        m_w->sheetTabs->setCurrentWidget(m_w->strategySheet);
        QVERIFY(!m_w->txtA1->isVisible());
        // Selecting 202 stores the hidden sheet's text for 201 without any error.
        select(202);
        QVERIFY(m_dialogs->errors.isEmpty());
        QCOMPARE(dbValue(201, QStringLiteral("a1")).toString(), typed);
        select(201);
        m_w->sheetTabs->setCurrentWidget(m_w->rationaleSheet);
        QCOMPARE(m_w->txtA1->findChild<QPlainTextEdit*>()->toPlainText(), typed);
    }

    // ---- cancelling a location change --------------------------------------------------------

    void cancelShowsStoredLocation()
    {
        edit(201);
        // The district's display text is checked to be non-empty before it is saved for
        // comparison.
        QCOMPARE(m_w->txtAMP->displayText().isEmpty(), false);
        const QString district = m_w->txtAMP->displayText();
        const QString subdistrict = m_w->txtTMB->displayText();
        // Province "10" is chosen and then cancelled; the stored "50" returns, along with the
        // district and subdistrict display texts that were shown before.
        choose(m_w->txtCHW, QStringLiteral("10"));
        click(m_w->btn_cancel);
        QCOMPARE(m_w->ProjectListQr->asString(QStringLiteral("chw")), QStringLiteral("50"));
        QCOMPARE(m_w->txtAMP->displayText(), district);
        QCOMPARE(m_w->txtTMB->displayText(), subdistrict);
    }
};

// QTEST_MAIN creates the application object, which the widgets and the clipboard need, and runs
// the slots in declaration order.
QTEST_MAIN(InputSheetsTest)
#include "tst_register_sheets.moc"
