// The shared connection against the real test server: session settings, failures with the
// server's own text, transactions.
#include "tests/support/ScratchDb.h"
#include "kit/data/Connection.h"
#include "kit/data/Errors.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>

#include <memory>

using namespace kit;

// Each test builds its own Connection from the scratch database's parameters, so one test's
// session state never reaches another; only the table tx_item is shared, and the transaction test
// empties it first.
class TestConnection : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void sessionSettings();
    void failures_data();
    void failures();
    void unixSocket();
    void fallbackServers_data();
    void fallbackServers();
    void reconnectAfterFailure();
    void execReportsServerText();
    void transactionCommitAndRollback();
    void defaultConnectionFollowsLifetime();

private:
    QString sessionValue(Connection& c, const QString& sql);
    std::unique_ptr<testsupport::ScratchDb> m_db;
};

void TestConnection::initTestCase()
{
    m_db = std::make_unique<testsupport::ScratchDb>();
    // InnoDB is needed because the transaction test relies on rollback, which only a transactional
    // engine gives.
    m_db->exec(QStringLiteral("CREATE TABLE tx_item (id INT PRIMARY KEY, name VARCHAR(20)) ENGINE=InnoDB"));
}

void TestConnection::cleanupTestCase()
{
    m_db.reset();
}

// Reads the first column of the first row through the connection under test. It returns "<failed>"
// instead of throwing, so a failed query shows up in the QCOMPARE message.
QString TestConnection::sessionValue(Connection& c, const QString& sql)
{
    // The query runs on this Connection's own database handle, so the session variables read here
    // are the ones its open() set.
    QSqlQuery q(c.database());
    if (!q.exec(sql) || !q.next())
        return QStringLiteral("<failed>");
    return q.value(0).toString();
}

void TestConnection::sessionSettings()
{
    Connection c;
    c.setParams(m_db->params());
    // The spy records each connectedChanged: one with true when open succeeds, and a second when
    // close runs.
    QSignalSpy spy(&c, &Connection::connectedChanged);
    c.open();
    QVERIFY(c.connected());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toBool(), true);

    QCOMPARE(sessionValue(c, QStringLiteral("SELECT @@character_set_client")), QStringLiteral("utf8mb4"));
    QCOMPARE(sessionValue(c, QStringLiteral("SELECT @@character_set_results")), QStringLiteral("utf8mb4"));
    // The strict modes make the server refuse bad values instead of storing altered ones, and
    // ONLY_FULL_GROUP_BY must be absent from the session mode.
    const QString mode = sessionValue(c, QStringLiteral("SELECT @@SESSION.sql_mode"));
    QVERIFY2(mode.contains(QLatin1String("STRICT_TRANS_TABLES")), qPrintable(mode));
    QVERIFY2(mode.contains(QLatin1String("STRICT_ALL_TABLES")), qPrintable(mode));
    QVERIFY2(!mode.contains(QLatin1String("ONLY_FULL_GROUP_BY")), qPrintable(mode));
    QCOMPARE(sessionValue(c, QStringLiteral("SELECT DATABASE()")), m_db->name());
    // Joined texts are not cut at the server's old default of 1024 characters.
    QVERIFY(sessionValue(c, QStringLiteral("SELECT @@SESSION.group_concat_max_len")).toLongLong() >= 1024 * 1024);
    // Two rows of 3000 'x' joined with GROUP_CONCAT's comma give 3000 + 1 + 3000 = 6001
    // characters, far past 1024, so a result of 6001 shows that nothing was cut.
    QCOMPARE(sessionValue(c, QStringLiteral("SELECT LENGTH(GROUP_CONCAT(REPEAT('x', 3000))) FROM (SELECT 1 UNION ALL SELECT 2) t")),
             QStringLiteral("6001"));

    c.close();
    QVERIFY(!c.connected());
    QCOMPARE(spy.count(), 2);
}

// Each row names the one setting to spoil and a fragment of English text the error message must
// contain.
void TestConnection::failures_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("expectedText");

    QTest::newRow("wrong server") << "server" << "Can't connect";
    QTest::newRow("wrong password") << "password" << "Access denied";
    QTest::newRow("unknown database") << "database" << "Unknown database";
}

void TestConnection::failures()
{
    QFETCH(QString, what);
    QFETCH(QString, expectedText);

    // The administrative account: one with rights on some databases only hears "access denied"
    // for every other name, existing or not.
    ConnectionParams p = m_db->adminParams();
    // The socket is cleared and the loopback address is set, so the connection goes over TCP,
    // where port 1 can fail.
    p.unixSocket.clear();
    p.server = QStringLiteral("127.0.0.1");
    // A connect timeout of 3 seconds bounds how long a failing attempt can wait, well inside the
    // 15,000 ms checked at the end.
    p.connectTimeout = 3;
    const QString wrongPassword = QStringLiteral("not-the-password-4711");
    if (what == QLatin1String("server")) {
        p.port = 1; // nothing listens on port 1 of the loopback address
    } else if (what == QLatin1String("password")) {
        p.password = wrongPassword;
    } else {
        // The name is built from the scratch database's own name, so it cannot match an existing
        // database.
        p.database = QStringLiteral("no_such_database_%1").arg(m_db->name());
    }

    Connection c;
    c.setParams(p);
    QElapsedTimer timer;
    timer.start();
    try {
        c.open();
        QFAIL("the connection should have failed");
    } catch (const DbError& e) {
        QVERIFY2(e.message().contains(expectedText), qPrintable(e.message()));
        // Neither the test's wrong password nor the real one may appear in the message.
        QVERIFY2(!e.message().contains(wrongPassword), "the password must never appear");
        // The real password is checked only when it has at least four characters, since a shorter
        // one could occur inside ordinary message text by chance.
        if (!p.password.isEmpty() && p.password.size() >= 4)
            QVERIFY2(!e.message().contains(p.password), "the password must never appear");
    }
    QVERIFY(!c.connected());
    QVERIFY2(timer.elapsed() < 15000, "a refused connection must not wait for long");
}

void TestConnection::unixSocket()
{
    // The socket path comes from the environment; without it the test is skipped, not failed.
    const QString socket = qEnvironmentVariable("VELMORA_TEST_SOCKET");
    if (socket.isEmpty())
        QSKIP("no VELMORA_TEST_SOCKET given");
    ConnectionParams p = m_db->params();
    // With no server name and port 1, a TCP attempt could not reach the server, so success means
    // the socket was used.
    p.server.clear();
    p.port = 1; // would fail over TCP: proves the socket is used
    p.unixSocket = socket;
    Connection c;
    c.setParams(p);
    c.open();
    QVERIFY(c.connected());
    QCOMPARE(sessionValue(c, QStringLiteral("SELECT DATABASE()")), m_db->name());
    // Joined texts are not cut at the server's old default of 1024 characters.
    QVERIFY(sessionValue(c, QStringLiteral("SELECT @@SESSION.group_concat_max_len")).toLongLong() >= 1024 * 1024);
    QCOMPARE(sessionValue(c, QStringLiteral("SELECT LENGTH(GROUP_CONCAT(REPEAT('x', 3000))) FROM (SELECT 1 UNION ALL SELECT 2) t")),
             QStringLiteral("6001"));
}

// "down" means the first server is the configured host at port 1, where nothing listens.
void TestConnection::fallbackServers_data()
{
    QTest::addColumn<QString>("first");          // where the settings point first
    QTest::addColumn<QStringList>("fallbacks");  // "real" stands for the test server's host:port
    QTest::addColumn<bool>("wrongPassword");
    QTest::addColumn<QString>("expected");       // "connected" or a text of the error

    // Nothing listens on port 1 of the loopback address.
    QTest::newRow("first down, next answers") << "down" << QStringList{QStringLiteral("real")} << false << "connected";
    QTest::newRow("two down, third answers") << "down" << QStringList{QStringLiteral("127.0.0.1:1"),
                                                                      QStringLiteral("real")} << false << "connected";
    QTest::newRow("blank entries skipped")
        << "down" << QStringList{QStringLiteral(" "), QStringLiteral("real")} << false << "connected";
    QTest::newRow("first answers, list unused")
        << "real" << QStringList{QStringLiteral("127.0.0.1:1")} << false << "connected";
    QTest::newRow("none answers") << "down" << QStringList{QStringLiteral("127.0.0.1:1")} << false << "Can't connect";
    // A refusal by a server that answered is not a reason to try another one.
    QTest::newRow("access denied stops") << "real" << QStringList{QStringLiteral("real")} << true << "Access denied";
}

void TestConnection::fallbackServers()
{
    QFETCH(QString, first);
    QFETCH(QStringList, fallbacks);
    QFETCH(bool, wrongPassword);
    QFETCH(QString, expected);

    ConnectionParams p = m_db->params();
    // Fallbacks are host:port entries, so this test needs the scratch database to be reached over
    // TCP.
    if (p.server.isEmpty() || !p.unixSocket.isEmpty())
        QSKIP("the fallback list is for TCP servers; the test server is reached through its socket");
    // Uses the same host:port form as the fallback entries; each "real" in the data rows is
    // replaced with it.
    const QString real = QStringLiteral("%1:%2").arg(p.server).arg(p.port);
    for (QString& f : fallbacks)
        if (f == QLatin1String("real"))
            f = real;
    p.fallbackServers = fallbacks;
    p.connectTimeout = 3;
    if (first == QLatin1String("down"))
        p.port = 1;
    if (wrongPassword)
        p.password = QStringLiteral("not-the-password-4711");

    Connection c;
    c.setParams(p);
    if (expected == QLatin1String("connected")) {
        c.open();
        QVERIFY(c.connected());
        // activeServer names the address that answered, which in every "connected" row is the real
        // one, whether it was first or a fallback.
        QCOMPARE(c.activeServer(), real);
        QCOMPARE(sessionValue(c, QStringLiteral("SELECT DATABASE()")), m_db->name());
        return;
    }
    try {
        c.open();
        QFAIL("the connection should have failed");
    } catch (const DbError& e) {
        QVERIFY2(e.message().contains(expected), qPrintable(e.message()));
    }
    QVERIFY(!c.connected());
    // After a failure, no server is reported as active.
    QVERIFY(c.activeServer().isEmpty());
}

// A failed open must leave the Connection usable: it takes new parameters, and the next open
// succeeds.
void TestConnection::reconnectAfterFailure()
{
    Connection c;
    ConnectionParams p = m_db->params();
    p.database = QStringLiteral("no_such_database_x");
    c.setParams(p);
    QVERIFY_THROWS_EXCEPTION(DbError, c.open());
    c.setParams(m_db->params());
    c.open();
    QVERIFY(c.connected());
    QCOMPARE(sessionValue(c, QStringLiteral("SELECT 1+1")), QStringLiteral("2"));
}

// exec on a Connection that was never opened throws DbError with a message. After open, a server
// error carries the server's own text, naming the missing table, and its numeric code.
void TestConnection::execReportsServerText()
{
    Connection c;
    c.setParams(m_db->params());
    try {
        c.exec(QStringLiteral("SELECT 1"));
        QFAIL("exec on a closed connection must fail");
    } catch (const DbError& e) {
        QVERIFY(!e.message().isEmpty());
    }
    c.open();
    try {
        c.exec(QStringLiteral("SELECT * FROM no_such_table_here"));
        QFAIL("expected a server error");
    } catch (const DbError& e) {
        QVERIFY2(e.message().contains(QLatin1String("no_such_table_here")), qPrintable(e.message()));
        QCOMPARE(e.serverCode(), 1146);
    }
}

// Three transactions on the shared table: one committed, one left without commit, and one broken
// by a duplicate key. Only the committed row may remain.
void TestConnection::transactionCommitAndRollback()
{
    m_db->exec(QStringLiteral("DELETE FROM tx_item"));
    {
        // commit keeps the insert, and leaving the scope without commit rolls it back.
        Transaction t(m_db->connection());
        m_db->connection()->exec(QStringLiteral("INSERT INTO tx_item VALUES (1, 'kept')"));
        t.commit();
    }
    {
        Transaction t; // the default connection
        m_db->connection()->exec(QStringLiteral("INSERT INTO tx_item VALUES (2, 'dropped')"));
    } // no commit: rolled back
    try {
        Transaction t(m_db->connection());
        m_db->connection()->exec(QStringLiteral("INSERT INTO tx_item VALUES (3, 'dropped')"));
        // The duplicate id 1 throws from exec before commit; unwinding destroys t, which also
        // rolls back the insert of id 3.
        m_db->connection()->exec(QStringLiteral("INSERT INTO tx_item VALUES (1, 'duplicate')"));
        t.commit();
        QFAIL("the duplicate key should have failed");
    } catch (const DbError& e) {
        QVERIFY2(e.message().contains(QLatin1String("Duplicate")), qPrintable(e.message()));
    }
    // Only id 1, from the committed block, is left.
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT GROUP_CONCAT(id ORDER BY id) FROM tx_item")).toString(),
             QStringLiteral("1"));
}

// The scratch database's connection starts as the default. A Connection set as the default clears
// that setting again when it is destroyed, and the test then restores the previous default.
void TestConnection::defaultConnectionFollowsLifetime()
{
    Connection* before = Connection::defaultConnection();
    QCOMPARE(before, m_db->connection());
    {
        Connection c;
        Connection::setDefaultConnection(&c);
        QCOMPARE(Connection::defaultConnection(), &c);
    }
    // c was destroyed at the closing brace, which leaves no default connection at all.
    QCOMPARE(Connection::defaultConnection(), nullptr);
    Connection::setDefaultConnection(before);
}

QTEST_GUILESS_MAIN(TestConnection)
#include "tst_connection.moc"
