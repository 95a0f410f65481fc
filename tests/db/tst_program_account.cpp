// The program's own database account reads and writes rows and nothing more: a window that
// needed to create, change or drop a table would fail here first, not at an office.
#include "tests/support/ScratchDb.h"
#include "kit/data/Connection.h"
#include "kit/data/Dataset.h"
#include "kit/data/Errors.h"

#include <QTest>

// Checks that the account the tests connect as can read and write rows but cannot create, alter,
// empty or drop tables, drop a database or grant rights. rowsOnly_data pairs each statement with
// whether it should succeed. rowsOnly builds a ScratchDb for each row, checks that it connects as
// the user named in the environment, and runs the statement through a kit::Dataset. A kit::DbError
// counts as a refusal. Afterwards it checks that proj_comment still exists and that intruder was
// never created.
class TestProgramAccount : public QObject {
    Q_OBJECT
private slots:
    void rowsOnly_data();
    void rowsOnly();
};

void TestProgramAccount::rowsOnly_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("read") << "SELECT COUNT(*) FROM user_regist" << true;
    QTest::newRow("read a view") << "SELECT COUNT(*) FROM show_project_data_new" << true;
    QTest::newRow("write") << "UPDATE main_year SET main_year = main_year" << true;
    QTest::newRow("create a table") << "CREATE TABLE intruder (a INT PRIMARY KEY)" << false;
    QTest::newRow("drop a table") << "DROP TABLE proj_comment" << false;
    QTest::newRow("change a table") << "ALTER TABLE proj_comment ADD COLUMN x INT" << false;
    QTest::newRow("empty a table") << "TRUNCATE TABLE proj_comment" << false;
    QTest::newRow("drop the database") << "DROP DATABASE IF EXISTS velmora_nowhere" << false;
    QTest::newRow("give rights away") << "GRANT SELECT ON *.* TO 'velmora'@'localhost'" << false;
}

void TestProgramAccount::rowsOnly()
{
    QFETCH(QString, statement);
    QFETCH(bool, allowed);
    // The case fails instead of skipping when the variable is unset, so a run under the wrong
    // account cannot pass by doing nothing.
    if (qEnvironmentVariableIsEmpty("VELMORA_TEST_APP_USER"))
        QFAIL("VELMORA_TEST_APP_USER is not set: run through ./test or export scripts/localdb env DIR");
    testsupport::ScratchDb db;
    QCOMPARE(db.params().user, qEnvironmentVariable("VELMORA_TEST_APP_USER"));
    kit::Dataset ds(nullptr, db.connection());
    ds.setSql(statement);
    bool refused = false;
    try {
        ds.execute();
    } catch (const kit::DbError&) {
        refused = true;
    }
    QCOMPARE(refused, !allowed);
    // A count of exactly 1 means proj_comment survived and intruder is absent. A refused DROP or a
    // permitted CREATE would both change it.
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES "
                                      "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME IN ('intruder', 'proj_comment')"))
                 .toInt(),
             1);
}

QTEST_GUILESS_MAIN(TestProgramAccount)
#include "tst_program_account.moc"
