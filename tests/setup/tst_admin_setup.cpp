// velmora-admin on an empty test server, the way an IT person uses it: create-database (schema,
// codes, the program's least-privilege account, the defaults file readable by the users' group
// only), add-admin, load-addresses, the command line itself, and the first login of the new
// administrator through the real login window; the login refuses a database of another version.
#include "tests/setup/ServerDatabases.h"
#include "tests/app/AppTestEnv.h"

#include "setup/AddAdmin.h"
#include "setup/AdminCommand.h"
#include "setup/CreateDatabase.h"
#include "setup/LoadAddresses.h"
#include "setup/ScriptRunner.h"

#include "app/MainWindow.h"
#include "db/LoginWindow.h"
#include "db/ProgramDatabase.h"
#include "db/Passwords.h"
#include "db/ProgramExit.h"
#include "db/ProgramVersion.h"
#include "db/SchemaVersion.h"

#include "kit/data/Connection.h"
#include "kit/data/Errors.h"
#include "kit/ui/Modal.h"
#include "kit/ui/Ribbon.h"
#include "kit/ui/ScriptedDialogs.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

using setuptest::ServerDatabases;

// QtTest runs these private slots in the order they are declared, and later slots rely on earlier
// ones: createDatabase makes the database and defaults file that programParams reads, addAdmin
// makes it_admin (needed by the "name taken" row and by firstLogin), and commandLine makes
// cli_admin, which firstLogin logs in with. Reordering or running one slot alone breaks that
// chain.
class TestAdminSetup : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    // The _data slots each fill a table of rows, and QtTest runs the matching slot once per row.
    void serverVersions_data();
    void serverVersions();
    void defaultsFileLocation_data();
    void defaultsFileLocation();
    void createDatabase();
    void programAccountHasLeastRights();
    void createRefusals_data();
    void createRefusals();
    void addAdmin();
    void addAdminRefusals_data();
    void addAdminRefusals();
    void loadAddresses();
    void commandLine_data();
    void commandLine();
    void badDefaultsFilesChangeNothing_data();
    void badDefaultsFilesChangeNothing();
    void firstLogin();
    void loginRefusesOtherSchemaVersion();

private:
    // Writes text into the scratch folder under the given relative name and returns the full path,
    // or an empty string when the file cannot be opened for writing.
    QString writeFile(const QString& name, const QByteArray& text);
    // Reads the installation defaults file that createDatabase wrote and turns it into connection
    // parameters for the program's own account. As a side effect it leaves VELMORA_DEFAULTS_FILE
    // pointing at that file.
    kit::ConnectionParams programParams() const;
    // Logs in through the login window of a new main window; returns whether it was accepted.
    bool loginThroughWindow(const QString& username, const QString& password);

    // Held through a pointer so cleanupTestCase can destroy it at a set time; its destructor drops
    // every database and account registered with it.
    std::unique_ptr<ServerDatabases> m_server;
    // Scratch folder for settings, defaults files and password files; everything in it is removed
    // when the test object goes away.
    QTemporaryDir m_scratch;
    QString m_database;
    // A unique account name starting with t_app_, registered for removal as soon as it is chosen.
    QString m_appUser;
    QString m_defaultsFile;
    // The group that createDatabase must give the defaults file; the scratch folder's group is
    // used because the running user is a member of it.
    QString m_group;
    // Records the error and message dialogs the program would have shown; firstLogin and
    // loginRefusesOtherSchemaVersion read its errors and messages lists.
    kit::ScriptedDialogs* m_dialogs = nullptr;
};

void TestAdminSetup::initTestCase()
{
    QVERIFY(m_scratch.isValid());
    apptest::isolateSettings(m_scratch);
    m_server = std::make_unique<ServerDatabases>();
    // The name is registered for removal when it is made, so the database is dropped even if
    // createDatabase fails halfway.
    m_database = m_server->database();
    m_appUser = setuptest::uniqueName(QStringLiteral("t_app_"));
    m_server->removeAccountLater(m_appUser, m_server->clientHost());
    m_defaultsFile = m_scratch.filePath(QStringLiteral("etc/velmora-defaults.ini"));
    // Taking the group from a folder this process just created ensures createDatabase can hand the
    // file to that group without extra rights.
    m_group = QFileInfo(m_scratch.path()).group();   // a group this user is in
    m_dialogs = kit::installScriptedDialogs();
}

void TestAdminSetup::cleanupTestCase()
{
    // Resetting here, not at object destruction, drops the test databases and accounts while the
    // admin connection can still run SQL.
    m_server.reset();
}

QString TestAdminSetup::writeFile(const QString& name, const QByteArray& text)
{
    const QString path = m_scratch.filePath(name);
    QFile f(path);
    // An empty return lets callers check success with isEmpty(), as createDatabase does.
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(text);
    return path;
}

kit::ConnectionParams TestAdminSetup::programParams() const
{
    // loadInstallDefaults finds its file through this variable, so setting it first makes every
    // later read use the file createDatabase wrote.
    qputenv("VELMORA_DEFAULTS_FILE", QFile::encodeName(m_defaultsFile));
    const InstallDefaults d = loadInstallDefaults();
    return connectionParams(d.server, portNumber(d.port), d.database, d.username, d.password);
}

void TestAdminSetup::serverVersions_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("accepted");
    // Accepted are MariaDB 10.6 and later, whatever suffix follows the number. Rejected are older
    // MariaDB, any MySQL, and an empty version string.
    QTest::newRow("MariaDB 10.11 (Debian 12)") << "10.11.6-MariaDB-0+deb12u1" << true;
    QTest::newRow("MariaDB 10.6") << "10.6.0-MariaDB" << true;
    QTest::newRow("MariaDB 11.4") << "11.4.2-MariaDB-log" << true;
    QTest::newRow("MariaDB 10.5") << "10.5.23-MariaDB-0+deb11u1" << false;
    QTest::newRow("MySQL 8.0") << "8.0.36" << false;
    QTest::newRow("MySQL 8.4") << "8.4.0-commercial" << false;
    QTest::newRow("unreadable") << "" << false;
}

void TestAdminSetup::serverVersions()
{
    QFETCH(QString, version);
    QFETCH(bool, accepted);
    // An accepted version must not throw; a rejected one must throw kit::Error with the stated
    // wording. A throw on an accepted row fails at QVERIFY2(!accepted).
    try {
        setup::checkServerVersion(version);
        QVERIFY(accepted);
    } catch (const kit::Error& e) {
        QVERIFY2(!accepted, qPrintable(e.message()));
        QVERIFY2(e.message().contains(QLatin1String("needs MariaDB 10.6 or later")), qPrintable(e.message()));
    }
}

void TestAdminSetup::defaultsFileLocation_data()
{
    QTest::addColumn<bool>("fromEnvironment");
    QTest::addColumn<bool>("besideProgram");
    // The rows test the lookup order: the environment variable wins over a file beside the
    // program, which wins over the system path.
    QTest::addColumn<QString>("expected");   // "env", "beside" or "system"
    QTest::newRow("environment first") << true << true << "env";
    QTest::newRow("beside the program") << false << true << "beside";
    QTest::newRow("the installation's") << false << false << "system";
}

void TestAdminSetup::defaultsFileLocation()
{
    QFETCH(bool, fromEnvironment);
    QFETCH(bool, besideProgram);
    QFETCH(QString, expected);
    const QString envFile = m_scratch.filePath(QStringLiteral("from-env.ini"));
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("velmora-defaults.ini"));
    QVERIFY2(!QFileInfo::exists(beside), "a defaults file lies beside the test program already");
    // Only an empty file is created here, so the lookup evidently needs nothing but the file's
    // existence.
    if (besideProgram)
        QVERIFY(QFile(beside).open(QIODevice::WriteOnly));
    if (fromEnvironment)
        qputenv("VELMORA_DEFAULTS_FILE", QFile::encodeName(envFile));
    else
        qunsetenv("VELMORA_DEFAULTS_FILE");
    const QString path = installDefaultsPath();
    // Removed before the comparisons, so a failing QCOMPARE cannot leave the file behind for later
    // rows.
    QFile::remove(beside);
    // This test changed VELMORA_DEFAULTS_FILE, so the isolation from initTestCase is applied
    // again.
    apptest::isolateSettings(m_scratch);
    const QString want = expected == QLatin1String("env")      ? envFile
                         : expected == QLatin1String("beside") ? beside
                                                               : QStringLiteral("/etc/velmora/velmora-defaults.ini");
    QCOMPARE(path, want);
    QCOMPARE(systemDefaultsPath(), QStringLiteral("/etc/velmora/velmora-defaults.ini"));
}

void TestAdminSetup::createDatabase()
{
    setup::CreateDatabaseOptions o;
    o.database = m_database;
    o.appUser = m_appUser;
    o.appHost = m_server->clientHost();
    const testsupport::TestServer& s = m_server->server();
    // Over TCP the program connects to the test server's host and port; otherwise it uses
    // localhost with port 3306 and the server's socket.
    o.appServer = s.useTcp() ? s.host : QStringLiteral("localhost");
    o.appPort = s.useTcp() ? s.port : 3306;
    o.appSocket = s.useTcp() ? QString() : s.socket;
    o.defaultsFile = m_defaultsFile;
    o.group = m_group;
    // A previous defaults file is kept, as private as the new one.
    QVERIFY(QDir().mkpath(QFileInfo(m_defaultsFile).absolutePath()));
    QVERIFY(!writeFile(QStringLiteral("etc/velmora-defaults.ini"), "[defaults]\nServer=old\n").isEmpty());

    QString log;
    QTextStream out(&log);
    const QString password = setup::createDatabase(m_server->admin(), o, out);
    // The generated password is returned to the caller, and the log must never contain it.
    QVERIFY(password.size() >= 32);
    QVERIFY2(!log.contains(password), "the generated password was printed");
    // It logged in with the program's account the way the defaults file tells the desktops to.
    QVERIFY2(log.contains(QStringLiteral("as the desktops will, as '%1'@'%2': schema version %3, 0 members.")
                              .arg(m_appUser, o.appHost).arg(SchemaVersion::expected())),
             qPrintable(log));

    // The new schema must have the character set tis620, read back from information_schema.
    QCOMPARE(setup::scalar(m_server->admin(), QStringLiteral("SELECT DEFAULT_CHARACTER_SET_NAME FROM "
                                                             "information_schema.SCHEMATA WHERE SCHEMA_NAME = ?"),
                           {m_database}).toString(),
             QStringLiteral("tis620"));
    auto db = m_server->connectTo(m_database);
    const SchemaVersion::DatabaseVersion v = SchemaVersion::read(db.get());
    QCOMPARE(v.version, SchemaVersion::expected());
    QCOMPARE(v.programVersion, programVersion());
    // The setup seeds 5 rows here and 23 in proj_m23. The member and password tables (user_regist,
    // df_pwd) start empty.
    QCOMPARE(setup::scalar(db.get(), QStringLiteral("SELECT COUNT(*) FROM proj_admin_chk")).toInt(), 5);
    QCOMPARE(setup::scalar(db.get(), QStringLiteral("SELECT COUNT(*) FROM proj_m23")).toInt(), 23);
    QCOMPARE(setup::scalar(db.get(), QStringLiteral("SELECT COUNT(*) FROM user_regist")).toInt(), 0);
    QCOMPARE(setup::scalar(db.get(), QStringLiteral("SELECT COUNT(*) FROM df_pwd")).toInt(), 0);

    // The defaults file: the program's account and password, readable by owner and group only.
    for (const QString& path : {m_defaultsFile, m_defaultsFile + QStringLiteral(".old")}) {
        const QFileInfo info(path);
        QVERIFY2(info.exists(), qPrintable(path));
        // ReadUser and WriteUser describe the current user, who is also the owner here, so they
        // are masked out. What remains must be exactly owner read/write plus group read, with
        // nothing for others.
        QCOMPARE(info.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
        QCOMPARE(info.group(), m_group);
    }
    qputenv("VELMORA_DEFAULTS_FILE", QFile::encodeName(m_defaultsFile));
    // Reading the file back through the program's own loader shows it holds the new database, the
    // program account and the generated password.
    const InstallDefaults d = loadInstallDefaults();
    QCOMPARE(d.database, m_database);
    QCOMPARE(d.username, m_appUser);
    QCOMPARE(d.password, password);
}

void TestAdminSetup::programAccountHasLeastRights()
{
    kit::Connection app;
    app.setParams(programParams());
    app.open();
    QSqlQuery q(app.database());
    // Only grant lines naming the test database are kept, so server-wide USAGE lines do not count.
    // Exactly one must remain, and it must give just the four data rights.
    QVERIFY(q.exec(QStringLiteral("SHOW GRANTS FOR CURRENT_USER()")));
    QStringList onDatabase;
    while (q.next())
        if (q.value(0).toString().contains(m_database))
            onDatabase << q.value(0).toString();
    QCOMPARE(onDatabase.size(), 1);
    QVERIFY2(onDatabase.first().startsWith(QLatin1String("GRANT SELECT, INSERT, UPDATE, DELETE ON")),
             qPrintable(onDatabase.first()));

    // Data changes must work for the program account; the row is deleted again so organize_list is
    // empty for later tests.
    setup::execute(&app, QStringLiteral("INSERT INTO organize_list (org_full_name) VALUES (?)"), {QStringLiteral("สำนักงานจังหวัด")});
    setup::execute(&app, QStringLiteral("DELETE FROM organize_list"));
    // Creating or dropping tables must fail with kit::DbError, because the account has no schema
    // rights.
    QVERIFY_THROWS_EXCEPTION(kit::DbError, setup::execute(&app, QStringLiteral("CREATE TABLE intruder (a INT)")));
    QVERIFY_THROWS_EXCEPTION(kit::DbError, setup::execute(&app, QStringLiteral("DROP TABLE user_regist")));
}

void TestAdminSetup::createRefusals_data()
{
    // The "*" markers select the objects createDatabase already made. An empty database or host
    // means a fresh unique name or the client host, and a fresh database name is registered for
    // dropping.
    QTest::addColumn<QString>("database");   // "*" = the test's database (exists already)
    QTest::addColumn<QString>("appUser");    // "*" = the test's account (exists already)
    QTest::addColumn<QString>("appHost");
    QTest::addColumn<QString>("message");
    // For the existing database, the refusal must happen before the account t_other is created.
    QTest::newRow("database exists") << "*" << "t_other" << "localhost" << "exists already";
    QTest::newRow("account exists") << "" << "*" << "" << "exists already";
    // Names containing quote characters must be rejected before any SQL is built from them.
    QTest::newRow("quote in database name") << "x`; DROP DATABASE mysql; --" << "t_x" << "localhost" << "Not a usable database name";
    QTest::newRow("quote in account name") << "" << "a'b" << "localhost" << "Not a usable account name";
    QTest::newRow("quote in host") << "" << "t_x" << "local'host" << "Not a usable host pattern";
}

void TestAdminSetup::createRefusals()
{
    QFETCH(QString, database);
    QFETCH(QString, appUser);
    QFETCH(QString, appHost);
    QFETCH(QString, message);
    setup::CreateDatabaseOptions o;
    // An unused name is registered for removal, in case the refusal did not come.
    o.database = database == QLatin1String("*") ? m_database : database.isEmpty() ? m_server->database() : database;
    o.appUser = appUser == QLatin1String("*") ? m_appUser : appUser;
    o.appHost = appHost.isEmpty() ? m_server->clientHost() : appHost;
    // Accounts the test supplies are registered for removal in case the refusal does not come and
    // the account gets created; the existing m_appUser is registered already.
    if (appUser != QLatin1String("*"))
        m_server->removeAccountLater(o.appUser, o.appHost);
    QString log;
    QTextStream out(&log);
    try {
        setup::createDatabase(m_server->admin(), o, out);
        QFAIL("created");
    } catch (const kit::Error& e) {
        QVERIFY2(e.message().contains(message), qPrintable(e.message()));
    }
    // Whatever was refused, the existing database is untouched and a new one was not left behind.
    QVERIFY(setup::scalar(m_server->admin(), QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES "
                                                            "WHERE TABLE_SCHEMA = ?"), {m_database}).toInt() > 20);
    // A database name other than the test's must not exist after the refusal.
    if (o.database != m_database)
        QCOMPARE(setup::scalar(m_server->admin(), QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA "
                                                                 "WHERE SCHEMA_NAME = ?"), {o.database}).toInt(), 0);
}

void TestAdminSetup::addAdmin()
{
    kit::Connection app;   // the program's own account is enough
    app.setParams(programParams());
    app.open();
    QString log;
    QTextStream out(&log);
    // The fields are username, password, full name and citizen ID, in the order the query below
    // reads them back.
    setup::addAdministrator(&app, {QStringLiteral("it_admin"), QStringLiteral("Secret#2026"),
                                   QStringLiteral("นายไอที ผู้ดูแล"), QStringLiteral("3500100000099")}, out);
    QSqlQuery q(app.database());
    QVERIFY(q.exec(QStringLiteral("SELECT password, user_chk, user_status, user_fullname, user_cid FROM user_regist "
                                  "WHERE username = 'it_admin'")));
    QVERIFY(q.next());
    // The password is stored only as a hash that verifies against the plain text.
    QVERIFY(Passwords::isHash(q.value(0).toString()));
    QVERIFY(Passwords::verify(QStringLiteral("Secret#2026"), q.value(0).toString()));
    QCOMPARE(q.value(1).toString(), QStringLiteral("admin"));
    QCOMPARE(q.value(2).toString(), QStringLiteral("Y"));
    QCOMPARE(q.value(3).toString(), QStringLiteral("นายไอที ผู้ดูแล"));
    QCOMPARE(q.value(4).toString(), QStringLiteral("3500100000099"));
    // Exactly one row has that username.
    QVERIFY(!q.next());
    // Adding the first administrator creates 9 role rows of type admin in log_chk.
    QCOMPARE(setup::scalar(&app, QStringLiteral("SELECT COUNT(*) FROM log_chk WHERE type = 'admin'")).toInt(), 9);
    QVERIFY2(!log.contains(QLatin1String("Secret#2026")), qPrintable(log));

    // A second administrator needs no more role rows.
    setup::addAdministrator(&app, {QStringLiteral("it_admin2"), QStringLiteral("Another#2026"), {}, {}}, out);
    // The count stays at 9, so the role rows are shared by all administrators rather than made for
    // each one.
    QCOMPARE(setup::scalar(&app, QStringLiteral("SELECT COUNT(*) FROM log_chk WHERE type = 'admin'")).toInt(), 9);
}

void TestAdminSetup::addAdminRefusals_data()
{
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    // This row relies on addAdmin having created it_admin earlier in the run.
    QTest::newRow("name taken") << "it_admin" << "Whatever#1" << "already";
    QTest::newRow("empty name") << "" << "Whatever#1" << "must not be empty";
    // A name with a trailing blank is refused, not silently trimmed.
    QTest::newRow("trailing blank") << "it_admin " << "Whatever#1" << "begin or end with a blank";
    QTest::newRow("short password") << "newbie" << "short" << "at least 8";
}

void TestAdminSetup::addAdminRefusals()
{
    QFETCH(QString, username);
    QFETCH(QString, password);
    QFETCH(QString, message);
    kit::Connection app;
    app.setParams(programParams());
    app.open();
    const int before = setup::scalar(&app, QStringLiteral("SELECT COUNT(*) FROM user_regist")).toInt();
    QString log;
    QTextStream out(&log);
    try {
        setup::addAdministrator(&app, {username, password, {}, {}}, out);
        QFAIL("added");
    } catch (const kit::Error& e) {
        QVERIFY2(e.message().contains(message), qPrintable(e.message()));
    }
    // Every refusal leaves the number of members as it was.
    QCOMPARE(setup::scalar(&app, QStringLiteral("SELECT COUNT(*) FROM user_regist")).toInt(), before);
}

void TestAdminSetup::loadAddresses()
{
    kit::Connection app;
    app.setParams(programParams());
    app.open();
    QString log;
    QTextStream out(&log);
    // The return value is the number of rows loaded, which must equal the sum of the three literal
    // counts.
    QCOMPARE(setup::loadAddresses(&app, false, out), 77 + 928 + 7475);
    QCOMPARE(setup::scalar(&app, QStringLiteral("SELECT name FROM thaiaddress WHERE chwpart='50' AND amppart='00' "
                                                "AND tmbpart='00'")).toString(),
             QStringLiteral("เชียงใหม่"));
    // Again: refused without --replace, nothing lost; with it the same rows again.
    QVERIFY_THROWS_EXCEPTION(kit::Error, setup::loadAddresses(&app, false, out));
    QCOMPARE(setup::scalar(&app, QStringLiteral("SELECT COUNT(*) FROM thaiaddress")).toInt(), 77 + 928 + 7475);
    // With replace the load succeeds and returns the same total again.
    QCOMPARE(setup::loadAddresses(&app, true, out), 77 + 928 + 7475);
}

void TestAdminSetup::commandLine_data()
{
    // Exit code 0 means success; 2 marks a usage error such as a missing or unknown command; 1
    // marks a failure while running, such as an unreadable file.
    QTest::addColumn<QStringList>("arguments");   // {defaults} and {memberpw} are replaced
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");           // expected in stdout (0) or stderr (else)
    // This row creates cli_admin, which firstLogin later logs in with.
    QTest::newRow("add-admin from a password file")
        << QStringList{QStringLiteral("add-admin"), QStringLiteral("cli_admin"), QStringLiteral("--defaults-file"),
                       QStringLiteral("{defaults}"), QStringLiteral("--member-password-file"),
                       QStringLiteral("{memberpw}")}
        << 0 << "Added the administrator \"cli_admin\"";
    QTest::newRow("upgrade: nothing to do")
        << QStringList{QStringLiteral("upgrade"), QStringLiteral("--defaults-file"), QStringLiteral("{defaults}")} << 0
        << "nothing to upgrade";
    QTest::newRow("version") << QStringList{QStringLiteral("version")} << 0 << "schema version";
    QTest::newRow("no command") << QStringList{} << 2 << "No command given";
    QTest::newRow("unknown command") << QStringList{QStringLiteral("drop-everything")} << 2 << "Unknown command";
    QTest::newRow("add-admin without name")
        << QStringList{QStringLiteral("add-admin")} << 2 << "Unknown command or wrong arguments";
    QTest::newRow("create-database without admin")
        << QStringList{QStringLiteral("create-database")} << 2 << "needs --admin-user";
    QTest::newRow("no account to connect with")
        << QStringList{QStringLiteral("upgrade"), QStringLiteral("--defaults-file"),
                       QStringLiteral("/nonexistent/velmora-defaults.ini")} << 1 << "No database account";
    QTest::newRow("unreadable member password file")
        << QStringList{QStringLiteral("add-admin"), QStringLiteral("x_admin"), QStringLiteral("--defaults-file"),
                       QStringLiteral("{defaults}"), QStringLiteral("--member-password-file"),
                       QStringLiteral("/nonexistent")}
        << 1 << "Cannot read the password file";
}

void TestAdminSetup::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    // The password file ends in a newline, so the reader is expected to drop the line end.
    const QString memberPassword = writeFile(QStringLiteral("member.pw"), "Cli#Secret99\n");
    for (QString& a : arguments) {
        a.replace(QLatin1String("{defaults}"), m_defaultsFile);
        a.replace(QLatin1String("{memberpw}"), memberPassword);
    }
    // The program name is prepended because runAdminCommand takes the argument list including the
    // program name in front.
    arguments.prepend(QStringLiteral("velmora-admin"));
    QString outText, errText;
    QTextStream out(&outText), err(&errText);
    const int code = setup::runAdminCommand(arguments, out, err);
    QVERIFY2(code == exitCode, qPrintable(QStringLiteral("exit %1\n%2\n%3").arg(code).arg(outText, errText)));
    // Success text is looked for on stdout, failure text on stderr.
    QVERIFY2((exitCode == 0 ? outText : errText).contains(output), qPrintable(outText + errText));
}

// add-admin (and with it load-addresses and upgrade, which read the defaults file the same way)
// with a defaults file it cannot rely on: told what is wrong and where, never shown the password,
// nothing written to the database, the file left as it was.
void TestAdminSetup::badDefaultsFilesChangeNothing_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("output");   // in stderr; {file}: its path, {server}: its Server line, {after}: the next
    QTest::newRow("cannot be read") << "folder" << "Cannot read the installation defaults file {file}";
    QTest::newRow("line without =") << "no equals" << "Line {after} of the installation defaults file {file} is not key=value";
    QTest::newRow("quote left open") << "open quote" << "Line {server} of the installation defaults file {file}";
    QTest::newRow("port not a number") << "port" << "The port \"33o6\" (Port in {file}) is not a port number";
    QTest::newRow("port zero") << "port zero" << "The port \"0\" (Port in {file}) is not a port number";
    QTest::newRow("server name with a blank") << "server" << "The server name \"db server\" (Server in {file}) has blanks";
}

void TestAdminSetup::badDefaultsFilesChangeNothing()
{
    QFETCH(QString, damage);
    QFETCH(QString, output);
    // The good file written by createDatabase is the template; each row damages a copy and never
    // the original.
    QFile good(m_defaultsFile);
    QVERIFY(good.open(QIODevice::ReadOnly));
    QByteArray text = good.readAll();
    good.close();
    const QList<QByteArray> lines = text.split('\n');
    qsizetype server = 0;
    while (server < lines.size() && !lines[server].startsWith("Server="))
        ++server;
    QVERIFY(server + 1 < lines.size() && lines[server + 1].startsWith("Port="));
    const QByteArray serverLine = lines[server], portLine = lines[server + 1];
    // The "no equals" row inserts a line with no '=' that holds the member password, so the error
    // must name the line without echoing it. The "open quote" row drops the last character of the
    // Server line.
    if (damage == QLatin1String("no equals"))
        text.replace(serverLine, serverLine + "\nPassword Cli#Secret99");
    else if (damage == QLatin1String("open quote"))
        text.replace(serverLine, serverLine.chopped(1));
    else if (damage == QLatin1String("port"))
        text.replace(portLine, "Port=33o6");
    else if (damage == QLatin1String("port zero"))
        text.replace(portLine, "Port=\"0\"");
    else if (damage == QLatin1String("server"))
        text.replace(serverLine, "Server=\"db server\"");
    const QString bad = m_scratch.filePath(QStringLiteral("bad/velmora-defaults.ini"));
    // Clears both a folder and a file at the path, left from an earlier row, before this row's
    // damage is made.
    QDir(bad).removeRecursively();
    QFile::remove(bad);
    // For "folder" a directory takes the file's place so reading it fails; for every other row
    // only the parent is made and the damaged text is written.
    QVERIFY(QDir().mkpath(damage == QLatin1String("folder") ? bad : QFileInfo(bad).path()));
    if (damage != QLatin1String("folder")) {
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // Snapshot of the path: the marker <folder> for a directory, otherwise the file's bytes. It is
    // compared before and after to prove the tool left the file alone.
    const auto fileState = [&] {
        QFile f(bad);
        return QFileInfo(bad).isDir() ? QByteArray("<folder>") : (f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
    };
    const QByteArray before = fileState();

    kit::Connection app;
    app.setParams(programParams());
    app.open();
    const auto members = [&] {
        return setup::scalar(&app, QStringLiteral("SELECT COUNT(*) FROM user_regist")).toInt();
    };
    // Member and role counts are taken before the command so any write by add-admin would show.
    const int membersBefore = members();
    const int rolesBefore = setup::scalar(&app, QStringLiteral("SELECT COUNT(*) FROM log_chk")).toInt();

    const QString memberPassword = writeFile(QStringLiteral("member.pw"), "Cli#Secret99\n");
    QString outText, errText;
    QTextStream out(&outText), err(&errText);
    const int code = setup::runAdminCommand({QStringLiteral("velmora-admin"), QStringLiteral("add-admin"),
                                             QStringLiteral("bad_file_admin"), QStringLiteral("--defaults-file"), bad,
                                             QStringLiteral("--member-password-file"), memberPassword},
                                            out, err);
    const QString expected = QString(output)
                                 .replace(QLatin1String("{file}"), bad)
                                 .replace(QLatin1String("{server}"), QString::number(server + 1))
                                 .replace(QLatin1String("{after}"), QString::number(server + 2));
    // Each kind of damage must end with exit code 1, the exact message with the path and line
    // numbers filled in, and a statement that nothing changed.
    QVERIFY2(code == 1, qPrintable(QStringLiteral("exit %1\n%2%3").arg(code).arg(outText, errText)));
    QVERIFY2(errText.contains(expected), qPrintable(errText));
    QVERIFY2(errText.contains(QLatin1String("Nothing was changed"), Qt::CaseInsensitive), qPrintable(errText));
    // For each Password= line of the good file, a twelve-character piece of its stored value must
    // not appear in stderr.
    for (const QByteArray& line : lines)
        if (line.startsWith("Password="))
            QVERIFY2(!errText.toUtf8().contains(line.mid(10, 12)), "the message shows the password");
    QVERIFY(!errText.contains(QLatin1String("Cli#Secret99")));
    // Nothing at all may go to stdout on failure.
    QCOMPARE(outText, QString());
    QCOMPARE(members(), membersBefore);
    QCOMPARE(setup::scalar(&app, QStringLiteral("SELECT COUNT(*) FROM log_chk")).toInt(), rolesBefore);
    QCOMPARE(fileState(), before);
    // The damaged copy is removed so the next row starts clean.
    QDir(bad).removeRecursively();
    QFile::remove(bad);
}

bool TestAdminSetup::loginThroughWindow(const QString& username, const QString& password)
{
    // Only the installation defaults file that create-database wrote leads to the database.
    apptest::clearDefaults();
    // Removing the settings file as well makes the installation defaults file the only place the
    // login window can take the database from.
    apptest::removeSettingsFile();
    qputenv("VELMORA_DEFAULTS_FILE", QFile::encodeName(m_defaultsFile));
    // Called before and after each run so one login attempt does not carry over into the next.
    resetProgramTermination();
    m_dialogs->clear();
    // The main window works through the global DataModule1, so it is set before the window is made
    // and deleted only after the window.
    DataModule1 = new ProgramDatabase;
    auto* main = new MainWindow;
    bool accepted = false;
    // Replaces the modal dialog loop: when a LoginWindow is shown, the credentials are typed in
    // and the login button is clicked. The login counts only if the dialog ended Accepted and
    // closed; other dialogs are returned from untouched.
    kit::setModalRunner([&](QDialog* dialog) {
        auto* window = qobject_cast<LoginWindow*>(dialog);
        if (!window)
            return;
        window->show();
        window->userNameField->setText(username);
        window->passwordField->setText(password);
        QTest::mouseClick(window->loginButton, Qt::LeftButton);
        accepted = window->result() == QDialog::Accepted && !window->isVisible();
    });
    // FormCreate brings up the login window through the modal runner installed above.
    main->FormCreate();
    // Resetting the runner keeps later dialogs from being answered by this lambda, which refers to
    // local variables that go out of scope.
    kit::setModalRunner({});
    // The enabled review button shows the logged-in member got administrator commands, so a login
    // without admin rights counts as a failure.
    const bool adminCommands = main->reviewButton->isEnabled();
    delete main;
    delete DataModule1;
    resetProgramTermination();
    return accepted && adminCommands;
}

void TestAdminSetup::firstLogin()
{
    QVERIFY2(loginThroughWindow(QStringLiteral("it_admin"), QStringLiteral("Secret#2026")),
             qPrintable(m_dialogs->errors.join(u'\n') + m_dialogs->messages.join(u'\n')));
    // The first login must succeed without any error or message dialog.
    QVERIFY(m_dialogs->errors.isEmpty());
    QVERIFY(m_dialogs->messages.isEmpty());
    // The member made on the command line logs in too.
    QVERIFY(loginThroughWindow(QStringLiteral("cli_admin"), QStringLiteral("Cli#Secret99")));
    // A trailing blank in the password is not trimmed, so that login is refused.
    QVERIFY(!loginThroughWindow(QStringLiteral("it_admin"), QStringLiteral("Secret#2026 ")));
}

void TestAdminSetup::loginRefusesOtherSchemaVersion()
{
    auto db = m_server->connectTo(m_database);
    // A version one higher than this program expects must make the login refuse the database.
    const int newer = SchemaVersion::expected() + 1;
    setup::execute(db.get(), QStringLiteral("INSERT INTO schema_version (version, program_version) VALUES (?, '7.0.0')"),
                   {newer});
    const bool accepted = loginThroughWindow(QStringLiteral("it_admin"), QStringLiteral("Secret#2026"));
    // The row is deleted before the assertions so a failed check does not leave the database at
    // the wrong version.
    setup::execute(db.get(), QStringLiteral("DELETE FROM schema_version WHERE version = ?"), {newer});
    QVERIFY(!accepted);
    // Exactly one error dialog must come, naming the program version recorded with the newer
    // schema.
    QCOMPARE(m_dialogs->errors.size(), 1);
    QVERIFY2(m_dialogs->errors.first().contains(QLatin1String("Install VelmoraProj 7.0.0 or later")),
             qPrintable(m_dialogs->errors.first()));
}

// QTEST_MAIN runs the slots of TestAdminSetup in declaration order inside a Qt application object.
QTEST_MAIN(TestAdminSetup)
#include "tst_admin_setup.moc"
