// A lost connection (the server restarted, the network dropped, the session was killed) and two
// users writing the same row: reads recover transparently, writes are never repeated blindly,
// and nothing typed is lost.
#include "tests/support/ScratchDb.h"
#include "tests/support/TestServer.h"
#include "kit/data/Connection.h"
#include "kit/data/Dataset.h"
#include "kit/data/Errors.h"

#include <QProcess>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTest>

#include <memory>

using namespace kit;

// Sessions are cut by killing them from the scratch database's own session, and stored results are
// read back through that separate session, so what counts is what the server actually kept.
class TestReconnect : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void readsRecoverWithoutAMessage();
    void sessionSettingsComeBack();
    void pendingPostStaysPendingAndSavesAfterwards();
    void cutTransactionStoresNothing();
    void keptStatementIsNotRepeated();
    void failedReconnectAsksTheHandler_data();
    void failedReconnectAsksTheHandler();
    void concurrentEditIsRefused();
    void concurrentEditOfAnotherColumnIsKept();
    void stoppedNodeIsReplacedByTheNextInTheList();
    void nodeOutOfItsClusterIsPassedOver();

private:
    // A connection as the program has it, to the scratch database.
    std::unique_ptr<Connection> programConnection();
    // Ends the connection's session from the server side, as a restart or an idle timeout would.
    void killSession(Connection& c);
    // Created in initTestCase and kept for every test; besides holding rc_item it issues the KILL
    // statements and reads stored values from a session of its own.
    std::unique_ptr<testsupport::ScratchDb> m_db;
};

void TestReconnect::initTestCase()
{
    m_db = std::make_unique<testsupport::ScratchDb>();
    m_db->exec(QStringLiteral("CREATE TABLE rc_item (id INT PRIMARY KEY, name VARCHAR(40), "
                              "amount BIGINT) ENGINE=InnoDB DEFAULT CHARSET=tis620"));
}

void TestReconnect::init()
{
    // Runs before each test, so every test starts from id 1 with amount 100 and id 2 with amount
    // 200, which the expected numbers below depend on.
    m_db->exec(QStringLiteral("DELETE FROM rc_item"));
    m_db->exec(QStringLiteral("INSERT INTO rc_item VALUES (1, 'ถนนเดิม', 100), (2, 'ฝายเดิม', 200)"));
}

void TestReconnect::cleanupTestCase()
{
    m_db.reset();
}

std::unique_ptr<Connection> TestReconnect::programConnection()
{
    // A separate Connection to the same database as the scratch one, so killing its session leaves
    // m_db's session untouched.
    auto c = std::make_unique<Connection>();
    c->setParams(m_db->params());
    c->open();
    return c;
}

void TestReconnect::killSession(Connection& c)
{
    QSqlQuery q(c.database());
    // The id has to come from the program connection's own session; asking through m_db would kill
    // the wrong session.
    QVERIFY(q.exec(QStringLiteral("SELECT CONNECTION_ID()")) && q.next());
    const qint64 id = q.value(0).toLongLong();
    // KILL is sent from m_db's session, so the program Connection is not told and only notices on
    // its next statement.
    m_db->exec(QStringLiteral("KILL %1").arg(id));
}

void TestReconnect::readsRecoverWithoutAMessage()
{
    auto c = programConnection();
    Dataset list(nullptr, c.get());
    list.setSql(QStringLiteral("SELECT * FROM rc_item WHERE id >= :from ORDER BY id"));
    list.setParam(QStringLiteral("from"), 1);
    list.open();
    // generation is expected to grow by exactly one with each reconnect, as the comparison after
    // the refresh checks.
    const int before = c->generation();

    killSession(*c);
    // After the kill, refresh must reconnect and read again with the bound value 1 without
    // throwing, giving both rows.
    list.refresh();
    QCOMPARE(list.rowCount(), 2);
    QCOMPARE(list.asString(QStringLiteral("name")), QStringLiteral("ถนนเดิม"));
    QCOMPARE(c->generation(), before + 1);

    // a statement without parameters takes the same road
    killSession(*c);
    Dataset plain(nullptr, c.get());
    plain.setSql(QStringLiteral("SELECT COUNT(*) AS n FROM rc_item"));
    plain.open();
    QCOMPARE(plain.asInteger(QStringLiteral("n")), 2);
}

void TestReconnect::sessionSettingsComeBack()
{
    auto c = programConnection();
    // Set before the kill, so once the probe's open has reconnected the variable must have been
    // set again on the new session, together with the connection's sql_mode and client character
    // set.
    c->setSessionVariable(QStringLiteral("velmora_member"), QStringLiteral("สมชาย"));
    killSession(*c);
    Dataset probe(nullptr, c.get());
    probe.setSql(QStringLiteral("SELECT @velmora_member AS member, @@SESSION.sql_mode AS mode, "
                                "@@SESSION.character_set_client AS cs"));
    probe.open();
    QCOMPARE(probe.asString(QStringLiteral("member")), QStringLiteral("สมชาย"));
    QVERIFY(probe.asString(QStringLiteral("mode")).contains(QStringLiteral("STRICT_ALL_TABLES")));
    QVERIFY(!probe.asString(QStringLiteral("mode")).contains(QStringLiteral("ONLY_FULL_GROUP_BY")));
    QCOMPARE(probe.asString(QStringLiteral("cs")), QStringLiteral("utf8mb4"));

    // A variable name that carries a statement is refused with Error, and rc_item is left in
    // place.
    QVERIFY_THROWS_EXCEPTION(Error, c->setSessionVariable(QStringLiteral("x; DROP TABLE rc_item"), 1));
}

void TestReconnect::pendingPostStaysPendingAndSavesAfterwards()
{
    auto c = programConnection();
    Dataset row(nullptr, c.get());
    row.setSql(QStringLiteral("SELECT * FROM rc_item WHERE id = 1"));
    row.open();
    // A first save: the dataset knows its table from now on, so the next save's first statement
    // is the write itself (a lost session noticed by a read before it is simply replaced).
    row.setValue(QStringLiteral("amount"), 101);
    row.post();
    row.setValue(QStringLiteral("name"), QStringLiteral("ถนนคอนกรีตสายใหม่"));

    killSession(*c);
    try {
        // The first statement here is the write itself, so the lost session surfaces as
        // ConnectionLostError with restored true: the session is back but the write was not run on
        // it.
        row.post();
        QFAIL("a post on a lost connection must not look like a save");
    } catch (const ConnectionLostError& e) {
        QVERIFY(e.restored());
        QVERIFY2(e.message().contains(QStringLiteral("บันทึก")), qPrintable(e.message()));
    }
    // The dataset stays in Edit with the typed name while the stored name is unchanged: nothing
    // typed is lost and nothing was half-saved.
    QCOMPARE(row.state(), Dataset::State::Edit);
    QCOMPARE(row.asString(QStringLiteral("name")), QStringLiteral("ถนนคอนกรีตสายใหม่"));
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT name FROM rc_item WHERE id = 1")).toString(),
             QStringLiteral("ถนนเดิม"));

    row.post(); // the user presses "บันทึก" again
    QCOMPARE(row.state(), Dataset::State::Browse);
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT name FROM rc_item WHERE id = 1")).toString(),
             QStringLiteral("ถนนคอนกรีตสายใหม่"));

    // a new row, too
    row.append();
    row.setValue(QStringLiteral("id"), 3);
    row.setValue(QStringLiteral("name"), QStringLiteral("สะพานใหม่"));
    killSession(*c);
    // An appended row follows the same rule: the post throws, the state stays Insert and no row
    // with id 3 exists until the second post.
    QVERIFY_THROWS_EXCEPTION(ConnectionLostError, row.post());
    QCOMPARE(row.state(), Dataset::State::Insert);
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM rc_item WHERE id = 3")).toInt(), 0);
    row.post();
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT name FROM rc_item WHERE id = 3")).toString(),
             QStringLiteral("สะพานใหม่"));
}

void TestReconnect::cutTransactionStoresNothing()
{
    auto c = programConnection();
    Dataset write(nullptr, c.get());
    write.setSql(QStringLiteral("UPDATE rc_item SET amount = amount + :add WHERE id = :id"));
    {
        // Transaction ties the transaction to this scope; leaving the block without commit must
        // end it, as the check after the block shows.
        Transaction t(c.get());
        QVERIFY(c->inTransaction());
        write.setParam(QStringLiteral("add"), 5);
        write.setParam(QStringLiteral("id"), 1);
        write.execute();
        // The add of 5 ran inside the transaction on the killed session; the server discards that
        // uncommitted work, so amount must still read 100.
        killSession(*c);
        // a read inside the transaction is not repeated either: the transaction is gone
        Dataset read(nullptr, c.get());
        read.setSql(QStringLiteral("SELECT amount FROM rc_item WHERE id = 1"));
        try {
            read.open();
            QFAIL("a read in a cut transaction must not pass as if nothing happened");
        } catch (const ConnectionLostError& e) {
            QVERIFY(e.restored());
            QVERIFY2(e.message().contains(QStringLiteral("ไม่มีข้อมูลใดถูกบันทึก")), qPrintable(e.message()));
        }
    }
    QVERIFY(!c->inTransaction());
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT amount FROM rc_item WHERE id = 1")).toInt(), 100);

    // cut right before COMMIT
    {
        Transaction t(c.get());
        write.setParam(QStringLiteral("add"), 7);
        write.setParam(QStringLiteral("id"), 2);
        write.execute();
        killSession(*c);
        // Commit after the kill throws, and the add of 7 is lost with the session, leaving amount
        // at 200 rather than 207.
        QVERIFY_THROWS_EXCEPTION(ConnectionLostError, t.commit());
    }
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT amount FROM rc_item WHERE id = 2")).toInt(), 200);

    // and the next transaction works on the new session
    {
        Transaction t(c.get());
        write.setParam(QStringLiteral("add"), 1);
        write.setParam(QStringLiteral("id"), 2);
        write.execute();
        // 200 plus 1 gives the 201 checked below, so a transaction on the reconnected session
        // commits normally.
        t.commit();
    }
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT amount FROM rc_item WHERE id = 2")).toInt(), 201);
}

void TestReconnect::keptStatementIsNotRepeated()
{
    auto c = programConnection();
    Dataset add(nullptr, c.get());
    add.setSql(QStringLiteral("UPDATE rc_item SET amount = amount + 1 WHERE id = :id"));
    add.setParam(QStringLiteral("id"), 1);
    // Runs once on the original session: amount goes from 100 to 101.
    add.execute();
    killSession(*c);
    // The update was prepared on the killed session; execute throws instead of running it again,
    // so amount stays 101, and only the next explicit execute brings it to 102.
    QVERIFY_THROWS_EXCEPTION(ConnectionLostError, add.execute());
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT amount FROM rc_item WHERE id = 1")).toInt(), 101);
    add.execute(); // prepared again on the new session
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT amount FROM rc_item WHERE id = 1")).toInt(), 102);
}

void TestReconnect::failedReconnectAsksTheHandler_data()
{
    // One row where the handler repairs the parameters and reopens, one where it declines.
    QTest::addColumn<bool>("handlerRestores");
    QTest::newRow("the user fixes it (try again works)") << true;
    QTest::newRow("the user gives up") << false;
}

void TestReconnect::failedReconnectAsksTheHandler()
{
    QFETCH(bool, handlerRestores);
    auto c = programConnection();
    const ConnectionParams good = c->params();
    ConnectionParams unreachable = good;
    // Clearing the socket makes the connection use the TCP server and port set next.
    unreachable.unixSocket.clear();
    unreachable.server = QStringLiteral("127.0.0.1");
    unreachable.port = 1; // nothing listens there: refused at once
    c->setParams(unreachable);

    QStringList errorsSeen;
    // The handler gets the connection and the reconnect error text; returning true means the
    // connection works again and the open goes on, returning false lets ConnectionLostError with
    // restored false reach the caller.
    c->setRecoveryHandler([&](Connection& conn, const QString& error) {
        errorsSeen << error;
        if (!handlerRestores)
            return false;
        conn.setParams(good); // as the settings window would
        conn.open();
        return true;
    });

    Dataset list(nullptr, c.get());
    list.setSql(QStringLiteral("SELECT * FROM rc_item ORDER BY id"));
    // The kill comes before the list is opened, so its first open finds the lost session, fails to
    // reconnect with the unreachable parameters and turns to the handler.
    killSession(*c);
    if (handlerRestores) {
        list.open();
        QCOMPARE(list.rowCount(), 2);
    } else {
        try {
            list.open();
            QFAIL("no connection, no rows: the user must be told");
        } catch (const ConnectionLostError& e) {
            QVERIFY(!e.restored());
            QVERIFY2(e.message().contains(QStringLiteral("เชื่อมต่อใหม่ไม่ได้")), qPrintable(e.message()));
        }
    }
    // In both rows the handler is asked exactly once and gets a non-empty error text.
    QCOMPARE(errorsSeen.size(), 1);
    QVERIFY(!errorsSeen.first().isEmpty());
}

void TestReconnect::concurrentEditIsRefused()
{
    // Two separate sessions stand for two users reading the same row with amount 100.
    auto clerk = programConnection();
    auto admin = programConnection();
    Dataset first(nullptr, clerk.get());
    Dataset second(nullptr, admin.get());
    for (Dataset* ds : {&first, &second}) {
        ds->setSql(QStringLiteral("SELECT * FROM rc_item WHERE id = 1"));
        ds->open();
    }
    first.setValue(QStringLiteral("amount"), 150);
    second.setValue(QStringLiteral("amount"), 175);
    first.post();
    try {
        // first has stored 150 while second still holds the 100 it read; since both changed
        // amount, second's post must throw ConcurrentEditError rather than overwrite.
        second.post();
        QFAIL("the later post must not silently overwrite the earlier one");
    } catch (const ConcurrentEditError& e) {
        // The error names the dataset whose post was refused, and that dataset keeps its edit
        // state and its value 175.
        QCOMPARE(e.dataset(), &second);
        QVERIFY2(e.message().contains(QStringLiteral("ผู้ใช้อื่น")), qPrintable(e.message()));
    }
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT amount FROM rc_item WHERE id = 1")).toInt(), 150);
    QCOMPARE(second.state(), Dataset::State::Edit);
    QCOMPARE(second.asInteger(QStringLiteral("amount")), 175);

    // reading the row again shows the other user's value
    second.cancel();
    // cancel has dropped second's pending 175; only after the row is read again is 175 written
    // over the 150 the other user stored.
    second.refreshRecord();
    QCOMPARE(second.asInteger(QStringLiteral("amount")), 150);
    second.setValue(QStringLiteral("amount"), 175);
    second.post();
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT amount FROM rc_item WHERE id = 1")).toInt(), 175);
}

void TestReconnect::concurrentEditOfAnotherColumnIsKept()
{
    auto clerk = programConnection();
    auto admin = programConnection();
    Dataset first(nullptr, clerk.get());
    Dataset second(nullptr, admin.get());
    for (Dataset* ds : {&first, &second}) {
        ds->setSql(QStringLiteral("SELECT * FROM rc_item WHERE id = 2"));
        ds->open();
    }
    first.setValue(QStringLiteral("amount"), 250);
    first.post();
    // first changed only amount and second only name, so both posts succeed and the row ends with
    // the new name and amount 250.
    second.setValue(QStringLiteral("name"), QStringLiteral("ฝายใหม่")); // another column: no conflict
    second.post();
    const auto rows = m_db->rows(QStringLiteral("SELECT name, amount FROM rc_item WHERE id = 2"));
    QCOMPARE(rows.first().at(0).toString(), QStringLiteral("ฝายใหม่"));
    QCOMPARE(rows.first().at(1).toInt(), 250);

    // the same new value written by both is no conflict either
    first.setValue(QStringLiteral("amount"), 300);
    second.setValue(QStringLiteral("amount"), 300);
    first.post();
    // Both posts write 300 to amount; second's post finds the stored value already equal to its
    // own and must succeed, ending in Browse.
    second.post();
    QCOMPARE(second.state(), Dataset::State::Browse);
}

QTEST_GUILESS_MAIN(TestReconnect)
#include "tst_reconnect.moc"

// On a cluster: the program works on node 3 with node 2 in its list of fallback servers; node 3
// stops (as a machine would fail). The next read goes on through node 2 without a message, and
// a write afterwards is stored there. Node 3 is started again at the end.
void TestReconnect::stoppedNodeIsReplacedByTheNextInTheList()
{
    const testsupport::TestServer server = testsupport::TestServer::fromEnvironment();
    // Skipped unless the environment describes a cluster of at least three servers, its directory
    // and the port the program uses.
    if (server.clusterPorts.size() < 3 || server.clusterDir.isEmpty() || server.appPort <= 0)
        QSKIP("needs a cluster: run ./test --cluster");
    // The third node is the cluster port that is neither the scratch database's port nor the
    // program's port; if several qualify, the last one wins.
    int thirdPort = 0;
    for (int port : server.clusterPorts)
        if (port != server.port && port != server.appPort)
            thirdPort = port;
    QVERIFY(thirdPort > 0);

    const QString localdb = qEnvironmentVariable("VELMORA_SOURCE_DIR") + QStringLiteral("/scripts/localdb");
    auto run = [&](const QStringList& args) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(localdb, args);
        // Waits up to 300000 ms for the script; success needs a normal exit with code 0.
        return p.waitForFinished(300000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    };
    // Restarts the cluster when the test returns by any path, a failed check included, so later
    // tests find node 3 running; its result is not checked.
    const auto restart = qScopeGuard([&] { run({QStringLiteral("cluster"), QStringLiteral("start"), server.clusterDir}); });

    ConnectionParams p = server.connectionParamsForPort(thirdPort);
    p.database = m_db->name();
    // The program's server goes into the fallback list as host:port, the same form activeServer
    // reports.
    p.fallbackServers = {QStringLiteral("%1:%2").arg(server.host).arg(server.appPort)};
    Connection c;
    c.setParams(p);
    c.open();
    QCOMPARE(c.activeServer(), QStringLiteral("%1:%2").arg(server.host).arg(thirdPort));
    Dataset list(nullptr, &c);
    list.setSql(QStringLiteral("SELECT * FROM rc_item ORDER BY id"));
    list.open();

    QVERIFY(run({QStringLiteral("stop"), server.clusterDir + QStringLiteral("/node3")}));
    // Node 3 is stopped, so refresh must move on to the fallback without throwing; activeServer
    // then names the program's port.
    list.refresh();
    QCOMPARE(list.rowCount(), 2);
    QCOMPARE(c.activeServer(), QStringLiteral("%1:%2").arg(server.host).arg(server.appPort));
    list.setValue(QStringLiteral("amount"), 150);
    list.post();
    // The value is read back through m_db's session, which is not on the stopped node, so 150 must
    // have been stored where the program's write went.
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT amount FROM rc_item WHERE id = 1")).toInt(), 150);
}

// A node cut off from its cluster (or still joining it after a restart) accepts the session and
// its SET statements but refuses the program's statements: the connection goes on to the next
// server of the list instead of settling there.
void TestReconnect::nodeOutOfItsClusterIsPassedOver()
{
    const testsupport::TestServer server = testsupport::TestServer::fromEnvironment();
    // Unlike the previous test no cluster directory is needed, since the node is cut off through
    // SQL rather than stopped.
    if (server.clusterPorts.size() < 3 || server.appPort <= 0)
        QSKIP("needs a cluster: run ./test --cluster");
    int thirdPort = 0;
    for (int port : server.clusterPorts)
        if (port != server.port && port != server.appPort)
            thirdPort = port;
    QVERIFY(thirdPort > 0);

    // The node's own administrative session cuts it off and lets it join again.
    ConnectionParams nodeParams = server.connectionParamsForPort(thirdPort);
    nodeParams.database = m_db->name();
    Connection node;
    node.setParams(nodeParams);
    node.open();
    // With wsrep_sync_wait 0, this administrative session's status reads do not wait on a
    // cluster-wide sync that the isolated node could not complete.
    node.exec(QStringLiteral("SET SESSION wsrep_sync_wait = 0"));
    auto nodeStatus = [&](const QString& name) {
        QSqlQuery q(node.database());
        // Returns the Value column of SHOW STATUS, or a null string when the query fails or gives
        // no row.
        return q.exec(QStringLiteral("SHOW STATUS LIKE '%1'").arg(name)) && q.next() ? q.value(1).toString() : QString();
    };
    auto waitFor = [&](const QString& name, const QString& value, bool equal) {
        // 240 tries 500 ms apart allow about 120 seconds; with equal false it waits until the
        // status differs from value, as when the cluster status leaves Primary.
        for (int i = 0; i < 240; ++i) {
            if ((nodeStatus(name) == value) == equal)
                return true;
            QTest::qWait(500);
        }
        return false;
    };
    // Runs on every exit: lifts the isolation and waits until the node reports Synced, so later
    // tests find a full cluster.
    const auto rejoin = qScopeGuard([&] {
        node.exec(QStringLiteral("SET GLOBAL wsrep_provider_options = 'gmcast.isolate=0'"));
        waitFor(QStringLiteral("wsrep_local_state_comment"), QStringLiteral("Synced"), true);
    });
    // Isolating the node's group communication makes it leave the primary component; the wait
    // below fails the test if that never happens.
    node.exec(QStringLiteral("SET GLOBAL wsrep_provider_options = 'gmcast.isolate=1'"));
    QVERIFY2(waitFor(QStringLiteral("wsrep_cluster_status"), QStringLiteral("Primary"), false),
             "the node did not leave its cluster");

    ConnectionParams p = server.programConnectionParams();
    // A direct TCP connection to the isolated node with the socket cleared, and the program's
    // server as the only fallback.
    p.server = QStringLiteral("127.0.0.1");
    p.port = thirdPort;
    p.unixSocket.clear();
    p.database = m_db->name();
    p.fallbackServers = {QStringLiteral("127.0.0.1:%1").arg(server.appPort)};
    Connection c;
    c.setParams(p);
    c.open();
    // open passes over the node that accepted the session but refuses statements, and settles on
    // the fallback.
    QCOMPARE(c.activeServer(), QStringLiteral("127.0.0.1:%1").arg(server.appPort));
    Dataset list(nullptr, &c);
    list.setSql(QStringLiteral("SELECT * FROM rc_item ORDER BY id"));
    list.open();
    QCOMPARE(list.rowCount(), 2);

    // Without another server the refusal is said, not hidden behind a wait.
    p.fallbackServers.clear();
    Connection alone;
    alone.setParams(p);
    try {
        alone.open();
        QFAIL("a node out of its cluster took the session");
    } catch (const DbError& e) {
        // The refusal reaches the caller as DbError carrying the server's own code.
        QCOMPARE(e.serverCode(), 1047);
    }
    // After the refusal the connection does not count as connected.
    QVERIFY(!alone.connected());
}
