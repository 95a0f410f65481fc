// create-database on a server that has anonymous accounts (user name empty, as mariadb-install-db
// leaves them for localhost and the machine's name unless mariadb-secure-installation removes
// them), run as an IT person would: through the server's socket, the program's account for every host. The server
// matches ''@'localhost' before 'velmora'@'%' for a login through the socket, so unless the tool
// sees to it, the program cannot log in although the setup went through. Each run either
// succeeds with a login that works (the program's --check, and add-admin with the defaults file
// it wrote) or fails with a reason an IT person can act on and leaves nothing behind.
#include "tests/setup/PrivateServer.h"
#include "tests/app/AppTestEnv.h"

#include "setup/AdminCommand.h"
#include "setup/CreateDatabase.h"
#include "setup/ScriptRunner.h"

#include "app/CommandLine.h"
#include "db/ConnectionSettings.h"

#include "kit/data/Connection.h"
#include "kit/data/Errors.h"

#include <QFile>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

class TestAnonymousAccounts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void createDatabase_data();
    void createDatabase();

private:
    QString writeFile(const QString& name, const QByteArray& text);
    int count(const QString& sql, const QVariantList& values);

    // Made by mariadb-install-db with its defaults: the anonymous accounts are the server's own.
    setuptest::PrivateServer m_server{setuptest::PrivateServer::Setup::AsInstalled};
    const QTemporaryDir& m_scratch = m_server.folder();   // removed with the server
    std::unique_ptr<kit::Connection> m_superuser;
    QString m_group;
    int m_anonymous = 0;   // the server's anonymous accounts
};

QString TestAnonymousAccounts::writeFile(const QString& name, const QByteArray& text)
{
    const QString path = m_scratch.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(text);
    return path;
}

int TestAnonymousAccounts::count(const QString& sql, const QVariantList& values)
{
    return setup::scalar(m_superuser.get(), sql, values).toInt();
}

void TestAnonymousAccounts::initTestCase()
{
    QVERIFY2(m_scratch.isValid(), qPrintable(m_scratch.errorString()));
    apptest::isolateSettings(m_scratch);
    m_group = QFileInfo(m_scratch.path()).group();   // a group this user is in
    QString error;
    QVERIFY2(m_server.start(&error), qPrintable(error));

    m_superuser = std::make_unique<kit::Connection>();
    m_superuser->setParams(m_server.superuserParams());
    m_superuser->open();
    // The anonymous accounts mariadb-install-db made, for localhost and the machine's name.
    const QString hostName = setup::scalar(m_superuser.get(), QStringLiteral("SELECT @@hostname")).toString();
    QVERIFY(setup::isHostPattern(hostName));
    m_anonymous = count(QStringLiteral("SELECT COUNT(*) FROM mysql.user WHERE User = ''"), {});
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM mysql.user WHERE User = '' AND Host IN ('localhost', ?)"),
                   {hostName}),
             hostName == QLatin1String("localhost") ? 1 : 2);
    QCOMPARE(m_anonymous, hostName == QLatin1String("localhost") ? 1 : 2);
    // An administrator that may create databases and accounts but not read mysql.user (so it
    // cannot see the anonymous accounts beforehand).
    setup::execute(m_superuser.get(), QStringLiteral("CREATE USER 'limited_admin'@'localhost' IDENTIFIED BY 'Limited#2026'"));
    setup::execute(m_superuser.get(), QStringLiteral("GRANT CREATE USER ON *.* TO 'limited_admin'@'localhost'"));
    setup::execute(m_superuser.get(),
                   QStringLiteral("GRANT ALL PRIVILEGES ON `office_limited`.* TO 'limited_admin'@'localhost' WITH GRANT OPTION"));
    // A new office server: the program's account that localdb makes for its demo is not there.
    setup::execute(m_superuser.get(), QStringLiteral("DROP USER IF EXISTS 'velmora'@'localhost', 'velmora'@'127.0.0.1'"));
    QVERIFY(!writeFile(QStringLiteral("superuser.pw"), "\n").isEmpty());   // unix_socket: no password
    QVERIFY(!writeFile(QStringLiteral("limited.pw"), "Limited#2026\n").isEmpty());
}

void TestAnonymousAccounts::createDatabase_data()
{
    QTest::addColumn<QString>("adminUser");     // "*": the server's superuser
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("appUser");
    QTest::addColumn<QString>("appHost");       // empty: the default, %
    QTest::addColumn<bool>("works");
    QTest::addColumn<QStringList>("said");      // on stdout when it works, else on stderr

    QTest::newRow("the program's account for every host")
        << "*" << "office_db" << "velmora" << "" << true
        << QStringList{QStringLiteral("The server has the anonymous account"), QStringLiteral("''@'localhost'"),
                       QStringLiteral("before 'velmora'@'%' and would refuse"),
                       QStringLiteral("'velmora'@'localhost'"), QStringLiteral("DROP USER ''@'localhost'"),
                       QStringLiteral("Logged in through the socket"),
                       QStringLiteral("as the desktops will, as 'velmora'@'localhost': schema version")};
    QTest::newRow("a host pattern without this machine")
        << "*" << "office_lan" << "velmora_lan" << "10.99.%" << false
        << QStringList{QStringLiteral("refused the login of the program's account 'velmora_lan'@'10.99.%'"),
                       QStringLiteral("sees as 'localhost'"), QStringLiteral("does not include 'localhost'"),
                       QStringLiteral("--app-host")};
    QTest::newRow("anonymous accounts an administrator cannot see")
        << "limited_admin" << "office_limited" << "velmora_ltd" << "" << false
        << QStringList{QStringLiteral("anonymous account ''@'localhost'"),
                       QStringLiteral("matches before 'velmora_ltd'@'%'"),
                       QStringLiteral("could not be checked"), QStringLiteral("DROP USER ''@'localhost'")};
}

void TestAnonymousAccounts::createDatabase()
{
    QFETCH(QString, adminUser);
    QFETCH(QString, database);
    QFETCH(QString, appUser);
    QFETCH(QString, appHost);
    QFETCH(bool, works);
    QFETCH(QStringList, said);
    const bool superuser = adminUser == QLatin1String("*");
    const QString defaultsFile = m_scratch.filePath(database + QStringLiteral("/velmora-defaults.ini"));
    QStringList arguments{QStringLiteral("velmora-admin"), QStringLiteral("create-database"),
                          QStringLiteral("--socket"), m_server.socket(),
                          QStringLiteral("--admin-user"), superuser ? m_server.superuser() : adminUser,
                          QStringLiteral("--password-file"),
                          m_scratch.filePath(superuser ? QStringLiteral("superuser.pw") : QStringLiteral("limited.pw")),
                          QStringLiteral("--database"), database, QStringLiteral("--app-user"), appUser,
                          QStringLiteral("--defaults-file"), defaultsFile, QStringLiteral("--group"), m_group};
    if (!appHost.isEmpty())
        arguments << QStringLiteral("--app-host") << appHost;

    QString outText, errText;
    QTextStream out(&outText), err(&errText);
    const int code = setup::runAdminCommand(arguments, out, err);
    const QString shown = outText + errText;
    QVERIFY2(code == (works ? 0 : 1), qPrintable(QStringLiteral("exit %1\n%2").arg(code).arg(shown)));
    for (const QString& text : said)
        QVERIFY2((works ? outText : errText).contains(text), qPrintable(QStringLiteral("no \"%1\" in:\n%2").arg(text, shown)));

    if (!works) {
        // Nothing behind: no database, no account of the program, no defaults file.
        QVERIFY2(shown.contains(QStringLiteral("Removed again what was created: the database %1").arg(database)),
                 qPrintable(shown));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = ?"),
                       {database}),
                 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM mysql.user WHERE User = ?"), {appUser}), 0);
        QVERIFY(!QFileInfo::exists(defaultsFile));
        return;
    }

    // The program with the installation defaults file that was written, and nothing else: its
    // own check, and the next step of the installation.
    apptest::clearDefaults();
    apptest::removeSettingsFile();
    qputenv("VELMORA_DEFAULTS_FILE", QFile::encodeName(defaultsFile));
    QCOMPARE(runCheck(), 0);
    const QString memberPassword = writeFile(QStringLiteral("member.pw"), "Office#Admin1\n");
    outText.clear();
    errText.clear();
    QCOMPARE(setup::runAdminCommand({QStringLiteral("velmora-admin"), QStringLiteral("add-admin"),
                                     QStringLiteral("it_admin"), QStringLiteral("--defaults-file"), defaultsFile,
                                     QStringLiteral("--member-password-file"), memberPassword},
                                    out, err),
             0);
    QVERIFY2(outText.contains(QLatin1String("Added the administrator \"it_admin\"")), qPrintable(outText + errText));

    // The anonymous accounts are the server's own and stay as they were.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM mysql.user WHERE User = ''"), {}), m_anonymous);
}

QTEST_MAIN(TestAnonymousAccounts)
#include "tst_anonymous_accounts.moc"
