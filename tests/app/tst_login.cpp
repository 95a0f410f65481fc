// The login window driven through the main window's start-up: automatic connection, password
// check against user_regist, user slots, role profiles, password upgrade, connection failures.
#include "tests/support/ShownWindow.h"
#include "tests/app/AppTestEnv.h"
#include "db/ConnectionSettingsWindow.h"
#include "db/LoginWindow.h"
#include "app/MainWindow.h"
#include "db/ProgramDatabase.h"
#include "db/Passwords.h"
#include "db/ProgramExit.h"
#include "tests/support/ScratchDb.h"

#include "kit/data/Connection.h"
#include "kit/ui/Modal.h"
#include "kit/ui/Ribbon.h"
#include "kit/ui/ScriptedDialogs.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStyle>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// What the test saw of the login window while it was shown.
struct LoginOutcome {
    // True only when the window both ended with QDialog::Accepted and was hidden at that moment,
    // so an Accepted result on a window still shown does not count.
    bool accepted = false;
    // Taken after the action ran: a refused login leaves the window shown, while an accepted one
    // or the close-program button hides it.
    bool stillOpen = false;
    // Text of the connection button after the action, which shows whether the connection attempts
    // succeeded.
    QString connectCaption;
    QString username;
    QString password;
};

} // namespace

// Each test function gets a fresh ProgramDatabase in DataModule1 and a fresh MainWindow from
// init(), then drives the start-up through MainWindow::FormCreate, which reaches the login window
// through the modal runner hook rather than a real modal loop.
class TestLogin : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void windowLayout();
    void roleProfiles_data();
    void roleProfiles();
    void refused_data();
    void refused();
    void enterKeys();
    void userSlots_data();
    void userSlots();
    void clearTextPasswordIsUpgraded();
    void startsWithoutConnection();
    void closeProgramButton();

private:
    // Shared by every test function of the run, so rows a test rewrites stay rewritten for later
    // tests; the account rows are inserted once in initTestCase.
    std::unique_ptr<testsupport::ScratchDb> m_db;
    // Holds the isolated settings for the whole run; QTemporaryDir removes it when the test object
    // is destroyed.
    QTemporaryDir m_scratch;
    // Collects error and message boxes as text instead of showing them; init() empties it so each
    // test sees only its own boxes.
    kit::ScriptedDialogs* m_dialogs = nullptr;
    // Owned by the test: created in init() and deleted in cleanup().
    MainWindow* m_main = nullptr;
    // What a test does with a window opened from the login window (the settings window).
    std::function<void(QDialog*)> m_otherWindow;

    // Runs the start-up's login with the given action on the shown login window.
    LoginOutcome runLogin(const std::function<void(LoginWindow*)>& act);
    // Fills both fields and clicks the login button, so both typed texts reach the check
    // unchanged, blanks included.
    LoginOutcome login(const QString& username, const QString& password);
};

void TestLogin::initTestCase()
{
    // Settings isolation below needs the temporary directory, so an invalid one stops the whole
    // run here.
    QVERIFY(m_scratch.isValid());
    apptest::isolateSettings(m_scratch);
    // The accounts admin, staff and user that later tests log in with are not inserted below, so
    // they have to come from base.sql.
    m_db = std::make_unique<testsupport::ScratchDb>(QStringList{QStringLiteral("tests/support/fixtures/base.sql")});
    // Accounts of this test (ids from 100): roles with 1, 2 and 3 log_chk rows, duplicate names,
    // refused accounts, a clear-text password and NULL slot columns.
    m_db->exec(QStringLiteral(
        "INSERT INTO log_chk (type, detail) VALUES ('pair', 'a'), ('pair', 'b')"));
    // One hash of pw-1 fills every %1 below, so each of those rows accepts pw-1; rows 105, 108 and
    // 110 get a different, clear-text or NULL password instead.
    const QString hash = Passwords::hashPassword(QStringLiteral("pw-1"));
    m_db->exec(QStringLiteral(
        "INSERT INTO user_regist (user_regist_id, username, password, user_cid, user_fullname, user_chk,"
        " user_status, org_id, org_sub_id, m_id) VALUES"
        " (100, 'guest1', '%1', '3500100000001', 'นายไม่มี บทบาท', 'guest', 'Y', 2, 3, 1),"
        " (101, 'pair1', '%1', '3500100000002', 'นางคู่ สองแถว', 'pair', 'Y', 2, 3, 1),"
        " (102, 'twin', '%1', '3500100000003', 'บัญชี หนึ่ง', 'user', 'Y', 2, 4, 1),"
        " (103, 'twin', '%1', '3500100000004', 'บัญชี สอง', 'user', 'Y', 2, 4, 2),"
        " (104, 'half', '%1', '3500100000005', 'ตรง รหัส', 'user', 'Y', 2, 4, 1),"
        " (105, 'half', 'other-password', '3500100000006', 'ไม่ตรง รหัส', 'user', 'Y', 2, 4, 1),"
        " (106, 'sleeper', '%1', '3500100000007', 'ระงับ ใช้งาน', 'admin', 'N', 1, 1, 1),"
        " (107, 'norole', '%1', '3500100000008', 'ไม่มี สิทธิ์', NULL, 'Y', 1, 1, 1),"
        " (108, 'plainuser', 'plain pw 1', '3500100000009', 'รหัส ข้อความ', 'staff', 'Y', 2, 3, 2),"
        " (109, 'nulls', '%1', NULL, 'ช่อง ว่าง', 'user', 'Y', 2, NULL, NULL),"
        " (110, 'nopass', NULL, '3500100000010', 'ไม่มี รหัส', 'user', 'Y', 2, 4, 1)").arg(hash));
    // Points the connection defaults at the scratch database, so the automatic connection on
    // showing the login window succeeds.
    apptest::pointDefaultsAt(m_db->params(), m_db->name());
    // Installed once for the run; init() clears what it collected between tests.
    m_dialogs = kit::installScriptedDialogs();
}

void TestLogin::init()
{
    // startsWithoutConnection stores a settings file; removing it keeps that stored connection
    // away from the next test.
    apptest::removeSettingsFile();
    // Repeated per test because startsWithoutConnection points the defaults at a port where
    // nothing listens.
    apptest::pointDefaultsAt(m_db->params(), m_db->name());
    m_dialogs->clear();
    // closeProgramButton marks the program as terminated; resetting here and in cleanup() keeps
    // that mark out of other tests.
    resetProgramTermination();
    // Created before the main window, and cleanup() deletes them in reverse order: the main window
    // first, then DataModule1.
    DataModule1 = new ProgramDatabase;
    m_main = new MainWindow;
}

void TestLogin::cleanup()
{
    // The runner installed by runLogin captures locals of a finished test by reference; clearing
    // it keeps a later modal call from reaching them.
    kit::setModalRunner({});
    // Dropped for the same reason: startsWithoutConnection's handler captures that test's locals
    // by reference.
    m_otherWindow = {};
    delete m_main;
    m_main = nullptr;
    delete DataModule1;
    resetProgramTermination();
    // Sets the scratch database's connection as default again, whatever connection the last login
    // run left as default.
    kit::Connection::setDefaultConnection(m_db->connection());
}

void TestLogin::cleanupTestCase()
{
    apptest::removeSettingsFile();
    // The scratch database goes only after the settings file, at the very end of the run.
    m_db.reset();
}

LoginOutcome TestLogin::runLogin(const std::function<void(LoginWindow*)>& act)
{
    LoginOutcome outcome;
    // Captures outcome and act by reference; this only holds because FormCreate runs the dialog
    // synchronously and the runner is reset before runLogin returns.
    kit::setModalRunner([&](QDialog* dialog) {
        auto* window = qobject_cast<LoginWindow*>(dialog);
        // Any other dialog, such as the connection settings window, is handed to m_otherWindow;
        // with none set it is skipped without being run.
        if (!window) {       // a window opened from the login window
            if (m_otherWindow)
                m_otherWindow(dialog);
            return;
        }
        // Showing triggers the automatic connection, so act and the recorded fields see the state
        // after that attempt.
        window->show();      // runs the automatic connection
        act(window);
        outcome.accepted = window->result() == QDialog::Accepted && !window->isVisible();
        outcome.stillOpen = window->isVisible();
        outcome.connectCaption = window->connectionButton->text();
        outcome.username = window->userNameField->text();
        outcome.password = window->passwordField->text();
    });
    // The start-up opens the login window through the runner installed above, so outcome is filled
    // by the time FormCreate returns.
    m_main->FormCreate();
    kit::setModalRunner({});
    return outcome;
}

LoginOutcome TestLogin::login(const QString& username, const QString& password)
{
    return runLogin([&](LoginWindow* w) {
        w->userNameField->setText(username);
        w->passwordField->setText(password);
        // A real click on the button, so the same slot runs as for a user.
        QTest::mouseClick(w->loginButton, Qt::LeftButton);
    });
}

void TestLogin::windowLayout()
{
    // All checks run inside the runner because the login window is destroyed once it has run.
    runLogin([this](LoginWindow* w) {
        QCOMPARE(w->caption(), QStringLiteral("LoginFrm"));
        QCOMPARE(w->parentWidget(), static_cast<QWidget*>(m_main));
        QCOMPARE(w->closeProgramButton->text(), QStringLiteral("ปิดโปรแกรม"));
        QCOMPARE(w->loginButton->text(), QStringLiteral("เข้าใช้งาน"));
        QCOMPARE(w->autoConnectButton->text(), QStringLiteral("AutoConn"));
        QVERIFY(!w->autoConnectButton->isVisible());
        QVERIFY(w->connectionButton->font().bold());
        QCOMPARE(w->passwordField->echoMode(), QLineEdit::Password);
        QCOMPARE(w->passwordField->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, w->passwordField),
                 int('*'));
        QVERIFY(!(w->windowFlags() & Qt::WindowCloseButtonHint));
        // The automatic connection on show succeeded with the defaults.
        QCOMPARE(w->connectionButton->text(), QStringLiteral("VPN.connect"));
        QCOMPARE(w->focusWidget(), w->userNameField);
        // After the automatic connection no settings window remains open.
        QVERIFY(!ConnectionSettingsWindow::anyOpen());   // the settings window of the automatic connection is gone
        // Neither Escape nor a close request ends the login.
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(w->isVisible());
        w->close();
        QVERIFY(w->isVisible());
    });
    // The main window is shown maximized even though this run never logged in.
    QVERIFY(m_main->isVisible());
    QVERIFY(m_main->windowState() & Qt::WindowMaximized);
    // No LoginWindow survives FormCreate.
    QVERIFY(testsupport::openWindows<LoginWindow>().isEmpty());          // destroyed after running
    QVERIFY(m_dialogs->errors.isEmpty());
}

void TestLogin::roleProfiles_data()
{
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("registVisible");
    QTest::addColumn<bool>("plansAndImport");   // importButton, planRegisterButton
    QTest::addColumn<bool>("adminCheck");       // reviewButton
    // N = log_chk rows of the role × matching accounts.
    QTest::newRow("N=1 role without rows") << "guest1" << "pw-1" << true << false << false;
    // The two pair rows inserted in initTestCase times one account give N=2.
    QTest::newRow("N=2 role with two rows") << "pair1" << "pw-1" << true << false << false;
    QTest::newRow("N=3 user") << "user" << "user-pass" << false << false << false;
    // Two accounts are named half but only 104 carries the pw-1 hash, so one account counts: 3
    // rows × 1 = 3, the same profile as the user account.
    QTest::newRow("N=3 one of two same-named accounts") << "half" << "pw-1" << false << false << false;
    QTest::newRow("N=5 staff") << "staff" << "staff-pass" << false << false << false;
    // Accounts 102 and 103 share name and hash, so the user role's 3 rows count twice: 3 × 2 = 6,
    // which shows the regist tab where N=3 hides it.
    QTest::newRow("N=6 two accounts of role user") << "twin" << "pw-1" << true << false << false;
    // Only N=9 enables the plan, import and review commands.
    QTest::newRow("N=9 admin") << "admin" << "admin-pass" << true << true << true;
}

void TestLogin::roleProfiles()
{
    QFETCH(QString, username);
    QFETCH(QString, password);
    QFETCH(bool, registVisible);
    QFETCH(bool, plansAndImport);
    QFETCH(bool, adminCheck);
    const LoginOutcome outcome = login(username, password);
    // The joined texts are printed on failure so an unexpected box can be read in the log.
    QVERIFY2(m_dialogs->errors.isEmpty(), qPrintable(m_dialogs->errors.join(QLatin1Char('\n'))));
    QVERIFY2(m_dialogs->messages.isEmpty(), qPrintable(m_dialogs->messages.join(QLatin1Char('\n'))));
    QVERIFY(outcome.accepted);
    QCOMPARE(m_main->ribbon->isTabVisible(m_main->regist_menu), registVisible);
    QCOMPARE(m_main->importButton->isEnabled(), plansAndImport);
    QCOMPARE(m_main->planRegisterButton->isEnabled(), plansAndImport);
    QCOMPARE(m_main->reviewButton->isEnabled(), adminCheck);
    // The project tab stays visible in every profile.
    QVERIFY(m_main->ribbon->isTabVisible(m_main->projectsTab));
}

void TestLogin::refused_data()
{
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("password");
    QTest::newRow("status not Y") << "sleeper" << "pw-1";
    QTest::newRow("role NULL") << "norole" << "pw-1";
    QTest::newRow("wrong password") << "admin" << "admin-pass2";
    // Blanks in the password are not trimmed before the comparison, at either end.
    QTest::newRow("trailing blank in password") << "admin" << "admin-pass ";
    QTest::newRow("leading blank in password") << "admin" << " admin-pass";
    QTest::newRow("trailing blank in name") << "admin " << "admin-pass";
    // The name comparison is case-sensitive: ADMIN does not find the admin account.
    QTest::newRow("name in other case") << "ADMIN" << "admin-pass";
    QTest::newRow("unknown name") << "nobody" << "admin-pass";
    QTest::newRow("empty") << "" << "";
    // A clear-text stored password must match exactly as well; the trailing blank is enough to
    // refuse it.
    QTest::newRow("clear text, trailing blank") << "plainuser" << "plain pw 1 ";
    // A NULL stored password does not match an empty typed one.
    QTest::newRow("no stored password, empty typed") << "nopass" << "";
}

void TestLogin::refused()
{
    QFETCH(QString, username);
    QFETCH(QString, password);
    const LoginOutcome outcome = login(username, password);
    // Exactly one box, the failure message, and no error box.
    QCOMPARE(m_dialogs->messages, QStringList{LoginWindow::failureMessage()});
    QCOMPARE(m_dialogs->messages.first(),
             QStringLiteral("Username หรือ Password ไม่ถูกต้อง !!!  กรุณาติดต่อ  ผู้พัฒนาระบบ โทร. 0 5311 2345"));
    QVERIFY(m_dialogs->errors.isEmpty());
    QVERIFY(outcome.stillOpen);
    // The refused window keeps both typed texts, so the user can correct them.
    QCOMPARE(outcome.username, username);
    QCOMPARE(outcome.password, password);
    // None of the user panels 2 to 7 is filled by a refused attempt.
    for (int panel = 2; panel <= 7; ++panel)
        QVERIFY(m_main->slotText(panel).isEmpty());
    // The ribbon keeps its layout.
    QVERIFY(m_main->ribbon->isTabVisible(m_main->regist_menu));
    QVERIFY(!m_main->reviewButton->isEnabled());
    // A clear-text password stays as it is after a failed attempt.
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT password FROM user_regist WHERE user_regist_id=108")).toString(),
             QStringLiteral("plain pw 1"));
}

void TestLogin::enterKeys()
{
    bool passwordFocusedAfterEnter = false;
    bool stillOpenAfterFirstEnter = false;
    int messagesAfterFirstEnter = -1;
    const LoginOutcome outcome = runLogin([&](LoginWindow* w) {
        // Keyboard focus only moves inside the active window, so without this focusWidget would
        // not report the move to the password field.
        QApplication::setActiveWindow(w);
        w->userNameField->setText(QStringLiteral("admin"));
        w->passwordField->setText(QStringLiteral("admin-pass"));
        w->userNameField->setFocus();
        QTest::keyClick(w->userNameField, Qt::Key_Return);
        passwordFocusedAfterEnter = w->focusWidget() == w->passwordField;
        stillOpenAfterFirstEnter = w->isVisible();
        // With correct credentials, a still-open window and no message together show the first
        // Return made no login attempt at all.
        messagesAfterFirstEnter = int(m_dialogs->messages.size());
        QTest::keyClick(w->passwordField, Qt::Key_Return);
    });
    QVERIFY(passwordFocusedAfterEnter);
    QVERIFY(stillOpenAfterFirstEnter);
    QCOMPARE(messagesAfterFirstEnter, 0);
    QVERIFY(outcome.accepted);
    // Panel 4 carries the account's role column; for admin it reads admin.
    QCOMPARE(m_main->slotText(4), QStringLiteral("admin"));
    QVERIFY(m_dialogs->errors.isEmpty());
}

void TestLogin::userSlots_data()
{
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("password");
    // Order traced from the NULL row 109: user_cid, full name, user_chk, org_id, org_sub_id, m_id.
    QTest::addColumn<QStringList>("expectedSlots");   // panels 2..7
    QTest::newRow("admin") << "admin" << "admin-pass"
                           << QStringList{QStringLiteral("1100000000011"), QStringLiteral("นายทดสอบ ผู้ดูแลระบบ"),
                                          QStringLiteral("admin"), QStringLiteral("1"), QStringLiteral("1"),
                                          QStringLiteral("1")};
    QTest::newRow("staff") << "staff" << "staff-pass"
                           << QStringList{QStringLiteral("1100000000022"), QStringLiteral("นางทดสอบ เจ้าหน้าที่"),
                                          QStringLiteral("staff"), QStringLiteral("2"), QStringLiteral("2"),
                                          QStringLiteral("3")};
    // Row 109 has user_cid, org_sub_id and m_id NULL and user_chk 'user', giving "", name, "user",
    // "2", "", "": NULL columns show as empty text and panel 4 shows the role, not the login name
    // nulls.
    QTest::newRow("NULL columns") << "nulls" << "pw-1"
                                  << QStringList{QStringLiteral(""), QStringLiteral("ช่อง ว่าง"), QStringLiteral("user"),
                                                 QStringLiteral("2"), QStringLiteral(""), QStringLiteral("")};
}

void TestLogin::userSlots()
{
    QFETCH(QString, username);
    QFETCH(QString, password);
    QFETCH(QStringList, expectedSlots);
    // The panels are empty before login, so the values below come from the login.
    for (int panel = 2; panel <= 7; ++panel)
        QVERIFY(m_main->slotText(panel).isEmpty());
    QVERIFY(login(username, password).accepted);
    QStringList shown;
    for (int panel = 2; panel <= 7; ++panel)
        shown << m_main->slotText(panel);
    QCOMPARE(shown, expectedSlots);
    // Panel 1 keeps its text; the login fills only panels 2 to 7.
    QVERIFY(!m_main->slotText(1).isEmpty());   // the credit line is left alone
    // The session names the member for the database's change history.
    QSqlQuery q(DataModule1->slip->database());
    QVERIFY(q.exec(QStringLiteral("SELECT @velmora_member_id, @velmora_member_name")) && q.next());
    QCOMPARE(q.value(0).toString(), expectedSlots.at(0));
    QCOMPARE(q.value(1).toString(), expectedSlots.at(1));
}

void TestLogin::clearTextPasswordIsUpgraded()
{
    const QString before = QStringLiteral("SELECT password FROM user_regist WHERE user_regist_id=108");
    QCOMPARE(m_db->scalar(before).toString(), QStringLiteral("plain pw 1"));
    QVERIFY(login(QStringLiteral("plainuser"), QStringLiteral("plain pw 1")).accepted);
    QVERIFY(m_dialogs->errors.isEmpty());
    QCOMPARE(m_main->slotText(3), QStringLiteral("รหัส ข้อความ"));

    const QString stored = m_db->scalar(before).toString();
    // On failure only the first 12 characters of the stored value are printed.
    QVERIFY2(Passwords::isHash(stored), qPrintable(stored.left(12)));
    QVERIFY(Passwords::verify(QStringLiteral("plain pw 1"), stored));
    // The other accounts are untouched.
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT password FROM user_regist WHERE user_regist_id=105")).toString(),
             QStringLiteral("other-password"));

    // A second run of the program logs in against the hash; a wrong password is still refused.
    cleanup();
    init();
    QVERIFY(login(QStringLiteral("plainuser"), QStringLiteral("plain pw 1")).accepted);
    // The same stored string shows a hashed password is not written again on a later login.
    QCOMPARE(m_db->scalar(before).toString(), stored);   // not hashed again
    cleanup();
    init();
    // A prefix of the right password is refused against the hash as well.
    QVERIFY(login(QStringLiteral("plainuser"), QStringLiteral("plain pw")).stillOpen);
    QCOMPARE(m_dialogs->messages, QStringList{LoginWindow::failureMessage()});
}

void TestLogin::startsWithoutConnection()
{
    // The defaults point at a port where no server listens.
    kit::ConnectionParams nowhere = m_db->params();
    nowhere.server = QStringLiteral("127.0.0.1");
    // Port 1 on the loopback address, where no server is expected to listen.
    nowhere.port = 1;
    // Without the socket path the connection cannot reach the server another way.
    nowhere.unixSocket.clear();
    apptest::pointDefaultsAt(nowhere, m_db->name());

    QString captionAfterShow;
    int errorsAfterShow = 0;
    int errorsAfterAttempt = 0;
    bool settingsWindowSeen = false;
    const LoginOutcome outcome = runLogin([&](LoginWindow* w) {
        captionAfterShow = w->connectionButton->text();
        // One error box from the failed automatic connection on show; the check at 391 expects the
        // server address in its text.
        errorsAfterShow = int(m_dialogs->errors.size());
        // A login attempt connects again and fails again.
        w->userNameField->setText(QStringLiteral("admin"));
        w->passwordField->setText(QStringLiteral("admin-pass"));
        QTest::mouseClick(w->loginButton, Qt::LeftButton);
        // The login attempt tries to connect again and adds a second error box.
        errorsAfterAttempt = int(m_dialogs->errors.size());
        // The connection button leads to the settings window, where the user fixes the port.
        m_otherWindow = [&](QDialog* dialog) {
            auto* settings = qobject_cast<ConnectionSettingsWindow*>(dialog);
            settingsWindowSeen = settings != nullptr;
            if (!settings)
                return;
            settings->show();
            // The real port of the scratch database; clicking connect makes the settings window
            // store the settings, which is why the file exists at 397.
            settings->portField->setText(QString::number(m_db->params().port));
            QTest::mouseClick(settings->connectButton, Qt::LeftButton);
        };
        QTest::mouseClick(w->connectionButton, Qt::LeftButton);
        QCOMPARE(w->connectionButton->text(), QStringLiteral("VPN.connect"));
        // Now the stored settings reach the server: the login works.
        QTest::mouseClick(w->loginButton, Qt::LeftButton);
    });
    QCOMPARE(captionAfterShow, QStringLiteral("Not connect!!"));
    QCOMPARE(errorsAfterShow, 1);
    QVERIFY2(m_dialogs->errors.first().contains(QStringLiteral("127.0.0.1")), qPrintable(m_dialogs->errors.first()));
    QCOMPARE(errorsAfterAttempt, 2);
    QVERIFY(settingsWindowSeen);
    // Still two error boxes: neither the fixed connection nor the successful login added one.
    QCOMPARE(m_dialogs->errors.size(), 2);
    QVERIFY(outcome.accepted);
    QCOMPARE(m_main->slotText(4), QStringLiteral("admin"));
    // init() removes this file before the next test.
    QVERIFY(QFile::exists(connectionSettingsPath()));
}

void TestLogin::closeProgramButton()
{
    const LoginOutcome outcome =
        runLogin([](LoginWindow* w) { QTest::mouseClick(w->closeProgramButton, Qt::LeftButton); });
    // The test keeps running after the click, so the program is only marked as terminated; init()
    // and cleanup() reset that mark.
    QVERIFY(programTerminated());
    QVERIFY(!outcome.stillOpen);
    QVERIFY(!outcome.accepted);
    for (int panel = 2; panel <= 7; ++panel)
        QVERIFY(m_main->slotText(panel).isEmpty());
}

// Generates main() that builds the application object and runs every private slot in declaration
// order.
QTEST_MAIN(TestLogin)
#include "tst_login.moc"
