// The project register window driven as a user would: list scope and search, the record
// commands and their enabled states, the review status, the plan classification, the tidy-up
// command and input the database refuses.
#include "register/ProjectRegisterWindow.h"
#include "tests/register/RegisterDriver.h"
#include "tests/support/ScratchDb.h"
#include "db/UserSlots.h"

#include "kit/data/Dataset.h"
#include "kit/ui/DbEditors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Dialogs.h"
#include "kit/ui/ScriptedDialogs.h"
#include "kit/ui/FormBase.h"
#include "kit/data/Errors.h"
#include "kit/data/TransactionRetry.h"

#include <algorithm>
#include <utility>

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTest>

#include <memory>

using IdSet = QSet<int>;
// Registers the id set with Qt's type system so QTest data columns can carry it through addColumn
// and QFETCH; initTestCase also calls qRegisterMetaType for it. A set is used because the tests
// care which projects are listed, not in what order, so two listings with the same ids compare
// equal.
Q_DECLARE_METATYPE(IdSet)

namespace {

// Compared verbatim against the window's message and error lists, so any change to the window's
// wording, including the doubled space, must be made here too. It appears as an information
// message when "แก้ไข" is pressed on a locked project, and as an error when a save is refused
// because the project was locked while being edited.
const QString kLocked =
    QStringLiteral("โครงการฯ ได้รับการตรวจสอบแล้ว  +หากต้องการแก้ไข กรุณาติดต่อผู้ดูแลระบบ");

// One test account, in the order openAs passes it to logIn: citizen id, role, agency and work
// group. Positional brace initialisation below relies on this field order.
struct Member {
    QString cid, role, org, orgSub;
};
// The administrator sits in agency 1. Staff and user share agency 2 but differ in work group (3
// against 4), which is what separates the staff and user scopes in the list tests.
const Member kAdmin{QStringLiteral("1100000000011"), QStringLiteral("admin"), QStringLiteral("1"),
                    QStringLiteral("1")};
const Member kStaff{QStringLiteral("1100000000022"), QStringLiteral("staff"), QStringLiteral("2"),
                    QStringLiteral("3")};
const Member kUser{QStringLiteral("1100000000033"), QStringLiteral("user"), QStringLiteral("2"),
                   QStringLiteral("4")};
// Same agency and work group as kUser, so any empty list for this account comes from its role
// alone, not from where it sits.
const Member kGuest{QStringLiteral("1100000000044"), QStringLiteral("guest"), QStringLiteral("2"),
                    QStringLiteral("4")};

// Maps a role name from a data row to its account; any name other than admin, staff or user,
// misspellings included, yields kGuest.
Member memberFor(const QString& role)
{
    if (role == kAdmin.role)
        return kAdmin;
    if (role == kStaff.role)
        return kStaff;
    if (role == kUser.role)
        return kUser;
    return kGuest;
}

// The enabled states of the window-level record states.
struct Commands {
    // Read in checkCommands in this order: classification group box, sheet tabs, then the add,
    // edit, cancel, save and delete buttons. For example {true, true, false, false, true, true,
    // false} is the editing state: classification and sheets open, only cancel and save usable.
    bool classification, sheets, add, edit, cancel, save, del;
};

} // namespace

// Each test opens a fresh register window against a scratch database reloaded by init, with
// scripted dialogs that record every error, message, confirmation and unsaved-changes question,
// and answer from queues the test fills before the click that asks.
class InputFrmTest : public QObject {
    Q_OBJECT

    using TestSlots = registerdriver::TestSlots;

    // Created once for the whole run; init empties and reloads the project tables before each
    // test, so rows a test writes never reach the next one.
    std::unique_ptr<testsupport::ScratchDb> m_db;
    // Holds the logged-in account that the window reads; it is registered in initTestCase and must
    // be filled by logIn before the window opens.
    TestSlots m_slots;
    // Not owned here; replaced in every init so each test starts with empty recorded lists and
    // empty answer queues.
    kit::ScriptedDialogs* m_dialogs = nullptr;
    // Owned by the test; cleanup destroys it after each test so the next openAs builds a new
    // window.
    std::unique_ptr<ProjectRegisterWindow> m_w;

    // Logs in before opening because the window takes the account's id, role, agency and work
    // group when it opens, as opensInInitialState checks. A second call replaces and destroys any
    // earlier window.
    ProjectRegisterWindow* openAs(const Member& m)
    {
        m_slots.logIn(m.cid, QStringLiteral("ผู้ทดสอบ"), m.role, m.org, m.orgSub);
        m_w = registerdriver::openRegister();
        return m_w.get();
    }

    // Reads proj_id from every row of the window's list dataset rather than from the grid, so it
    // reports what the list query returned; checkCountLabel separately confirms the grid shows the
    // same number of rows.
    IdSet listedIds() const
    {
        IdSet ids;
        kit::Dataset* q = m_w->ProjectListQr;
        for (int r = 0; r < q->rowCount(); ++r)
            ids.insert(q->valueAt(r, QStringLiteral("proj_id")).toInt());
        return ids;
    }

    // Row index of a project in the list, used where a test moves the dataset or clicks the grid
    // directly instead of going through select.
    int rowOf(int projId) const { return registerdriver::projectRow(m_w.get(), projId); }

    void select(int projId)
    {
        registerdriver::selectProject(m_w.get(), projId);
    }

    // The check box is set before the text and the click, so the search runs with both in place;
    // ticking the box on its own does not search, as scopeAtShow shows.
    void search(const QString& text, bool showAll)
    {
        m_w->cxCheckBox1->setChecked(showAll);
        m_w->txtSearch->setText(text);
        QTest::mouseClick(m_w->searchButton, Qt::LeftButton);
    }

    // Both the label and the grid must agree with the dataset: seven listed rows must give "จำนวน
    // : 7 โครงการ" and seven visible grid rows.
    void checkCountLabel() const
    {
        const int rows = m_w->ProjectListQr->rowCount();
        QCOMPARE(m_w->txtTotal->text(), QStringLiteral("จำนวน : %1 โครงการ").arg(rows));
        QCOMPARE(m_w->projectsGrid->visibleRowOrder().size(), rows);
    }

    // Compares each enabled state in the field order of Commands, so a failing line names the
    // single control that differs.
    void checkCommands(const Commands& c) const
    {
        QCOMPARE(m_w->cxGroupBox1->isEnabled(), c.classification);
        QCOMPARE(m_w->sheetTabs->isEnabled(), c.sheets);
        QCOMPARE(m_w->btn_add->isEnabled(), c.add);
        QCOMPARE(m_w->btn_edit->isEnabled(), c.edit);
        QCOMPARE(m_w->btn_cancel->isEnabled(), c.cancel);
        QCOMPARE(m_w->btn_save->isEnabled(), c.save);
        QCOMPARE(m_w->btn_del->isEnabled(), c.del);
    }

    void click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    // Chooses the list entry of a lookup box whose key is the given one, as the user would.
    static void choose(kit::DbLookupCombo* box, const QVariant& key)
    {
        kit::Dataset* list = box->listSource();
        QVERIFY(list && list->active());
        for (int i = 0; i < box->itemCount(); ++i) {
            box->chooseIndex(i);
            if (kit::DbEditor::sameValue(box->value(), key))
                return;
        }
        QFAIL(qPrintable(QStringLiteral("no entry with key %1").arg(key.toString())));
    }

    // Focuses the line edit and selects all of it so the text replaces what was there, then sends
    // one press and release carrying the whole string with no real key code; an empty string
    // therefore removes nothing.
    void typeText(kit::DbEdit* e, const QString& text)
    {
        // A key press carrying the whole text, as an input method delivers Thai text.
        e->lineEdit()->setFocus();
        e->lineEdit()->selectAll();
        QTest::sendKeyEvent(QTest::Press, e->lineEdit(), Qt::Key_unknown, text, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, e->lineEdit(), Qt::Key_unknown, text, Qt::NoModifier);
    }

    // Reads the column straight from the table, bypassing the window, so tests see what was really
    // stored. Column and id are formatted into the query and come only from the tests' own
    // constants; NULL columns are tested with isNull on the result.
    QVariant dbValue(int projId, const QString& column)
    {
        return m_db->scalar(QStringLiteral("SELECT %1 FROM regist_project_new WHERE proj_id = %2")
                                .arg(column)
                                .arg(projId));
    }
    // The first value of the query taken as an integer; used for COUNT(*) queries.
    int count(const QString& sql) { return m_db->scalar(sql).toInt(); }

private slots:
    // Runs once before any test: the metatype registration, one scratch database built from the
    // base fixture, and the user slot holder the window reads.
    void initTestCase()
    {
        qRegisterMetaType<IdSet>();
        m_db = std::make_unique<testsupport::ScratchDb>(
            QStringList{QStringLiteral("tests/support/fixtures/base.sql")});
        setUserSlotHolder(&m_slots);
    }

    // The log tables are emptied too, so tests can compare log_chk_proj counts with absolute
    // numbers such as 0 or 1.
    void init()
    {
        // Every test starts from the same projects.
        for (const char* table : {"regist_project_new", "data_project", "m23_list", "proj_comment",
                                  "log_chk_proj", "proj_plan_3m", "proj_success"})
            m_db->exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        // Loaded after the deletes, so every test sees the same fixture projects and ids.
        m_db->loadFile(QStringLiteral("tests/register/fixtures/projects.sql"));
        // A new recorder each test, so error and message lists compared with QCOMPARE hold only
        // what this test caused.
        m_dialogs = kit::installScriptedDialogs();
    }

    void cleanup()
    {
        // Destroys the window after each test so the next openAs starts fresh.
        m_w.reset();
    }

    // Unhooks the user slots and the dialogs before the database goes, so nothing refers to them
    // after the run.
    void cleanupTestCase()
    {
        setUserSlotHolder(nullptr);
        kit::setDialogs(nullptr);
        m_db.reset();
    }

    // ---- the window as it opens ---------------------------------------------------------

    void opensInInitialState()
    {
        // Opened as administrator, with nothing selected yet.
        openAs(kAdmin);
        QCOMPARE(m_w->windowTitle(),
                 QStringLiteral("แบบฟอร์มนำเข้าข้อมูลพื้นฐานโครงการของจังหวัด (ระดับกิจกรรมย่อย)"));
        // Only "เพิ่ม" is usable: with no project selected there is nothing to edit, cancel, save
        // or delete.
        checkCommands({false, false, true, false, false, false, false});
        QVERIFY(!m_w->Label55->isHidden());
        QVERIFY(!m_w->reviewStatusCombo->isHidden());
        QVERIFY(!m_w->reviewStatusCombo->isEnabled());
        QVERIFY(m_w->btn_comment->isHidden());
        QVERIFY(m_w->btn_pr45->isHidden());
        // Ten sheets, the project sheet current; only it and the corrections sheet are usable
        // before a project is chosen.
        QCOMPARE(m_w->sheetTabs->count(), 10);
        QCOMPARE(m_w->sheetTabs->currentWidget(), m_w->projectSheet);
        QVERIFY(m_w->sheetEnabled(m_w->projectSheet));
        QVERIFY(m_w->sheetEnabled(m_w->correctionsSheet));
        for (QWidget* s : {m_w->strategySheet, m_w->rationaleSheet, m_w->objectivesSheet, m_w->targetsSheet,
                           m_w->activitiesSheet, m_w->budgetSheet, m_w->localMissionSheet, m_w->readinessSheet})
            QVERIFY(!m_w->sheetEnabled(s));
        QCOMPARE(m_w->Label6->text(), QStringLiteral("โครงการหลัก :"));
        // The account's values land in these fields when the window opens; the id field holds the
        // citizen id while staying hidden.
        QCOMPARE(m_w->txtCID->text(), kAdmin.cid);
        QCOMPARE(m_w->txtType->text(), kAdmin.role);
        QCOMPARE(m_w->txtOrg_id->text(), kAdmin.org);
        QCOMPARE(m_w->txtSubOrg->text(), kAdmin.orgSub);
        QVERIFY(m_w->txtCID->isHidden());
        QVERIFY(m_w->txtProj_id->text().isEmpty());
        // the grid's columns in their order; administrators also see which projects may be the
        // same work as another
        QStringList headers;
        for (const kit::GridColumn& c : m_w->projectsGrid->columns())
            headers << c.caption;
        // Eight captions in this order; the last column is the one the comment above names as
        // shown to administrators.
        QCOMPARE(headers, (QStringList{QStringLiteral("รหัส"), QStringLiteral("สถานะ"),
                                       QStringLiteral("ตรวจสอบ"), QStringLiteral("ชื่อโครงการ"),
                                       QStringLiteral("หน่วยงาน"), QStringLiteral("กลุ่มงาน"),
                                       QStringLiteral("งบประมาณ"), QStringLiteral("อาจซ้ำ")}));
        // the lists of the selectors are open, the district lists empty
        QVERIFY(m_w->Plan5Qr->active());
        // The plan-period list holds one row here, and NumbQr stays closed until a period is
        // chosen, as periodAndIssueCascade shows it filling after the choice.
        QCOMPARE(m_w->Plan5Qr->rowCount(), 1);
        QVERIFY(m_w->StatusChkQr->active());
        QCOMPARE(m_w->AmpQr->rowCount(), 0);
        QCOMPARE(m_w->TmbQr->rowCount(), 0);
        QVERIFY(!m_w->NumbQr->active());
    }

    // ---- scope and search -----------------------------------------------------------------

    void scopeAtShow_data()
    {
        // The admin set is the same as search_data's empty search without "แสดงทั้งหมด", so the
        // list shown on opening equals that search. The guest row expects nothing even though
        // guest shares the user's agency and work group.
        QTest::addColumn<QString>("role");
        QTest::addColumn<IdSet>("expected");
        QTest::newRow("user: own agency and work group") << "user" << IdSet{101, 102};
        QTest::newRow("staff: own agency") << "staff" << IdSet{101, 102, 103, 104};
        QTest::newRow("admin: every agency") << "admin" << IdSet{12, 101, 102, 103, 104, 112, 120};
        QTest::newRow("unknown role: nothing") << "guest" << IdSet{};
    }

    // The role from the data row picks the account through memberFor; "guest" falls to kGuest.
    void scopeAtShow()
    {
        QFETCH(QString, role);
        QFETCH(IdSet, expected);
        openAs(memberFor(role));
        QCOMPARE(listedIds(), expected);
        checkCountLabel();
        // the list stands on its first row
        if (!expected.isEmpty())
            QCOMPARE(m_w->ProjectListQr->currentRow(), 0);
        // ticking "แสดงทั้งหมด" alone changes nothing
        m_w->cxCheckBox1->setChecked(true);
        // Ticking the box does not re-read the list; only the search command or Enter does.
        QCOMPARE(listedIds(), expected);
    }

    // Each row gives role, the "แสดงทั้งหมด" tick, search text and the ids expected. "12" matches
    // anywhere in the id, giving 12, 112 and 120; "13" with show all gives 130 and 131. Quote and
    // SQL-like texts must simply match nothing and raise no error.
    void search_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("showAll");
        QTest::addColumn<QString>("text");
        QTest::addColumn<IdSet>("expected");
        QTest::newRow("admin, empty: whole scope without 5 and NULL")
            << "admin" << false << "" << IdSet{12, 101, 102, 103, 104, 112, 120};
        QTest::newRow("admin, empty, show all")
            << "admin" << true << "" << IdSet{12, 101, 102, 103, 104, 105, 106, 107, 108, 112, 120, 130, 131};
        QTest::newRow("staff, empty, show all")
            << "staff" << true << "" << IdSet{101, 102, 103, 104, 105, 106, 107, 108};
        QTest::newRow("user, empty") << "user" << false << "" << IdSet{101, 102};
        QTest::newRow("user, empty, show all") << "user" << true << "" << IdSet{101, 102, 105, 106, 108};
        QTest::newRow("digits anywhere in the id") << "admin" << false << "12" << IdSet{12, 112, 120};
        QTest::newRow("digits, show all") << "admin" << true << "13" << IdSet{130, 131};
        QTest::newRow("text in the name") << "staff" << false << "เกษตร" << IdSet{101, 102, 103, 104};
        QTest::newRow("text inside the name, show all") << "staff" << true << "น้ำ" << IdSet{101, 106};
        // With show all, the user's scope still holds, so the text finds only 108 among the user's
        // own projects.
        QTest::newRow("user scope kept in search") << "user" << true << "ลงทะเบียนไม่เสร็จ" << IdSet{108};
        QTest::newRow("quotes are text") << "admin" << false << "'ข่วงเมือง'" << IdSet{12};
        QTest::newRow("SQL fragment is text") << "admin" << true << "' OR '1'='1" << IdSet{};
        QTest::newRow("comment fragment is text") << "admin" << true << "%' OR 1=1 -- " << IdSet{};
        QTest::newRow("statement fragment is text")
            << "staff" << true << "x\"; DELETE FROM regist_project_new; --" << IdSet{};
        QTest::newRow("no match") << "admin" << true << "ไม่มีโครงการนี้" << IdSet{};
        QTest::newRow("unknown role lists nothing") << "guest" << true << "" << IdSet{};
    }

    // The table's row count is taken before and after the search so that any search text altering
    // stored rows would fail the test.
    void search()
    {
        QFETCH(QString, role);
        QFETCH(bool, showAll);
        QFETCH(QString, text);
        QFETCH(IdSet, expected);
        openAs(memberFor(role));
        const int before = count(QStringLiteral("SELECT COUNT(*) FROM regist_project_new"));
        search(text, showAll);
        QVERIFY(m_dialogs->errors.isEmpty());
        QCOMPARE(listedIds(), expected);
        checkCountLabel();
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM regist_project_new")), before);
    }

    // Enter in the search box runs the search; "ล้านนา" lists 112 alone.
    void enterInSearchSearches()
    {
        openAs(kAdmin);
        m_w->txtSearch->setText(QStringLiteral("ล้านนา"));
        QTest::keyClick(m_w->txtSearch, Qt::Key_Return);
        QCOMPARE(listedIds(), IdSet{112});
        checkCountLabel();
        // A plain letter key must not run the search again, so the list stays at 112 even though
        // the text changed.
        QTest::keyClick(m_w->txtSearch, Qt::Key_A); // other keys do nothing
        QCOMPARE(listedIds(), IdSet{112});
    }

    // A row being added or edited is stored before the list is read again, by each command that
    // reads it; a refused row stays pending with what was typed, and the list is not read.
    void searchStoresThePendingRowFirst_data()
    {
        // Three triggers by adding or editing by refused or not gives twelve rows, each named from
        // its three values.
        QTest::addColumn<QString>("trigger"); // "search", "enter", "tidy-up"
        QTest::addColumn<bool>("adding");
        QTest::addColumn<bool>("refused");
        for (const char* trigger : {"search", "enter", "tidy-up"}) {
            for (bool adding : {false, true}) {
                for (bool refused : {false, true})
                    QTest::newRow(qPrintable(QStringLiteral("%1, %2%3")
                                                 .arg(QLatin1String(trigger),
                                                      adding ? QStringLiteral("adding") : QStringLiteral("editing"),
                                                      refused ? QStringLiteral(", refused") : QString())))
                        << QString::fromLatin1(trigger) << adding << refused;
            }
        }
    }

    // Staff selects 103 first so there is a current row; when adding, period 2 is chosen so the
    // new row differs from the defaults "เพิ่ม" gives it.
    void searchStoresThePendingRowFirst()
    {
        QFETCH(QString, trigger);
        QFETCH(bool, adding);
        QFETCH(bool, refused);
        openAs(kStaff);
        select(103);
        const QString typed = QStringLiteral("ชื่อที่พิมพ์ค้างไว้");
        if (adding) {
            click(m_w->btn_add);
            choose(m_w->txtMainID, 2);
        } else {
            click(m_w->btn_edit);
        }
        typeText(m_w->projectNameField, typed);
        if (refused)
            typeText(m_w->villageNumberField, QString(60, QLatin1Char('9'))); // moo holds 50
        // Taken before the trigger so the refused case can show the list was not read again.
        const int listedBefore = m_w->ProjectListQr->rowCount();

        // An empty search without "แสดงทั้งหมด" reads the staff's default scope again.
        m_w->cxCheckBox1->setChecked(false);
        m_w->txtSearch->setText(QString());
        if (trigger == QLatin1String("search"))
            click(m_w->searchButton);
        else if (trigger == QLatin1String("enter"))
            QTest::keyClick(m_w->txtSearch, Qt::Key_Return);
        else
            click(m_w->tidyUpButton);

        // The typed name has no quote, so it can be placed in the query as is; one stored row
        // means the pending row was written before the list was read.
        const int stored = count(QStringLiteral("SELECT COUNT(*) FROM regist_project_new WHERE proj_name = '%1'")
                                     .arg(typed));
        if (refused) {
            QCOMPARE(m_dialogs->errors.size(), 1);
            QVERIFY2(m_dialogs->errors.first().contains(QStringLiteral("ช่อง \"หมู่ที่\" ยาวได้ไม่เกิน 50 ตัวอักษร")),
                     qPrintable(m_dialogs->errors.first()));
            QCOMPARE(stored, 0);
            // A refused store leaves the dataset in the state it was in: Insert when adding, Edit
            // when editing.
            QCOMPARE(m_w->ProjectListQr->state(), adding ? kit::Dataset::State::Insert : kit::Dataset::State::Edit);
            QCOMPARE(m_w->ProjectListQr->rowCount(), listedBefore); // the list was not read again
            QCOMPARE(m_w->projectNameField->text(), typed);
            QVERIFY(m_w->rowEditable());
            QVERIFY(m_dialogs->messages.isEmpty()); // no "ปรับปรุงรายการสำเร็จ" either
            // The commands stay in the editing state, so the user can correct the field and save.
            checkCommands({true, true, false, false, true, true, false});
            return;
        }
        QVERIFY2(m_dialogs->errors.isEmpty(), qPrintable(m_dialogs->errors.join(QLatin1Char('\n'))));
        QCOMPARE(stored, 1);
        if (!adding)
            QCOMPARE(dbValue(103, QStringLiteral("proj_name")).toString(), typed);
        QCOMPARE(m_w->ProjectListQr->state(), kit::Dataset::State::Browse);
        // the list read again shows its first project, to be browsed: read-only until "แก้ไข"
        QVERIFY(m_w->ProjectListQr->rowCount() > 0);
        // Browse state on the first listed project: edit and delete usable, sheets and
        // classification closed.
        checkCommands({false, false, true, true, false, false, true});
        QCOMPARE(m_w->txtProj_id->text(), m_w->ProjectListQr->asString(QStringLiteral("proj_id")));
        QVERIFY(!m_w->rowEditable());
    }

    // ---- row selection -----------------------------------------------------------------------

    void rowSelection_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("adminControls");
        QTest::newRow("admin") << "admin" << true;
        QTest::newRow("staff") << "staff" << false;
    }

    // Administrators get the comment button, the review label and an enabled review combo on a
    // selected row; staff get none of these.
    void rowSelection()
    {
        QFETCH(QString, role);
        QFETCH(bool, adminControls);
        openAs(memberFor(role));
        select(101);
        QCOMPARE(!m_w->btn_comment->isHidden(), adminControls);
        QCOMPARE(!m_w->reviewStatusCombo->isHidden(), adminControls);
        QCOMPARE(m_w->reviewStatusCombo->isEnabled(), adminControls);
        QCOMPARE(!m_w->Label55->isHidden(), adminControls);
        checkCommands({false, false, true, true, false, false, true});
        QCOMPARE(m_w->txtProj_id->text(), QStringLiteral("101"));
        QCOMPARE(m_w->txtMain_year_id->text(), QStringLiteral("2"));
        // The sub-lists of the selected project are open once a row is selected.
        QVERIFY(m_w->M23ListQr->active() && m_w->PlanQr->active() && m_w->SuccessQr->active()
                && m_w->CommentQr->active());

        // The whole project shows: issue, sub-plan, district and subdistrict names.
        QCOMPARE(m_w->txtMainID->displayText(), QStringLiteral("แผนพัฒนาจังหวัด พ.ศ. 2566-2570"));
        QCOMPARE(m_w->txtNumb->displayText(),
                 QStringLiteral("ประเด็นการพัฒนาที่ 2 พัฒนาการเกษตรปลอดภัยและเกษตรมูลค่าสูง"));
        QCOMPARE(m_w->txtNumbSub->displayText(), QStringLiteral("โครงการพัฒนาแหล่งน้ำเพื่อการเกษตร"));
        QCOMPARE(m_w->Label6->text(), QStringLiteral("โครงการพัฒนาแหล่งน้ำเพื่อการเกษตร"));
        QCOMPARE(m_w->txtCHW->displayText(), QStringLiteral("เชียงใหม่"));
        QCOMPARE(m_w->txtAMP->displayText(), QStringLiteral("แม่ริม"));
        QCOMPARE(m_w->txtTMB->displayText(), QStringLiteral("ริมใต้"));
        QCOMPARE(m_w->workGroupField->text(), QStringLiteral("กลุ่มส่งเสริมและพัฒนาการผลิต"));
        // isEnabledTo asks only up to the classification group box, which is itself disabled in
        // browse, so this tests the sub-plan box's own state.
        QVERIFY(m_w->txtNumbSub->isEnabledTo(m_w->cxGroupBox1));
        QVERIFY(!m_w->btn_pr45->isHidden());
        // ... and loading the lists wrote nothing
        QCOMPARE(m_w->ProjectListQr->state(), kit::Dataset::State::Browse);
        // Selecting and loading the lookups must leave the stored review code 1 and status 3 of
        // project 101 as they were.
        QCOMPARE(dbValue(101, QStringLiteral("proj_admin_chk_id")).toInt(), 1);
        QCOMPARE(dbValue(101, QStringLiteral("proj_status_id")).toInt(), 3);
    }

    // The project's sub-lists hold the rows of the project in view however the row was reached:
    // a click, the keyboard (the dataset moving), and after a search that reads the list again.
    // (Fixture: project 112 has two master plans and one review comment, 101 none.)
    void subListsFollowTheSelectedProject()
    {
        // The ids are sorted because the order of the master-plan rows is not part of what is
        // tested.
        openAs(kAdmin);
        auto m23Ids = [this] {
            QList<int> ids;
            for (int r = 0; r < m_w->M23ListQr->rowCount(); ++r)
                ids << m_w->M23ListQr->valueAt(r, QStringLiteral("m23_id")).toInt();
            std::sort(ids.begin(), ids.end());
            return ids;
        };
        select(112);
        QCOMPARE(m23Ids(), (QList<int>{5, 6}));
        QCOMPARE(m_w->CommentQr->rowCount(), 1);
        QCOMPARE(m_w->PlanQr->rowCount(), 0);
        select(101);
        QVERIFY(m23Ids().isEmpty());
        QCOMPARE(m_w->CommentQr->rowCount(), 0);
        // Moving the dataset without a grid click must still refresh the sub-lists to 112.
        m_w->ProjectListQr->moveTo(rowOf(112)); // a key moving the list's row, no click
        QCOMPARE(m23Ids(), (QList<int>{5, 6}));
        QCOMPARE(m_w->CommentQr->rowCount(), 1);
        // The search re-reads the list; the sub-lists must follow the single row it lands on.
        search(QStringLiteral("ถนนท่องเที่ยว"), false); // lists 112 alone
        QCOMPARE(m_w->ProjectListQr->rowCount(), 1);
        QCOMPARE(m23Ids(), (QList<int>{5, 6}));
        QCOMPARE(m_w->CommentQr->rowCount(), 1);
    }

    // Project 120 has budget source 2 but still stores sub-plan 3; browsing it shows no sub-plan,
    // closes the sub-plan box and stores nothing.
    void rowSelectionOtherBudgetSourceOnlyShows()
    {
        openAs(kAdmin);
        select(120); // budget source 2 with a stale sub-plan 3 stored
        QVERIFY(!m_w->txtNumbSub->isEnabledTo(m_w->cxGroupBox1));
        QVERIFY(m_w->txtNumbSub->displayText().isEmpty());
        QCOMPARE(m_w->Label6->text(), QStringLiteral("เป็นโครงการที่ขอใช้งบประมาณจาก : งบกระทรวง/กรม"));
        QVERIFY(m_w->btn_pr45->isHidden());
        QCOMPARE(m_w->ProjectListQr->state(), kit::Dataset::State::Browse);
        QCOMPARE(dbValue(120, QStringLiteral("numb_sub")).toInt(), 3);
        // browsing on to another row stores nothing either
        select(112);
        // Leaving 120 for another row must not post anything either, so its stale sub-plan is
        // still stored as 3.
        QCOMPARE(dbValue(120, QStringLiteral("numb_sub")).toInt(), 3);
        QVERIFY(m_w->txtNumbSub->isEnabledTo(m_w->cxGroupBox1));
        QCOMPARE(m_w->Label6->text(), QStringLiteral("โครงการส่งเสริมการตลาดการท่องเที่ยวเชิงสร้างสรรค์"));
    }

    // ---- the project shown, however the list got there ------------------------------------------

    // After "แก้ไข" on one project, the next project reached without a click (arrow keys, a search
    // with "แสดงทั้งหมด") is only shown: here the imported project 130, which must stay locked.
    void nextProjectReachedWithoutClickIsReadOnly_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("arrow keys") << QStringLiteral("arrow keys");
        QTest::newRow("search, show all") << QStringLiteral("search");
    }

    // The empty search with show all lists 130; 120 is put into editing so the test can check that
    // the next project reached does not inherit the editable state.
    void nextProjectReachedWithoutClickIsReadOnly()
    {
        QFETCH(QString, how);
        openAs(kAdmin);
        search(QString(), true);
        select(120);
        click(m_w->btn_edit);
        QVERIFY(m_w->rowEditable());
        if (how == QLatin1String("arrow keys"))
            registerdriver::arrowTo(m_w.get(), 130);
        else
            search(QStringLiteral("เทศกาลโคม"), true);
        // The list stands on 130 whichever way it got there.
        QCOMPARE(m_w->ProjectListQr->asInteger(QStringLiteral("proj_id")), 130);
        QCOMPARE(m_w->txtProj_id->text(), QStringLiteral("130"));
        QVERIFY(!m_w->rowEditable());
        QVERIFY(!m_w->classificationEnabled());
        QVERIFY(m_w->projectNameField->isReadOnly());
        QVERIFY(!m_w->txtMainID->isEnabled());
        // Every button that would change or store the project is disabled; the object name in the
        // failure message tells which one was not.
        for (QPushButton* b : {m_w->sheet1NextButton, m_w->addMasterPlanButton, m_w->addSubActivityButton, m_w->addPastResultButton, m_w->Update2Qr})
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
        QVERIFY(!m_w->btn_save->isEnabled());
        QVERIFY(m_w->btn_edit->isEnabled());
        // typing changes nothing, and "แก้ไข" says the project is locked
        typeText(m_w->projectNameField, QStringLiteral("เปลี่ยนชื่อ"));
        QCOMPARE(m_w->ProjectListQr->state(), kit::Dataset::State::Browse);
        click(m_w->btn_edit);
        QCOMPARE(m_dialogs->messages, QStringList{kLocked});
        QVERIFY(!m_w->classificationEnabled());
        QVERIFY(!m_w->rowEditable());
        // Project 130 keeps code 5 and its one data_project row.
        QCOMPARE(dbValue(130, QStringLiteral("proj_admin_chk_id")).toInt(), 5);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM data_project WHERE proj_id = 130")), 1);
    }

    // When the list has no row left, only "เพิ่ม" has something to act on.
    void commandsFollowAnEmptiedList_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("last listed row deleted") << QStringLiteral("delete");
        QTest::newRow("search empties the list while editing") << QStringLiteral("search");
    }

    // Both paths end on an empty list: deleting the only listed project, or a search that matches
    // nothing while 103 is being edited.
    void commandsFollowAnEmptiedList()
    {
        QFETCH(QString, how);
        openAs(kStaff);
        if (how == QLatin1String("delete")) {
            search(QStringLiteral("ตลาดสินค้า"), false); // 104 alone
            QCOMPARE(m_w->ProjectListQr->rowCount(), 1);
            select(104);
            // Queued before the click, because the delete command asks for confirmation and the
            // scripted dialog answers from this queue.
            m_dialogs->confirmAnswers.enqueue(true);
            click(m_w->btn_del);
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM regist_project_new WHERE proj_id = 104")), 0);
        } else {
            select(103);
            click(m_w->btn_edit);
            search(QStringLiteral("ไม่มีโครงการชื่อนี้"), false);
        }
        // After either path the list is empty and no error was raised; only "เพิ่ม" stays usable.
        QCOMPARE(m_w->ProjectListQr->rowCount(), 0);
        QVERIFY(m_dialogs->errors.isEmpty());
        QVERIFY(!m_w->btn_edit->isEnabled());
        QVERIFY(!m_w->btn_save->isEnabled());
        QVERIFY(!m_w->btn_cancel->isEnabled());
        QVERIFY(!m_w->btn_del->isEnabled());
        QVERIFY(m_w->btn_add->isEnabled());
        QVERIFY(!m_w->classificationEnabled());
        QVERIFY(!m_w->rowEditable());
        QVERIFY(m_w->txtProj_id->text().isEmpty());
        // a new project can still be started there
        click(m_w->btn_add);
        checkCommands({true, true, false, false, true, true, false});
    }

    // The values "เพิ่ม" gives a new project are nothing the user typed: leaving such a row stores
    // nothing and asks nothing.
    void newRowWithOnlyItsDefaultsIsNotStored_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("search") << QStringLiteral("search");
        QTest::newRow("arrow keys") << QStringLiteral("arrow keys");
        QTest::newRow("click on another row") << QStringLiteral("click");
        QTest::newRow("tidy-up") << QStringLiteral("tidy-up");
        QTest::newRow("closing the window") << QStringLiteral("close");
    }

    // A project is selected before "เพิ่ม", so leaving the new row has a row to return to; five
    // ways of leaving are tried.
    void newRowWithOnlyItsDefaultsIsNotStored()
    {
        QFETCH(QString, how);
        openAs(kStaff);
        const int stored = count(QStringLiteral("SELECT COUNT(*) FROM regist_project_new"));
        const int listed = m_w->ProjectListQr->rowCount();
        select(102);
        click(m_w->btn_add);
        QCOMPARE(m_w->ProjectListQr->state(), kit::Dataset::State::Insert);
        // The only value the new row has beyond its defaults is today's registration date, which
        // is not something the user typed.
        QCOMPARE(m_w->txtDateRegist->date(), QDate::currentDate());
        if (how == QLatin1String("search")) {
            search(QString(), false);
        } else if (how == QLatin1String("arrow keys")) {
            registerdriver::arrowTo(m_w.get(), 101);
        } else if (how == QLatin1String("click")) {
            select(101);
        } else if (how == QLatin1String("tidy-up")) {
            // Answered "no", so the tidy-up removes nothing and the only way the count could
            // change is the new row being stored.
            m_dialogs->confirmAnswers.enqueue(false); // the unfinished registrations stay
            click(m_w->tidyUpButton);
        } else {
            m_w->close();
            QVERIFY(m_dialogs->unsavedQuestions.isEmpty());
            QVERIFY(!m_w->isVisible());
        }
        QVERIFY2(m_dialogs->errors.isEmpty(), qPrintable(m_dialogs->errors.join(QLatin1Char('\n'))));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM regist_project_new")), stored);
        // A stored default row would have no review code and today's date, so none may exist.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM regist_project_new WHERE proj_admin_chk_id IS NULL "
                                      "AND vstdate = CURDATE()")),
                 0);
        // The window is closed here, so there is no list left to inspect.
        if (how == QLatin1String("close"))
            return;
        QCOMPARE(m_w->ProjectListQr->rowCount(), listed);
        QCOMPARE(m_w->ProjectListQr->state(), kit::Dataset::State::Browse);
        QVERIFY(!m_w->rowEditable());
        QVERIFY(m_w->btn_edit->isEnabled());
        QVERIFY(!m_w->btn_save->isEnabled());
    }

    // A project imported after the register read the list is locked all the same: "แก้ไข" asks
    // the server.
    void projectImportedMeanwhileCannotBeEdited()
    {
        // The project is locked in the database behind the window's back, after the list was read;
        // the list still shows it unlocked.
        openAs(kStaff);
        select(103);
        m_db->exec(QStringLiteral("UPDATE regist_project_new SET proj_admin_chk_id = 5 WHERE proj_id = 103"));
        click(m_w->btn_edit);
        QCOMPARE(m_dialogs->messages, QStringList{kLocked});
        // The same commands as editLockedProject: cancel and save usable, while the row itself
        // stays read-only.
        checkCommands({false, false, false, false, true, true, false});
        QVERIFY(!m_w->rowEditable());
        QVERIFY(m_w->projectNameField->isReadOnly());
        // the list row shows the project as stored now
        QCOMPARE(m_w->ProjectListQr->asInteger(QStringLiteral("proj_admin_chk_id")), 5);
    }

    // ... and one imported while it is being edited is not saved, whichever command stores it.
    void projectImportedWhileEditingIsNotSaved_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("บันทึก") << QStringLiteral("save");
        QTest::newRow("save-and-next") << QStringLiteral("next");
        QTest::newRow("search") << QStringLiteral("search");
        QTest::newRow("arrow keys") << QStringLiteral("arrow keys");
    }

    // The name is typed before the lock, so each store path has a real change to write when it
    // meets the locked row.
    void projectImportedWhileEditingIsNotSaved()
    {
        QFETCH(QString, how);
        openAs(kStaff);
        select(103);
        click(m_w->btn_edit);
        const QString typed = QStringLiteral("ชื่อที่แก้หลังนำเข้า");
        typeText(m_w->projectNameField, typed);
        m_db->exec(QStringLiteral("UPDATE regist_project_new SET proj_admin_chk_id = 5 WHERE proj_id = 103"));
        if (how == QLatin1String("save"))
            click(m_w->btn_save);
        else if (how == QLatin1String("next"))
            click(m_w->sheet1NextButton);
        else if (how == QLatin1String("search"))
            search(QString(), true);
        else
            registerdriver::arrowTo(m_w.get(), 104, /*expectMoved=*/false);
        // Every path reports the same single error, the locked-project text.
        QCOMPARE(m_dialogs->errors, QStringList{kLocked});
        QCOMPARE(dbValue(103, QStringLiteral("proj_name")).toString(), QStringLiteral("เกษตรกรรุ่นใหม่"));
        QCOMPARE(dbValue(103, QStringLiteral("proj_admin_chk_id")).toInt(), 5);
        // No administrator log row either, since nothing was stored.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM log_chk_proj")), 0);
        // what was typed is still there; the project stays the one shown
        QCOMPARE(m_w->ProjectListQr->asInteger(QStringLiteral("proj_id")), 103);
        QCOMPARE(m_w->ProjectListQr->state(), kit::Dataset::State::Edit);
        QCOMPARE(m_w->projectNameField->text(), typed);
        // Only the arrow path has not yet tried an explicit save; that save is refused too, adding
        // a second error.
        if (how == QLatin1String("arrow keys")) {
            click(m_w->btn_save); // the next save is refused the same way
            QCOMPARE(m_dialogs->errors.size(), 2);
        }
        // nothing more can be changed or saved; "ยกเลิก" shows the project as stored
        QVERIFY(!m_w->rowEditable());
        QVERIFY(!m_w->classificationEnabled());
        QVERIFY(!m_w->btn_save->isEnabled());
        // Cancel gives up what was typed and shows code 5 and the stored name.
        click(m_w->btn_cancel);
        QCOMPARE(m_w->ProjectListQr->state(), kit::Dataset::State::Browse);
        QCOMPARE(m_w->ProjectListQr->asInteger(QStringLiteral("proj_admin_chk_id")), 5);
        QCOMPARE(m_w->projectNameField->text(), QStringLiteral("เกษตรกรรุ่นใหม่"));
        QCOMPARE(dbValue(103, QStringLiteral("proj_name")).toString(), QStringLiteral("เกษตรกรรุ่นใหม่"));
    }

    // Only budget source 1 has a sub-plan: one left on a project of another source is emptied
    // when the project is saved; a source-1 project keeps its sub-plan.
    void subPlanEmptiedOnSaveForOtherBudgetSource_data()
    {
        QTest::addColumn<int>("project");
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("emptied");
        QTest::newRow("source 2, saved unchanged") << 120 << QStringLiteral("save") << true;
        QTest::newRow("source 2, saved after typing") << 120 << QStringLiteral("type") << true;
        QTest::newRow("source 2, save-and-next") << 120 << QStringLiteral("next") << true;
        QTest::newRow("source 2, review code in browse") << 120 << QStringLiteral("review") << true;
        QTest::newRow("source 1 keeps its sub-plan") << 112 << QStringLiteral("type") << false;
    }

    // Both 120 (source 2) and 112 (source 1) start with sub-plan 3 stored, as the first check
    // confirms.
    void subPlanEmptiedOnSaveForOtherBudgetSource()
    {
        QFETCH(int, project);
        QFETCH(QString, how);
        QFETCH(bool, emptied);
        openAs(kAdmin);
        select(project);
        QCOMPARE(dbValue(project, QStringLiteral("numb_sub")).toInt(), 3);
        // The review path changes code 2 in browse without "แก้ไข"; reviewCodeEnablesSaveInBrowse
        // shows the review combo enables save there.
        if (how == QLatin1String("review")) {
            choose(m_w->reviewStatusCombo, 2);
        } else {
            click(m_w->btn_edit);
            if (how == QLatin1String("type"))
                typeText(m_w->managerNameField, QStringLiteral("นายผู้รับผิดชอบ"));
        }
        // Save-and-next stores the row just as "บันทึก" does.
        click(how == QLatin1String("next") ? m_w->sheet1NextButton : m_w->btn_save);
        QVERIFY2(m_dialogs->errors.isEmpty(), qPrintable(m_dialogs->errors.join(QLatin1Char('\n'))));
        // NULL only for the source-2 project; the source-1 project keeps its 3.
        QCOMPARE(dbValue(project, QStringLiteral("numb_sub")).isNull(), emptied);
        if (emptied) {
            QCOMPARE(dbValue(project, QStringLiteral("money_id")).toInt(), 2);
            QCOMPARE(m_w->Label6->text(), QStringLiteral("เป็นโครงการที่ขอใช้งบประมาณจาก : งบกระทรวง/กรม"));
        }
    }

    // ---- record lifecycle ----------------------------------------------------------------------

    void addFillSave()
    {
        // Added by an ordinary user, so the saved row must carry the user's agency, work group and
        // id, and no log row is written.
        openAs(kUser);
        const int before = count(QStringLiteral("SELECT COUNT(*) FROM regist_project_new"));
        click(m_w->btn_add);
        checkCommands({true, true, false, false, true, true, false});
        QCOMPARE(m_w->ProjectListQr->state(), kit::Dataset::State::Insert);
        QCOMPARE(m_w->txtDateRegist->date(), QDate::currentDate());
        QCOMPARE(m_w->agencyCombo->displayText(), QStringLiteral("สำนักงานเกษตรจังหวัดเชียงใหม่"));

        m_w->projectFullNameField->textEdit()->setPlainText(QStringLiteral("โครงการปลูกป่าต้นน้ำ"));
        typeText(m_w->projectNameField, QStringLiteral("ปลูกป่า"));
        // The period is chosen first because the issue list depends on it and the sub-plan list on
        // the issue; choosing a period sets review code 1 and status 3 on the new row.
        choose(m_w->txtMainID, 2);
        QCOMPARE(m_w->ProjectListQr->asInteger(QStringLiteral("proj_admin_chk_id")), 1);
        QCOMPARE(m_w->ProjectListQr->asInteger(QStringLiteral("proj_status_id")), 3);
        choose(m_w->budgetSourceCombo, 1);
        choose(m_w->txtNumb, 3);
        choose(m_w->txtNumbSub, 4);
        QCOMPARE(m_w->Label6->text(), QStringLiteral("โครงการพัฒนาการผลิตสินค้าเกษตรปลอดภัย"));
        choose(m_w->workPlanCombo, 3);
        click(m_w->btn_save);

        QVERIFY2(m_dialogs->errors.isEmpty(), qPrintable(m_dialogs->errors.join(QLatin1Char('\n'))));
        // After saving a new row the commands show edit and delete as unusable, the same state
        // stateTableThroughCommands records after a save.
        checkCommands({false, false, true, false, false, false, false});
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM regist_project_new")), before + 1);
        // Column indexes for the checks below: 0 org_id, 1 c_org_id, 2 c_org_sub_id, 3 c_cid, 4
        // vstdate, 5 main_year_id, 6 review code, 7 status, 8 full name, 9 name (already fixed by
        // the WHERE), 10 numb, 11 numb_sub, 12 money_id, 13 plan_work_id.
        const QList<QVariantList> rows = m_db->rows(QStringLiteral(
            "SELECT org_id, c_org_id, c_org_sub_id, c_cid, vstdate, main_year_id, proj_admin_chk_id, "
            "proj_status_id, proj_name_full, proj_name, numb, numb_sub, money_id, plan_work_id "
            "FROM regist_project_new WHERE proj_name = 'ปลูกป่า'"));
        QCOMPARE(rows.size(), 1);
        const QVariantList& r = rows.first();
        // Agency 2 and work group 4 come from kUser's org and orgSub strings stored as numbers.
        QCOMPARE(r[0].toInt(), 2);
        QCOMPARE(r[1].toInt(), 2);
        QCOMPARE(r[2].toInt(), 4);
        QCOMPARE(r[3].toString(), kUser.cid);
        QCOMPARE(r[4].toDate(), QDate::currentDate());
        QCOMPARE(r[5].toInt(), 2);
        QCOMPARE(r[6].toInt(), 1);
        QCOMPARE(r[7].toInt(), 3);
        QCOMPARE(r[8].toString(), QStringLiteral("โครงการปลูกป่าต้นน้ำ"));
        QCOMPARE(r[10].toInt(), 3);
        QCOMPARE(r[11].toInt(), 4);
        QCOMPARE(r[12].toInt(), 1);
        QCOMPARE(r[13].toInt(), 3);
        // the new row carries its id; a user's save writes no review log
        QVERIFY(!m_w->ProjectListQr->isNull(QStringLiteral("proj_id")));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM log_chk_proj")), 0);
    }

    // Staff in agency 2 with an empty work group; the saved row must store NULL for the work
    // group, not an empty value.
    void addForMemberWithoutWorkGroup()
    {
        // an account whose work group is not set has an empty user slot 7
        openAs(Member{QStringLiteral("1100000000055"), QStringLiteral("staff"), QStringLiteral("2"), QString()});
        click(m_w->btn_add);
        m_w->projectFullNameField->textEdit()->setPlainText(QStringLiteral("โครงการไม่มีกลุ่มงาน"));
        click(m_w->btn_save);
        QVERIFY2(m_dialogs->errors.isEmpty(), qPrintable(m_dialogs->errors.join(QLatin1Char('\n'))));
        const QList<QVariantList> rows = m_db->rows(QStringLiteral(
            "SELECT c_org_id, c_org_sub_id, c_cid FROM regist_project_new "
            "WHERE proj_name_full = 'โครงการไม่มีกลุ่มงาน'"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0][0].toInt(), 2);
        QVERIFY(rows[0][1].isNull());
        QCOMPARE(rows[0][2].toString(), QStringLiteral("1100000000055"));
    }

    // Saved without choosing a period, the row keeps a NULL period and a NULL review code; such
    // rows are the ones the tidy-up tests count and remove.
    void addSaveWithoutPlanPeriod()
    {
        openAs(kStaff);
        click(m_w->btn_add);
        m_w->projectFullNameField->textEdit()->setPlainText(QStringLiteral("ร่างโครงการ"));
        click(m_w->btn_save);
        QVERIFY(m_dialogs->errors.isEmpty());
        const QList<QVariantList> rows = m_db->rows(QStringLiteral(
            "SELECT main_year_id, proj_admin_chk_id FROM regist_project_new WHERE proj_name_full = 'ร่างโครงการ'"));
        QCOMPARE(rows.size(), 1);
        QVERIFY(rows[0][0].isNull());
        QVERIFY(rows[0][1].isNull());
    }

    void editLockedProject_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<int>("projId");
        QTest::newRow("staff") << "staff" << 105;
        QTest::newRow("admin") << "admin" << 130;
    }

    // Both locked projects are listed only with show all, so the search runs first.
    void editLockedProject()
    {
        QFETCH(QString, role);
        QFETCH(int, projId);
        openAs(memberFor(role));
        search(QString(), true);
        select(projId);
        click(m_w->btn_edit);
        QCOMPARE(m_dialogs->messages, QStringList{kLocked});
        checkCommands({false, false, false, false, true, true, false});
        // The row must stay unchangeable, whether by a disabled field or by disabled sheets.
        QVERIFY(!m_w->projectFullNameField->isEnabled() || !m_w->sheetTabs->isEnabled());
        if (role == QStringLiteral("admin")) {
            // The administrator can still set the review status and save it.
            QVERIFY(m_w->reviewStatusCombo->isEnabled());
            // Code 3 saved on a locked project stores status 2 and one administrator log row.
            choose(m_w->reviewStatusCombo, 3);
            click(m_w->btn_save);
            QVERIFY(m_dialogs->errors.isEmpty());
            QCOMPARE(dbValue(projId, QStringLiteral("proj_admin_chk_id")).toInt(), 3);
            QCOMPARE(dbValue(projId, QStringLiteral("proj_status_id")).toInt(), 2);
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM log_chk_proj")), 1);
        } else {
            QVERIFY(m_w->reviewStatusCombo->isHidden());
        }
    }

    // Project 106 has no review code, and that counts as unlocked: editing opens with no message
    // or error.
    void editEmptyReviewCodeIsUnlocked()
    {
        openAs(kUser);
        search(QString(), true);
        select(106);
        click(m_w->btn_edit);
        QVERIFY(m_dialogs->messages.isEmpty());
        QVERIFY(m_dialogs->errors.isEmpty());
        checkCommands({true, true, false, false, true, true, false});
    }

    // Cancel must restore both the dataset value and the field shown, and the database keeps the
    // original name.
    void cancelRestoresChangedRow()
    {
        openAs(kStaff);
        select(103);
        click(m_w->btn_edit);
        typeText(m_w->projectNameField, QStringLiteral("ชื่อใหม่"));
        QCOMPARE(m_w->ProjectListQr->state(), kit::Dataset::State::Edit);
        click(m_w->btn_cancel);
        checkCommands({false, false, true, true, false, false, true});
        QCOMPARE(m_w->ProjectListQr->asString(QStringLiteral("proj_name")), QStringLiteral("เกษตรกรรุ่นใหม่"));
        QCOMPARE(m_w->projectNameField->text(), QStringLiteral("เกษตรกรรุ่นใหม่"));
        QCOMPARE(dbValue(103, QStringLiteral("proj_name")).toString(), QStringLiteral("เกษตรกรรุ่นใหม่"));
    }

    // The new row is removed from the list; nothing reaches the table.
    void cancelDropsNewRow()
    {
        openAs(kStaff);
        const int listed = m_w->ProjectListQr->rowCount();
        const int stored = count(QStringLiteral("SELECT COUNT(*) FROM regist_project_new"));
        click(m_w->btn_add);
        typeText(m_w->projectNameField, QStringLiteral("ไม่ใช้"));
        click(m_w->btn_cancel);
        QCOMPARE(m_w->ProjectListQr->rowCount(), listed);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM regist_project_new")), stored);
        checkCommands({false, false, true, true, false, false, true});
    }

    void deleteAsks_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK deletes") << true;
        QTest::newRow("Cancel keeps") << false;
    }

    // The confirmation text is checked whichever answer is queued.
    void deleteAsks()
    {
        QFETCH(bool, ok);
        openAs(kAdmin);
        select(112);
        m_dialogs->confirmAnswers.enqueue(ok);
        click(m_w->btn_del);
        QCOMPARE(m_dialogs->confirmations, QStringList{QStringLiteral("ต้องการลบข้อมูลใช่หรือไม่?")});
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM regist_project_new WHERE proj_id = 112")), ok ? 0 : 1);
        QCOMPARE(listedIds().contains(112), !ok);
        QCOMPARE(m_dialogs->messages, ok ? QStringList{QStringLiteral("ลบข้อมูลสำเร็จ")} : QStringList{});
        // the rows kept beside the project stay
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM m23_list WHERE proj_id = 112")), 2);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM proj_comment WHERE proj_id = 112")), 1);
        // Either answer ends in browse on a current row.
        checkCommands({false, false, true, true, false, false, true});
    }

    // The pending change of 112 is stored when another row is selected, without any error.
    void selectingAnotherRowPostsPendingChanges()
    {
        openAs(kAdmin);
        select(112);
        click(m_w->btn_edit);
        typeText(m_w->managerNameField, QStringLiteral("นายผู้รับผิดชอบ ใหม่"));
        select(12);
        QVERIFY(m_dialogs->errors.isEmpty());
        QCOMPARE(dbValue(112, QStringLiteral("proj_mn_fullname")).toString(), QStringLiteral("นายผู้รับผิดชอบ ใหม่"));
        // A post caused by a row move writes no administrator log row, unlike "บันทึก" in
        // reviewLogOnSave.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM log_chk_proj")), 0);
        // the commands return to browse; the sheet control keeps its state
        checkCommands({false, true, true, true, false, false, true});
    }

    // One walk through the command states; each comment names the state reached.
    void stateTableThroughCommands()
    {
        openAs(kStaff);
        const Commands initial{false, false, true, false, false, false, false};
        checkCommands(initial);
        select(101);
        checkCommands({false, false, true, true, false, false, true}); // browse, sheets unchanged (off)
        click(m_w->btn_edit);
        checkCommands({true, true, false, false, true, true, false});  // editing
        // Selecting another row while editing returns to browse but leaves the sheets enabled from
        // the editing state.
        select(102);
        checkCommands({false, true, true, true, false, false, true});  // browse, sheets unchanged (on)
        click(m_w->btn_edit);
        click(m_w->btn_cancel);
        checkCommands({false, false, true, true, false, false, true}); // cancelled
        click(m_w->btn_add);
        checkCommands({true, true, false, false, true, true, false});  // adding
        typeText(m_w->projectNameField, QStringLiteral("สถานะ"));
        click(m_w->btn_save);
        QVERIFY2(m_dialogs->errors.isEmpty(), qPrintable(m_dialogs->errors.join(QLatin1Char('\n'))));
        checkCommands({false, false, true, false, false, false, false}); // saved
    }

    // ---- review status -----------------------------------------------------------------------

    void reviewStatusSetsProjectStatus_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("status");
        QTest::newRow("2 sent back") << 2 << 3;
        QTest::newRow("3 accepted") << 3 << 2;
        QTest::newRow("4 sent back after import") << 4 << 3;
    }

    // Data rows map code to the status it must set: 2 gives 3, 3 gives 2, 4 gives 3.
    void reviewStatusSetsProjectStatus()
    {
        QFETCH(int, code);
        QFETCH(int, status);
        openAs(kAdmin);
        select(112);
        click(m_w->btn_edit);
        choose(m_w->reviewStatusCombo, code);
        // The status changes in the row as soon as the code is chosen, before any save.
        QCOMPARE(m_w->ProjectListQr->asInteger(QStringLiteral("proj_status_id")), status);
        QVERIFY(m_w->btn_save->isEnabled());
        click(m_w->btn_save);
        QVERIFY(m_dialogs->errors.isEmpty());
        QCOMPARE(dbValue(112, QStringLiteral("proj_admin_chk_id")).toInt(), code);
        QCOMPARE(dbValue(112, QStringLiteral("proj_status_id")).toInt(), status);
        // The two boolean expressions come back as 1 when true, so the log row is dated today and
        // has an id.
        const QList<QVariantList> log = m_db->rows(QStringLiteral(
            "SELECT user_cid, main_year_id, proj_id, log_date = CURDATE(), log_id IS NOT NULL FROM log_chk_proj"));
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0][0].toString(), kAdmin.cid);
        QCOMPARE(log[0][1].toInt(), 2);
        QCOMPARE(log[0][2].toInt(), 112);
        QCOMPARE(log[0][3].toInt(), 1);
        QCOMPARE(log[0][4].toInt(), 1);
    }

    // Choosing a review code in browse is enough to enable "บันทึก"; code 1 leaves status 3 as it
    // was.
    void reviewCodeEnablesSaveInBrowse()
    {
        openAs(kAdmin);
        select(12);
        QVERIFY(!m_w->btn_save->isEnabled());
        choose(m_w->reviewStatusCombo, 1);
        QVERIFY(m_w->btn_save->isEnabled());
        QCOMPARE(m_w->ProjectListQr->asInteger(QStringLiteral("proj_status_id")), 3); // unchanged by code 1
    }

    void reviewLogOnSave_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<int>("logRows");
        QTest::newRow("admin, no change: one row") << "admin" << 1;
        QTest::newRow("staff: none") << "staff" << 0;
        QTest::newRow("user: none") << "user" << 0;
    }

    // Only the administrator's save writes a log row, even when nothing was changed.
    void reviewLogOnSave()
    {
        QFETCH(QString, role);
        QFETCH(int, logRows);
        openAs(memberFor(role));
        select(101);
        click(m_w->btn_edit);
        click(m_w->btn_save);
        QVERIFY2(m_dialogs->errors.isEmpty(), qPrintable(m_dialogs->errors.join(QLatin1Char('\n'))));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM log_chk_proj")), logRows);
        if (logRows)
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM log_chk_proj WHERE proj_id = 101 "
                                          "AND main_year_id = 2 AND log_date = CURDATE()")),
                     1);
    }

    // Project 120 has two data_project rows and other projects hold two more; code 4 must remove
    // only 120's rows, and only when the row is stored.
    void code4WithdrawsFromDataSetWhenSaved()
    {
        openAs(kAdmin);
        select(120);
        click(m_w->btn_edit);
        choose(m_w->reviewStatusCombo, 4);
        // nothing leaves the data set before the row is stored
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM data_project WHERE proj_id = 120")), 2);
        click(m_w->btn_save);
        QVERIFY(m_dialogs->errors.isEmpty());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM data_project WHERE proj_id = 120")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM data_project")), 2);
        QCOMPARE(dbValue(120, QStringLiteral("proj_admin_chk_id")).toInt(), 4);
        QCOMPARE(dbValue(120, QStringLiteral("proj_status_id")).toInt(), 3);
    }

    // Cancelling after choosing code 4 restores code 3 in both the list row and the table, and
    // removes nothing.
    void code4ThenCancelRemovesNothing()
    {
        openAs(kAdmin);
        select(120);
        click(m_w->btn_edit);
        choose(m_w->reviewStatusCombo, 4);
        click(m_w->btn_cancel);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM data_project WHERE proj_id = 120")), 2);
        QCOMPARE(dbValue(120, QStringLiteral("proj_admin_chk_id")).toInt(), 3);
        QCOMPARE(m_w->ProjectListQr->asInteger(QStringLiteral("proj_admin_chk_id")), 3);
        // a later save of the same row without code 4 withdraws nothing
        click(m_w->btn_edit);
        // A later save of the same row with code 3 still in place withdraws nothing.
        click(m_w->btn_save);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM data_project WHERE proj_id = 120")), 2);
    }

    // Code 4 chosen in browse and posted by selecting 112 withdraws 120's rows just as "บันทึก"
    // does.
    void code4PostedByRowChangeWithdrawsToo()
    {
        openAs(kAdmin);
        select(120);
        choose(m_w->reviewStatusCombo, 4);
        select(112);
        QVERIFY(m_dialogs->errors.isEmpty());
        QCOMPARE(dbValue(120, QStringLiteral("proj_admin_chk_id")).toInt(), 4);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM data_project WHERE proj_id = 120")), 0);
    }

    // The village field is overfilled so the post triggered by the grid click is refused together
    // with the code 4 change.
    void code4WithRowChangeRefusedKeepsDataSet()
    {
        openAs(kAdmin);
        select(120);
        click(m_w->btn_edit);
        choose(m_w->reviewStatusCombo, 4);
        typeText(m_w->villageNumberField, QString(60, QLatin1Char('9'))); // moo holds 50
        m_w->projectsGrid->clickRow(rowOf(112));
        QCOMPARE(m_dialogs->errors.size(), 1);
        // Lets queued work in the window run before the database and row state are checked.
        QCoreApplication::processEvents(); // the window settles what the refused post left open
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM data_project WHERE proj_id = 120")), 2);
        QCOMPARE(dbValue(120, QStringLiteral("proj_admin_chk_id")).toInt(), 3);
        // the row keeps what the administrator chose and typed
        QCOMPARE(m_w->ProjectListQr->asInteger(QStringLiteral("proj_id")), 120);
        QCOMPARE(m_w->ProjectListQr->asInteger(QStringLiteral("proj_admin_chk_id")), 4);
        QCOMPARE(m_w->ProjectListQr->state(), kit::Dataset::State::Edit);
    }

    // The refused save must store neither the code nor the withdrawal, nor a log row.
    void code4WithRefusedPostKeepsDataSet()
    {
        openAs(kAdmin);
        select(120);
        click(m_w->btn_edit);
        choose(m_w->reviewStatusCombo, 4);
        typeText(m_w->villageNumberField, QString(60, QLatin1Char('9'))); // moo holds 50
        click(m_w->btn_save);
        QCOMPARE(m_dialogs->errors.size(), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM data_project WHERE proj_id = 120")), 2);
        QCOMPARE(dbValue(120, QStringLiteral("proj_admin_chk_id")).toInt(), 3);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM log_chk_proj")), 0);
        // corrected, the same save stores both
        typeText(m_w->villageNumberField, QStringLiteral("9"));
        click(m_w->btn_save);
        // Still one error, so the corrected save raised none and stored both the code and the
        // withdrawal.
        QCOMPARE(m_dialogs->errors.size(), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM data_project WHERE proj_id = 120")), 0);
        QCOMPARE(dbValue(120, QStringLiteral("proj_admin_chk_id")).toInt(), 4);
    }

    // ---- classification --------------------------------------------------------------------------

    void periodAndIssueCascade()
    {
        // Project 102 carries the administrator's code 2; a user choosing the period again must
        // reset it to 1.
        openAs(kUser);
        select(102);
        click(m_w->btn_edit);
        // choosing the period again (emptied, then chosen) puts the project back under review:
        // the administrator's code 2 becomes 1, with status 3
        m_w->txtMainID->chooseIndex(-1);
        QCOMPARE(m_w->NumbQr->rowCount(), 0);
        choose(m_w->txtMainID, 2);
        QCOMPARE(m_w->NumbQr->rowCount(), 2);
        for (int r = 0; r < m_w->NumbQr->rowCount(); ++r)
            QCOMPARE(m_w->NumbQr->valueAt(r, QStringLiteral("main_year_id")).toInt(), 2);
        QCOMPARE(m_w->ProjectListQr->asInteger(QStringLiteral("proj_admin_chk_id")), 1);
        QCOMPARE(m_w->ProjectListQr->asInteger(QStringLiteral("proj_status_id")), 3);
        // Issue 2 offers sub-plans 2 and 3.
        choose(m_w->txtNumb, 2);
        QCOMPARE(m_w->NumbSubQr->rowCount(), 2);
        QSet<int> subPlans;
        for (int r = 0; r < m_w->NumbSubQr->rowCount(); ++r)
            subPlans.insert(m_w->NumbSubQr->valueAt(r, QStringLiteral("proj_numb_sub_id")).toInt());
        QCOMPARE(subPlans, (QSet<int>{2, 3}));
        click(m_w->btn_save);
        QCOMPARE(dbValue(102, QStringLiteral("proj_admin_chk_id")).toInt(), 1);
        QCOMPARE(dbValue(102, QStringLiteral("proj_status_id")).toInt(), 3);
        QCOMPARE(dbValue(102, QStringLiteral("numb")).toInt(), 2);
    }

    // Project 101 starts with source 1, the sub-plan box open and btn_pr45 shown.
    void budgetSourceSwitch()
    {
        openAs(kUser);
        select(101);
        click(m_w->btn_edit);
        QVERIFY(m_w->txtNumbSub->isEnabledTo(m_w->cxGroupBox1));
        QVERIFY(!m_w->btn_pr45->isHidden());

        // Switching to source 2 empties the stored sub-plan at once, closes its box, hides
        // btn_pr45 and shows the budget-source text in Label6.
        choose(m_w->budgetSourceCombo, 2);
        QVERIFY(m_w->ProjectListQr->isNull(QStringLiteral("numb_sub")));
        QVERIFY(m_w->txtNumbSub->displayText().isEmpty());
        QVERIFY(!m_w->txtNumbSub->isEnabledTo(m_w->cxGroupBox1));
        QCOMPARE(m_w->Label6->text(), QStringLiteral("เป็นโครงการที่ขอใช้งบประมาณจาก : งบกระทรวง/กรม"));
        QVERIFY(m_w->btn_pr45->isHidden());

        // Switching back reopens the box and offers the issue's sub-plans again, but the emptied
        // sub-plan stays empty until chosen.
        choose(m_w->budgetSourceCombo, 1);
        QVERIFY(m_w->txtNumbSub->isEnabledTo(m_w->cxGroupBox1));
        QVERIFY(m_w->ProjectListQr->isNull(QStringLiteral("numb_sub")));
        QVERIFY(!m_w->btn_pr45->isHidden());
        QVERIFY(m_w->txtNumbSub->itemCount() > 0); // the issue's sub-plans are offered again

        choose(m_w->budgetSourceCombo, 2);
        click(m_w->btn_save);
        QVERIFY(dbValue(101, QStringLiteral("numb_sub")).isNull());
        QCOMPARE(dbValue(101, QStringLiteral("money_id")).toInt(), 2);
    }

    // ---- tidy-up ----------------------------------------------------------------------------------

    void tidyUpWithinScope_data()
    {
        // NULL-period projects in the fixture are 107, 108 and 131; "remaining" lists those
        // outside the account's scope, which the tidy-up must keep. The admin removes all three,
        // staff all but 131, user all but 107 and 131, guest none.
        QTest::addColumn<QString>("role");
        QTest::addColumn<IdSet>("remaining");
        QTest::addColumn<IdSet>("listed");
        QTest::newRow("admin: all") << "admin" << IdSet{}
                                    << IdSet{12, 101, 102, 103, 104, 105, 106, 112, 120, 130};
        QTest::newRow("staff: own agency") << "staff" << IdSet{131} << IdSet{101, 102, 103, 104, 105, 106};
        QTest::newRow("user: own work group") << "user" << IdSet{107, 131} << IdSet{101, 102, 105, 106};
        QTest::newRow("unknown role: none") << "guest" << IdSet{107, 108, 131} << IdSet{};
    }

    // The search text and show all are set without searching, so the re-read after the tidy-up
    // shows it reuses both.
    void tidyUpWithinScope()
    {
        QFETCH(QString, role);
        QFETCH(IdSet, remaining);
        QFETCH(IdSet, listed);
        openAs(memberFor(role));
        m_w->txtSearch->setText(QStringLiteral("โครงการ"));
        m_w->cxCheckBox1->setChecked(true);
        click(m_w->tidyUpButton);
        IdSet left;
        // Collects the ids whose period is still NULL after the tidy-up.
        for (const QVariantList& r : m_db->rows(QStringLiteral(
                 "SELECT proj_id FROM regist_project_new WHERE main_year_id IS NULL")))
            left.insert(r[0].toInt());
        QCOMPARE(left, remaining);
        QCOMPARE(m_dialogs->messages, QStringList{QStringLiteral("ปรับปรุงรายการสำเร็จ")});
        // the search ran again with its text and "แสดงทั้งหมด"
        QCOMPARE(listedIds(), listed);
        checkCountLabel();
    }

    // ---- input the database refuses ---------------------------------------------------------------

    void refusedInputStaysInEditing_data()
    {
        // Each row is typed text and part of the message the save must raise; the last row is 501
        // copies of one character, one over the 500 the message names.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("serverSays");
        // Refused before the write, naming the field and the character.
        QTest::newRow("character outside TIS-620") << QStringLiteral("ชื่อ漢字")
                                                   << QStringLiteral("ช่อง \"ชื่อโครงการ\" มีอักขระ \"漢\"");
        QTest::newRow("emoji") << QStringLiteral("โครงการ \U0001F600")
                               << QStringLiteral("ช่อง \"ชื่อโครงการ\" มีอักขระ \"\U0001F600\"");
        QTest::newRow("too long for the column") << QString(501, QChar(0x0E01))
                                                 << QStringLiteral("ช่อง \"ชื่อโครงการ\" ยาวได้ไม่เกิน 500 ตัวอักษร");
    }

    // A refused save keeps the dataset in Edit with the typed text and the editing commands, and
    // the stored name unchanged.
    void refusedInputStaysInEditing()
    {
        QFETCH(QString, text);
        QFETCH(QString, serverSays);
        openAs(kStaff);
        select(103);
        click(m_w->btn_edit);
        typeText(m_w->projectNameField, text);
        click(m_w->btn_save);
        QCOMPARE(m_dialogs->errors.size(), 1);
        QVERIFY2(m_dialogs->errors.first().contains(serverSays, Qt::CaseInsensitive),
                 qPrintable(m_dialogs->errors.first()));
        QCOMPARE(m_w->ProjectListQr->state(), kit::Dataset::State::Edit);
        QCOMPARE(m_w->projectNameField->text(), text);
        checkCommands({true, true, false, false, true, true, false});
        QCOMPARE(dbValue(103, QStringLiteral("proj_name")).toString(), QStringLiteral("เกษตรกรรุ่นใหม่"));
        // the user corrects the text and saves
        typeText(m_w->projectNameField, QStringLiteral("เกษตรกรรุ่นใหม่ 2568"));
        click(m_w->btn_save);
        // Still one error, so the corrected save succeeded and stored the new name.
        QCOMPARE(m_dialogs->errors.size(), 1);
        QCOMPARE(dbValue(103, QStringLiteral("proj_name")).toString(), QStringLiteral("เกษตรกรรุ่นใหม่ 2568"));
    }

    // A refused new row keeps its Insert state and what was typed, and nothing is stored.
    void refusedNewRowKeepsTypedValues()
    {
        openAs(kUser);
        click(m_w->btn_add);
        m_w->projectFullNameField->textEdit()->setPlainText(QStringLiteral("โครงการใหม่"));
        typeText(m_w->managerPhoneField, QString(120, QLatin1Char('0'))); // proj_mn_tel holds 100
        click(m_w->btn_save);
        QCOMPARE(m_dialogs->errors.size(), 1);
        QCOMPARE(m_w->ProjectListQr->state(), kit::Dataset::State::Insert);
        QCOMPARE(m_w->projectFullNameField->text(), QStringLiteral("โครงการใหม่"));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM regist_project_new WHERE proj_name_full = 'โครงการใหม่'")), 0);
    }

    // ---- closing with unsaved changes --------------------------------------------------------

    void closingWithPendingChangesAsks_data()
    {
        // Two ways of closing by three answers gives six rows; the answer is stored as an int and
        // cast back to kit::UnsavedChoice in the test.
        QTest::addColumn<bool>("escape");      // Escape, or the window's close button
        QTest::addColumn<int>("answer");       // kit::UnsavedChoice
        for (bool escape : {true, false}) {
            const char* how = escape ? "Escape" : "close button";
            QTest::newRow(qPrintable(QStringLiteral("%1, stay").arg(QLatin1String(how))))
                << escape << int(kit::UnsavedChoice::Stay);
            QTest::newRow(qPrintable(QStringLiteral("%1, save").arg(QLatin1String(how))))
                << escape << int(kit::UnsavedChoice::Save);
            QTest::newRow(qPrintable(QStringLiteral("%1, discard").arg(QLatin1String(how))))
                << escape << int(kit::UnsavedChoice::Discard);
        }
    }

    // The answer is queued before closing so the scripted unsaved-changes question takes it.
    void closingWithPendingChangesAsks()
    {
        QFETCH(bool, escape);
        QFETCH(int, answer);
        const auto choice = kit::UnsavedChoice(answer);
        openAs(kAdmin);
        select(112);
        click(m_w->btn_edit);
        typeText(m_w->managerNameField, QStringLiteral("นายพิมพ์ ค้างไว้"));
        m_dialogs->unsavedAnswers.enqueue(choice);
        if (escape)
            QTest::keyClick(m_w->managerNameField->lineEdit(), Qt::Key_Escape);
        else
            m_w->close();
        // Asked exactly once, with the form base's own question text.
        QCOMPARE(m_dialogs->unsavedQuestions, QStringList{kit::FormBase::unsavedChangesQuestion()});
        QVERIFY(m_dialogs->errors.isEmpty());
        const QString stored = dbValue(112, QStringLiteral("proj_mn_fullname")).toString();
        switch (choice) {
        case kit::UnsavedChoice::Stay:
            QVERIFY(m_w->isVisible());
            QCOMPARE(m_w->ProjectListQr->state(), kit::Dataset::State::Edit);
            QCOMPARE(m_w->managerNameField->text(), QStringLiteral("นายพิมพ์ ค้างไว้"));
            // The fixture stores no manager name for 112, so an empty value means nothing was
            // written.
            QVERIFY(stored.isEmpty());
            break;
        case kit::UnsavedChoice::Save:
            // Saving closes the window and stores the name along with the administrator's log row,
            // as "บันทึก" would.
            QVERIFY(!m_w->isVisible());
            QCOMPARE(stored, QStringLiteral("นายพิมพ์ ค้างไว้"));
            // stored as "บันทึก" stores it: with the administrator's log row
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM log_chk_proj WHERE proj_id = 112")), 1);
            break;
        case kit::UnsavedChoice::Discard:
            QVERIFY(!m_w->isVisible());
            QVERIFY(stored.isEmpty());
            QCOMPARE(m_w->ProjectListQr->state(), kit::Dataset::State::Browse);
            break;
        }
    }

    // "แก้ไข" without any typing counts as no change, so Escape closes without asking.
    void closingWithoutChangesDoesNotAsk()
    {
        openAs(kAdmin);
        select(112);
        click(m_w->btn_edit); // nothing typed
        QTest::keyClick(m_w->managerNameField->lineEdit(), Qt::Key_Escape);
        QVERIFY(m_dialogs->unsavedQuestions.isEmpty());
        QVERIFY(!m_w->isVisible());
    }

    // The save chosen on closing is refused by the 50-character village field, so the window stays
    // open in Edit with what was typed.
    void savingOnCloseThatIsRefusedKeepsTheWindow()
    {
        openAs(kStaff);
        select(103);
        click(m_w->btn_edit);
        typeText(m_w->villageNumberField, QString(60, QLatin1Char('9'))); // moo holds 50
        m_dialogs->unsavedAnswers.enqueue(kit::UnsavedChoice::Save);
        m_w->close();
        QCOMPARE(m_dialogs->errors.size(), 1);
        QVERIFY(m_w->isVisible());
        QCOMPARE(m_w->ProjectListQr->state(), kit::Dataset::State::Edit);
        QCOMPARE(m_w->villageNumberField->text(), QString(60, QLatin1Char('9')));
    }

    // ---- browse is read-only ------------------------------------------------------------------

    // After one project was edited, another one (also a locked one shown through "แสดงทั้งหมด")
    // cannot be changed by typing: nothing of it is stored on the next row move.
    void browsedProjectCannotBeChanged_data()
    {
        QTest::addColumn<int>("project");
        QTest::newRow("locked project (code 5)") << 130;
        QTest::newRow("open project") << 12;
    }

    // Project 112 is edited and the move to the tested project stores it; the tested project is
    // then only browsed.
    void browsedProjectCannotBeChanged()
    {
        QFETCH(int, project);
        openAs(kAdmin);
        search(QString(), true);
        select(112);
        click(m_w->btn_edit);
        typeText(m_w->villageNumberField, QStringLiteral("7"));
        select(project); // stores 112 (moving on posts the pending row)
        QCOMPARE(dbValue(112, QStringLiteral("moo")).toString(), QStringLiteral("7"));
        // Sheets stay selectable for reading, while its fields and change buttons are closed.
        QVERIFY(m_w->sheetsEnabled());                       // still readable, sheets selectable
        QVERIFY(m_w->villageNumberField->isReadOnly());
        QVERIFY(m_w->txtCHW->isReadOnly());
        QVERIFY(!m_w->sheet1NextButton->isEnabled());
        QVERIFY(!m_w->clearProvinceButton->isEnabled());
        // Typing while browsing must not start an edit, so the move to 101 has nothing of the
        // tested project to post.
        typeText(m_w->villageNumberField, QStringLiteral("8"));
        typeText(m_w->managerNameField, QStringLiteral("นายเปลี่ยน โดยไม่แก้ไข"));
        QCOMPARE(m_w->ProjectListQr->state(), kit::Dataset::State::Browse);
        select(101);
        QVERIFY(dbValue(project, QStringLiteral("moo")).isNull());
        QVERIFY(dbValue(project, QStringLiteral("proj_mn_fullname")).isNull());
        QVERIFY(m_dialogs->errors.isEmpty());
    }

    // ---- plan period and review code stay -----------------------------------------------------

    void storedProjectKeepsItsPlanPeriod()
    {
        // Delete on the period combo empties a period that project 101 already has stored.
        openAs(kUser);
        select(101);
        click(m_w->btn_edit);
        QTest::keyClick(m_w->txtMainID->comboBox(), Qt::Key_Delete);
        QVERIFY(m_w->txtMainID->isNull());
        click(m_w->btn_save);
        // The save is refused with this message, the row stays in Edit and the stored period stays
        // 2.
        QCOMPARE(m_dialogs->errors,
                 QStringList{QStringLiteral("โครงการนี้บันทึกแผนพัฒนาไว้แล้ว  กรุณาเลือกแผนพัฒนาก่อนบันทึก")});
        QCOMPARE(m_w->ProjectListQr->state(), kit::Dataset::State::Edit);
        QCOMPARE(dbValue(101, QStringLiteral("main_year_id")).toInt(), 2);
        checkCommands({true, true, false, false, true, true, false});
        // chosen again, the project is stored
        choose(m_w->txtMainID, 2);
        click(m_w->btn_save);
        // Still one error, so the save with the period chosen again succeeded.
        QCOMPARE(m_dialogs->errors.size(), 1);
        QCOMPARE(dbValue(101, QStringLiteral("main_year_id")).toInt(), 2);
    }

    // Delete, Backspace and choosing no entry are each tried; afterwards the review combo and the
    // row both hold code 1.
    void reviewCodeCannotBeEmptied()
    {
        openAs(kAdmin);
        select(112);
        click(m_w->btn_edit);
        QTest::keyClick(m_w->reviewStatusCombo->comboBox(), Qt::Key_Delete);
        QTest::keyClick(m_w->reviewStatusCombo->comboBox(), Qt::Key_Backspace);
        m_w->reviewStatusCombo->chooseIndex(-1);
        QCOMPARE(m_w->reviewStatusCombo->value().toInt(), 1);
        QCOMPARE(m_w->ProjectListQr->asInteger(QStringLiteral("proj_admin_chk_id")), 1);
    }

    void tidyUpAsksWithTheCount_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK deletes") << true;
        QTest::newRow("Cancel deletes nothing") << false;
    }

    // The staff agency holds two NULL-period projects, 107 and 108, so the question must name the
    // count 2; the spaces keep it from matching part of a larger number.
    void tidyUpAsksWithTheCount()
    {
        QFETCH(bool, ok);
        openAs(kStaff); // its agency holds 107 and 108 without plan period
        m_dialogs->confirmAnswers.enqueue(ok);
        click(m_w->tidyUpButton);
        QCOMPARE(m_dialogs->confirmations.size(), 1);
        QVERIFY2(m_dialogs->confirmations.first().contains(QLatin1String(" 2 ")),
                 qPrintable(m_dialogs->confirmations.first()));
        // Confirmed, both are removed and the success message shown; cancelled, both stay and no
        // message appears.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM regist_project_new WHERE proj_id IN (107, 108)")),
                 ok ? 0 : 2);
        QCOMPARE(m_dialogs->messages,
                 ok ? QStringList{QStringLiteral("ปรับปรุงรายการสำเร็จ")} : QStringList{});
    }

    // ---- review code 4 -----------------------------------------------------------------------------

    // The withdrawal and the row are one transaction with everything the post does: a failure
    // after the write (here a handler after the post) keeps both as they were.
    void code4FailureAfterTheWriteKeepsDataSet()
    {
        // Project 120 gets code 4, then a handler on the list's afterPost throws once to fail the
        // save after the row was written.
        openAs(kAdmin);
        select(120);
        click(m_w->btn_edit);
        choose(m_w->reviewStatusCombo, 4);
        bool failOnce = true;
        // Context object for the connection; when it goes out of scope at the end of the test the
        // connection is dropped, so the lambda never runs with a dangling reference to failOnce.
        QObject afterPostFailure;
        connect(m_w->ProjectListQr, &kit::Dataset::afterPost, &afterPostFailure, [&failOnce] {
            // std::exchange returns true only on the first call and sets the flag to false, so the
            // second save below goes through.
            if (std::exchange(failOnce, false))
                throw kit::DbError(QStringLiteral("Lost connection to server during query"));
        });
        click(m_w->btn_save);
        // The database error text is shown as is.
        QCOMPARE(m_dialogs->errors, QStringList{QStringLiteral("Lost connection to server during query")});
        // The write was rolled back: 120 keeps its two data_project rows, code 3 and no log row,
        // while the list row stays in Edit with code 4.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM data_project WHERE proj_id = 120")), 2);
        QCOMPARE(dbValue(120, QStringLiteral("proj_admin_chk_id")).toInt(), 3);
        QCOMPARE(m_w->ProjectListQr->state(), kit::Dataset::State::Edit);
        QCOMPARE(m_w->ProjectListQr->asInteger(QStringLiteral("proj_admin_chk_id")), 4);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM log_chk_proj")), 0);
        // The retried save succeeds with no new error and stores both the code and the withdrawal.
        click(m_w->btn_save);
        QCOMPARE(m_dialogs->errors.size(), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM data_project WHERE proj_id = 120")), 0);
        QCOMPARE(dbValue(120, QStringLiteral("proj_admin_chk_id")).toInt(), 4);
    }

    // The row, the withdrawal and the administrator's log row are one transaction that is run once
    // more, from the row as typed, when it lost against another user's write at the same moment:
    // all of it stored once, or none of it and the row still pending as typed.
    void saveThatLostRunsOnceMore_data()
    {
        QTest::addColumn<int>("losses");
        QTest::addColumn<bool>("stored");
        QTest::newRow("lost once: the second run stores it") << 1 << true;
        QTest::newRow("lost twice: nothing stored, the user told") << 2 << false;
    }
    // Each run selects 120 and chooses code 4, then makes the next save's transactions lose a
    // given number of times.
    void saveThatLostRunsOnceMore()
    {
        QFETCH(int, losses);
        QFETCH(bool, stored);
        openAs(kAdmin);
        select(120);
        click(m_w->btn_edit);
        choose(m_w->reviewStatusCombo, 4);
        // Set just before the save and set back to zero right after, so no loss carries into later
        // tests.
        kit::loseNextTransactionsForTesting(losses);
        click(m_w->btn_save);
        kit::loseNextTransactionsForTesting(0);
        // With two losses both runs lose and the user sees the concurrent-edit message; one loss
        // gives no error.
        QCOMPARE(m_dialogs->errors,
                 stored ? QStringList() : QStringList{kit::ConcurrentEditError(nullptr).message()});
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM data_project WHERE proj_id = 120")), stored ? 0 : 2);
        QCOMPARE(dbValue(120, QStringLiteral("proj_admin_chk_id")).toInt(), stored ? 4 : 3);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM log_chk_proj")), stored ? 1 : 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM log_chk_proj WHERE proj_id = 120")), stored ? 1 : 0);
        // Either way the list stays on 120 with code 4: in Browse when stored, in Edit when not.
        QCOMPARE(m_w->ProjectListQr->asInteger(QStringLiteral("proj_id")), 120);
        QCOMPARE(m_w->ProjectListQr->asInteger(QStringLiteral("proj_admin_chk_id")), 4);
        QCOMPARE(m_w->ProjectListQr->state(), stored ? kit::Dataset::State::Browse : kit::Dataset::State::Edit);
    }

    // ---- commands on an empty list and on a new row --------------------------------------------

    void cancelOnEmptyListLeavesNothingToEdit()
    {
        // The search empties the list first, so adding then cancelling leaves no row to return to.
        openAs(kStaff);
        search(QStringLiteral("ไม่มีโครงการชื่อนี้"), false);
        QCOMPARE(m_w->ProjectListQr->rowCount(), 0);
        click(m_w->btn_add);
        click(m_w->btn_cancel);
        // The result is the same as the opening state: only "เพิ่ม" usable.
        checkCommands({false, false, true, false, false, false, false});
    }

    // Clicking the new row itself in the grid makes delete usable on a row that was never stored.
    void deletingNewRowStoresNothing()
    {
        openAs(kStaff);
        const int stored = count(QStringLiteral("SELECT COUNT(*) FROM regist_project_new"));
        click(m_w->btn_add);
        typeText(m_w->projectNameField, QStringLiteral("ยังไม่ได้บันทึก"));
        m_w->projectsGrid->clickRow(m_w->ProjectListQr->currentRow()); // the new row itself
        QVERIFY(m_w->btn_del->isEnabled());
        click(m_w->btn_del);
        // Deleting a new row only drops it, with this message and no confirmation answer queued.
        QCOMPARE(m_dialogs->messages,
                 QStringList{QStringLiteral("ยกเลิกรายการใหม่แล้ว (ยังไม่ได้บันทึกข้อมูลลงฐานข้อมูล)")});
        QVERIFY(m_dialogs->errors.isEmpty());
        QCOMPARE(m_w->ProjectListQr->state(), kit::Dataset::State::Browse);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM regist_project_new")), stored);
    }
};

// Creates the application and runs the private slots in declaration order, with init and cleanup
// around each; the moc include that follows is needed because the Q_OBJECT class is declared in
// this file.
QTEST_MAIN(InputFrmTest)
#include "tst_register_window.moc"
