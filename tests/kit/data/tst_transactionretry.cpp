// Writes that lose against a concurrent write (error 1213) are run once more as a whole
// transaction. The cases with a real conflict need two nodes of a Galera cluster
// (./test --cluster): the program's connection on one node, a second writer on another.
#include "tests/support/ScratchDb.h"
#include "tests/support/TestServer.h"
#include "kit/data/Connection.h"
#include "kit/data/Errors.h"
#include "kit/data/TransactionRetry.h"

#include <QTest>

#include <memory>

using namespace kit;

class TestTransactionRetry : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void failuresOfTheWork_data();
    void failuresOfTheWork();
    void twoNodesWriteTheSameProject_data();
    void twoNodesWriteTheSameProject();

private:
    QString projectName();
    std::unique_ptr<testsupport::ScratchDb> m_db;
};

void TestTransactionRetry::initTestCase()
{
    m_db = std::make_unique<testsupport::ScratchDb>();
}

void TestTransactionRetry::cleanupTestCase()
{
    m_db.reset();
}

void TestTransactionRetry::init()
{
    m_db->exec(QStringLiteral("DELETE FROM regist_project_new"));
    m_db->exec(QStringLiteral("INSERT INTO regist_project_new (proj_id, proj_name) VALUES (1, 'original')"));
}

QString TestTransactionRetry::projectName()
{
    return m_db->scalar(QStringLiteral("SELECT proj_name FROM regist_project_new WHERE proj_id = 1")).toString();
}

void TestTransactionRetry::failuresOfTheWork_data()
{
    QTest::addColumn<QList<int>>("errorsPerRun");  // server code thrown by each run; 0 = none
    QTest::addColumn<int>("expectedRuns");
    QTest::addColumn<int>("expectedError");        // 0 = committed
    QTest::addColumn<QString>("expectedName");
    // transactions that lose at their COMMIT after the work ran (loseNextTransactionsForTesting)
    QTest::addColumn<int>("lostAtCommit");

    QTest::newRow("no conflict") << QList<int>{0} << 1 << 0 << "saved" << 0;
    QTest::newRow("lost once, second run commits") << QList<int>{1213, 0} << 2 << 0 << "saved" << 0;
    QTest::newRow("lost twice") << QList<int>{1213, 1213} << 2 << 1213 << "original" << 0;
    QTest::newRow("other error not repeated") << QList<int>{1062} << 1 << 1062 << "original" << 0;
    QTest::newRow("other error after a loss") << QList<int>{1213, 1406} << 2 << 1406 << "original" << 0;
    QTest::newRow("lost once at the commit") << QList<int>{0, 0} << 2 << 0 << "saved" << 1;
    QTest::newRow("lost twice at the commit") << QList<int>{0, 0} << 2 << 1213 << "original" << 2;
    QTest::newRow("lost at the commit, then in the work") << QList<int>{0, 1213} << 2 << 1213 << "original" << 1;
}

void TestTransactionRetry::failuresOfTheWork()
{
    QFETCH(QList<int>, errorsPerRun);
    QFETCH(int, expectedRuns);
    QFETCH(int, expectedError);
    QFETCH(QString, expectedName);
    QFETCH(int, lostAtCommit);

    Connection* conn = m_db->connection();
    int runs = 0;
    int error = 0;
    QString message;
    bool reportedAsConcurrentEdit = false;
    loseNextTransactionsForTesting(lostAtCommit);
    try {
        runTransaction(conn, [&] {
            const int code = errorsPerRun.value(runs++);
            // Each run starts from the stored row: a lost run's write was rolled back.
            QCOMPARE(projectName(), QStringLiteral("original"));
            // The write happens before the failure: a failed run must leave nothing behind.
            conn->exec(QStringLiteral("UPDATE regist_project_new SET proj_name = 'saved' WHERE proj_id = 1"));
            if (code != 0)
                throw DbError(QStringLiteral("simulated failure %1").arg(code), code);
        });
    } catch (const DbError& e) {
        error = e.serverCode();
        message = e.message();
        reportedAsConcurrentEdit = dynamic_cast<const ConcurrentEditError*>(&e) != nullptr;
    }
    loseNextTransactionsForTesting(0);
    QCOMPARE(runs, expectedRuns);
    QCOMPARE(error, expectedError);
    QCOMPARE(projectName(), expectedName);
    QCOMPARE(reportedAsConcurrentEdit, expectedError == kDeadlockErrorCode);
    if (expectedError == kDeadlockErrorCode)
        QCOMPARE(message, ConcurrentEditError(nullptr).message());
}

void TestTransactionRetry::twoNodesWriteTheSameProject_data()
{
    QTest::addColumn<int>("conflictingRuns");  // how many runs another node's write overtakes
    QTest::addColumn<QString>("expectedName");
    QTest::addColumn<bool>("reported");

    QTest::newRow("lost once: the repeat wins") << 1 << "program's" << false;
    QTest::newRow("lost twice: reported, other node's kept") << 2 << "other node's 2" << true;
}

void TestTransactionRetry::twoNodesWriteTheSameProject()
{
    QFETCH(int, conflictingRuns);
    QFETCH(QString, expectedName);
    QFETCH(bool, reported);

    const testsupport::TestServer server = testsupport::TestServer::fromEnvironment();
    const kit::ConnectionParams mine = m_db->params();
    int otherPort = 0;
    for (int port : server.clusterPorts)
        if (port != mine.port && otherPort == 0)
            otherPort = port;
    if (otherPort == 0 || mine.server.isEmpty())
        QSKIP("needs a cluster: run ./test --cluster");

    Connection other;
    kit::ConnectionParams p = server.connectionParamsForPort(otherPort);
    p.database = m_db->name();
    other.setParams(p);
    other.open();
    QVERIFY(other.activeServer() != m_db->connection()->activeServer());

    Connection* conn = m_db->connection();
    int runs = 0;
    bool wasReported = false;
    try {
        runTransaction(conn, [&] {
            ++runs;
            // The program's transaction has read and changed the project on its node ...
            conn->exec(QStringLiteral("UPDATE regist_project_new SET proj_name = 'program''s' WHERE proj_id = 1"));
            // ... when another node commits a change of the same project first: the program's
            // commit then fails certification.
            if (runs <= conflictingRuns)
                other.exec(QStringLiteral("UPDATE regist_project_new SET proj_name = 'other node''s %1' WHERE proj_id = 1")
                               .arg(runs));
        });
    } catch (const DbError& e) {
        QCOMPARE(e.serverCode(), kDeadlockErrorCode);
        QVERIFY(dynamic_cast<const ConcurrentEditError*>(&e));
        QCOMPARE(e.message(), ConcurrentEditError(nullptr).message());
        wasReported = true;
    }
    QCOMPARE(wasReported, reported);
    QCOMPARE(runs, 2);
    QCOMPARE(projectName(), expectedName);
}

QTEST_MAIN(TestTransactionRetry)
#include "tst_transactionretry.moc"
