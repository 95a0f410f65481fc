// The start of the program: data module, first connection, main window and login, also when the
// first connection fails or the login window closes the program.
#include "tests/support/ShownWindow.h"
#include "tests/app/AppTestEnv.h"
#include "db/LoginWindow.h"
#include "app/MainWindow.h"
#include "db/ProgramDatabase.h"
#include "db/ProgramExit.h"
#include "tests/support/ScratchDb.h"
#include "app/Startup.h"
#include "app/CommandLine.h"

#include "kit/data/Connection.h"
#include "kit/ui/Modal.h"
#include "kit/ui/Ribbon.h"
#include "kit/ui/ScriptedDialogs.h"

#include <QLineEdit>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QTcpServer>
#include <QtTest>

#include <memory>

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void startsAndLogsIn();
    void startsWithoutServer();
    void startsAgainstASilentServer();
    void closeProgramEndsTheStart();
    void brokenSettingsFileIsToldAndNothingIsTried();

private:
    // This database is loaded once from base.sql; every case uses it through the defaults that
    // init sets.
    std::unique_ptr<testsupport::ScratchDb> m_db;
    QTemporaryDir m_scratch;
    // The scripted dialogs are installed once; init clears their record, so "one error" means one
    // error in the current case.
    kit::ScriptedDialogs* m_dialogs = nullptr;
};

void TestStartup::initTestCase()
{
    // The scratch directory must exist before the settings are isolated into it.
    QVERIFY(m_scratch.isValid());
    apptest::isolateSettings(m_scratch);
    m_db = std::make_unique<testsupport::ScratchDb>(QStringList{QStringLiteral("tests/support/fixtures/base.sql")});
    m_dialogs = kit::installScriptedDialogs();
}

// Each case starts with no settings file, defaults aimed at the scratch database, an empty dialog
// record and the termination flag reset; the server cases aim the defaults elsewhere after this.
void TestStartup::init()
{
    apptest::removeSettingsFile();
    apptest::pointDefaultsAt(m_db->params(), m_db->name());
    m_dialogs->clear();
    resetProgramTermination();
}

void TestStartup::cleanup()
{
    // The runner is cleared first because the case's lambda captures its locals by reference, and
    // those locals are gone once the case has returned.
    kit::setModalRunner({});
    shutDown();
    QVERIFY(testsupport::openWindows<MainWindow>().isEmpty());
    // shutDown has already run at this point, so a null DataModule1 shows that it tears down the
    // data module, and no MainWindow is left open.
    QVERIFY(!DataModule1);
    resetProgramTermination();
    // startUp makes DataModule1->slip the default connection, as startsAndLogsIn checks; the
    // default goes back to the scratch database's own connection so the next case starts from it.
    kit::Connection::setDefaultConnection(m_db->connection());
}

void TestStartup::cleanupTestCase()
{
    apptest::removeSettingsFile();
    m_db.reset();
}

void TestStartup::startsAndLogsIn()
{
    // Both flags are taken when the login window appears, so they show the order: data module
    // connected and main window shown before the login.
    bool connectedBeforeMainWindow = false;
    bool mainShownDuringLogin = false;
    kit::setModalRunner([&](QDialog* dialog) {
        auto* login = qobject_cast<LoginWindow*>(dialog);
        QVERIFY(login);
        connectedBeforeMainWindow = DataModule1 && DataModule1->slip->connected();
        mainShownDuringLogin = !testsupport::shownWindows<MainWindow>().isEmpty();
        login->show();
        login->userNameField->setText(QStringLiteral("admin"));
        login->passwordField->setText(QStringLiteral("admin-pass"));
        login->loginButton->click();
    });
    MainWindow* window = startUp();
    QVERIFY(window);
    QCOMPARE(testsupport::openWindows<MainWindow>(), QList<MainWindow*>{window});
    QVERIFY(connectedBeforeMainWindow);
    QVERIFY(mainShownDuringLogin);
    QVERIFY(m_dialogs->errors.isEmpty());
    QVERIFY(window->windowState() & Qt::WindowMaximized);
    QVERIFY(testsupport::openWindows<LoginWindow>().isEmpty());
    // After the login of "admin", slot 4 holds the user name.
    QCOMPARE(window->slotText(4), QStringLiteral("admin"));
    QVERIFY(window->reviewButton->isEnabled());
    QCOMPARE(kit::Connection::defaultConnection(), DataModule1->slip);
    QVERIFY(!programTerminated());
}

// A settings file with a line QSettings would drop: the start says which file and line, tries no
// server with the rest, and opens the login window; the check from the command line refuses it
// too; the file stays as it was.
void TestStartup::brokenSettingsFileIsToldAndNothingIsTried()
{
    const QString path = connectionSettingsPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray broken = "[setting2]\nHIS=LAN\nPort 3306\n";
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(broken);
    }
    QString caption;
    kit::setModalRunner([&](QDialog* dialog) {
        if (auto* login = qobject_cast<LoginWindow*>(dialog)) {
            login->show();
            caption = login->connectionButton->text();
        }
    });
    MainWindow* window = startUp();
    QVERIFY(window);
    QCOMPARE(m_dialogs->errors.size(), 1);
    QVERIFY2(m_dialogs->errors[0].contains(QDir::toNativeSeparators(path)), qPrintable(m_dialogs->errors[0]));
    QVERIFY2(m_dialogs->errors[0].contains(QStringLiteral("บรรทัดที่ 3 ไม่ถูกต้อง")), qPrintable(m_dialogs->errors[0]));
    QCOMPARE(caption, QStringLiteral("Not connect!!"));
    QVERIFY(!DataModule1->slip->connected());

    QCOMPARE(runCheck(), 1);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), broken);
}

void TestStartup::startsWithoutServer()
{
    kit::ConnectionParams nowhere = m_db->params();
    nowhere.server = QStringLiteral("127.0.0.1");
    nowhere.port = 1;
    nowhere.unixSocket.clear();
    apptest::pointDefaultsAt(nowhere, m_db->name());

    int errorsBeforeLogin = -1;
    QString caption;
    kit::setModalRunner([&](QDialog* dialog) {
        auto* login = qobject_cast<LoginWindow*>(dialog);
        if (!login)
            return;
        // This count is taken when the login window appears, so a value of 1 shows the connection
        // error came before the login.
        errorsBeforeLogin = int(m_dialogs->errors.size());
        login->show();
        caption = login->connectionButton->text();
    });
    MainWindow* window = startUp();
    // The first connection's error was shown, and the start went on to the login window.
    QCOMPARE(errorsBeforeLogin, 1);
    QVERIFY2(m_dialogs->errors.first().contains(QStringLiteral("127.0.0.1")), qPrintable(m_dialogs->errors.first()));
    QCOMPARE(caption, QStringLiteral("Not connect!!"));
    QCOMPARE(m_dialogs->errors.size(), 1);   // the login window does not try (and wait) again
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(!DataModule1->slip->connected());
    // No login took place, so the user slots 2 through 7 stay empty.
    for (int panel = 2; panel <= 7; ++panel)
        QVERIFY(window->slotText(panel).isEmpty());
}

void TestStartup::startsAgainstASilentServer()
{
    // A server that accepts the connection and never says a word (a hung server, a firewall
    // that lets the handshake through and drops the rest).
    QTcpServer silent;
    // The server listens on a free port and never reads or answers, so a client connects but gets
    // no reply.
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    kit::ConnectionParams mute = m_db->params();
    mute.server = QStringLiteral("127.0.0.1");
    mute.port = silent.serverPort();
    mute.unixSocket.clear();
    apptest::pointDefaultsAt(mute, m_db->name());
    // ConnectTimeout=2 reaches the program through VELMORA_DEFAULTS_FILE, which keeps the wait at
    // two seconds; the earlier value is saved so that it can be put back.
    QFile defaults(m_scratch.filePath(QStringLiteral("defaults-timeout.ini")));
    QVERIFY(defaults.open(QIODevice::WriteOnly));
    defaults.write("[defaults]\nConnectTimeout=2\n");
    defaults.close();
    const QByteArray isolatedDefaults = qgetenv("VELMORA_DEFAULTS_FILE");
    qputenv("VELMORA_DEFAULTS_FILE", defaults.fileName().toUtf8());

    QString caption;
    int errorsBeforeLogin = -1;
    kit::setModalRunner([&](QDialog* dialog) {
        auto* login = qobject_cast<LoginWindow*>(dialog);
        if (!login)
            return;
        errorsBeforeLogin = int(m_dialogs->errors.size());
        login->show();
        caption = login->connectionButton->text();
    });
    MainWindow* window = startUp();
    // The variable is restored before any check, because a failing QCOMPARE returns at once and
    // would leave the timeout file set for later cases.
    qputenv("VELMORA_DEFAULTS_FILE", isolatedDefaults);

    QCOMPARE(errorsBeforeLogin, 1);
    QCOMPARE(m_dialogs->errors.size(), 1);
    // The message must name the 2 seconds from ConnectTimeout=2 and the listening port.
    QVERIFY2(m_dialogs->errors.first().contains(QStringLiteral("ไม่ตอบภายใน 2 วินาที")),
             qPrintable(m_dialogs->errors.first()));
    QVERIFY2(m_dialogs->errors.first().contains(QString::number(mute.port)), qPrintable(m_dialogs->errors.first()));
    QCOMPARE(caption, QStringLiteral("Not connect!!"));
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(!DataModule1->slip->connected());
}

void TestStartup::closeProgramEndsTheStart()
{
    // Pressing the close button inside the login window makes startUp return null instead of a
    // window, and sets the program's termination flag.
    kit::setModalRunner([&](QDialog* dialog) {
        auto* login = qobject_cast<LoginWindow*>(dialog);
        if (!login)
            return;
        login->show();
        login->closeProgramButton->click();
    });
    QVERIFY(!startUp());
    QVERIFY(programTerminated());
    QVERIFY(testsupport::openWindows<MainWindow>().isEmpty());
    // Ending the start this way also deletes the data module, before cleanup's shutDown runs.
    QVERIFY(!DataModule1);
    QVERIFY(m_dialogs->errors.isEmpty());
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
