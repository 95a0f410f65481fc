// The scratch database that every database test stands on: made from the schema and fixtures,
// reachable through the default connection, dropped afterwards, and loud when misconfigured.
#include "tests/support/ScratchDb.h"
#include "tests/support/TestServer.h"
#include "kit/data/Connection.h"
#include "kit/data/Errors.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <optional>

using testsupport::ScratchDb;

namespace {

// Fixture that most tests load. The row counts below rest on it: st_person holds 3 rows after it
// loads, and 5 after extra.sql has also been loaded twice.
const QString kPeople = QStringLiteral("tests/support/selftest/people.sql");

// Table names created by the schema files, so that the test follows the schema as it grows.
QStringList schemaTables()
{
    QStringList names;
    const QDir dir(ScratchDb::sourceDir() + QStringLiteral("/db/schema"));
    // Captures the name after CREATE TABLE, with or without IF NOT EXISTS and backquotes. For
    // example, "create table if not exists `St_Person` (" yields st_person once lowercased, which
    // matches the LOWER(TABLE_NAME) list it is compared with.
    static const QRegularExpression create(
        QStringLiteral(R"(CREATE\s+TABLE\s+(?:IF\s+NOT\s+EXISTS\s+)?`?(\w+)`?)"),
        QRegularExpression::CaseInsensitiveOption);
    for (const QString& f : dir.entryList({QStringLiteral("*.sql")}, QDir::Files)) {
        QFile file(dir.filePath(f));
        // A schema file that cannot be opened adds no names, so its tables go unchecked instead of
        // failing the test.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto it = create.globalMatch(text); it.hasNext();)
            names << it.next().captured(1).toLower();
    }
    return names;
}

// Asks through the probe's own connection, so the check still works after the database being
// checked has been dropped. Exactly one SCHEMATA row means the database exists.
bool databaseExists(ScratchDb& probe, const QString& name)
{
    return probe.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA "
                                       "WHERE SCHEMA_NAME = '%1'").arg(name)).toInt() == 1;
}

// Sets or clears an environment variable for one scope.
class EnvOverride {
public:
    // Records whether the variable was set at all, apart from its value. This lets the destructor
    // tell a variable that was unset from one that was set to an empty value.
    EnvOverride(const char* name, const std::optional<QByteArray>& value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    // Puts back exactly what the constructor found, either the old value or no variable.
    ~EnvOverride()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the caller's name must outlive this object.
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

} // namespace

class TestScratchDb : public QObject {
    Q_OBJECT
private slots:
    void buildsFromSchemaAndFixtures();
    void keepsThaiText();
    void helpersReportRowsAndErrors();
    void paramsReachTheSameDatabase();
    void dropsTheDatabaseAfterwards();
    void brokenFixtureFailsWithServerText();
    void missingFixtureFails();
    void missingServerSettingsFail_data();
    void missingServerSettingsFail();
    void storesLargeDocuments();
};

void TestScratchDb::buildsFromSchemaAndFixtures()
{
    // The fixtures run after the schema. The new database's connection becomes the default one,
    // which the next lines check.
    ScratchDb db({kPeople});
    QVERIFY(db.name().startsWith(QStringLiteral("t_")));
    QVERIFY(db.connection());
    QVERIFY(db.connection()->connected());
    QCOMPARE(kit::Connection::defaultConnection(), db.connection());

    QCOMPARE(db.scalar(QStringLiteral("SELECT DATABASE()")).toString(), db.name());
    QCOMPARE(db.scalar(QStringLiteral("SELECT DEFAULT_CHARACTER_SET_NAME FROM information_schema.SCHEMATA "
                                      "WHERE SCHEMA_NAME = DATABASE()")).toString(),
             QStringLiteral("tis620"));
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM st_person")).toInt(), 3);

    // Only requires every schema table to be present. Extra tables in the database do not fail the
    // test.
    const QStringList expected = schemaTables();
    QStringList present;
    for (const QVariantList& row : db.rows(QStringLiteral("SELECT LOWER(TABLE_NAME) FROM information_schema.TABLES "
                                                          "WHERE TABLE_SCHEMA = DATABASE()")))
        present << row.value(0).toString();
    for (const QString& table : expected)
        QVERIFY2(present.contains(table), qPrintable(QStringLiteral("schema table missing: ") + table));
}

void TestScratchDb::keepsThaiText()
{
    ScratchDb db({kPeople});
    // Loaded by the client from a UTF-8 file into a TIS-620 column, read back through the connection.
    QCOMPARE(db.scalar(QStringLiteral("SELECT name FROM st_person WHERE id = 1")).toString(),
             QStringLiteral("สมชาย ใจดี"));
    const QString text = QStringLiteral("ทดสอบ ๑๒๓");
    // Inserted through the connection rather than a file, so this checks the round trip in both
    // directions.
    db.exec(QStringLiteral("INSERT INTO st_person (name) VALUES ('%1')").arg(text));
    QCOMPARE(db.scalar(QStringLiteral("SELECT name FROM st_person ORDER BY id DESC LIMIT 1")).toString(), text);
    // Stored as single-byte TIS-620: one byte per character, Thai or not.
    QCOMPARE(db.scalar(QStringLiteral("SELECT LENGTH(name) FROM st_person ORDER BY id DESC LIMIT 1")).toInt(),
             int(text.size()));
}

void TestScratchDb::helpersReportRowsAndErrors()
{
    ScratchDb db({kPeople});
    // Each row comes back as one QVariantList with one entry per selected column.
    const QList<QVariantList> rows = db.rows(QStringLiteral("SELECT id, name FROM st_person ORDER BY id"));
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(1).value(0).toInt(), 2);
    QCOMPARE(rows.at(1).value(1).toString(), QStringLiteral("Anong"));
    QCOMPARE(rows.at(2).size(), 2);

    // With no matching row, scalar gives an invalid QVariant and rows gives an empty list; neither
    // throws.
    QVERIFY(!db.scalar(QStringLiteral("SELECT id FROM st_person WHERE id = 99")).isValid());
    QVERIFY(db.rows(QStringLiteral("SELECT id FROM st_person WHERE id = 99")).isEmpty());

    try {
        // The thrown error must carry the server's text, checked here by the unknown column's
        // name.
        db.exec(QStringLiteral("SELECT no_such_column FROM st_person"));
        QFAIL("a failing statement must throw");
    } catch (const kit::DbError& e) {
        QVERIFY2(e.message().contains(QStringLiteral("no_such_column")), qPrintable(e.message()));
    }
    QVERIFY_THROWS_EXCEPTION(kit::DbError, db.scalar(QStringLiteral("SELECT * FROM no_such_table")));
    QVERIFY_THROWS_EXCEPTION(kit::DbError, db.rows(QStringLiteral("SELEC 1")));

    // Relative paths are taken from the source tree, absolute ones as they are.
    db.loadFile(QStringLiteral("tests/support/selftest/extra.sql"));
    // Loads the same file as before, this time by absolute path. 3 + 1 + 1 = 5 rows shows that
    // both path forms were found and run.
    db.loadFile(ScratchDb::sourceDir() + QStringLiteral("/tests/support/selftest/extra.sql"));
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM st_person")).toInt(), 5);
}

void TestScratchDb::paramsReachTheSameDatabase()
{
    ScratchDb db({kPeople});
    // The parameters name the scratch database, so any new Connection built from them sees the
    // same rows.
    const kit::ConnectionParams p = db.params();
    QCOMPARE(p.database, db.name());
    QVERIFY(!p.user.isEmpty());

    kit::Connection other;
    other.setParams(p);
    other.open();
    QVERIFY(other.connected());
    QSqlQuery q(other.database());
    QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM st_person")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 3);
    // Opening a second connection leaves the scratch one as the default.
    QCOMPARE(kit::Connection::defaultConnection(), db.connection());
}

void TestScratchDb::dropsTheDatabaseAfterwards()
{
    // Made first so that it outlives db and can still query SCHEMATA after db is dropped.
    ScratchDb probe;
    QString name;
    {
        ScratchDb db;
        name = db.name();
        QVERIFY(name != probe.name());
        QVERIFY(databaseExists(probe, name));
    }
    // The inner ScratchDb's destructor has dropped its database by this point.
    QVERIFY(!databaseExists(probe, name));
    // The connection of the dropped database is no longer the default.
    QCOMPARE(kit::Connection::defaultConnection(), nullptr);
}

void TestScratchDb::brokenFixtureFailsWithServerText()
{
    try {
        // broken.sql follows a good fixture. The message must name the failing file and carry
        // 1064, the server's syntax error number.
        ScratchDb db({kPeople, QStringLiteral("tests/support/selftest/broken.sql")});
        QFAIL("a fixture with an error must make the constructor throw");
    } catch (const kit::DbError& e) {
        QVERIFY2(e.message().contains(QStringLiteral("broken.sql")), qPrintable(e.message()));
        QVERIFY2(e.message().contains(QStringLiteral("1064")), qPrintable(e.message()));
    }
}

void TestScratchDb::missingFixtureFails()
{
    // A fixture path that does not exist makes the constructor throw before any statement runs.
    QVERIFY_THROWS_EXCEPTION(kit::Error, ScratchDb({QStringLiteral("tests/support/selftest/no-such-file.sql")}));
}

void TestScratchDb::missingServerSettingsFail_data()
{
    QTest::addColumn<QByteArrayList>("unset");
    QTest::addColumn<QString>("mentioned");
    // All three are unset so that neither a TCP address nor a socket is left. The message is still
    // expected to name VELMORA_TEST_HOST.
    QTest::newRow("no server") << QByteArrayList{"VELMORA_TEST_HOST", "VELMORA_TEST_PORT", "VELMORA_TEST_SOCKET"}
                               << QStringLiteral("VELMORA_TEST_HOST");
    QTest::newRow("no user") << QByteArrayList{"VELMORA_TEST_USER"} << QStringLiteral("VELMORA_TEST_USER");
    QTest::newRow("no password file") << QByteArrayList{"VELMORA_TEST_PASSWORD_FILE"}
                                      << QStringLiteral("VELMORA_TEST_PASSWORD_FILE");
}

void TestScratchDb::missingServerSettingsFail()
{
    QFETCH(QByteArrayList, unset);
    QFETCH(QString, mentioned);
    // Declared after unset, so these are destroyed first, while the names they point into still
    // exist. The unique_ptrs keep each override uncopied, since a copy would restore its variable
    // a second time.
    std::vector<std::unique_ptr<EnvOverride>> overrides;
    for (const QByteArray& name : unset)
        overrides.push_back(std::make_unique<EnvOverride>(name.constData(), std::nullopt));
    try {
        ScratchDb db;
        QFAIL("a scratch database without a server must not be made");
    } catch (const kit::Error& e) {
        QVERIFY2(e.message().contains(mentioned), qPrintable(e.message()));
    }
}

void TestScratchDb::storesLargeDocuments()
{
    // Attached documents of 64 MB and more must pass both the server's and the client's limits.
    ScratchDb db({kPeople});
    // 65 × 1048576 + 17 = 68157457 bytes, just past 64 MB, so a 64 MB limit on either side makes
    // the update fail.
    const QByteArray document(65 * 1024 * 1024 + 17, 'x');
    QSqlQuery q(db.connection()->database());
    // Bound as a parameter, so the document travels as a value and not inside the statement text.
    QVERIFY(q.prepare(QStringLiteral("UPDATE st_person SET photo = ? WHERE id = 2")));
    q.addBindValue(document);
    // On failure, the driver's error text is shown, telling which side's limit refused the
    // document.
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    QCOMPARE(db.scalar(QStringLiteral("SELECT LENGTH(photo) FROM st_person WHERE id = 2")).toLongLong(),
             qint64(document.size()));
}

// Runs every private slot in the order declared, with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TestScratchDb)
#include "tst_scratchdb.moc"
