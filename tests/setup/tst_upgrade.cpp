// Schema versions and upgrades on the test server: a database of the first release's schema
// (schema_v1/, kept as it was) with data is upgraded to the current schema, which must then be
// the same, object by object, as a database made from db/schema/; a second run does nothing; a
// failing script leaves the database at the last version completed; the program tells an older
// and a newer database apart.
#include "tests/setup/ServerDatabases.h"
#include "tests/support/ScratchDb.h"

#include "setup/ScriptRunner.h"
#include "setup/Upgrade.h"

#include "db/SchemaVersion.h"

#include "kit/data/Connection.h"
#include "kit/data/Errors.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <memory>

using setuptest::ServerDatabases;

namespace {

// Files of the first release's schema and the fixtures are read from the source tree, not from the
// program's resources.
QString sourcePath(const QString& relative)
{
    return testsupport::ScratchDb::sourceDir() + QLatin1Char('/') + relative;
}

// Runs `sql` and returns each row as its cells joined by " | ". NULL is written as the word NULL
// so it differs from an empty string. A failed query throws `kit::DbError` with the server's text.
QStringList rowsAsText(kit::Connection* c, const QString& sql, const QString& database)
{
    QSqlQuery q(c->database());
    // Rows are read once, front to back, so a forward-only query is enough.
    q.setForwardOnly(true);
    if (!q.exec(sql))
        throw kit::DbError(q.lastError().text());
    QStringList out;
    while (q.next()) {
        QStringList cells;
        // `record()` gives the column count of the current row, so every cell of every row is
        // turned into text.
        for (int i = 0; i < q.record().count(); ++i)
            cells << (q.isNull(i) ? QStringLiteral("NULL") : q.value(i).toString());
        // View and trigger texts name their database: compare them without it.
        out << cells.join(QStringLiteral(" | ")).replace(QStringLiteral("`%1`.").arg(database), QString());
    }
    return out;
}

// Everything the schema defines, as text lines: tables, columns, indexes, views, triggers,
// procedures and functions.
QStringList schemaOf(kit::Connection* c, const QString& database)
{
    // A filter template: the schema column's name and the database name are filled in for each
    // query below.
    const QString where = QStringLiteral("WHERE %1 = '%2'");
    QStringList out;
    // Every query sorts by names and positions, so the lists compare equal regardless of the order
    // in which the server lists rows.
    out << rowsAsText(c,
                      QStringLiteral("SELECT TABLE_NAME, TABLE_TYPE, ENGINE, TABLE_COLLATION, TABLE_COMMENT "
                                     "FROM information_schema.TABLES ")
                          + where.arg(QStringLiteral("TABLE_SCHEMA"), database)
                          + QStringLiteral(" ORDER BY TABLE_NAME"),
                      database);
    // `ORDINAL_POSITION` in the sort makes column order part of the comparison.
    out << rowsAsText(c,
                      QStringLiteral("SELECT TABLE_NAME, ORDINAL_POSITION, COLUMN_NAME, COLUMN_TYPE, IS_NULLABLE, "
                                     "COLUMN_DEFAULT, CHARACTER_SET_NAME, COLLATION_NAME, COLUMN_KEY, EXTRA, "
                                     "COLUMN_COMMENT FROM information_schema.COLUMNS ")
                          + where.arg(QStringLiteral("TABLE_SCHEMA"), database)
                          + QStringLiteral(" ORDER BY TABLE_NAME, ORDINAL_POSITION"),
                      database);
    // Indexes are compared column by column through `SEQ_IN_INDEX`.
    out << rowsAsText(c, QStringLiteral("SELECT TABLE_NAME, INDEX_NAME, SEQ_IN_INDEX, COLUMN_NAME, NON_UNIQUE "
                                        "FROM information_schema.STATISTICS ")
                             + where.arg(QStringLiteral("TABLE_SCHEMA"), database)
                             + QStringLiteral(" ORDER BY TABLE_NAME, INDEX_NAME, SEQ_IN_INDEX"), database);
    out << rowsAsText(c,
                      QStringLiteral("SELECT TABLE_NAME, VIEW_DEFINITION, SECURITY_TYPE FROM information_schema.VIEWS ")
                          + where.arg(QStringLiteral("TABLE_SCHEMA"), database)
                          + QStringLiteral(" ORDER BY TABLE_NAME"),
                      database);
    // Triggers are filtered on `TRIGGER_SCHEMA`, not `TABLE_SCHEMA`.
    out << rowsAsText(c,
                      QStringLiteral("SELECT TRIGGER_NAME, EVENT_MANIPULATION, EVENT_OBJECT_TABLE, ACTION_TIMING, "
                                     "ACTION_STATEMENT FROM information_schema.TRIGGERS ")
                          + where.arg(QStringLiteral("TRIGGER_SCHEMA"), database)
                          + QStringLiteral(" ORDER BY TRIGGER_NAME"),
                      database);
    // Routines are filtered on `ROUTINE_SCHEMA`; procedures and functions both appear, told apart
    // by `ROUTINE_TYPE`.
    out << rowsAsText(c,
                      QStringLiteral("SELECT ROUTINE_NAME, ROUTINE_TYPE, ROUTINE_DEFINITION, SQL_DATA_ACCESS, "
                                     "SECURITY_TYPE, ROUTINE_COMMENT FROM information_schema.ROUTINES ")
                          + where.arg(QStringLiteral("ROUTINE_SCHEMA"), database)
                          + QStringLiteral(" ORDER BY ROUTINE_NAME"),
                      database);
    return out;
}

// Rows of every base table, for "nothing lost".
QMap<QString, int> rowCounts(kit::Connection* c, const QString& database)
{
    QMap<QString, int> counts;
    // Views are left out through `BASE TABLE`. `schema_version` is left out because its row count
    // differs on purpose: one row in a new database, one per script in an upgraded one.
    const QStringList tables = rowsAsText(c, QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES "
                                                            "WHERE TABLE_SCHEMA = '%1' AND TABLE_TYPE = 'BASE TABLE' "
                                                            "AND TABLE_NAME <> 'schema_version'").arg(database), database);
    for (const QString& t : tables)
        counts[t] = setup::scalar(c, QStringLiteral("SELECT COUNT(*) FROM `%1`").arg(t)).toInt();
    return counts;
}

// The administrative account on a scratch database: upgrades are the administrator's work, and
// the program's own account may not read the definitions of views.
std::unique_ptr<kit::Connection> adminOn(const testsupport::ScratchDb& db)
{
    auto c = std::make_unique<kit::Connection>();
    c->setParams(db.adminParams());
    c->open();
    return c;
}

} // namespace

// `m_server` is shared by every test slot: it is made in `initTestCase` and released in
// `cleanupTestCase`, which QtTest runs before and after all the others.
class TestUpgrade : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void freshSchemaIsCurrentVersion();
    void upgradeFromFirstRelease();
    void secondRunDoesNothing();
    void failingScriptStopsAtLastVersion();
    void historyRecordsTheSameChangesFromVersion6On();
    void refusals_data();
    void refusals();
    void programTellsVersionsApart_data();
    void programTellsVersionsApart();

private:
    // A database of the first release's schema with the test fixture's data.
    QString makeVersion1Database(std::unique_ptr<kit::Connection>& connection);

    std::unique_ptr<ServerDatabases> m_server;
};

void TestUpgrade::initTestCase()
{
    m_server = std::make_unique<ServerDatabases>();
}

void TestUpgrade::cleanupTestCase()
{
    m_server.reset();
}

// Creates a database named from the "t_v1_" prefix with the tis620 charset, and points
// `connection` at it. It runs every file of schema_v1 in the order `sqlFilesIn` gives them, then
// the base fixture data, and returns the name for `information_schema` queries.
QString TestUpgrade::makeVersion1Database(std::unique_ptr<kit::Connection>& connection)
{
    const QString name = m_server->database(QStringLiteral("t_v1_"));
    // The database is created through the server's admin connection; `connection` only exists once
    // the database does.
    setup::execute(m_server->admin(), QStringLiteral("CREATE DATABASE `%1` DEFAULT CHARSET tis620").arg(name));
    connection = m_server->connectTo(name);
    for (const QString& f : setup::sqlFilesIn(sourcePath(QStringLiteral("tests/setup/schema_v1"))))
        setup::runSqlFile(connection.get(), f);
    setup::runSqlFile(connection.get(), sourcePath(QStringLiteral("tests/support/fixtures/base.sql")));
    return name;
}

void TestUpgrade::freshSchemaIsCurrentVersion()
{
    // db/schema/ and db/upgrade/ must agree: a new database is of the program's version.
    testsupport::ScratchDb fresh;
    // `fresh` is built from db/schema/, so it must already record the expected version.
    const SchemaVersion::DatabaseVersion v = SchemaVersion::read(fresh.connection());
    QVERIFY(v.recorded);
    QCOMPARE(v.version, SchemaVersion::expected());
    QVERIFY(SchemaVersion::expected() >= 2);
    // One step per version from 2 to the expected one: with expected 7, steps 002 to 007 give 6.
    QCOMPARE(setup::upgradeSteps().size(), SchemaVersion::expected() - 1);
}

void TestUpgrade::upgradeFromFirstRelease()
{
    std::unique_ptr<kit::Connection> old;
    const QString name = makeVersion1Database(old);
    // A member whose name ends in a blank: kept as it is.
    setup::execute(old.get(), QStringLiteral("INSERT INTO user_regist (username, password, user_chk, user_status) "
                                             "VALUES ('blank ', 'x', 'user', 'Y')"));
    const SchemaVersion::DatabaseVersion before = SchemaVersion::read(old.get());
    QCOMPARE(before.version, 1);
    // Version 1 is known without a recorded row, since that schema has no `schema_version` table.
    QVERIFY(!before.recorded);
    const QMap<QString, int> countsBefore = rowCounts(old.get(), name);
    const QStringList usersBefore = rowsAsText(old.get(), QStringLiteral("SELECT * FROM user_regist ORDER BY user_regist_id"), name);

    QString log;
    QTextStream out(&log);
    // Returns the versions applied, in order, and writes progress to `out`.
    const QList<int> applied = setup::upgradeDatabase(old.get(), out);
    QList<int> all;
    // The expected list runs from 2 to the expected version: with 5, that is {2, 3, 4, 5}.
    for (int v = 2; v <= SchemaVersion::expected(); ++v)
        all << v;
    QCOMPARE(applied, all);
    QCOMPARE(SchemaVersion::read(old.get()).version, SchemaVersion::expected());
    // An empty mismatch message means the program accepts the upgraded database.
    QVERIFY(SchemaVersion::mismatchMessage(SchemaVersion::read(old.get())).isEmpty());

    // The same schema as a new database, and every row still there.
    testsupport::ScratchDb fresh;
    // The temporary admin connection to `fresh` lives until the end of this statement; the old
    // database is read through the connection made in `makeVersion1Database`.
    QCOMPARE(schemaOf(old.get(), name), schemaOf(adminOn(fresh).get(), fresh.name()));
    // (tables that upgrades add start empty; every table that was there keeps its rows)
    QMap<QString, int> countsAfter = rowCounts(old.get(), name);
    // Tables that were absent before are removed from the after-map, so tables added by upgrades
    // do not fail the comparison.
    for (auto it = countsAfter.begin(); it != countsAfter.end();) {
        if (!countsBefore.contains(it.key()))
            it = countsAfter.erase(it);
        else
            ++it;
    }
    QCOMPARE(countsAfter, countsBefore);
    // Every column of every member, the name "blank " included, must read exactly as before.
    QCOMPARE(rowsAsText(old.get(), QStringLiteral("SELECT * FROM user_regist ORDER BY user_regist_id"), name),
             usersBefore);
    // One row per version reached by a script (version 1 had no table to record itself in).
    QCOMPARE(setup::scalar(old.get(), QStringLiteral("SELECT COUNT(*) FROM schema_version")).toInt(),
             SchemaVersion::expected() - 1);
}

void TestUpgrade::secondRunDoesNothing()
{
    // A scratch database is already at the current version.
    testsupport::ScratchDb current;
    const std::unique_ptr<kit::Connection> admin = adminOn(current);
    const QStringList schemaBefore = schemaOf(admin.get(), current.name());
    QString log;
    QTextStream out(&log);
    QVERIFY(setup::upgradeDatabase(admin.get(), out).isEmpty());
    // Doing nothing must also be stated in the log.
    QVERIFY2(log.contains(QLatin1String("nothing to upgrade")), qPrintable(log));
    QCOMPARE(schemaOf(admin.get(), current.name()), schemaBefore);
    // A database made from db/schema/ holds exactly one `schema_version` row, and a run with
    // nothing to do must not add one.
    QCOMPARE(setup::scalar(admin.get(), QStringLiteral("SELECT COUNT(*) FROM schema_version")).toInt(), 1);
}

void TestUpgrade::failingScriptStopsAtLastVersion()
{
    std::unique_ptr<kit::Connection> old;
    makeVersion1Database(old);
    // A private step directory holding the real step 2 and a broken step 3, passed as
    // `upgradeDatabase`'s third argument.
    QTemporaryDir steps;
    QVERIFY(QFile::copy(QStringLiteral(":/db/upgrade/002_schema_version.sql"),
                        steps.filePath(QStringLiteral("002_schema_version.sql"))));
    QFile bad(steps.filePath(QStringLiteral("003_broken.sql")));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    // The first statement succeeds and the second fails on an unknown table, so the test can see
    // whether the first one's effect survives.
    bad.write("UPDATE organize_list SET org_sort_name = 'changed';\n"
              "INSERT INTO no_such_table VALUES (1);\n");
    bad.close();
    // Taken before the run, to compare after the failure.
    const QString nameBefore = setup::scalar(old.get(), QStringLiteral("SELECT MIN(org_sort_name) FROM organize_list")).toString();

    QString log;
    QTextStream out(&log);
    // The error must name the failing file, the server's complaint and the version reached.
    try {
        setup::upgradeDatabase(old.get(), out, steps.path());
        QFAIL("the broken script was accepted");
    } catch (const kit::Error& e) {
        QVERIFY2(e.message().contains(QLatin1String("003_broken.sql")), qPrintable(e.message()));
        QVERIFY2(e.message().contains(QLatin1String("no_such_table")), qPrintable(e.message()));
        QVERIFY2(e.message().contains(QLatin1String("stays at version 2")), qPrintable(e.message()));
    }
    // Step 2 stays applied and recorded; step 3 left no version behind.
    QCOMPARE(SchemaVersion::read(old.get()).version, 2);
    // The data change of the failed script was rolled back with it.
    QCOMPARE(setup::scalar(old.get(), QStringLiteral("SELECT MIN(org_sort_name) FROM organize_list")).toString(),
             nameBefore);
}

// A database of version 6 records a project's changes through its computed column and procedure;
// upgraded, it records the same changes of another project alike (a letter's case and trailing
// blanks included, the status codes first), and the column and the procedure are gone.
void TestUpgrade::historyRecordsTheSameChangesFromVersion6On()
{
    std::unique_ptr<kit::Connection> db;
    const QString name = makeVersion1Database(db);
    QTemporaryDir steps;
    const QDir scripts(QStringLiteral(":/db/upgrade"));
    // Only steps 002 to 006 are copied, so this run stops at version 6.
    for (const QString& f : scripts.entryList({QStringLiteral("00[2-6]_*.sql")}, QDir::Files))
        QVERIFY(QFile::copy(scripts.filePath(f), steps.filePath(f)));
    QString log;
    QTextStream out(&log);
    setup::upgradeDatabase(db.get(), out, steps.path());
    QCOMPARE(SchemaVersion::read(db.get()).version, 6);

    // These counts read 1 while the computed column and the procedure exist and 0 once an upgrade
    // has removed them.
    const QString snapshotColumns = QStringLiteral(
        "SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = '%1' "
        "AND TABLE_NAME = 'regist_project_new' AND COLUMN_NAME = 'history_snapshot'").arg(name);
    const QString procedures = QStringLiteral(
        "SELECT COUNT(*) FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = '%1' "
        "AND ROUTINE_NAME = 'project_history_changes'").arg(name);
    QCOMPARE(setup::scalar(db.get(), snapshotColumns).toInt(), 1);
    QCOMPARE(setup::scalar(db.get(), procedures).toInt(), 1);

    // The same edits of a new project, and the history they leave (without keys and times).
    const QStringList edits{
        QStringLiteral("UPDATE regist_project_new SET proj_name = 'โครงการแหล่งน้ำ หมู่ 4' WHERE proj_id = %1"),
        QStringLiteral("UPDATE regist_project_new SET proj_name_full = 'Road Works' WHERE proj_id = %1"),
        QStringLiteral("UPDATE regist_project_new SET proj_name_full = 'ROAD WORKS' WHERE proj_id = %1"),
        QStringLiteral("UPDATE regist_project_new SET proj_mn_memo = 'บันทึก  ' WHERE proj_id = %1"),
        QStringLiteral("UPDATE regist_project_new SET money_proj = 250000, year_2 = NULL, proj_status_id = 2, "
                       "proj_admin_chk_id = 3 WHERE proj_id = %1"),
        QStringLiteral("UPDATE regist_project_new SET vstdate = NULL, numb = 4 WHERE proj_id = %1"),
        QStringLiteral("UPDATE regist_project_new SET proj_name = proj_name, money_proj = 250000 WHERE proj_id = %1"),
        QStringLiteral("SET @velmora_member_id = '3100100012345', @velmora_member_name = 'ผู้ทดสอบ'"),
        QStringLiteral("UPDATE regist_project_new SET chw = '50', amp = '07' WHERE proj_id = %1"),
        QStringLiteral("SET @velmora_member_id = NULL, @velmora_member_name = NULL"),
    };
    // Inserts the project with fixed starting values, applies every edit, and returns its history.
    // Values are wrapped in brackets so trailing blanks show. Each call uses its own project id,
    // so the two histories never mix.
    auto historyOfEdits = [&](int project) {
        setup::execute(db.get(), QStringLiteral(
            "INSERT INTO regist_project_new (proj_id, main_year_id, proj_name, proj_name_full, proj_mn_memo, "
            "vstdate, money_proj, year_2, proj_status_id, proj_admin_chk_id) VALUES "
            "(%1, 2, 'โครงการ', 'road works', 'บันทึก', '2024-02-29', 100000, 5, 1, 1)").arg(project));
        for (const QString& edit : edits)
            setup::execute(db.get(), edit.contains(QLatin1String("%1")) ? edit.arg(project) : edit);
        return rowsAsText(db.get(), QStringLiteral(
            "SELECT main_year_id, proj_name, member_id, member_name, table_name, column_name, "
            "CONCAT('[', old_value, ']'), CONCAT('[', new_value, ']'), change_kind FROM project_history "
            "WHERE proj_id = %1 ORDER BY history_id").arg(project), name);
    };
    // The history as version 6 records it.
    const QStringList atVersion6 = historyOfEdits(9001);
    // A change of letter case alone is recorded. The member columns are NULL because the member
    // variables are not yet set at that edit.
    QVERIFY2(atVersion6.contains(QStringLiteral(
                 "2 | โครงการแหล่งน้ำ หมู่ 4 | NULL | NULL | regist_project_new | proj_name_full | [Road Works] | "
                 "[ROAD WORKS] | update")),
             qPrintable(atVersion6.join(u'\n')));
    // Adding two trailing blanks is recorded as a change from [บันทึก] to [บันทึก  ].
    QVERIFY(atVersion6.contains(QStringLiteral(
        "2 | โครงการแหล่งน้ำ หมู่ 4 | NULL | NULL | regist_project_new | proj_mn_memo | [บันทึก] | [บันทึก  ] | update")));

    // Without a step directory, the program's own steps from 7 on are applied.
    const QList<int> applied = setup::upgradeDatabase(db.get(), out);
    QVERIFY(!applied.isEmpty());
    QCOMPARE(applied.first(), 7);
    QCOMPARE(setup::scalar(db.get(), snapshotColumns).toInt(), 0);
    QCOMPARE(setup::scalar(db.get(), procedures).toInt(), 0);
    // After the upgrade, the same edits on another project must leave a history equal to version
    // 6's, line for line.
    QCOMPARE(historyOfEdits(9002), atVersion6);
}

void TestUpgrade::refusals_data()
{
    QTest::addColumn<QString>("setupSql");   // run on a database of the current schema
    QTest::addColumn<QString>("message");
    // A row claiming a version above the program's, with the release that wrote it; the refusal
    // must name that release.
    QTest::newRow("newer database")
        << QStringLiteral("INSERT INTO schema_version (version, program_version) VALUES (%1, '9.1.0')")
               .arg(SchemaVersion::expected() + 1)
        << QStringLiteral("VelmoraProj 9.1.0 or later");
    // This row's text is only a marker: `refusals` sees "DROP" and empties the database itself
    // instead of running it.
    QTest::newRow("empty database") << QStringLiteral("DROP TABLE user_regist, schema_version")
                                    << QStringLiteral("create-database");
}

void TestUpgrade::refusals()
{
    QFETCH(QString, setupSql);
    QFETCH(QString, message);
    testsupport::ScratchDb db;
    // An empty database for the second row: drop everything the schema made.
    if (setupSql.startsWith(QLatin1String("DROP"))) {
        // `information_schema.TABLES` lists views too, so views are dropped first; the table loop
        // then finds only base tables.
        const auto views = db.rows(QStringLiteral("SELECT TABLE_NAME FROM information_schema.VIEWS WHERE TABLE_SCHEMA = DATABASE()"));
        for (const QVariantList& v : views)
            db.exec(QStringLiteral("DROP VIEW `%1`").arg(v.value(0).toString()));
        const auto tables = db.rows(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()"));
        for (const QVariantList& t : tables)
            db.exec(QStringLiteral("DROP TABLE `%1`").arg(t.value(0).toString()));
    } else {
        // The other rows run their SQL on the current schema as given.
        db.exec(setupSql);
    }
    QString log;
    QTextStream out(&log);
    try {
        // Runs on the program's own connection; the refusal must come before any script is run.
        setup::upgradeDatabase(db.connection(), out);
        QFAIL("the upgrade went ahead");
    } catch (const kit::Error& e) {
        QVERIFY2(e.message().contains(message), qPrintable(e.message()));
    }
}

void TestUpgrade::programTellsVersionsApart_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("programVersion");
    QTest::addColumn<QString>("message");   // empty: the program works with it
    const int mine = SchemaVersion::expected();
    QTest::newRow("same") << mine << QString() << QString();
    // An older database points to the upgrade command.
    QTest::newRow("older") << mine - 1 << QString() << QStringLiteral("velmora-admin upgrade");
    QTest::newRow("newer, release known") << mine + 1 << QStringLiteral("2.3.0")
                                          << QStringLiteral("Install VelmoraProj 2.3.0 or later");
    // With no release recorded, the message can only ask for a newer release.
    QTest::newRow("newer, release unknown") << mine + 2 << QString()
                                            << QStringLiteral("Install a newer release of VelmoraProj");
    // Version 0 stands for a database without the schema and points to the create-database
    // command.
    QTest::newRow("empty") << 0 << QString() << QStringLiteral("velmora-admin create-database");
}

void TestUpgrade::programTellsVersionsApart()
{
    QFETCH(int, version);
    QFETCH(QString, programVersion);
    QFETCH(QString, message);
    SchemaVersion::DatabaseVersion v;
    v.version = version;
    v.programVersion = programVersion;
    // Only versions above 1 count as recorded, matching a first-release database, which has no
    // `schema_version` table; the "empty" row (0) is unrecorded too.
    v.recorded = version > 1;
    const QString text = SchemaVersion::mismatchMessage(v);
    // An empty expected message means the versions match and no text may come back.
    if (message.isEmpty())
        QVERIFY2(text.isEmpty(), qPrintable(text));
    else
        QVERIFY2(text.contains(message), qPrintable(text));
}

QTEST_GUILESS_MAIN(TestUpgrade)
#include "tst_upgrade.moc"
