// The web-account window driven as an administrator would: the search, the account's log and
// whether its slip can be printed (following the account shown however it was reached), editing,
// the change log of status and type changes, the password reset (all accounts of one identity
// number, named in the question, logged in the same transaction), and adding an account in the
// small window (only with a valid identity number no other account uses).
#include "admin/NewWebAccountWindow.h"
#include "admin/WebAccountsWindow.h"

#include "tests/support/ScratchDb.h"
#include "tests/admin/WindowActions.h"
#include "kit/data/Dataset.h"
#include "kit/data/TransactionRetry.h"
#include "db/UserSlots.h"
#include "kit/ui/DbEditors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Modal.h"
#include "kit/ui/ScriptedDialogs.h"
#include "kit/ui/SettleBeforeReload.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

using actions::click;
using actions::columnTexts;
using actions::rowWhere;
using actions::typeInto;

namespace {

// The stored default password value. init writes it to df_pwd, and the cases compare each
// account's user_password with it to tell whether a reset reached that account.
const QString kDefaultHash = QStringLiteral("$2y$10$WdXD2KNzSWdPc45cWsDmdes9xznzv4EbAf7/vg7.T8AD84QTYxePG");
// Identity number of the logged-in administrator. The window shows it on a label, and the log rows
// written by this administrator carry it.
const QString kAdminCid = QStringLiteral("3000000000009");

// Stands in for the main window: the user slots of the logged-in administrator.
class Slots : public UserSlotHolder {
public:
    // Writes from the window are ignored; only reading the slots matters here.
    void setSlotText(int, const QString&) override {}
    // Panel 2 yields the administrator's identity number, panel 3 the administrator's name, and
    // every other panel an empty string.
    QString slotText(int panel) const override
    {
        return panel == 2 ? kAdminCid : panel == 3 ? QStringLiteral("ผู้ดูแล ทดสอบ") : QString();
    }
    void applyRoleProfile(int) override {}
};

} // namespace

// Unlike the organisations test, init rebuilds the accounts and the change log before every case.
// Each case therefore starts from the same six accounts, even though the window commits its
// changes.
class MemberTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testsupport::ScratchDb> m_db;
    kit::ScriptedDialogs* m_dialogs = nullptr;
    // Installed as the global user-slot holder in initTestCase and removed in cleanupTestCase,
    // while this member is still alive.
    Slots m_slots;
    // Temporary folder for the defaults file paths that VELMORA_DEFAULTS_FILE is pointed at.
    QTemporaryDir m_files;

    // Returns the first column of every row as text, so query results can be compared as string
    // lists. A query with no rows gives an empty list.
    QStringList column(const QString& sql)
    {
        QStringList texts;
        for (const QVariantList& row : m_db->rows(sql))
            texts << row.value(0).toString();
        return texts;
    }
    // Reads one account's stored password. The id is spliced into the SQL with arg.
    QString passwordOf(int userId)
    {
        return m_db->scalar(QStringLiteral("select user_password from users where user_id = %1").arg(userId)).toString();
    }
    // Clicks the grid row of the account with this user_id. A failed check carries the id in its
    // message and returns from this helper only.
    void clickAccount(WebAccountsWindow* w, int userId)
    {
        const int row = rowWhere(w->UserQr, QStringLiteral("user_id"), userId);
        QVERIFY2(row >= 0, qPrintable(QString::number(userId)));
        w->accountsGrid->clickRow(row);
    }
    // Picks a status by its visible text through the editor's own chooseIndex, so the window
    // reacts as it would to a user's choice.
    static void chooseStatus(WebAccountsWindow* w, const QString& name)
    {
        const int index = w->statusBox->comboBox()->findText(name);
        QVERIFY2(index >= 0, qPrintable(name));
        w->statusBox->chooseIndex(index);
    }
    // QComboBox emits activated only on user interaction, not on setCurrentIndex. Emitting it by
    // hand after setting the index makes this count as a user's pick of the type.
    static void chooseType(WebAccountsWindow* w, const QString& type)
    {
        QComboBox* box = w->typeBox->comboBox();
        const int index = box->findText(type);
        QVERIFY2(index >= 0, qPrintable(type));
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

private slots:
    // Runs once. The temporary folder must be valid before any path inside it is handed out.
    void initTestCase()
    {
        QVERIFY(m_files.isValid());
        // Points the defaults file at a path in the temporary folder that no case writes, unless a
        // case overrides it.
        qputenv("VELMORA_DEFAULTS_FILE", m_files.filePath(QStringLiteral("no-defaults.ini")).toUtf8());
        m_db = std::make_unique<testsupport::ScratchDb>(
            QStringList{QStringLiteral("tests/support/fixtures/base.sql"),
                        QStringLiteral("tests/admin/fixtures/web_accounts.sql")});
        m_dialogs = kit::installScriptedDialogs();
        // Installed before any window opens, so the administrator labels and the log rows read
        // these slots.
        setUserSlotHolder(&m_slots);
    }

    void cleanupTestCase()
    {
        // Removed first, so nothing reads the slots after this case class ends.
        setUserSlotHolder(nullptr);
        kit::setModalRunner({});
        kit::setDialogs(nullptr);
        m_db.reset();
    }

    // Every case starts from the fixture's accounts and log (the window commits on its own).
    void init()
    {
        // Besides the recorder, the change log and the accounts are emptied and the fixture
        // reloaded, giving each case the same starting data.
        m_dialogs->clear();
        m_db->exec(QStringLiteral("DELETE FROM chang_log"));
        m_db->exec(QStringLiteral("DELETE FROM users"));
        m_db->exec(QStringLiteral("DELETE FROM user_admin WHERE user_admin_status = 'N'"));
        // REPLACE puts the default-password row back, even after a case has deleted it.
        m_db->exec(QStringLiteral("REPLACE INTO df_pwd (id, df_password) VALUES (1, '%1')").arg(kDefaultHash));
        // The fixture script is read from the source folder and re-inserts the accounts and their
        // log rows.
        m_db->loadFile(testsupport::ScratchDb::sourceDir() + QStringLiteral("/tests/admin/fixtures/web_accounts.sql"));
    }

    void opensWithTheAdministratorAndEveryDetailLocked()
    {
        actions::Open<WebAccountsWindow> w;
        QCOMPARE(w->windowTitle(), QStringLiteral("จัดการสมาชิก"));
        QCOMPARE(w->adminCidLabel->text(), kAdminCid);
        QCOMPARE(w->adminNameLabel->text(), QStringLiteral("ผู้ดูแล ทดสอบ"));
        // Each detail editor must start locked; the object name in the failure message tells which
        // one was not.
        for (QWidget* locked : std::initializer_list<QWidget*>{w->fullNameField, w->emailField, w->typeBox,
                                                               w->statusBox, w->resetPasswordButton})
            QVERIFY2(!locked->isEnabled(), qPrintable(locked->objectName()));
        // The account id and the identity number are read-only fields rather than disabled ones.
        QVERIFY(w->accountIdField->isReadOnly());
        QVERIFY(w->identityNumberField->isReadOnly());
        // All six fixture accounts are listed.
        QCOMPARE(w->UserQr->rowCount(), 6);
        // The first account is shown with its log; it is on the default password, so its slip
        // can be printed.
        QCOMPARE(w->accountIdField->text(), QStringLiteral("101"));
        // The first account's log is listed newest first.
        QCOMPARE(columnTexts(w->LogListQr, QStringLiteral("action_list")),
                 (QStringList{QStringLiteral("reset password"), QStringLiteral("ใช้งานปกติ")}));
        // The print button and the print-all check are enabled together, only for an account on
        // the default password.
        QVERIFY(w->printButton->isEnabled());
        QVERIFY(w->printAllCheck->isEnabled());
        // Statuses not offered stay out of the list.
        QCOMPARE(w->statusBox->itemCount(), 3);

        // header() is read here, where the organisations test reads caption.
        QStringList captions;
        const QList<kit::GridColumn> columns = w->accountsGrid->columns();
        for (const kit::GridColumn& c : columns)
            captions << c.header();
        QCOMPARE(captions, (QStringList{QStringLiteral("UID"), QStringLiteral("FULL NAME"), QStringLiteral("TYPE"),
                                        QStringLiteral("STATUS")}));
        // The type column maps admin and user to pictures.
        QCOMPARE(QStringList(columns[2].pictures.keys()),
                 (QStringList{QStringLiteral("admin"), QStringLiteral("user")}));
        // The status column maps the three offered status codes to pictures.
        QCOMPARE(QStringList(columns[3].pictures.keys()), (QStringList{QStringLiteral("1"), QStringLiteral("98"),
                                                                       QStringLiteral("99")}));
        captions.clear();
        // The change-log grid's columns are checked in the same way.
        for (const kit::GridColumn& c : w->changeLogGrid->columns())
            captions << c.header();
        QCOMPARE(captions, (QStringList{QStringLiteral("vst_log"), QStringLiteral("action_list"),
                                        QStringLiteral("admin_cid")}));
    }

    // Each row searches by name, identity number, mail or empty text. byEnter chooses between
    // Return in the field and the search button, so both ways are covered.
    void searchFindsByNameIdentityNumberAndMail_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("byEnter");
        QTest::addColumn<QStringList>("ids");
        // A name shared by two accounts finds both.
        QTest::newRow("name") << QStringLiteral("บัญชีคู่") << false << QStringList{QStringLiteral("103"),
                                                                                QStringLiteral("104")};
        // Part of an identity number finds the one account containing it.
        QTest::newRow("identity number") << QStringLiteral("00000000022") << true << QStringList{QStringLiteral("102")};
        QTest::newRow("e-mail") << QStringLiteral("default@example") << true
                                << QStringList{QStringLiteral("101"), QStringLiteral("106")};
        // The quoted text finds nothing and records no error: it is matched as plain text instead
        // of altering the query.
        QTest::newRow("quote stays text") << QStringLiteral("' OR '1'='1") << false << QStringList{};
        // Empty search text lists every account.
        QTest::newRow("empty lists all")
            << QString() << false << QStringList{QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103"),
                                                 QStringLiteral("104"), QStringLiteral("105"), QStringLiteral("106")};
    }

    void searchFindsByNameIdentityNumberAndMail()
    {
        QFETCH(QString, text);
        QFETCH(bool, byEnter);
        QFETCH(QStringList, ids);
        actions::Open<WebAccountsWindow> w;
        typeInto(w->searchField, text);
        if (byEnter)
            QTest::keyClick(w->searchField, Qt::Key_Return);
        else
            click(w->searchButton);
        QCOMPARE(m_dialogs->errors, QStringList());
        // The matching accounts are compared by user_id, in dataset order.
        QCOMPARE(columnTexts(w->UserQr, QStringLiteral("user_id")), ids);
    }

    // Rows pair an account with its log, newest first, and with whether its slip can be printed.
    // Only the account on the default password is printable.
    void aClickShowsTheLogNewestFirstAndWhetherTheSlipCanBePrinted_data()
    {
        QTest::addColumn<int>("userId");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<bool>("printable");
        QTest::newRow("on the default password") << 101 << QStringList{QStringLiteral("reset password"),
                                                                       QStringLiteral("ใช้งานปกติ")} << true;
        QTest::newRow("own password") << 102 << QStringList{QStringLiteral("admin")} << false;
        QTest::newRow("no log") << 103 << QStringList{} << false;
    }

    void aClickShowsTheLogNewestFirstAndWhetherTheSlipCanBePrinted()
    {
        QFETCH(int, userId);
        QFETCH(QStringList, log);
        QFETCH(bool, printable);
        actions::Open<WebAccountsWindow> w;
        // Edit is pressed on the first account before another one is clicked.
        click(w->editButton);
        QVERIFY(w->fullNameField->isEnabled());
        clickAccount(w.get(), userId);
        // Clicking another account leaves edit mode: the fields and the reset button lock again.
        QVERIFY(!w->fullNameField->isEnabled());
        QVERIFY(!w->resetPasswordButton->isEnabled());
        QCOMPARE(columnTexts(w->LogListQr, QStringLiteral("action_list")), log);
        // Both print controls follow the clicked account.
        QCOMPARE(w->printButton->isEnabled(), printable);
        QCOMPARE(w->printAllCheck->isEnabled(), printable);
        QCOMPARE(w->accountIdField->text(), QString::number(userId));
    }

    void editThenSaveStoresTheAccountAndLocksTheFields()
    {
        actions::Open<WebAccountsWindow> w;
        clickAccount(w.get(), 102);
        // Edit unlocks every detail editor, including the reset button.
        click(w->editButton);
        for (QWidget* open : std::initializer_list<QWidget*>{w->fullNameField, w->emailField, w->typeBox, w->statusBox,
                                                             w->resetPasswordButton})
            QVERIFY2(open->isEnabled(), qPrintable(open->objectName()));
        typeInto(w->fullNameField, QStringLiteral("วิชัย ชื่อใหม่"));
        typeInto(w->emailField, QStringLiteral("wichai.new@example.test"));
        click(w->saveButton);
        QCOMPARE(m_dialogs->errors, QStringList());
        QVERIFY(!w->fullNameField->isEnabled());
        QVERIFY(!w->resetPasswordButton->isEnabled());
        QCOMPARE(w->UserQr->state(), kit::Dataset::State::Browse);
        const auto row = m_db->rows(QStringLiteral("select user_name, user_email, user_password from users where user_id = 102"));
        QCOMPARE(row[0][0].toString(), QStringLiteral("วิชัย ชื่อใหม่"));
        QCOMPARE(row[0][1].toString(), QStringLiteral("wichai.new@example.test"));
        // Editing never touches the password; nothing was logged for a name or mail change.
        QVERIFY(row[0][2].toString().endsWith(QStringLiteral("OtherHa")));
        // The one row counted is this account's own fixture log row.
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from chang_log where user_cid = '3200000000022'")).toInt(), 1);
    }

    void statusAndTypeChangesAreLoggedOnceEach()
    {
        actions::Open<WebAccountsWindow> w;
        clickAccount(w.get(), 103);
        click(w->editButton);
        // The status is chosen through the editor, as a user would.
        chooseStatus(w.get(), QStringLiteral("ระงับการใช้งานชั่วคราว"));
        // Then the type is chosen through the combo's activated signal.
        chooseType(w.get(), QStringLiteral("admin"));
        // Leaving the type box with the same text is no second change.
        emit w->typeBox->comboBox()->lineEdit()->editingFinished();
        QCOMPARE(m_dialogs->errors, QStringList());

        // Logged at the change, before the account is saved; shown newest first.
        const auto logged = m_db->rows(QStringLiteral(
            "select admin_cid, action_list, vst_log is not null from chang_log where user_cid = '3200000000033' "
            "order by chang_log_id"));
        // Two rows in insertion order: the status change first, then the type. Both carry the
        // administrator's identity number and a timestamp.
        QCOMPARE(logged.size(), 2);
        QCOMPARE(logged[0][0].toString(), kAdminCid);
        QCOMPARE(logged[0][1].toString(), QStringLiteral("ระงับการใช้งานชั่วคราว"));
        QCOMPARE(logged[1][1].toString(), QStringLiteral("admin"));
        QVERIFY(logged[1][2].toBool());
        // The window's log list shows both rows straight away.
        QCOMPARE(w->LogListQr->rowCount(), 2);
        // Before the save the account still has its old status, so the log rows were written on
        // their own, ahead of the account.
        QCOMPARE(column(QStringLiteral("select user_admin from users where user_id = 103")),
                 QStringList{QStringLiteral("1")});

        // The save stores the status code of the chosen text together with the new type.
        click(w->saveButton);
        const auto saved = m_db->rows(QStringLiteral("select user_admin, user_admin_type from users where user_id = 103"));
        QCOMPARE(saved[0][0].toString(), QStringLiteral("98"));
        QCOMPARE(saved[0][1].toString(), QStringLiteral("admin"));
        // The other account of the same person is untouched.
        QCOMPARE(column(QStringLiteral("select user_admin from users where user_id = 104")),
                 QStringList{QStringLiteral("99")});
    }

    // Typing the type alone must log nothing; only finishing the edit does.
    void typingATypeLogsItOnceWhenFinished()
    {
        actions::Open<WebAccountsWindow> w;
        clickAccount(w.get(), 101);
        click(w->editButton);
        typeInto(w->typeBox->comboBox()->lineEdit(), QStringLiteral("admin"));
        // Still only the fixture's two log rows of this account, so typing logged nothing.
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from chang_log where user_cid = '3200000000011'")).toInt(), 2);
        // Emitted as leaving the field would.
        emit w->typeBox->comboBox()->lineEdit()->editingFinished();
        QCOMPARE(column(QStringLiteral("select action_list from chang_log where user_cid = '3200000000011' "
                                       "order by chang_log_id desc limit 1")),
                 QStringList{QStringLiteral("admin")});
        // Finishing added exactly one row, the typed type.
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from chang_log where user_cid = '3200000000011'")).toInt(), 3);
    }

    void resetGivesEveryAccountOfTheIdentityNumberTheDefault()
    {
        actions::Open<WebAccountsWindow> w;
        clickAccount(w.get(), 103);
        // This account is not on the default password before the reset, so its slip cannot be
        // printed.
        QVERIFY(!w->printButton->isEnabled());
        click(w->editButton);
        // The scripted confirmation answers yes to the reset question.
        m_dialogs->confirmAnswers.enqueue(true);
        click(w->resetPasswordButton);
        QCOMPARE(m_dialogs->errors, QStringList());
        QCOMPARE(m_dialogs->confirmations.size(), 1);
        // Only the start of the question is checked here; its full text is checked in another
        // case.
        QVERIFY(m_dialogs->confirmations[0].startsWith(QStringLiteral("Confirm Reset Password!!!")));
        // With no defaults file, the success message names the built-in default text; a later case
        // changes it through the file.
        QCOMPARE(m_dialogs->messages, QStringList{QStringLiteral("Reset password Success. Password = Kav#5082!674")});
        // Both accounts sharing the identity number are reset, and accounts of other identity
        // numbers keep their passwords.
        QCOMPARE(passwordOf(103), kDefaultHash);
        QCOMPARE(passwordOf(104), kDefaultHash);
        QVERIFY(passwordOf(102) != kDefaultHash);
        QVERIFY(passwordOf(105) != kDefaultHash);
        // The log now holds just the reset row, written by the logged-in administrator.
        QCOMPARE(columnTexts(w->LogListQr, QStringLiteral("action_list")),
                 QStringList{QStringLiteral("reset password")});
        QCOMPARE(w->LogListQr->valueAt(0, QStringLiteral("admin_cid")).toString(), kAdminCid);
        // Saved and locked again; the account's slip can now be printed.
        QVERIFY(!w->fullNameField->isEnabled());
        QVERIFY(w->printButton->isEnabled());
    }

    // The reset and its log row form one transaction that is run once more when it lost against
    // another user's write at the same moment: once complete, or not at all.
    void aResetThatLostRunsOnceMore_data()
    {
        // Losing once is recovered by the second run; losing twice stores nothing and reports the
        // failure to the user.
        QTest::addColumn<int>("losses");
        QTest::addColumn<bool>("reset");
        QTest::newRow("lost once: the second run stores it") << 1 << true;
        QTest::newRow("lost twice: nothing stored, the user told") << 2 << false;
    }
    void aResetThatLostRunsOnceMore()
    {
        QFETCH(int, losses);
        QFETCH(bool, reset);
        // Counts reset log rows across all accounts, so both the before and after counts include
        // the fixture's row.
        const auto resetLogRows = [this] {
            return m_db->scalar(QStringLiteral("select count(*) from chang_log where action_list = 'reset password'"))
                .toInt();
        };
        // Counted before the window opens, so only the reset under test is measured.
        const int logRowsBefore = resetLogRows();
        actions::Open<WebAccountsWindow> w;
        clickAccount(w.get(), 103);
        click(w->editButton);
        m_dialogs->confirmAnswers.enqueue(true);
        // The requested number of losses applies to the next transactions; it is set back to 0
        // right after the click so later steps are not affected.
        kit::loseNextTransactionsForTesting(losses);
        click(w->resetPasswordButton);
        kit::loseNextTransactionsForTesting(0);
        // Either both passwords and exactly one log row are stored, or none of them.
        QCOMPARE(passwordOf(103) == kDefaultHash, reset);
        QCOMPARE(passwordOf(104) == kDefaultHash, reset);
        QCOMPARE(resetLogRows() - logRowsBefore, reset ? 1 : 0);
        if (reset) {
            QCOMPARE(m_dialogs->errors, QStringList());
            QCOMPARE(m_dialogs->messages, QStringList{QStringLiteral("Reset password Success. Password = Kav#5082!674")});
        } else {
            // The reported error is the message of a concurrent-edit error, and no success message
            // appears.
            QCOMPARE(m_dialogs->errors, QStringList{kit::ConcurrentEditError(nullptr).message()});
            QCOMPARE(m_dialogs->messages, QStringList());
        }
    }

    // Closing with a changed account asks the one question every editing window asks (and no
    // other); the answer decides whether the change is stored.
    void closingWithAChangedAccountAsksOnce_data()
    {
        // Stay keeps the window open with the old name; Save closes it and stores the name;
        // Discard closes it and keeps the old name.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("stored");
        QTest::newRow("stay") << int(kit::UnsavedChoice::Stay) << false << false;
        QTest::newRow("save") << int(kit::UnsavedChoice::Save) << true << true;
        QTest::newRow("discard") << int(kit::UnsavedChoice::Discard) << true << false;
    }
    void closingWithAChangedAccountAsksOnce()
    {
        QFETCH(int, answer);
        QFETCH(bool, closed);
        QFETCH(bool, stored);
        // The stored name is read first, to compare against in the rows that do not store.
        const QString before =
            m_db->scalar(QStringLiteral("select user_name from users where user_id = 102")).toString();
        actions::Open<WebAccountsWindow> w;
        clickAccount(w.get(), 102);
        click(w->editButton);
        typeInto(w->fullNameField, QStringLiteral("วิชัย ก่อนปิด"));
        m_dialogs->unsavedAnswers.enqueue(kit::UnsavedChoice(answer));
        QTest::keyClick(w->fullNameField->lineEdit(), Qt::Key_Escape);
        // Exactly the common unsaved-changes question is asked, and no separate confirmation.
        QCOMPARE(m_dialogs->unsavedQuestions, QStringList{kit::FormBase::unsavedChangesQuestion()});
        QCOMPARE(m_dialogs->confirmations, QStringList());
        QCOMPARE(w->isVisible(), !closed);
        QCOMPARE(m_db->scalar(QStringLiteral("select user_name from users where user_id = 102")).toString(),
                 stored ? QStringLiteral("วิชัย ก่อนปิด") : before);
        if (!closed)
            w->UserQr->cancel(); // nothing left to ask about when the test closes the window
    }

    // Enter in the search field while an account's change is not saved yet writes nothing by
    // itself: it asks, and the answer decides.
    void searchingWithAChangedAccountAsks_data()
    {
        // Each answer to the question asked before searching decides whether the pending name is
        // stored.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("stored");
        QTest::newRow("stay") << int(kit::UnsavedChoice::Stay) << false;
        QTest::newRow("save") << int(kit::UnsavedChoice::Save) << true;
        QTest::newRow("discard") << int(kit::UnsavedChoice::Discard) << false;
    }
    void searchingWithAChangedAccountAsks()
    {
        QFETCH(int, answer);
        QFETCH(bool, stored);
        const QString before =
            m_db->scalar(QStringLiteral("select user_name from users where user_id = 102")).toString();
        actions::Open<WebAccountsWindow> w;
        clickAccount(w.get(), 102);
        click(w->editButton);
        typeInto(w->fullNameField, QStringLiteral("วิชัย ก่อนค้นหา"));
        // Typing in the search field starts no search and asks nothing; the Return below does.
        typeInto(w->searchField, QStringLiteral("สมศรี"));
        m_dialogs->unsavedAnswers.enqueue(kit::UnsavedChoice(answer));
        QTest::keyClick(w->searchField, Qt::Key_Return);
        // The search asks its own question, not the closing one.
        QCOMPARE(m_dialogs->unsavedQuestions, QStringList{kit::unsavedBeforeSearchQuestion()});
        QCOMPARE(m_dialogs->errors, QStringList());
        QCOMPARE(m_db->scalar(QStringLiteral("select user_name from users where user_id = 102")).toString(),
                 stored ? QStringLiteral("วิชัย ก่อนค้นหา") : before);
        // Stay keeps the account in edit with the typed name; the test cancels it so closing asks
        // nothing. Save and Discard both leave edit mode.
        if (answer == int(kit::UnsavedChoice::Stay)) {
            QVERIFY(w->UserQr->isEditing());
            QCOMPARE(w->fullNameField->lineEdit()->text(), QStringLiteral("วิชัย ก่อนค้นหา"));
            w->UserQr->cancel();
        } else {
            QVERIFY(!w->UserQr->isEditing());
        }
    }

    // The confirmation is answered no, so nothing may be reset.
    void cancellingTheResetChangesNothing()
    {
        actions::Open<WebAccountsWindow> w;
        clickAccount(w.get(), 102);
        click(w->editButton);
        m_dialogs->confirmAnswers.enqueue(false);
        click(w->resetPasswordButton);
        QVERIFY(passwordOf(102) != kDefaultHash);
        // Only the fixture's log row remains: declining the question logs nothing.
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from chang_log where user_cid = '3200000000022'")).toInt(), 1);
        // No success message is shown.
        QCOMPARE(m_dialogs->messages, QStringList());
        // Declining leaves the account in edit mode with its fields unlocked.
        QVERIFY(w->fullNameField->isEnabled());
    }

    void aResetWhoseLogFailsResetsNothing()
    {
        actions::Open<WebAccountsWindow> w;
        clickAccount(w.get(), 102);
        click(w->editButton);
        // An administrator identity longer than the log's column: the log row is refused.
        w->adminCidLabel->setText(QStringLiteral("1234567890123456789012345"));
        // The reset must stop when its log row cannot be written.
        click(w->resetPasswordButton);
        // Exactly one error, and no success message.
        QCOMPARE(m_dialogs->errors.size(), 1);
        QCOMPARE(m_dialogs->messages, QStringList());
        // The password is unchanged, so the reset was undone together with its failed log row.
        QVERIFY(passwordOf(102) != kDefaultHash);
    }

    // An account without an identity number is refused before any question. With the stored
    // default deleted, the question is still asked first and the reset is then refused.
    void noResetWithoutIdentityNumberOrStoredDefault_data()
    {
        QTest::addColumn<int>("userId");
        QTest::addColumn<bool>("dropDefault");
        QTest::addColumn<bool>("asksFirst");
        QTest::newRow("no identity number") << 105 << false << false;
        QTest::newRow("no stored default") << 102 << true << true;
    }

    void noResetWithoutIdentityNumberOrStoredDefault()
    {
        QFETCH(int, userId);
        QFETCH(bool, dropDefault);
        QFETCH(bool, asksFirst);
        // init restores the deleted default row for the next case.
        if (dropDefault)
            m_db->exec(QStringLiteral("DELETE FROM df_pwd WHERE id = 1"));
        // A snapshot of every account's id and password joined in id order, so any change to any
        // account shows up as a different string.
        const QString before =
            column(QStringLiteral("select concat(user_id, user_password) from users order by user_id"))
                .join(QLatin1Char('|'));
        actions::Open<WebAccountsWindow> w;
        clickAccount(w.get(), userId);
        click(w->editButton);
        // Cleared after Edit, so only what the reset click produced is counted.
        m_dialogs->clear();
        click(w->resetPasswordButton);
        QCOMPARE(m_dialogs->confirmations.size(), asksFirst ? 1 : 0);
        // Exactly one message or error explains the refusal.
        QCOMPARE(m_dialogs->messages.size() + m_dialogs->errors.size(), 1);
        QCOMPARE(column(QStringLiteral("select concat(user_id, user_password) from users order by user_id"))
                     .join(QLatin1Char('|')),
                 before);
        // Still only the fixture's one reset log row.
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from chang_log where action_list = 'reset password'")).toInt(), 1);
    }

    void closingWithAnUnsavedChangeAsks_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("saved") << true;
        QTest::newRow("dropped") << false;
    }

    void closingWithAnUnsavedChangeAsks()
    {
        // The window is closed when w leaves the inner block, so the answer is queued inside the
        // block before that.
        QFETCH(bool, save);
        {
            actions::Open<WebAccountsWindow> w;
            clickAccount(w.get(), 102);
            click(w->editButton);
            typeInto(w->fullNameField, QStringLiteral("วิชัย ยังไม่บันทึก"));
            // closing asks the question every editing window asks (save / discard / stay)
            m_dialogs->unsavedAnswers.enqueue(save ? kit::UnsavedChoice::Save : kit::UnsavedChoice::Discard);
        }
        // Leaving the block asked exactly one question.
        QCOMPARE(m_dialogs->unsavedQuestions.size(), 1);
        QCOMPARE(m_dialogs->confirmations.size(), 0); // asked once, not twice
        // Saved stores the typed name; dropped keeps the fixture's name.
        QCOMPARE(column(QStringLiteral("select user_name from users where user_id = 102")),
                 QStringList{save ? QStringLiteral("วิชัย ยังไม่บันทึก") : QStringLiteral("วิชัย เปลี่ยนรหัสแล้ว")});
    }

    void theResetMessageNamesTheInstallationsDefaultPassword()
    {
        // Writes a defaults file whose WebDefaultPassword entry, in the defaults group, differs
        // from the built-in text.
        const QString path = m_files.filePath(QStringLiteral("defaults.ini"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[defaults]\nWebDefaultPassword=\"Other#Default1\"\n");
        f.close();
        qputenv("VELMORA_DEFAULTS_FILE", path.toUtf8());
        actions::Open<WebAccountsWindow> w;
        clickAccount(w.get(), 101);
        click(w->editButton);
        // No confirmation answer is queued here; only the message text is under test.
        click(w->resetPasswordButton);
        // The variable is pointed back before any comparison, so a failing check cannot leave the
        // file in force for later cases.
        qputenv("VELMORA_DEFAULTS_FILE", m_files.filePath(QStringLiteral("no-defaults.ini")).toUtf8());
        // The message now names the value from the file instead of the built-in text.
        QCOMPARE(m_dialogs->messages, QStringList{QStringLiteral("Reset password Success. Password = Other#Default1")});
    }

    // A valid identity number saved adds one account; the close button adds none; an empty
    // identity number is refused and then closed, adding none.
    void anAddedAccountCarriesOnlyIdentityNumberNameAndMail_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("cid");
        QTest::addColumn<int>("added");
        QTest::newRow("saved") << QStringLiteral("save") << QStringLiteral("3200000000097") << 1;
        QTest::newRow("closed with the button") << QStringLiteral("close") << QStringLiteral("3200000000097") << 0;
        QTest::newRow("no identity number") << QStringLiteral("save") << QString() << 0;
    }

    void anAddedAccountCarriesOnlyIdentityNumberNameAndMail()
    {
        QFETCH(QString, command);
        QFETCH(QString, cid);
        QFETCH(int, added);
        actions::Open<WebAccountsWindow> w;
        bool shown = false;
        // The runner drives the small add window. The shown flag proves the runner actually ran.
        kit::setModalRunner([&](QDialog* dialog) {
            dialog->show();
            auto* newAccount = qobject_cast<NewWebAccountWindow*>(dialog);
            shown = true;
            QVERIFY(newAccount);
            QCOMPARE(newAccount->windowTitle(), QStringLiteral("ฟอร์มเพิ่มเจ้าหน้าที่"));
            // While the small window is open, the main dataset holds a pending insert.
            QCOMPARE(w->UserQr->state(), kit::Dataset::State::Insert);
            typeInto(newAccount->identityNumberField, cid);
            typeInto(newAccount->fullNameField, QStringLiteral("ใหม่ เพิ่มบัญชี"));
            typeInto(newAccount->emailField, QStringLiteral("new.account@example.test"));
            click(command == QLatin1String("save") ? newAccount->saveButton : newAccount->closeButton);
            // A window still visible after the click means the save was refused, which here
            // happens only with the empty identity number. The recorded message asks for it, and
            // the window is then closed with its button.
            if (newAccount->isVisible()) {
                QCOMPARE(m_dialogs->messages, QStringList{QStringLiteral("กรุณากรอกเลขบัตรประชาชน")});
                click(newAccount->closeButton);
            }
            // In every row the small window is closed when the runner returns.
            QVERIFY(!newAccount->isVisible());
        });
        click(w->addButton);
        kit::setModalRunner({});
        QVERIFY(shown);
        QCOMPARE(m_dialogs->errors, QStringList());
        // Afterwards the main dataset is back in Browse in all rows: the closed and refused
        // inserts were dropped, not left pending.
        QCOMPARE(w->UserQr->state(), kit::Dataset::State::Browse);
        const auto rows = m_db->rows(QStringLiteral(
            "select user_cid, user_name, user_email, user_password, user_pwd, user_admin, user_admin_type, "
            "user_created_at is not null from users where user_email = 'new.account@example.test'"));
        QCOMPARE(rows.size(), added);
        // The list grows only by the stored account.
        QCOMPARE(w->UserQr->rowCount(), 6 + added);
        if (added) {
            QCOMPARE(rows[0][0].toString(), cid);
            QCOMPARE(rows[0][1].toString(), QStringLiteral("ใหม่ เพิ่มบัญชี"));
            // Columns 3 to 6, the two password columns, the status and the type, stay empty: only
            // the identity number, name and mail are set.
            for (int c = 3; c <= 6; ++c)
                QVERIFY(rows[0][c].isNull());
            // The creation time is filled in.
            QVERIFY(rows[0][7].toBool());
            // Not on the default password: its slip cannot be printed before a reset.
            clickAccount(w.get(), m_db->scalar(QStringLiteral("select max(user_id) from users")).toInt());
            QVERIFY(!w->printButton->isEnabled());
        }
    }

    // The question says how many accounts the reset reaches and names each of them.
    void theResetQuestionNamesEveryAccountItReaches_data()
    {
        QTest::addColumn<int>("userId");
        QTest::addColumn<QString>("question");
        QTest::newRow("two accounts of one identity number")
            << 104
            << QStringLiteral("Confirm Reset Password!!!\n\n"
                              "จะรีเซ็ตรหัสผ่าน 2 บัญชี ของชื่อผู้ใช้งาน (เลขประจำตัวประชาชน) 3200000000033\n"
                              "- UID 103 : มานะ บัญชีคู่ หนึ่ง\n"
                              "- UID 104 : มานะ บัญชีคู่ สอง");
        QTest::newRow("one account")
            << 102
            << QStringLiteral("Confirm Reset Password!!!\n\n"
                              "จะรีเซ็ตรหัสผ่าน 1 บัญชี ของชื่อผู้ใช้งาน (เลขประจำตัวประชาชน) 3200000000022\n"
                              "- UID 102 : วิชัย เปลี่ยนรหัสแล้ว");
    }

    void theResetQuestionNamesEveryAccountItReaches()
    {
        QFETCH(int, userId);
        QFETCH(QString, question);
        actions::Open<WebAccountsWindow> w;
        clickAccount(w.get(), userId);
        click(w->editButton);
        // The question is declined, so only its text is under test.
        m_dialogs->confirmAnswers.enqueue(false);
        click(w->resetPasswordButton);
        QCOMPARE(m_dialogs->errors, QStringList());
        // The whole question text, including the account count and one line per account, is
        // compared.
        QCOMPARE(m_dialogs->confirmations, QStringList{question});
    }

    // What a clerk may type as the identity number of a new account. Spaces and dashes between
    // the groups of the number are left out; the account stores the 13 digits.
    void theIdentityNumberOfANewAccountMustBeValidAndUnused_data()
    {
        // Expected refusal messages: wrong shape, wrong check digit, and a number already used.
        const QString notThirteen = QStringLiteral("เลขบัตรประชาชนต้องเป็นตัวเลข 13 หลัก กรุณาตรวจสอบอีกครั้ง");
        const QString badCheckDigit =
            QStringLiteral("เลขบัตรประชาชนไม่ถูกต้อง (หลักสุดท้ายไม่ตรงกับเลขตรวจสอบ) กรุณาตรวจสอบอีกครั้ง");
        const QString usedBy101 = QStringLiteral("เลขบัตรประชาชนนี้มีบัญชีอยู่แล้ว (UID 101 : สมศรี บัญชีเริ่มต้น)");
        // typed is what the clerk enters; stored is the 13 digits expected in the table, or empty
        // when refused; message is the one expected message, or empty when saved.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");   // empty: refused
        QTest::addColumn<QString>("message");  // empty: saved
        // Accepted forms: plain digits, a check digit of 0, dashes or spaces between the groups,
        // and Thai digits. All of them store the same 13 ASCII digits.
        QTest::newRow("valid") << QStringLiteral("1101700230708") << QStringLiteral("1101700230708") << QString();
        QTest::newRow("valid, check digit 0") << QStringLiteral("3509900123450") << QStringLiteral("3509900123450")
                                              << QString();
        QTest::newRow("dashes as on the card") << QStringLiteral("1-1017-00230-70-8") << QStringLiteral("1101700230708")
                                               << QString();
        QTest::newRow("spaces as on the card") << QStringLiteral("1 1017 00230 70 8") << QStringLiteral("1101700230708")
                                               << QString();
        QTest::newRow("Thai digits") << QStringLiteral("๑๑๐๑๗๐๐๒๓๐๗๐๘") << QStringLiteral("1101700230708")
                                     << QString();
        // Too few or too many digits, a letter or another sign all give the shape message.
        QTest::newRow("twelve digits") << QStringLiteral("110170023070") << QString() << notThirteen;
        QTest::newRow("fourteen digits") << QStringLiteral("11017002307081") << QString() << notThirteen;
        QTest::newRow("a letter") << QStringLiteral("110170023070A") << QString() << notThirteen;
        QTest::newRow("other signs") << QStringLiteral("1101700230.705") << QString() << notThirteen;
        // Thirteen digits whose last digit does not match give the check-digit message.
        QTest::newRow("wrong check digit") << QStringLiteral("1101700230705") << QString() << badCheckDigit;
        QTest::newRow("check digit 0 mistaken") << QStringLiteral("3509900123451") << QString() << badCheckDigit;
        // A number already held by an account is refused and names that account, also when typed
        // with dashes, so dashes are removed before the lookup.
        QTest::newRow("already used") << QStringLiteral("3200000000011") << QString() << usedBy101;
        QTest::newRow("already used, with dashes") << QStringLiteral("3-2000-00000-01-1") << QString() << usedBy101;
        // Spaces alone count as no identity number.
        QTest::newRow("only spaces") << QStringLiteral("   ") << QString()
                                     << QStringLiteral("กรุณากรอกเลขบัตรประชาชน");
    }

    void theIdentityNumberOfANewAccountMustBeValidAndUnused()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, message);
        actions::Open<WebAccountsWindow> w;
        // Set only when the small window refuses the save.
        bool refusedWhileOpen = false;
        kit::setModalRunner([&](QDialog* dialog) {
            dialog->show();
            auto* added = qobject_cast<NewWebAccountWindow*>(dialog);
            typeInto(added->identityNumberField, typed);
            typeInto(added->fullNameField, QStringLiteral("ใหม่ ทดสอบเลขบัตร"));
            typeInto(added->emailField, QStringLiteral("cid.check@example.test"));
            click(added->saveButton);
            // Still visible after saving means refused.
            if (added->isVisible()) {
                // Refused: the window stays with everything as typed, for the clerk to mend.
                refusedWhileOpen = true;
                QCOMPARE(added->identityNumberField->text(), typed);
                QCOMPARE(added->fullNameField->text(), QStringLiteral("ใหม่ ทดสอบเลขบัตร"));
                // The pending insert stays in the main dataset while the clerk can still mend it.
                QCOMPARE(w->UserQr->state(), kit::Dataset::State::Insert);
                click(added->closeButton);
            }
        });
        click(w->addButton);
        kit::setModalRunner({});
        QCOMPARE(m_dialogs->errors, QStringList());
        // At most the one expected message appears, and never an error.
        QCOMPARE(m_dialogs->messages, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(refusedWhileOpen, !message.isEmpty());
        // Refused rows store nothing; accepted ones store the 13-digit form.
        QCOMPARE(column(QStringLiteral("select user_cid from users where user_email = 'cid.check@example.test'")),
                 stored.isEmpty() ? QStringList() : QStringList{stored});
    }

    // A new account left pending by closing the small window with its title-bar button is
    // checked the same way when moving to another account would save it.
    void aPendingNewAccountIsSavedOnlyWithAValidIdentityNumber()
    {
        actions::Open<WebAccountsWindow> w;
        kit::setModalRunner([&](QDialog* dialog) {
            dialog->show();
            auto* added = qobject_cast<NewWebAccountWindow*>(dialog);
            typeInto(added->identityNumberField, QStringLiteral("3200000000011"));
            typeInto(added->fullNameField, QStringLiteral("ใหม่ ปิดด้วยหัวหน้าต่าง"));
            // Closing through close(), as the title-bar button does, leaves the insert pending in
            // the main dataset.
            added->close();
        });
        click(w->addButton);
        kit::setModalRunner({});
        QCOMPARE(w->UserQr->state(), kit::Dataset::State::Insert);
        // Moving to another account tries to save the pending one, and the same identity check
        // refuses the used number as an error.
        w->accountsGrid->clickRow(0);
        QCOMPARE(m_dialogs->errors, QStringList{QStringLiteral("เลขบัตรประชาชนนี้มีบัญชีอยู่แล้ว (UID 101 : สมศรี บัญชีเริ่มต้น)")});
        QCOMPARE(w->UserQr->state(), kit::Dataset::State::Insert);
        // Still the six fixture accounts.
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from users")).toInt(), 6);

        // Mended in the list's own field of the pending row, it is saved.
        w->UserQr->setValue(QStringLiteral("user_cid"), QStringLiteral("3-2000-00000-09-7"));
        // The second move saves without a new error, and the number is stored without dashes.
        w->accountsGrid->clickRow(0);
        QCOMPARE(m_dialogs->errors.size(), 1);
        QCOMPARE(column(QStringLiteral("select user_cid from users where user_name = 'ใหม่ ปิดด้วยหัวหน้าต่าง'")),
                 QStringList{QStringLiteral("3200000000097")});
    }

    // Delete and Backspace neither empty the status nor the type: nothing is logged and the
    // account keeps both.
    void statusAndTypeCannotBeEmptiedFromTheKeyboard_data()
    {
        // Each box is tried with both Delete and Backspace.
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("key");
        QTest::newRow("status, Delete") << QStringLiteral("status") << int(Qt::Key_Delete);
        QTest::newRow("status, Backspace") << QStringLiteral("status") << int(Qt::Key_Backspace);
        QTest::newRow("type, Delete") << QStringLiteral("type") << int(Qt::Key_Delete);
        QTest::newRow("type, Backspace") << QStringLiteral("type") << int(Qt::Key_Backspace);
    }

    void statusAndTypeCannotBeEmptiedFromTheKeyboard()
    {
        QFETCH(QString, box);
        QFETCH(int, key);
        actions::Open<WebAccountsWindow> w;
        clickAccount(w.get(), 103);
        click(w->editButton);
        // The status combo gets the key itself and must still show the fixture status.
        if (box == QLatin1String("status")) {
            QComboBox* combo = w->statusBox->comboBox();
            combo->setFocus();
            QTest::keyClick(combo, Qt::Key(key));
            QCOMPARE(w->statusBox->displayText(), QStringLiteral("ใช้งานปกติ"));
        } else {
            // The type's text is selected first, so the key would empty an ordinary line edit; the
            // type must stay.
            QLineEdit* edit = w->typeBox->comboBox()->lineEdit();
            edit->setFocus();
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key(key));
            QCOMPARE(w->typeBox->text(), QStringLiteral("user"));
            // Finishing the edit must not log a change either.
            emit edit->editingFinished();
        }
        click(w->saveButton);
        QCOMPARE(m_dialogs->errors, QStringList());
        // This account has no fixture log rows, so zero means the keys logged nothing.
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from chang_log where user_cid = '3200000000033'")).toInt(), 0);
        const auto saved = m_db->rows(QStringLiteral("select user_admin, user_admin_type from users where user_id = 103"));
        // Both the status code and the type are stored unchanged.
        QCOMPARE(saved[0][0].toString(), QStringLiteral("1"));
        QCOMPARE(saved[0][1].toString(), QStringLiteral("user"));
    }

    // The log and the print commands belong to the account the details show, however the list
    // moved to it.
    void theLogAndPrintCommandsFollowTheAccountShown_data()
    {
        // from is the account clicked first; move is how the list then moves; log and printable
        // describe the account shown afterwards.
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("move");
        QTest::addColumn<QString>("shown");      // user_id shown afterwards; empty: none
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<bool>("printable");
        QTest::newRow("arrow down") << 101 << QStringLiteral("down") << QStringLiteral("102")
                                    << QStringList{QStringLiteral("admin")} << false;
        QTest::newRow("arrow up") << 102 << QStringLiteral("up") << QStringLiteral("101")
                                  << QStringList{QStringLiteral("reset password"), QStringLiteral("ใช้งานปกติ")} << true;
        QTest::newRow("search") << 102 << QStringLiteral("search สมศรี") << QStringLiteral("101")
                                << QStringList{QStringLiteral("reset password"), QStringLiteral("ใช้งานปกติ")} << true;
        // A search with no match shows no account, no log and no printable slip.
        QTest::newRow("search finds nothing") << 101 << QStringLiteral("search ไม่มีชื่อนี้") << QString()
                                              << QStringList{} << false;
        // For add, the expected id is read after the new account is stored.
        QTest::newRow("add") << 101 << QStringLiteral("add") << QStringLiteral("new") << QStringList{} << false;
    }

    void theLogAndPrintCommandsFollowTheAccountShown()
    {
        QFETCH(int, from);
        QFETCH(QString, move);
        QFETCH(QString, shown);
        QFETCH(QStringList, log);
        QFETCH(bool, printable);
        actions::Open<WebAccountsWindow> w;
        clickAccount(w.get(), from);
        QCOMPARE(w->accountIdField->text(), QString::number(from));
        // Arrow keys are sent to the grid's table view, which needs focus first.
        if (move == QLatin1String("down") || move == QLatin1String("up")) {
            QWidget* view = w->accountsGrid->tableView();
            view->setFocus();
            QTest::keyClick(view, move == QLatin1String("down") ? Qt::Key_Down : Qt::Key_Up);
        } else if (move.startsWith(QLatin1String("search "))) {
            typeInto(w->searchField, move.mid(7));
            QTest::keyClick(w->searchField, Qt::Key_Return);
        } else {
            // While the new account is typed, the runner checks that the previous account's log
            // and print button are no longer offered, then saves a valid identity number.
            kit::setModalRunner([&](QDialog* dialog) {
                dialog->show();
                auto* added = qobject_cast<NewWebAccountWindow*>(dialog);
                // While the new account is being typed, nothing of the account before is offered.
                QVERIFY(!w->LogListQr->active() || w->LogListQr->isEmpty());
                QVERIFY(!w->printButton->isEnabled());
                typeInto(added->identityNumberField, QStringLiteral("1101700230708"));
                typeInto(added->fullNameField, QStringLiteral("ใหม่ ตามแถว"));
                click(added->saveButton);
            });
            click(w->addButton);
            kit::setModalRunner({});
            // The id of the stored new account becomes the expected shown id.
            shown = m_db->scalar(QStringLiteral("select user_id from users where user_cid = '1101700230708'")).toString();
            QVERIFY(!shown.isEmpty());
        }
        QCOMPARE(m_dialogs->errors, QStringList());
        QCOMPARE(w->accountIdField->text(), shown);
        // An inactive log dataset counts as an empty log.
        QCOMPARE(w->LogListQr->active() ? columnTexts(w->LogListQr, QStringLiteral("action_list")) : QStringList(), log);
        QCOMPARE(w->printButton->isEnabled(), printable);
        QCOMPARE(w->printAllCheck->isEnabled(), printable);
    }

};

QTEST_MAIN(MemberTest)
#include "tst_web_accounts.moc"
