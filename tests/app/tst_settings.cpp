// The connection settings: installation defaults, the per-user settings file, and the settings
// window's connect action against a real server.
#include "tests/app/AppTestEnv.h"
#include "db/ConnectionSettingsWindow.h"
#include "db/ConnectionSettings.h"
#include "db/LoginWindow.h"
#include "db/ProgramDatabase.h"
#include "tests/support/ScratchDb.h"

#include "kit/data/Connection.h"
#include "kit/data/Errors.h"
#include "kit/ui/Guard.h"
#include "kit/ui/Modal.h"
#include "kit/ui/ScriptedDialogs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSqlQuery>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// Runs the connection settings tests inside a scratch folder that stands in for the user's
// settings location, against a scratch database server. Error dialogs are replaced by a recorder,
// and DataModule1 is rebuilt for every test in init and deleted in cleanup.
class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void noFileGivesDefaults();
    void installationDefaultsAndEnvironment();
    void fileRoundTrip_data();
    void fileRoundTrip();
    void portNumbers_data();
    void portNumbers();
    void fallbackServerLists_data();
    void fallbackServerLists();

    void connectWritesAllKeysOwnerOnly();
    void failedConnectKeepsFileAndCaption_data();
    void failedConnectKeepsFileAndCaption();
    void portNotANumberStopsBeforeConnecting_data();
    void portNotANumberStopsBeforeConnecting();
    void unwritableFileIsReportedAfterConnecting();
    void startFallsBackToTheNextServerAndWindowKeepsTheList();
    void badSettingsFilesChangeNothing_data();
    void badSettingsFilesChangeNothing();
    void connectingFromTheWindowReplacesABrokenFile();
    void serverNameWithBlanksStopsBeforeConnecting();

private:
    // Holds the reachable server's parameters and database name, used as the known-good target. It
    // lives for the whole run and is released in cleanupTestCase.
    std::unique_ptr<testsupport::ScratchDb> m_db;
    // Holds the isolated settings file and any defaults files the tests write. It must be valid
    // before anything is isolated into it.
    QTemporaryDir m_scratch;
    // Records error messages instead of showing them. It is cleared in init, so each test counts
    // only its own errors.
    kit::ScriptedDialogs* m_dialogs = nullptr;
    // The login window and its settings window when a test opens them itself.
    LoginWindow* m_login = nullptr;
    ConnectionSettingsWindow* m_settings = nullptr;

    void openWindowsPointingAtDb();
};

void TestSettings::initTestCase()
{
    QVERIFY(m_scratch.isValid());
    // Isolation comes first, so that nothing afterwards reads or writes the real per-user
    // settings.
    apptest::isolateSettings(m_scratch);
    m_db = std::make_unique<testsupport::ScratchDb>();
    m_dialogs = kit::installScriptedDialogs();
}

void TestSettings::init()
{
    // Every test starts with no per-user file. The defaults variable names a file in the scratch
    // folder that no test creates, so built-in values apply unless a test writes its own defaults
    // file.
    apptest::clearDefaults();
    apptest::removeSettingsFile();
    qputenv("VELMORA_DEFAULTS_FILE", m_scratch.filePath(QStringLiteral("no-defaults.ini")).toUtf8());
    m_dialogs->clear();
    // Production code reaches the database through this global, so each test gets a fresh one with
    // no connection yet.
    DataModule1 = new ProgramDatabase;
}

void TestSettings::cleanup()
{
    // The settings window was built with m_login passed to its constructor, so it is deleted
    // first. Both pointers are nulled so the next test starts without windows.
    delete m_settings;
    m_settings = nullptr;
    delete m_login;
    m_login = nullptr;
    delete DataModule1;
    // The scratch database's own connection serves the helpers again.
    kit::Connection::setDefaultConnection(m_db->connection());
}

void TestSettings::cleanupTestCase()
{
    // Leaves no settings file behind in the scratch folder, then drops the scratch database before
    // the temporary folder goes.
    apptest::removeSettingsFile();
    m_db.reset();
}

void TestSettings::openWindowsPointingAtDb()
{
    // The defaults must point at the scratch database before the windows are built, because a
    // window fills its fields when it is constructed. The login then follows the settings window,
    // so its connection caption can change after a connect.
    apptest::pointDefaultsAt(m_db->params(), m_db->name());
    m_login = new LoginWindow;
    m_settings = new ConnectionSettingsWindow(m_login);
    m_login->followSettingsWindow(m_settings);
}

void TestSettings::noFileGivesDefaults()
{
    // init removed the file and pointed the defaults at a missing file, so the window must fall
    // back to built-in values.
    QVERIFY(!QFile::exists(connectionSettingsPath()));
    ConnectionSettingsWindow w;
    QCOMPARE(w.caption(), QStringLiteral("Connect2Frm"));
    QCOMPARE(w.connectButton->text(), QStringLiteral("เชื่อมฐานข้อมูล"));
    QCOMPARE(w.portField->text(), QStringLiteral("3306"));
    QCOMPARE(w.databaseField->text(), QStringLiteral("velmora_db"));
    QCOMPARE(w.connectionKindBox->currentText(), QStringLiteral("VPN"));
    // An editable box with the single entry "VPN" lets the user type another kind, as
    // connectWritesAllKeysOwnerOnly does with "LAN".
    QVERIFY(w.connectionKindBox->isEditable());
    QCOMPARE(w.connectionKindBox->count(), 1);
    QCOMPARE(w.hostField->text(), QStringLiteral("127.0.0.1"));
    QCOMPARE(w.userField->text(), QString());
    QCOMPARE(w.passwordField->text(), QString());
    QCOMPARE(w.passwordField->echoMode(), QLineEdit::Password);
    // With neither the file nor the environment switching them on, commands for earlier years stay
    // disabled.
    QVERIFY(!loadInstallDefaults().enableEarlierYearCommands);
    // Reading never creates the file.
    QVERIFY(!QFile::exists(connectionSettingsPath()));
}

void TestSettings::installationDefaultsAndEnvironment()
{
    const QString path = m_scratch.filePath(QStringLiteral("velmora-defaults.ini"));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The password is quoted because the INI format of QSettings would read an unquoted comma
        // as a list separator and split the value.
        f.write("[defaults]\nServer=db.example.lan\nPort=3310\nDatabase=plan_db\nUsername=planner\n"
                "Password=\"s3cret,with comma\"\nSupportPhone=0 5300 0000\nEnableEarlierYearCommands=true\n");
    }
    qputenv("VELMORA_DEFAULTS_FILE", path.toUtf8());
    // Set after the file is written, so the environment value must override the file's Username.
    qputenv("VELMORA_DB_USER", "from_env");

    const InstallDefaults d = loadInstallDefaults();
    QCOMPARE(d.server, QStringLiteral("db.example.lan"));
    QCOMPARE(d.port, QStringLiteral("3310"));
    QCOMPARE(d.database, QStringLiteral("plan_db"));
    QCOMPARE(d.username, QStringLiteral("from_env"));   // the environment wins
    QCOMPARE(d.password, QStringLiteral("s3cret,with comma"));
    QCOMPARE(d.supportPhone, QStringLiteral("0 5300 0000"));
    QVERIFY(d.enableEarlierYearCommands);
    // The environment switches it off again; without either it is off.
    qputenv("VELMORA_ENABLE_EARLIER_YEAR_COMMANDS", "false");
    QVERIFY(!loadInstallDefaults().enableEarlierYearCommands);
    qunsetenv("VELMORA_ENABLE_EARLIER_YEAR_COMMANDS");
    // The login failure message picks up the support phone from the defaults file, which shows
    // that it reads the same defaults.
    QVERIFY(LoginWindow::failureMessage().endsWith(QStringLiteral("โทร. 0 5300 0000")));

    // The settings window shows the defaults where the per-user file says nothing.
    {
        // Closing the QSettings scope writes the file before the window reads it. The window
        // should then take Database from it, the rest from the defaults, and the user name from
        // the environment.
        QSettings partial(connectionSettingsPath(), QSettings::IniFormat);
        partial.setValue(QStringLiteral("setting2/Database"), QStringLiteral("other_db"));
    }
    ConnectionSettingsWindow w;
    QCOMPARE(w.hostField->text(), QStringLiteral("db.example.lan"));
    QCOMPARE(w.portField->text(), QStringLiteral("3310"));
    QCOMPARE(w.databaseField->text(), QStringLiteral("other_db"));
    QCOMPARE(w.userField->text(), QStringLiteral("from_env"));
    QCOMPARE(w.passwordField->text(), QStringLiteral("s3cret,with comma"));
    QCOMPARE(w.connectionKindBox->currentText(), QStringLiteral("VPN"));
}

// The values are chosen to test INI escaping: commas and quotes, backslash, semicolon, equals and
// hash, a leading @ that QSettings could take for an encoded variant, surrounding blanks that
// unquoted values would lose, Thai text, and empty strings.
void TestSettings::fileRoundTrip_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("his");
    QTest::newRow("plain") << "abc" << "VPN";
    QTest::newRow("comma and quotes") << R"(a,b"c'd)" << "LAN, office";
    QTest::newRow("backslash, semicolon, equals") << R"(x\y;z=1#2)" << "WAN";
    QTest::newRow("leading at sign") << "@Variant(x)" << "@home";
    QTest::newRow("blanks kept") << "  pw  " << " VPN ";
    QTest::newRow("thai") << QStringLiteral("รหัส๑๒๓") << QStringLiteral("สำนักงาน");
    QTest::newRow("empty") << "" << "";
}

void TestSettings::fileRoundTrip()
{
    QFETCH(QString, password);
    QFETCH(QString, his);
    // An older file with wider permissions is tightened by the next write.
    QDir().mkpath(QFileInfo(connectionSettingsPath()).absolutePath());
    {
        QFile old(connectionSettingsPath());
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("[setting2]\nServer=old\n");
    }
    // A file readable by group and others must end up readable and writable by its owner only
    // after the write below.
    QFile::setPermissions(connectionSettingsPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                        | QFileDevice::ReadGroup | QFileDevice::ReadOther);

    const ConnectionSettings written{QStringLiteral("host.lan"), QStringLiteral("user1"), password,
                                     QStringLiteral("velmora_db"), QStringLiteral("3307"), his,
                                     QStringLiteral("db2.lan:3306, db3.lan")};
    writeConnectionSettings(written);
    // Qt reports the User flags alongside the Owner flags when the current user owns the file, so
    // this means owner read and write only.
    QCOMPARE(QFile::permissions(connectionSettingsPath()),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);

    const ConnectionSettings read = readConnectionSettings();
    QCOMPARE(read.server, written.server);
    QCOMPARE(read.username, written.username);
    QCOMPARE(read.password, written.password);
    QCOMPARE(read.database, written.database);
    QCOMPARE(read.port, written.port);
    QCOMPARE(read.his, written.his);
    // The fallback list is written and read back here as well.
    QCOMPARE(read.fallbackServers, written.fallbackServers);
}

void TestSettings::portNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("port");   // -1: conversion error
    QTest::newRow("default") << "3306" << 3306;
    // Surrounding blanks are trimmed. An inner blank, a decimal point, letters, an empty string, a
    // negative number or anything above 65535 is rejected.
    QTest::newRow("surrounding blanks") << " 3407 " << 3407;
    QTest::newRow("letters") << "33o6" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("decimal") << "3306.0" << -1;
    QTest::newRow("inner blank") << "33 06" << -1;
    QTest::newRow("beyond TCP ports") << "70000" << -1;
    QTest::newRow("negative") << "-1" << -1;
}

void TestSettings::portNumbers()
{
    QFETCH(QString, text);
    QFETCH(int, port);
    // Rows with a port compare the value and return, so the exception branch below runs only for
    // the rows marked -1.
    if (port >= 0) {
        QCOMPARE(portNumber(text), port);
        return;
    }
    try {
        portNumber(text);
        // QFAIL records the failure and returns from the test; it is not an exception, so the
        // catch below cannot swallow it.
        QFAIL("no conversion error");
    } catch (const kit::ConversionError& e) {
        // The message quotes the text exactly as given, so "33o6" appears as typed.
        QCOMPARE(e.message(),
                 QStringLiteral("หมายเลขพอร์ต \"%1\" ไม่ถูกต้อง กรุณาใส่เป็นตัวเลขไม่เกิน 65535 เช่น 3306").arg(text));
    }
}

// Items may be separated by commas, semicolons or blanks. A host:port pair stays one item, and an
// IPv6 address keeps its colons, so the list is not split on ':'.
void TestSettings::fallbackServerLists_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("servers");
    QTest::newRow("none") << "" << QStringList{};
    QTest::newRow("commas") << "db2:3306,db3:3307"
                            << QStringList{QStringLiteral("db2:3306"), QStringLiteral("db3:3307")};
    QTest::newRow("blanks and commas") << " db2 , db3:3307  db4 "
                                       << QStringList{QStringLiteral("db2"), QStringLiteral("db3:3307"),
                                                      QStringLiteral("db4")};
    QTest::newRow("semicolons") << "10.0.0.2;10.0.0.3" << QStringList{QStringLiteral("10.0.0.2"),
                                                                      QStringLiteral("10.0.0.3")};
    QTest::newRow("IPv6 address") << "fe80::1, db2:3307" << QStringList{QStringLiteral("fe80::1"),
                                                                         QStringLiteral("db2:3307")};
}

void TestSettings::fallbackServerLists()
{
    QFETCH(QString, text);
    QFETCH(QStringList, servers);
    QCOMPARE(fallbackServerList(text), servers);
    // connectionParams given the same text must produce the same list as fallbackServerList.
    QCOMPARE(connectionParams(QStringLiteral("db1"), 3306, QStringLiteral("velmora_db"), QString(), QString(), text)
                 .fallbackServers,
             servers);
}

void TestSettings::startFallsBackToTheNextServerAndWindowKeepsTheList()
{
    const kit::ConnectionParams p = m_db->params();
    // A socket connection has no host name to put in a host:port list.
    if (p.server.isEmpty())
        QSKIP("the test server is reached through its socket; the fallback list is for TCP servers");
    // The first server is down (nothing listens on port 1); the list names it again, then the
    // server that answers.
    const QString list = QStringLiteral("127.0.0.1:1, %1:%2").arg(p.server).arg(p.port);
    writeConnectionSettings({QStringLiteral("127.0.0.1"), p.user, p.password, m_db->name(), QStringLiteral("1"),
                             QStringLiteral("LAN"), list});
    QCOMPARE(readConnectionSettings().fallbackServers, list);

    DataModule1->connectAtStart();
    QVERIFY(DataModule1->slip->connected());
    // activeServer reports the host:port entry that answered, not the main entry.
    QCOMPARE(DataModule1->slip->activeServer(), QStringLiteral("%1:%2").arg(p.server).arg(p.port));

    // Connecting from the settings window writes the six keys and keeps the list.
    m_login = new LoginWindow;
    m_settings = new ConnectionSettingsWindow(m_login);
    m_login->followSettingsWindow(m_settings);
    m_settings->show();
    // The window shows port "1" from the file, not the live port, so its connect succeeds only
    // through the fallback list. The file must then keep both port "1" and the list.
    QCOMPARE(m_settings->portField->text(), QStringLiteral("1"));
    QTest::mouseClick(m_settings->connectButton, Qt::LeftButton);
    // On failure, every recorded error is printed.
    QVERIFY2(m_dialogs->errors.isEmpty(), qPrintable(m_dialogs->errors.join(QLatin1Char('\n'))));
    QVERIFY(DataModule1->slip->connected());
    QCOMPARE(readConnectionSettings().fallbackServers, list);
    QCOMPARE(readConnectionSettings().port, QStringLiteral("1"));
}

void TestSettings::connectWritesAllKeysOwnerOnly()
{
    openWindowsPointingAtDb();
    // Before any connect the caption reads "Not connect!!". Afterwards it is built from the
    // connection kind, here "LAN" + ".connect".
    QCOMPARE(m_login->connectionButton->text(), QStringLiteral("Not connect!!"));
    m_settings->show();
    m_settings->connectionKindBox->setCurrentText(QStringLiteral("LAN"));
    QTest::mouseClick(m_settings->connectButton, Qt::LeftButton);

    QVERIFY2(m_dialogs->errors.isEmpty(), qPrintable(m_dialogs->errors.join(QLatin1Char('\n'))));
    QVERIFY(DataModule1->slip->connected());
    QCOMPARE(m_login->connectionButton->text(), QStringLiteral("LAN.connect"));
    // The window closes only after a successful connect.
    QVERIFY(!m_settings->isVisible());   // closed after storing the settings

    const QString path = connectionSettingsPath();
    QVERIFY(QFile::exists(path));
    QCOMPARE(QFile::permissions(path),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Skipping empty lines leaves the group header as the first line and one line per key after
    // it.
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList keys;
    for (const QString& line : lines.mid(1))
        keys << line.section(QLatin1Char('='), 0, 0);
    QCOMPARE(lines.value(0), QStringLiteral("[setting2]"));
    // Exactly these six keys, in this order. With no fallback list entered, no FallbackServers key
    // is written.
    QCOMPARE(keys, (QStringList{QStringLiteral("Server"), QStringLiteral("Username"), QStringLiteral("Password"),
                                QStringLiteral("Database"), QStringLiteral("Port"), QStringLiteral("HIS")}));

    // Values are read back through QSettings, which undoes any escaping. The port is stored as
    // decimal text.
    QSettings s(path, QSettings::IniFormat);
    s.beginGroup(QStringLiteral("setting2"));
    const kit::ConnectionParams p = m_db->params();
    QCOMPARE(s.value(QStringLiteral("Server")).toString(), p.server);
    QCOMPARE(s.value(QStringLiteral("Username")).toString(), p.user);
    QCOMPARE(s.value(QStringLiteral("Password")).toString(), p.password);
    QCOMPARE(s.value(QStringLiteral("Database")).toString(), m_db->name());
    QCOMPARE(s.value(QStringLiteral("Port")).toString(), QString::number(p.port));
    QCOMPARE(s.value(QStringLiteral("HIS")).toString(), QStringLiteral("LAN"));

    // The next settings window reads what was stored, and the connection reaches the database.
    ConnectionSettingsWindow again;
    QCOMPARE(again.databaseField->text(), m_db->name());
    QCOMPARE(again.connectionKindBox->currentText(), QStringLiteral("LAN"));
    // The query runs on DataModule1's live connection to show that it reached the stored database.
    QSqlQuery q(DataModule1->slip->database());
    QVERIFY(q.exec(QStringLiteral("SELECT DATABASE()")) && q.next());
    QCOMPARE(q.value(0).toString(), m_db->name());
}

void TestSettings::failedConnectKeepsFileAndCaption_data()
{
    // The name is an object name used to find the QLineEdit, so the window's fields must carry
    // these object names.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("serverText");
    QTest::newRow("wrong password") << "passwordField" << "not-the-password" << "Access denied";
    // An account with rights on some databases only hears "Access denied ... to database 'x'"
    // for any other: either way the server names the database.
    QTest::newRow("unknown database") << "databaseField" << "no_such_database_x" << "no_such_database_x";
    QTest::newRow("unknown account") << "userField" << "nobody_here" << "Access denied";
}

void TestSettings::failedConnectKeepsFileAndCaption()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, serverText);
    openWindowsPointingAtDb();
    // This caption stands for an earlier connect, so the test can show that a failed attempt
    // leaves it unchanged.
    m_login->connectionButton->setText(QStringLiteral("VPN.connect")); // from an earlier connect
    m_settings->show();
    auto* edit = m_settings->findChild<QLineEdit*>(field);
    QVERIFY(edit);
    edit->setText(value);
    QTest::mouseClick(m_settings->connectButton, Qt::LeftButton);

    // Exactly one error. It includes the server's own text but neither the real password nor the
    // one typed.
    QCOMPARE(m_dialogs->errors.size(), 1);
    QVERIFY2(m_dialogs->errors.first().contains(serverText), qPrintable(m_dialogs->errors.first()));
    QVERIFY(!m_dialogs->errors.first().contains(m_db->params().password));
    QVERIFY(!m_dialogs->errors.first().contains(QStringLiteral("not-the-password")));
    QVERIFY(!DataModule1->slip->connected());
    // init removed the file, and a failed connect must not write one.
    QVERIFY(!QFile::exists(connectionSettingsPath()));
    QCOMPARE(m_login->connectionButton->text(), QStringLiteral("VPN.connect"));
    QVERIFY(m_settings->isVisible());   // stays open for another try

    // Corrected, the same window connects and stores.
    const ConnectionSettingsWindow fresh;
    edit->setText(fresh.findChild<QLineEdit*>(field)->text());
    QTest::mouseClick(m_settings->connectButton, Qt::LeftButton);
    // Still one error, so the second attempt added none.
    QCOMPARE(m_dialogs->errors.size(), 1);
    QVERIFY(DataModule1->slip->connected());
    QVERIFY(QFile::exists(connectionSettingsPath()));
    // The kind box still reads "VPN", so the caption after this connect reads the same as before.
    QCOMPARE(m_login->connectionButton->text(), QStringLiteral("VPN.connect"));
}

void TestSettings::portNotANumberStopsBeforeConnecting_data()
{
    QTest::addColumn<QString>("port");
    QTest::newRow("letters") << "abc";
    QTest::newRow("empty") << "";
    QTest::newRow("decimal") << "3306.5";
}

void TestSettings::portNotANumberStopsBeforeConnecting()
{
    QFETCH(QString, port);
    openWindowsPointingAtDb();
    m_settings->show();
    // A live connection and a stored file are made first. Removing the file then lets the test
    // check that the rejected attempt writes nothing.
    m_settings->connectToDatabase(); // connected with the defaults
    QVERIFY(DataModule1->slip->connected());
    QFile::remove(connectionSettingsPath());
    m_login->connectionButton->setText(QStringLiteral("VPN.connect"));

    m_settings->show();
    m_settings->hostField->setText(QStringLiteral("192.0.2.1")); // would time out if tried
    m_settings->portField->setText(port);
    // Any connect or disconnect would emit this signal. A count of zero shows that the live
    // connection was not dropped before the port was checked.
    QSignalSpy changes(DataModule1->slip, &kit::Connection::connectedChanged);
    QTest::mouseClick(m_settings->connectButton, Qt::LeftButton);

    // The conversion error, not a connection error: no attempt was made.
    QCOMPARE(m_dialogs->errors,
             QStringList{QStringLiteral("หมายเลขพอร์ต \"%1\" ไม่ถูกต้อง กรุณาใส่เป็นตัวเลขไม่เกิน 65535 เช่น 3306").arg(port)});
    QCOMPARE(changes.count(), 0);
    QVERIFY(DataModule1->slip->connected());                          // untouched
    // The connection still uses the original server, not the typed address.
    QCOMPARE(DataModule1->slip->params().server, m_db->params().server);
    QVERIFY(!QFile::exists(connectionSettingsPath()));
    QCOMPARE(m_login->connectionButton->text(), QStringLiteral("VPN.connect"));
}

void TestSettings::unwritableFileIsReportedAfterConnecting()
{
    // openWindowsPointingAtDb runs before the folder is made, because init had removed any file at
    // this path.
    openWindowsPointingAtDb();
    // A folder where the file should be: the file cannot be written.
    QVERIFY(QDir().mkpath(connectionSettingsPath()));
    m_settings->show();
    QTest::mouseClick(m_settings->connectButton, Qt::LeftButton);

    // The connect works but storing fails. Only the saving error is shown, the caption follows the
    // new connection, and the window stays open.
    QCOMPARE(m_dialogs->errors.size(), 1);
    QVERIFY2(m_dialogs->errors.first().contains(QStringLiteral("บันทึกไฟล์ตั้งค่าการเชื่อมต่อ")),
             qPrintable(m_dialogs->errors.first()));
    QVERIFY(DataModule1->slip->connected());
    QCOMPARE(m_login->connectionButton->text(), QStringLiteral("VPN.connect"));
    QVERIFY(m_settings->isVisible());
}

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

void putFile(const QString& path, const QByteArray& content)
{
    // The parent folder is made first, since the per-user file's folder may not exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The "<folder>" marker makes a directory where the file would be, which makes the path
    // unreadable as a file.
    if (content == "<folder>") {
        QVERIFY(QDir().mkpath(path));
        return;
    }
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Checking the byte count makes sure content with embedded NUL bytes, like the 16-byte binary
    // row, was written in full.
    QCOMPARE(f.write(content), qint64(content.size()));
}

} // namespace

// A settings file that reads only in part, or holds a port or server no connection can use, is
// reported with the file (and line) at the start and at the login's automatic connection: no
// server is tried, the connection stays closed, and neither file is written.
void TestSettings::badSettingsFilesChangeNothing_data()
{
    QTest::addColumn<QString>("which");          // "user": the per-user file; "defaults": the installation's
    QTest::addColumn<QByteArray>("content");     // "<folder>": a folder stands where the file should be
    QTest::addColumn<QString>("expected");       // part of the message
    const QString at = QStringLiteral("@");   // the file's path
    const QByteArray head = "[setting2]\nServer=127.0.0.1\n";
    const QString userLine = QStringLiteral("ไฟล์ตั้งค่าการเชื่อมต่อ %1 บรรทัดที่ %2 ไม่ถูกต้อง");
    const QString defaultsLine = QStringLiteral("ไฟล์ค่าเริ่มต้นของโปรแกรม %1 บรรทัดที่ %2 ไม่ถูกต้อง");
    QTest::newRow("line without =") << QStringLiteral("user") << head + "Port 3306\nUsername=app\n" << userLine.arg(at).arg(3);
    QTest::newRow("line without key") << "user" << head + "=3306\n" << userLine.arg(at).arg(3);
    QTest::newRow("password quote left open")
        << "user" << head + "Password=\"Secret-Pw-9\nPort=3306\n" << userLine.arg(at).arg(3);
    QTest::newRow("section not closed") << "user" << QByteArray("[setting2\nServer=127.0.0.1\n") << userLine.arg(at).arg(1);
    // The byte count is given so the NUL bytes stay in the content.
    QTest::newRow("not text at all") << "user" << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << userLine.arg(at).arg(1);
    QTest::newRow("port not a number") << "user" << head + "Port=33o6\n"
                                       << QStringLiteral("หมายเลขพอร์ต \"33o6\" ไม่ถูกต้อง");
    QTest::newRow("port beyond TCP") << "user" << head + "Port=99999\n"
                                     << QStringLiteral("หมายเลขพอร์ต \"99999\" ไม่ถูกต้อง");
    QTest::newRow("server with a blank") << "user" << QByteArray("[setting2]\nServer=db server.lan\nPort=3306\n")
                                         << QStringLiteral("ชื่อเซิร์ฟเวอร์ \"db server.lan\" มีช่องว่าง");
    // Each fallback entry is checked on its own, and the message quotes the bad entry.
    QTest::newRow("fallback server's port not a number")
        << "user" << head + "Port=3306\nFallbackServers=\"db2:3306, db3:33o6\"\n"
        << QStringLiteral("รายการเซิร์ฟเวอร์สำรอง (FallbackServers) มี \"db3:33o6\"");
    QTest::newRow("fallback server without name")
        << "user" << head + "Port=3306\nFallbackServers=\":3307\"\n"
        << QStringLiteral("รายการเซิร์ฟเวอร์สำรอง (FallbackServers) มี \":3307\"");
    QTest::newRow("defaults: fallback server's port beyond TCP")
        << "defaults" << QByteArray("[defaults]\nFallbackServers=db2:70000\n")
        << QStringLiteral("รายการเซิร์ฟเวอร์สำรอง (FallbackServers) มี \"db2:70000\"");
    QTest::newRow("settings file is a folder") << "user" << QByteArray("<folder>")
                                               << QStringLiteral("อ่านไฟล์ตั้งค่าการเชื่อมต่อ @ ไม่ได้");
    QTest::newRow("defaults: line without =")
        << "defaults" << QByteArray("[defaults]\nServer=127.0.0.1\nPassword Secret-Pw-9\n") << defaultsLine.arg(at).arg(3);
    QTest::newRow("defaults: quote left open")
        << "defaults" << QByteArray("[defaults]\nPassword=\"Secret-Pw-9\nServer=x\n") << defaultsLine.arg(at).arg(2);
    QTest::newRow("defaults file cannot be read") << "defaults" << QByteArray("<folder>")
                                                  << QStringLiteral("อ่านไฟล์ค่าเริ่มต้นของโปรแกรม @ ไม่ได้");
    QTest::newRow("defaults: port not a number") << "defaults" << QByteArray("[defaults]\nPort=abc\n")
                                                 << QStringLiteral("หมายเลขพอร์ต \"abc\" ไม่ถูกต้อง");
}

void TestSettings::badSettingsFilesChangeNothing()
{
    QFETCH(QString, which);
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);
    // Earlier rows may have left a file or a folder at this path, so both are removed before the
    // row writes its own.
    const QString defaultsPath = m_scratch.filePath(QStringLiteral("bad-defaults.ini"));
    QFile::remove(defaultsPath);
    QDir(defaultsPath).removeRecursively();
    qputenv("VELMORA_DEFAULTS_FILE", defaultsPath.toUtf8());
    // A "user" row writes the per-user file and leaves the defaults file missing. A "defaults" row
    // writes the defaults and leaves the per-user file absent, as init removed it.
    const QString path = which == QLatin1String("user") ? connectionSettingsPath() : defaultsPath;
    putFile(path, content);
    // The row's '@' becomes the path in native form, as the messages show it.
    expected.replace(QLatin1Char('@'), QDir::toNativeSeparators(path));
    // These snapshots let the end of the test prove that neither file was rewritten or created.
    const QByteArray userBefore = fileBytes(connectionSettingsPath());
    const QByteArray defaultsBefore = fileBytes(defaultsPath);

    QSignalSpy changes(DataModule1->slip, &kit::Connection::connectedChanged);
    // At the start.
    try {
        DataModule1->connectAtStart();
        // The bad file must make connectAtStart throw. If it returns, QFAIL ends the test.
        QFAIL("the start connected with a bad settings file");
    } catch (const kit::Error& e) {
        QVERIFY2(e.message().contains(expected), qPrintable(e.message()));
        QVERIFY2(!e.message().contains(QStringLiteral("Secret-Pw-9")), qPrintable(e.message()));
    }
    // The login's automatic connection.
    m_login = new LoginWindow;
    // This time the error is not thrown to the test but recorded as one dialog message, and the
    // caption stays unconnected.
    kit::guard([this] { m_login->connectAutomatically(); });
    QCOMPARE(m_dialogs->errors.size(), 1);
    QVERIFY2(m_dialogs->errors[0].contains(expected), qPrintable(m_dialogs->errors[0]));
    QVERIFY(!m_dialogs->errors[0].contains(QStringLiteral("Secret-Pw-9")));
    QCOMPARE(m_login->connectionButton->text(), QStringLiteral("Not connect!!"));

    QCOMPARE(changes.count(), 0);
    QVERIFY(!DataModule1->slip->connected());
    QCOMPARE(fileBytes(connectionSettingsPath()), userBefore);
    QCOMPARE(fileBytes(defaultsPath), defaultsBefore);
    // Removes what this row wrote, so the next row starts without a defaults file.
    QDir(defaultsPath).removeRecursively();
    QFile::remove(defaultsPath);
}

// The user is told, and the settings window still opens with what could be read; a connection
// made there stores a clean file, and the login keeps that connection.
void TestSettings::connectingFromTheWindowReplacesABrokenFile()
{
    openWindowsPointingAtDb();
    // The second line has no '=', and the HIS line after it is still valid.
    putFile(connectionSettingsPath(), "[setting2]\nthis line is broken\nHIS=LAN\n");
    QVERIFY(!connectionSettingsFault().isEmpty());
    // Dropping the settings window made by openWindowsPointingAtDb leaves only the dialog the
    // login opens itself.
    delete m_settings;
    m_settings = nullptr;
    // The login's modal dialog runs through this callback instead of a real event loop. It checks
    // that HIS was still read from after the broken line and that the database comes from the
    // defaults, then clicks connect.
    kit::setModalRunner([&](QDialog* dialog) {
        auto* w = qobject_cast<ConnectionSettingsWindow*>(dialog);
        QVERIFY(w);
        dialog->show();
        QCOMPARE(w->connectionKindBox->currentText(), QStringLiteral("LAN"));
        QCOMPARE(w->databaseField->text(), m_db->name());
        QTest::mouseClick(w->connectButton, Qt::LeftButton);
    });
    QTest::mouseClick(m_login->loginButton, Qt::LeftButton); // log in: told, then the window opens
    // Restores the default runner so later tests open dialogs normally.
    kit::setModalRunner({});
    QCOMPARE(m_dialogs->errors.size(), 1);
    QVERIFY2(m_dialogs->errors[0].contains(QStringLiteral("บรรทัดที่ 2")), qPrintable(m_dialogs->errors[0]));
    QVERIFY(DataModule1->slip->connected());
    // The successful connect rewrote the file, so it no longer has a fault.
    QCOMPARE(connectionSettingsFault(), QString());
    QCOMPARE(readConnectionSettings().his, QStringLiteral("LAN"));
    QCOMPARE(m_login->connectionButton->text(), QStringLiteral("LAN.connect"));
    // The next automatic connection uses the clean file without a word.
    kit::guard([this] { m_login->connectAutomatically(); });
    // Still one error: the rewritten file gives no new message.
    QCOMPARE(m_dialogs->errors.size(), 1);
    QVERIFY(DataModule1->slip->connected());
}

void TestSettings::serverNameWithBlanksStopsBeforeConnecting()
{
    openWindowsPointingAtDb();
    m_settings->show();
    m_settings->connectToDatabase(); // connected with the defaults
    QVERIFY(DataModule1->slip->connected());
    // The file stored by that connect is kept so the test can show that the rejected attempt
    // leaves it byte for byte the same.
    const QByteArray stored = fileBytes(connectionSettingsPath());
    m_login->connectionButton->setText(QStringLiteral("VPN.connect"));

    m_settings->show();
    m_settings->hostField->setText(QStringLiteral(" 192.0.2.1"));
    QSignalSpy changes(DataModule1->slip, &kit::Connection::connectedChanged);
    QTest::mouseClick(m_settings->connectButton, Qt::LeftButton);
    QCOMPARE(m_dialogs->errors.size(), 1);
    // A leading blank counts as a blank in the server name, and the message quotes the name with
    // its blank.
    QVERIFY2(m_dialogs->errors[0].contains(QStringLiteral("ชื่อเซิร์ฟเวอร์ \" 192.0.2.1\" มีช่องว่าง")),
             qPrintable(m_dialogs->errors[0]));
    QCOMPARE(changes.count(), 0);
    QVERIFY(DataModule1->slip->connected());
    QCOMPARE(DataModule1->slip->params().server, m_db->params().server);
    QCOMPARE(fileBytes(connectionSettingsPath()), stored);
    QCOMPARE(m_login->connectionButton->text(), QStringLiteral("VPN.connect"));
    QVERIFY(m_settings->isVisible());
}

// The settings and login windows are widgets, so this needs a full GUI application.
QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
