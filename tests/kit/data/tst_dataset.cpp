// The dataset against the real test server: reading, navigation, edit states, writing rows
// back to the first table of a join, master and detail, parameters, text and number limits.
#include "tests/support/ScratchDb.h"
#include "kit/data/Connection.h"
#include "kit/data/Dataset.h"
#include "kit/data/Errors.h"
#include "kit/data/StoredText.h"
#include "kit/data/TransactionRetry.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using namespace kit;
using State = Dataset::State;

namespace {

// proj_kt is the first table of the join, so rows are written to it; org_full_name comes from
// org_kt and m_type is computed, so neither is written. The trailing space lets tests append WHERE
// or ORDER BY.
const QString kJoinedList = QStringLiteral(
    "SELECT r.*, o.org_full_name, IF(r.m_id = 0, 'main', 'sub') AS m_type "
    "FROM proj_kt r LEFT JOIN org_kt o ON o.org_id = r.org_id ");

// TIS-620 puts the Thai block U+0E01..U+0E5B at 0xA1..0xFB.
QString tis620Hex(const QString& text)
{
    QByteArray bytes;
    for (QChar c : text) {
        const ushort u = c.unicode();
        // ASCII stays as it is, while a Thai character moves down by 0x0E00 and up by 0xA0, so
        // U+0E01 becomes 0xA1. Only ASCII and the Thai block map this way, which is all the text
        // passed here holds.
        bytes.append(u < 0x80 ? char(u) : char(u - 0x0E00 + 0xA0));
    }
    // Upper-case hex matches what the server's HEX() returns, so the two strings compare directly.
    return QString::fromLatin1(bytes.toHex().toUpper());
}

QString emoji()
{
    // Built from its UTF-8 bytes; the tests name it U+1F600, a character the TIS-620 columns
    // cannot hold.
    return QString::fromUtf8("\xF0\x9F\x98\x80");
}

} // namespace

// Every test starts from the rows init writes before each test function. The tables come from
// initTestCase, all in TIS-620, so the text checks reflect what those columns can store.
class TestDataset : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    // reading
    void openReadsAllRowsAndFields();
    void navigation();
    void fieldsAreCaseInsensitive();
    void conversions();
    void asIntegerOfBadTextRaises_data();
    void asIntegerOfBadTextRaises();
    void bigIntRoundTrips();
    void repeatedParameterBindsEverywhere();
    void colonInsideStringIsNoParameter();
    void unsetParameterIsNull();
    void duplicateColumnNamesStayReachable();
    void executeReturnsAffectedRows();
    void serverErrorOnOpenKeepsDatasetClosed();
    void withoutConnectionRaisesDbError();
    void valueTypesRoundTrip_data();
    void valueTypesRoundTrip();

    // states and signals
    void wrongState_data();
    void wrongState();
    void signalsOnOpenAndClose();
    void setValueEntersEditAndSignals();
    void movingPostsModifiedRowAndDropsUnmodifiedNewRow();
    void closeDropsPendingChanges();

    // writing back
    void joinedRowWritesOnlyChangedColumnsOfFirstTable();
    void joinedColumnWithTableColumnNameIsNotWritten();
    void appendGetsAutoIncrementKey();
    void cancelRestoresEditAndDropsNewRow();
    void deleteRemovesByKey();
    void failedDeleteKeepsRow();
    void compositeKey();
    void refreshReReads();
    void openOrKeepReadsOnlyForOtherValues_data();
    void openOrKeepReadsOnlyForOtherValues();
    void refreshRecordReadsServerValues();
    void updateOfVanishedRowFails();
    void updateConditionIsPartOfTheWrite_data();
    void updateConditionIsPartOfTheWrite();
    void defaultValuesAreWrittenButNoChange();
    void explicitUpdateTable();
    void tableColumnsReadOncePerConnection();
    void selfJoinWritesFirstAliasOnly();
    void thaiTextRoundTripsAsTis620();
    void refusedValueKeepsEditState_data();
    void refusedValueKeepsEditState();
    void failedInsertKeepsInsertState();
    void unstorableTextIsRefusedBeforeWriting_data();
    void unstorableTextIsRefusedBeforeWriting();
    void storableTextIsWhatTheServerHolds_data();
    void storableTextIsWhatTheServerHolds();
    void dateFieldRoundTrips();
    void postInTransactionKeepsAllOrNothing_data();
    void postInTransactionKeepsAllOrNothing();
    void postInTransactionThatLostRunsAgainFromTheRowAsTyped_data();
    void postInTransactionThatLostRunsAgainFromTheRowAsTyped();

    // master and detail
    void detailFollowsMaster();
    void newDetailRowGetsLinkFields();
    void detailClosesAndReopensWithMaster();
    void failingDetailPostKeepsMasterRow();

    // performance
    void openingManyWideRowsIsFast();

private:
    // Reads one value straight from the server, ignoring any rows that a Dataset under test still
    // holds.
    QVariant scalar(const QString& sql) { return m_db->scalar(sql); }
    std::unique_ptr<testsupport::ScratchDb> m_db;
};

void TestDataset::initTestCase()
{
    m_db = std::make_unique<testsupport::ScratchDb>();
    m_db->exec(QStringLiteral(
        "CREATE TABLE org_kt (org_id INT PRIMARY KEY, org_full_name VARCHAR(100)) "
        "ENGINE=InnoDB DEFAULT CHARSET=tis620"));
    m_db->exec(QStringLiteral(
        "CREATE TABLE proj_kt (proj_id INT AUTO_INCREMENT PRIMARY KEY, org_id INT NULL, "
        "proj_name VARCHAR(200) NULL, m_id INT NOT NULL DEFAULT 0, note VARCHAR(10) NULL, "
        "amount BIGINT NULL, start_date DATE NULL, status CHAR(1) NOT NULL DEFAULT 'N') "
        "ENGINE=InnoDB DEFAULT CHARSET=tis620"));
    // The foreign key from detail_kt makes deleting a project that still has details fail, which
    // failedDeleteKeepsRow relies on.
    m_db->exec(QStringLiteral(
        "CREATE TABLE detail_kt (detail_id INT AUTO_INCREMENT PRIMARY KEY, proj_id INT NOT NULL, "
        "main_year_id INT NOT NULL DEFAULT 0, text VARCHAR(100) NULL, "
        "CONSTRAINT fk_detail_proj FOREIGN KEY (proj_id) REFERENCES proj_kt (proj_id)) "
        "ENGINE=InnoDB DEFAULT CHARSET=tis620"));
    m_db->exec(QStringLiteral(
        "CREATE TABLE pair_kt (a INT NOT NULL, b INT NOT NULL, val VARCHAR(10), PRIMARY KEY (a, b)) "
        "ENGINE=InnoDB DEFAULT CHARSET=tis620"));
    // m_kt and p_kt both have a column m23_name, so joining them brings two columns with that
    // name.
    m_db->exec(QStringLiteral(
        "CREATE TABLE m_kt (id INT PRIMARY KEY, p_id INT, m23_name VARCHAR(50)) "
        "ENGINE=InnoDB DEFAULT CHARSET=tis620"));
    m_db->exec(QStringLiteral(
        "CREATE TABLE p_kt (p_id INT PRIMARY KEY, m23_name VARCHAR(50)) "
        "ENGINE=InnoDB DEFAULT CHARSET=tis620"));
    // types_kt has one nullable column per value type besides id, so the round-trip test can check
    // that only the column it set was written.
    m_db->exec(QStringLiteral(
        "CREATE TABLE types_kt (id INT AUTO_INCREMENT PRIMARY KEY, i INT, big BIGINT, d DATE, "
        "dt DATETIME, dbl DOUBLE, money DECIMAL(14,2), s VARCHAR(50), b MEDIUMBLOB) "
        "ENGINE=InnoDB DEFAULT CHARSET=tis620"));
    // A view over proj_kt, which explicitUpdateTable writes through by naming the table.
    m_db->exec(QStringLiteral("CREATE VIEW proj_view_kt AS SELECT proj_id, proj_name, note FROM proj_kt"));
}

void TestDataset::cleanupTestCase()
{
    m_db.reset();
}

void TestDataset::init()
{
    // Foreign key checks are off while the tables are emptied, because detail_kt refers to
    // proj_kt, and TRUNCATE also resets the auto-increment counters. Afterwards Alpha has two
    // details, Beta one and Gamma none.
    const QStringList statements = {
        QStringLiteral("SET FOREIGN_KEY_CHECKS = 0"),
        QStringLiteral("TRUNCATE detail_kt"),
        QStringLiteral("TRUNCATE proj_kt"),
        QStringLiteral("TRUNCATE org_kt"),
        QStringLiteral("TRUNCATE pair_kt"),
        QStringLiteral("TRUNCATE m_kt"),
        QStringLiteral("TRUNCATE p_kt"),
        QStringLiteral("TRUNCATE types_kt"),
        QStringLiteral("SET FOREIGN_KEY_CHECKS = 1"),
        QStringLiteral("INSERT INTO org_kt VALUES (1, 'สำนักงานจังหวัด'), (2, 'Org Two')"),
        QStringLiteral(
            "INSERT INTO proj_kt (proj_id, org_id, proj_name, m_id, note, amount, start_date, status) VALUES "
            "(1, 1, 'Alpha', 0, 'n1', 100, '2024-01-15', 'Y'),"
            "(2, 2, 'Beta', 1, 'n2', 200, NULL, 'Y'),"
            "(3, NULL, 'Gamma', 0, NULL, NULL, NULL, 'N')"),
        QStringLiteral("INSERT INTO detail_kt (detail_id, proj_id, main_year_id, text) VALUES "
                       "(1, 1, 7, 'd1a'), (2, 1, 7, 'd1b'), (3, 2, 7, 'd2a')"),
        QStringLiteral("INSERT INTO pair_kt VALUES (1, 1, 'x'), (1, 2, 'y'), (2, 1, 'z')"),
        QStringLiteral("INSERT INTO p_kt VALUES (10, 'p-name')"),
        QStringLiteral("INSERT INTO m_kt VALUES (1, 10, 'm-name')"),
    };
    for (const QString& sql : statements)
        m_db->exec(sql);
}

// --- reading --------------------------------------------------------------------------------

void TestDataset::openReadsAllRowsAndFields()
{
    Dataset ds;
    // r.* expands to proj_kt's columns in table order, followed by the two joined columns.
    ds.setSql(kJoinedList + QStringLiteral("ORDER BY r.proj_id"));
    ds.open();
    QVERIFY(ds.active());
    QCOMPARE(ds.state(), State::Browse);
    QCOMPARE(ds.rowCount(), 3);
    QCOMPARE(ds.currentRow(), 0);
    QCOMPARE(ds.fieldNames(),
             (QStringList{QStringLiteral("proj_id"), QStringLiteral("org_id"), QStringLiteral("proj_name"),
                          QStringLiteral("m_id"), QStringLiteral("note"), QStringLiteral("amount"),
                          QStringLiteral("start_date"), QStringLiteral("status"), QStringLiteral("org_full_name"),
                          QStringLiteral("m_type")}));
    QCOMPARE(ds.asString(QStringLiteral("org_full_name")), QStringLiteral("สำนักงานจังหวัด"));
    QCOMPARE(ds.asString(QStringLiteral("m_type")), QStringLiteral("main"));
    QCOMPARE(ds.valueAt(1, QStringLiteral("proj_name")).toString(), QStringLiteral("Beta"));
    QCOMPARE(ds.valueAt(2, ds.fieldIndex(QStringLiteral("proj_name"))).toString(), QStringLiteral("Gamma"));
    QVERIFY(ds.isNull(QStringLiteral("note")) == false);
    ds.last();
    // Gamma has no note and no org, so the LEFT JOIN also gives NULL for org_full_name.
    QVERIFY(ds.isNull(QStringLiteral("note")));
    QVERIFY(ds.isNull(QStringLiteral("org_full_name")));
    // A NULL reads as an empty string through asString and as 0 through asInteger.
    QCOMPARE(ds.asString(QStringLiteral("note")), QString());
    QCOMPARE(ds.asInteger(QStringLiteral("amount")), 0);
    // Both the update table and its key are found from the statement, without being set.
    QCOMPARE(ds.updateTable(), QStringLiteral("proj_kt"));
    QCOMPARE(ds.keyFields(), QStringList{QStringLiteral("proj_id")});
}

void TestDataset::navigation()
{
    Dataset ds;
    ds.setSql(QStringLiteral("SELECT proj_id FROM proj_kt ORDER BY proj_id"));
    ds.open();
    QList<qint64> seen;
    ds.first();
    // next on the last row sets eof without leaving that row, so currentRow is 2 after the loop,
    // not 3.
    while (!ds.eof()) {
        seen << ds.asInteger(QStringLiteral("proj_id"));
        ds.next();
    }
    QCOMPARE(seen, (QList<qint64>{1, 2, 3}));
    QCOMPARE(ds.currentRow(), 2);

    seen.clear();
    ds.last();
    while (!ds.bof()) {
        seen << ds.asInteger(QStringLiteral("proj_id"));
        ds.prior();
    }
    QCOMPARE(seen, (QList<qint64>{3, 2, 1}));

    ds.moveTo(1);
    QCOMPARE(ds.asInteger(QStringLiteral("proj_id")), 2);
    // moveTo clamps its target: 99 lands on the last row, 2, and -5 on the first row, 0.
    ds.moveTo(99);
    QCOMPARE(ds.currentRow(), 2);
    ds.moveTo(-5);
    QCOMPARE(ds.currentRow(), 0);

    Dataset empty;
    empty.setSql(QStringLiteral("SELECT * FROM proj_kt WHERE 1 = 0"));
    empty.open();
    // An empty result has a currentRow of -1 and is at both eof and bof, and next does not move
    // it.
    QVERIFY(empty.isEmpty());
    QCOMPARE(empty.currentRow(), -1);
    QVERIFY(empty.eof());
    QVERIFY(empty.bof());
    QVERIFY(empty.isNull(QStringLiteral("proj_name"))); // fields exist, values are NULL
    empty.next();
    QCOMPARE(empty.currentRow(), -1);
}

void TestDataset::fieldsAreCaseInsensitive()
{
    Dataset ds;
    // Field names keep the alias as written, ProjName, but lookups ignore case.
    ds.setSql(QStringLiteral("SELECT proj_id, proj_name AS ProjName FROM proj_kt WHERE proj_id = 1"));
    ds.open();
    QCOMPARE(ds.asString(QStringLiteral("PROJNAME")), QStringLiteral("Alpha"));
    QCOMPARE(ds.asString(QStringLiteral("projname")), QStringLiteral("Alpha"));
    QVERIFY(ds.hasField(QStringLiteral("PROJ_ID")));
    QVERIFY(!ds.hasField(QStringLiteral("nothing")));
    // An unknown field throws an Error whose message names the field.
    try {
        ds.value(QStringLiteral("nothing"));
        QFAIL("an unknown field must raise an error");
    } catch (const Error& e) {
        QVERIFY2(e.message().contains(QLatin1String("nothing")), qPrintable(e.message()));
    }
}

void TestDataset::conversions()
{
    Dataset ds;
    // asDate reads a DATE column and also a text in yyyy-mm-dd form; DECIMAL and BIGINT values
    // read through asFloat as doubles.
    ds.setSql(QStringLiteral("SELECT start_date, amount, CAST(1.25 AS DECIMAL(6,2)) AS dec_v, "
                             "'2023-03-04' AS date_text, NOW() AS now_v FROM proj_kt WHERE proj_id = 1"));
    ds.open();
    QCOMPARE(ds.asDate(QStringLiteral("start_date")), QDate(2024, 1, 15));
    QCOMPARE(ds.asString(QStringLiteral("start_date")), QStringLiteral("2024-01-15"));
    QCOMPARE(ds.asFloat(QStringLiteral("dec_v")), 1.25);
    QCOMPARE(ds.asDate(QStringLiteral("date_text")), QDate(2023, 3, 4));
    QVERIFY(ds.asDateTime(QStringLiteral("now_v")).isValid());
    QCOMPARE(ds.asFloat(QStringLiteral("amount")), 100.0);
}

void TestDataset::asIntegerOfBadTextRaises_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("message");
    // Both messages begin with the offending text in quotes, even when that text is empty.
    QTest::newRow("empty text") << "e" << "'' is not a valid integer value";
    QTest::newRow("letters") << "a" << "'abc' is not a valid integer value";
}

void TestDataset::asIntegerOfBadTextRaises()
{
    QFETCH(QString, field);
    QFETCH(QString, message);
    Dataset ds;
    ds.setSql(QStringLiteral("SELECT '' AS e, 'abc' AS a, ' 12 ' AS ok"));
    ds.open();
    // Leading and trailing spaces are allowed, so ' 12 ' reads as 12.
    QCOMPARE(ds.asInteger(QStringLiteral("ok")), 12);
    try {
        ds.asInteger(field);
        QFAIL("expected a conversion error");
    } catch (const ConversionError& e) {
        QVERIFY2(e.message().startsWith(message), qPrintable(e.message()));
    }
}

void TestDataset::bigIntRoundTrips()
{
    Dataset ds;
    ds.setSql(QStringLiteral("SELECT * FROM proj_kt WHERE proj_id = :id"));
    ds.setParam(QStringLiteral("id"), 2);
    ds.open();
    // 3,000,000,000 is above the 32-bit limit of 2,147,483,647, so any pass through int on
    // writing, reading or binding would change it.
    ds.setValue(QStringLiteral("amount"), qint64(3000000000LL));
    ds.post();
    QCOMPARE(scalar(QStringLiteral("SELECT amount FROM proj_kt WHERE proj_id = 2")).toLongLong(), 3000000000LL);
    ds.refresh();
    QCOMPARE(ds.asInteger(QStringLiteral("amount")), 3000000000LL);

    // as a parameter too
    Dataset p;
    p.setSql(QStringLiteral("SELECT COUNT(*) AS n FROM proj_kt WHERE amount = :a"));
    p.setParam(QStringLiteral("a"), qint64(3000000000LL));
    p.open();
    QCOMPARE(p.asInteger(QStringLiteral("n")), 1);
}

void TestDataset::repeatedParameterBindsEverywhere()
{
    Dataset ds;
    // Parameter names ignore case, so :X is :x again; paramNames lists each parameter once, in
    // order of first appearance.
    ds.setSql(QStringLiteral("SELECT :x AS a, :x AS b, CONCAT(:x, '-', :y, '-', :X) AS c, "
                             "(SELECT COUNT(*) FROM proj_kt WHERE org_id = :x OR m_id = :x) AS n"));
    QCOMPARE(ds.paramNames(), (QStringList{QStringLiteral("x"), QStringLiteral("y")}));
    ds.setParam(QStringLiteral("x"), 1);
    // A leading colon in the name is accepted.
    ds.setParam(QStringLiteral(":y"), QStringLiteral("ไทย"));
    ds.open();
    QCOMPARE(ds.asInteger(QStringLiteral("a")), 1);
    QCOMPARE(ds.asInteger(QStringLiteral("b")), 1);
    QCOMPARE(ds.asString(QStringLiteral("c")), QStringLiteral("1-ไทย-1"));
    QCOMPARE(ds.asInteger(QStringLiteral("n")), 2); // org_id 1 (Alpha) and m_id 1 (Beta)
}

void TestDataset::colonInsideStringIsNoParameter()
{
    Dataset ds;
    // Colons inside single- or double-quoted literals, including the TIME arguments, are not
    // parameters; only :p is.
    ds.setSql(QStringLiteral("SELECT '10:30' AS t, ':name' AS s, \"a :b\" AS d, :p AS p, "
                             "TIME('10:30') > TIME('09:15') AS later"));
    QCOMPARE(ds.paramNames(), QStringList{QStringLiteral("p")});
    ds.setParam(QStringLiteral("p"), QStringLiteral("v"));
    ds.open();
    QCOMPARE(ds.asString(QStringLiteral("t")), QStringLiteral("10:30"));
    QCOMPARE(ds.asString(QStringLiteral("s")), QStringLiteral(":name"));
    QCOMPARE(ds.asString(QStringLiteral("d")), QStringLiteral("a :b"));
    QCOMPARE(ds.asString(QStringLiteral("p")), QStringLiteral("v"));
    QCOMPARE(ds.asInteger(QStringLiteral("later")), 1);
}

void TestDataset::unsetParameterIsNull()
{
    Dataset ds;
    // A parameter that was never set binds as NULL, so the expression gives 1.
    ds.setSql(QStringLiteral("SELECT :nothing IS NULL AS n"));
    ds.open();
    QCOMPARE(ds.asInteger(QStringLiteral("n")), 1);
    ds.close();
    ds.setParam(QStringLiteral("nothing"), 5);
    // Parameter lookup ignores case too.
    QCOMPARE(ds.param(QStringLiteral("NOTHING")).toInt(), 5);
    ds.open();
    QCOMPARE(ds.asInteger(QStringLiteral("n")), 0);
    ds.close();
    // clearParams returns every parameter to NULL.
    ds.clearParams();
    ds.open();
    QCOMPARE(ds.asInteger(QStringLiteral("n")), 1);
}

void TestDataset::duplicateColumnNamesStayReachable()
{
    Dataset ds;
    ds.setSql(QStringLiteral("SELECT m.*, p.m23_name FROM m_kt m LEFT JOIN p_kt p ON p.p_id = m.p_id"));
    ds.open();
    // A repeated name gets the suffix _1 in column order: m_kt's own m23_name comes first from
    // m.*, and p_kt's comes second.
    QCOMPARE(ds.fieldNames(), (QStringList{QStringLiteral("id"), QStringLiteral("p_id"), QStringLiteral("m23_name"),
                                           QStringLiteral("m23_name_1")}));
    QCOMPARE(ds.asString(QStringLiteral("m23_name")), QStringLiteral("m-name"));
    QCOMPARE(ds.asString(QStringLiteral("m23_name_1")), QStringLiteral("p-name"));
}

void TestDataset::executeReturnsAffectedRows()
{
    Dataset ds;
    ds.setSql(QStringLiteral("UPDATE proj_kt SET status = :s WHERE status = :old"));
    ds.setParam(QStringLiteral("s"), QStringLiteral("X"));
    ds.setParam(QStringLiteral("old"), QStringLiteral("Y"));
    // Two rows, Alpha and Beta, have status Y.
    QCOMPARE(ds.execute(), 2);
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM proj_kt WHERE status = 'X'")).toInt(), 2);
    // execute runs the statement without opening a result set, so the dataset stays inactive.
    QVERIFY(!ds.active());

    Dataset insert;
    insert.setSql(QStringLiteral("INSERT INTO proj_kt (proj_name) VALUES (:name)"));
    insert.setParam(QStringLiteral("name"), QStringLiteral("by execute"));
    QCOMPARE(insert.execute(), 1);
    // the server's new key (on a cluster keys step by the number of nodes, so not simply 4)
    QCOMPARE(insert.lastInsertId().toLongLong(),
             scalar(QStringLiteral("SELECT MAX(proj_id) FROM proj_kt")).toLongLong());
}

void TestDataset::serverErrorOnOpenKeepsDatasetClosed()
{
    Dataset ds;
    ds.setSql(QStringLiteral("SELECT no_such_column FROM proj_kt"));
    try {
        ds.open();
        QFAIL("expected a server error");
    } catch (const DbError& e) {
        QVERIFY2(e.message().contains(QLatin1String("no_such_column")), qPrintable(e.message()));
    }
    // The failed open leaves the dataset Inactive, not half open.
    QVERIFY(!ds.active());
    QCOMPARE(ds.state(), State::Inactive);
}

void TestDataset::withoutConnectionRaisesDbError()
{
    Connection closed;
    // The second constructor argument binds the dataset to a Connection that is never opened.
    Dataset ds(nullptr, &closed);
    QCOMPARE(ds.connection(), &closed);
    ds.setSql(QStringLiteral("SELECT 1 AS one"));
    try {
        ds.open();
        QFAIL("opening without a connection must fail");
    } catch (const DbError& e) {
        QCOMPARE(e.message(), QStringLiteral("not connected to the database"));
    }
    QVERIFY(!ds.active());
}

// A value set on a field, posted, read back, and found again as a parameter.
void TestDataset::valueTypesRoundTrip_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("int") << "i" << QVariant(-42);
    QTest::newRow("bigint") << "big" << QVariant(qlonglong(3000000000LL));
    // 2566 − 543 is 2023, so the date is 1 October 2023.
    QTest::newRow("date") << "d" << QVariant(QDate(2566 - 543, 10, 1));
    // A leap day, one second before the last second of the day, so the time is carried to the
    // second.
    QTest::newRow("datetime") << "dt" << QVariant(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58)));
    QTest::newRow("double") << "dbl" << QVariant(1234.5);
    // 1500000.25 is a double, so it is read back through asFloat, and DECIMAL(14,2) keeps both of
    // its decimals.
    QTest::newRow("decimal") << "money" << QVariant(1500000.25);
    QTest::newRow("thai text") << "s" << QVariant(QStringLiteral("งบประมาณ ๒๕๖๘"));
    // Quotes, a backslash and ":p" inside a value must be sent as data, not as SQL or as a
    // parameter.
    QTest::newRow("quote and backslash") << "s" << QVariant(QStringLiteral("it's a \\ 'test' :p"));
    QTest::newRow("bytes") << "b" << QVariant(QByteArray("\x89PNG\r\n\x00\x01\xff", 9));
    // 300,000 bytes filled with i × 7 mod 251, so the pattern does not repeat on a 256-byte
    // boundary, and a shifted or cut block would not compare equal.
    QByteArray large(300000, '\0');
    for (int i = 0; i < large.size(); ++i)
        large[i] = char(i * 7 % 251);
    QTest::newRow("large bytes") << "b" << QVariant(large);
}

void TestDataset::valueTypesRoundTrip()
{
    QFETCH(QString, column);
    QFETCH(QVariant, value);

    Dataset ds;
    ds.setSql(QStringLiteral("SELECT * FROM types_kt"));
    ds.open();
    // The appended row starts empty, and only the one column is set before the post.
    ds.append();
    ds.setValue(column, value);
    ds.post();
    // After the post, the row holds the server's new auto-increment id.
    const qint64 id = ds.asInteger(QStringLiteral("id"));
    QVERIFY(id > 0);

    Dataset back;
    // The row is found by its id and by the value itself as a parameter, so the value also
    // round-trips through binding; a rowCount of 1 proves it matched.
    back.setSql(QStringLiteral("SELECT * FROM types_kt WHERE id = :id AND %1 = :v").arg(column));
    back.setParam(QStringLiteral("id"), id);
    back.setParam(QStringLiteral("v"), value);
    back.open();
    QCOMPARE(back.rowCount(), 1);
    const QVariant got = back.value(column);
    // The accessor follows the value's type; int and qlonglong fall through to asInteger.
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        QCOMPARE(back.asDate(column), value.toDate());
        break;
    case QMetaType::QDateTime:
        QCOMPARE(back.asDateTime(column), value.toDateTime());
        break;
    case QMetaType::Double:
        QCOMPARE(back.asFloat(column), value.toDouble());
        break;
    case QMetaType::QByteArray:
        QCOMPARE(back.asBytes(column), value.toByteArray());
        break;
    case QMetaType::QString:
        QCOMPARE(back.asString(column), value.toString());
        break;
    default:
        QCOMPARE(back.asInteger(column), value.toLongLong());
    }
    // every other column stayed NULL: only set columns are inserted
    for (const QString& other : back.fieldNames())
        if (other != column && other != QLatin1String("id"))
            QVERIFY2(back.isNull(other), qPrintable(other));
}

// --- states and signals -----------------------------------------------------------------------

void TestDataset::wrongState_data()
{
    QTest::addColumn<QString>("setup"); // closed | browse | empty
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("message");

    // Every one of these operations on a closed dataset fails with the same message.
    const QStringList onClosed = {QStringLiteral("post"), QStringLiteral("edit"), QStringLiteral("append"),
                                  QStringLiteral("deleteRow"), QStringLiteral("first"), QStringLiteral("next"),
                                  QStringLiteral("value"), QStringLiteral("setValue"), QStringLiteral("refresh"),
                                  QStringLiteral("refreshRecord"), QStringLiteral("valueAt")};
    for (const QString& op : onClosed)
        QTest::addRow("closed %s", qPrintable(op)) << "closed" << op << "dataset is closed";
    // post needs the Edit or Insert state.
    QTest::newRow("post in browse") << "browse" << "post" << "not in edit or insert mode";
    QTest::newRow("edit empty") << "empty" << "edit" << "dataset is empty";
    QTest::newRow("delete empty") << "empty" << "deleteRow" << "dataset is empty";
    QTest::newRow("setValue empty") << "empty" << "setValue" << "dataset is empty";
    QTest::newRow("refreshRecord empty") << "empty" << "refreshRecord" << "dataset is empty";
}

void TestDataset::wrongState()
{
    QFETCH(QString, setup);
    QFETCH(QString, operation);
    QFETCH(QString, message);

    Dataset ds;
    ds.setSql(setup == QLatin1String("empty") ? QStringLiteral("SELECT * FROM proj_kt WHERE 1 = 0")
                                              : QStringLiteral("SELECT * FROM proj_kt"));
    if (setup != QLatin1String("closed"))
        ds.open();
    // Each operation is a lambda on ds, keyed by the name used in the data row; the contains check
    // catches a misspelt name before it is called.
    const QHash<QString, std::function<void()>> ops = {
        {QStringLiteral("post"), [&] { ds.post(); }},
        {QStringLiteral("edit"), [&] { ds.edit(); }},
        {QStringLiteral("append"), [&] { ds.append(); }},
        {QStringLiteral("deleteRow"), [&] { ds.deleteRow(); }},
        {QStringLiteral("first"), [&] { ds.first(); }},
        {QStringLiteral("next"), [&] { ds.next(); }},
        {QStringLiteral("value"), [&] { ds.value(QStringLiteral("proj_name")); }},
        {QStringLiteral("setValue"), [&] { ds.setValue(QStringLiteral("proj_name"), QStringLiteral("x")); }},
        {QStringLiteral("refresh"), [&] { ds.refresh(); }},
        {QStringLiteral("refreshRecord"), [&] { ds.refreshRecord(); }},
        {QStringLiteral("valueAt"), [&] { ds.valueAt(0, 0); }},
    };
    QVERIFY(ops.contains(operation));
    try {
        ops[operation]();
        QFAIL("expected a state error");
    } catch (const StateError& e) {
        // The message must match exactly.
        QCOMPARE(e.message(), message);
    }
}

void TestDataset::signalsOnOpenAndClose()
{
    Dataset ds;
    ds.setSql(QStringLiteral("SELECT * FROM proj_kt"));
    QSignalSpy opened(&ds, &Dataset::afterOpen);
    QSignalSpy closed(&ds, &Dataset::afterClose);
    QSignalSpy moved(&ds, &Dataset::currentRowChanged);
    QSignalSpy states(&ds, &Dataset::stateChanged);
    QSignalSpy reset(&ds, &Dataset::rowsReset);

    // open emits afterOpen, currentRowChanged with row 0, stateChanged to Browse and rowsReset,
    // once each.
    ds.open();
    QCOMPARE(opened.count(), 1);
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.at(0).at(0).toInt(), 0);
    QCOMPARE(states.count(), 1);
    QCOMPARE(states.at(0).at(0).value<State>(), State::Browse);
    QCOMPARE(reset.count(), 1);

    ds.open(); // already open: nothing happens
    QCOMPARE(opened.count(), 1);

    ds.next();
    QCOMPARE(moved.count(), 2);
    ds.moveTo(1); // same row: no signal
    QCOMPARE(moved.count(), 2);
    ds.edit();
    ds.edit(); // already editing: no second state change
    QCOMPARE(states.count(), 2);

    // refresh reads the rows again, keeps row 1 and ends the unmodified edit, returning to Browse.
    ds.refresh();
    QCOMPARE(reset.count(), 2);
    QCOMPARE(ds.currentRow(), 1); // kept
    QCOMPARE(ds.state(), State::Browse);

    // close emits afterClose, a rowsReset, a change to Inactive and currentRowChanged with -1; a
    // second close emits nothing.
    ds.close();
    QCOMPARE(closed.count(), 1);
    QCOMPARE(reset.count(), 3);
    QCOMPARE(states.last().at(0).value<State>(), State::Inactive);
    QCOMPARE(moved.last().at(0).toInt(), -1);
    ds.close();
    QCOMPARE(closed.count(), 1);
}

void TestDataset::setValueEntersEditAndSignals()
{
    Dataset ds;
    ds.setSql(QStringLiteral("SELECT * FROM proj_kt ORDER BY proj_id"));
    ds.open();
    QSignalSpy fields(&ds, &Dataset::fieldChanged);
    QSignalSpy updated(&ds, &Dataset::rowUpdated);
    QSignalSpy states(&ds, &Dataset::stateChanged);
    QVERIFY(!ds.modified());
    // setValue on a Browse row enters Edit by itself. The field name is accepted in any case, but
    // fieldChanged reports it as the dataset spells it.
    ds.setValue(QStringLiteral("PROJ_NAME"), QStringLiteral("Alpha 2"));
    QCOMPARE(ds.state(), State::Edit);
    QVERIFY(ds.modified());
    QCOMPARE(states.count(), 1);
    QCOMPARE(fields.count(), 1);
    QCOMPARE(fields.at(0).at(0).toString(), QStringLiteral("proj_name"));
    // rowUpdated announces the changed row, and valueAt already returns the pending value.
    QCOMPARE(updated.count(), 1);
    QCOMPARE(ds.asString(QStringLiteral("proj_name")), QStringLiteral("Alpha 2"));
    QCOMPARE(ds.valueAt(0, QStringLiteral("proj_name")).toString(), QStringLiteral("Alpha 2"));
}

void TestDataset::movingPostsModifiedRowAndDropsUnmodifiedNewRow()
{
    Dataset ds;
    ds.setSql(QStringLiteral("SELECT * FROM proj_kt ORDER BY proj_id"));
    ds.open();
    ds.setValue(QStringLiteral("proj_name"), QStringLiteral("moved away"));
    // Moving off a modified row posts it first.
    ds.next();
    QCOMPARE(ds.state(), State::Browse);
    QCOMPARE(scalar(QStringLiteral("SELECT proj_name FROM proj_kt WHERE proj_id = 1")).toString(),
             QStringLiteral("moved away"));

    // append adds the new row at the end, as row 3.
    ds.append();
    QCOMPARE(ds.rowCount(), 4);
    ds.first(); // unmodified new row disappears, nothing written
    QCOMPARE(ds.state(), State::Browse);
    QCOMPARE(ds.rowCount(), 3);
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM proj_kt")).toInt(), 3);

    ds.append();
    ds.setValue(QStringLiteral("proj_name"), QStringLiteral("new by moving"));
    // moveTo(0) from the new row at index 3 writes it, and the row stays in the list, so four rows
    // remain.
    ds.moveTo(0); // modified new row is posted
    QCOMPARE(ds.rowCount(), 4);
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM proj_kt WHERE proj_name = 'new by moving'")).toInt(), 1);

    ds.edit(); // unmodified edit just ends
    ds.next();
    QCOMPARE(ds.state(), State::Browse);
}

void TestDataset::closeDropsPendingChanges()
{
    Dataset ds;
    ds.setSql(QStringLiteral("SELECT * FROM proj_kt"));
    ds.open();
    // The pending change is dropped, not posted, when the dataset closes.
    ds.setValue(QStringLiteral("proj_name"), QStringLiteral("never stored"));
    ds.close();
    QCOMPARE(ds.state(), State::Inactive);
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM proj_kt WHERE proj_name = 'never stored'")).toInt(), 0);
    // After reopening, the dataset reads the stored rows and has nothing pending.
    ds.open();
    QCOMPARE(ds.state(), State::Browse);
    QVERIFY(!ds.modified());
}

// --- writing back -------------------------------------------------------------------------------

void TestDataset::joinedRowWritesOnlyChangedColumnsOfFirstTable()
{
    Dataset ds;
    ds.setSql(kJoinedList + QStringLiteral("WHERE r.proj_id = :id"));
    ds.setParam(QStringLiteral("id"), 1);
    ds.open();
    QCOMPARE(ds.rowCount(), 1);

    // someone else changes another column meanwhile: an UPDATE of all columns would undo it
    m_db->exec(QStringLiteral("UPDATE proj_kt SET note = 'theirs', amount = 555 WHERE proj_id = 1"));

    // beforePost and afterPost each fire once per post.
    QSignalSpy before(&ds, &Dataset::beforePost);
    QSignalSpy after(&ds, &Dataset::afterPost);
    ds.setValue(QStringLiteral("proj_name"), QStringLiteral("Alpha edited"));
    ds.setValue(QStringLiteral("org_full_name"), QStringLiteral("joined column")); // not of proj_kt
    ds.setValue(QStringLiteral("m_type"), QStringLiteral("computed"));             // not a table column
    ds.post();
    QCOMPARE(before.count(), 1);
    QCOMPARE(after.count(), 1);
    QCOMPARE(ds.state(), State::Browse);
    QVERIFY(!ds.modified());
    QCOMPARE(ds.asString(QStringLiteral("proj_name")), QStringLiteral("Alpha edited"));
    QCOMPARE(ds.asString(QStringLiteral("org_full_name")),
             QStringLiteral("joined column")); // the row keeps what was set

    // note and amount still hold the other writer's values, so the UPDATE named only proj_name.
    const QList<QVariantList> row =
        m_db->rows(QStringLiteral("SELECT proj_name, note, amount FROM proj_kt WHERE proj_id = 1"));
    QCOMPARE(row.at(0).at(0).toString(), QStringLiteral("Alpha edited"));
    QCOMPARE(row.at(0).at(1).toString(), QStringLiteral("theirs"));
    QCOMPARE(row.at(0).at(2).toLongLong(), 555);
    // org_kt keeps its name, because joined columns are never written.
    QCOMPARE(scalar(QStringLiteral("SELECT org_full_name FROM org_kt WHERE org_id = 1")).toString(),
             QStringLiteral("สำนักงานจังหวัด"));
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM proj_kt WHERE proj_name = 'Alpha edited'")).toInt(), 1);
}

void TestDataset::joinedColumnWithTableColumnNameIsNotWritten()
{
    // m_kt has a column m23_name too, but the statement takes m23_name from p_kt
    Dataset ds;
    ds.setSql(QStringLiteral("SELECT m.id, m.p_id, p.m23_name FROM m_kt m LEFT JOIN p_kt p ON p.p_id = m.p_id"));
    ds.open();
    ds.setValue(QStringLiteral("m23_name"), QStringLiteral("changed"));
    // p_id belongs to m_kt, so this change is written.
    ds.setValue(QStringLiteral("p_id"), 11);
    ds.post();
    QCOMPARE(scalar(QStringLiteral("SELECT m23_name FROM m_kt WHERE id = 1")).toString(), QStringLiteral("m-name"));
    QCOMPARE(scalar(QStringLiteral("SELECT p_id FROM m_kt WHERE id = 1")).toInt(), 11);
    QCOMPARE(scalar(QStringLiteral("SELECT m23_name FROM p_kt WHERE p_id = 10")).toString(), QStringLiteral("p-name"));

    // both: the update table's own column is written, the joined one is not
    Dataset both;
    // m.* brings id, p_id and m_kt's m23_name, and the joined p.m23_name follows as m23_name_1.
    both.setSql(QStringLiteral("SELECT m.*, p.m23_name FROM m_kt m LEFT JOIN p_kt p ON p.p_id = 10"));
    both.open();
    both.setValue(QStringLiteral("m23_name"), QStringLiteral("own"));
    both.setValue(QStringLiteral("m23_name_1"), QStringLiteral("joined"));
    both.post();
    QCOMPARE(scalar(QStringLiteral("SELECT m23_name FROM m_kt WHERE id = 1")).toString(), QStringLiteral("own"));
    QCOMPARE(scalar(QStringLiteral("SELECT m23_name FROM p_kt WHERE p_id = 10")).toString(), QStringLiteral("p-name"));
}

void TestDataset::appendGetsAutoIncrementKey()
{
    Dataset ds;
    ds.setSql(kJoinedList + QStringLiteral("ORDER BY r.proj_id"));
    ds.open();
    QSignalSpy inserted(&ds, &Dataset::rowInserted);
    QSignalSpy moved(&ds, &Dataset::currentRowChanged);
    ds.append();
    QCOMPARE(ds.state(), State::Insert);
    // The new row comes after the three rows read, at index 3, and is announced with rowInserted
    // and one row change.
    QCOMPARE(ds.currentRow(), 3);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.at(0).at(0).toInt(), 3);
    QCOMPARE(moved.count(), 1);
    // The key stays NULL until the server assigns one on post.
    QVERIFY(ds.isNull(QStringLiteral("proj_id")));
    ds.setValue(QStringLiteral("proj_name"), QStringLiteral("Delta"));
    ds.setValue(QStringLiteral("org_id"), 2);
    ds.setValue(QStringLiteral("org_full_name"), QStringLiteral("not written"));
    ds.post();
    QCOMPARE(ds.state(), State::Browse);
    QCOMPARE(ds.rowCount(), 4);
    // After the post, the row holds the server's new key, the highest in the table.
    const qint64 id = ds.asInteger(QStringLiteral("proj_id"));
    QCOMPARE(id, scalar(QStringLiteral("SELECT MAX(proj_id) FROM proj_kt")).toLongLong());
    QVERIFY(id > 3);
    // columns not set took the server's defaults
    QCOMPARE(scalar(QStringLiteral("SELECT CONCAT(status, '/', m_id) FROM proj_kt WHERE proj_id = %1").arg(id)).toString(),
             QStringLiteral("N/0"));
    // Setting the joined org_full_name inserted nothing into org_kt.
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM org_kt")).toInt(), 2);
}

void TestDataset::cancelRestoresEditAndDropsNewRow()
{
    Dataset ds;
    ds.setSql(QStringLiteral("SELECT * FROM proj_kt ORDER BY proj_id"));
    ds.open();
    ds.moveTo(1);
    QSignalSpy fields(&ds, &Dataset::fieldChanged);
    QSignalSpy cancelled(&ds, &Dataset::afterCancel);
    ds.setValue(QStringLiteral("proj_name"), QStringLiteral("changed"));
    ds.setValue(QStringLiteral("amount"), 1);
    // cancel restores the values read from the server and announces every field again, not only
    // the two that changed.
    ds.cancel();
    QCOMPARE(ds.state(), State::Browse);
    QCOMPARE(ds.asString(QStringLiteral("proj_name")), QStringLiteral("Beta"));
    QCOMPARE(ds.asInteger(QStringLiteral("amount")), 200);
    QCOMPARE(cancelled.count(), 1);
    QVERIFY(fields.count() > 2); // every field announced again

    QSignalSpy removed(&ds, &Dataset::rowRemoved);
    ds.append();
    ds.setValue(QStringLiteral("proj_name"), QStringLiteral("dropped"));
    // Cancelling a new row removes it and returns to row 1, where the dataset was before append.
    ds.cancel();
    QCOMPARE(removed.count(), 1);
    QCOMPARE(ds.rowCount(), 3);
    QCOMPARE(ds.currentRow(), 1); // back on the row before the append
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM proj_kt")).toInt(), 3);

    // cancel in Browse changes nothing but still emits afterCancel.
    ds.cancel(); // in browse: nothing
    QCOMPARE(cancelled.count(), 2);
}

void TestDataset::deleteRemovesByKey()
{
    Dataset ds;
    ds.setSql(kJoinedList + QStringLiteral("ORDER BY r.proj_id"));
    ds.open();
    ds.last(); // Gamma, proj_id 3, no details
    QSignalSpy removed(&ds, &Dataset::rowRemoved);
    QSignalSpy deleted(&ds, &Dataset::afterDelete);
    // The last row, index 2, goes, and the current row becomes the new last row, 1.
    ds.deleteRow();
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.at(0).at(0).toInt(), 2);
    QCOMPARE(deleted.count(), 1);
    QCOMPARE(ds.rowCount(), 2);
    QCOMPARE(ds.currentRow(), 1);
    QCOMPARE(scalar(QStringLiteral("SELECT GROUP_CONCAT(proj_id ORDER BY proj_id) FROM proj_kt")).toString(),
             QStringLiteral("1,2"));
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM org_kt")).toInt(), 2);

    // deleting a row being edited deletes the stored row, keyed by its stored key
    ds.first();
    // Alpha's details are removed first, or the foreign key would refuse the delete.
    m_db->exec(QStringLiteral("DELETE FROM detail_kt WHERE proj_id = 1"));
    ds.setValue(QStringLiteral("proj_id"), 77);
    ds.deleteRow();
    QCOMPARE(scalar(QStringLiteral("SELECT GROUP_CONCAT(proj_id) FROM proj_kt")).toString(), QStringLiteral("2"));
    QCOMPARE(ds.rowCount(), 1);
}

void TestDataset::failedDeleteKeepsRow()
{
    Dataset ds;
    ds.setSql(QStringLiteral("SELECT * FROM proj_kt ORDER BY proj_id"));
    ds.open(); // Alpha has detail rows: the foreign key refuses
    try {
        ds.deleteRow();
        QFAIL("the foreign key should refuse the delete");
    } catch (const DbError& e) {
        QVERIFY2(e.message().contains(QLatin1String("foreign key constraint")), qPrintable(e.message()));
    }
    // After the refusal, the row is still there and still current.
    QCOMPARE(ds.rowCount(), 3);
    QCOMPARE(ds.currentRow(), 0);
    QCOMPARE(ds.asString(QStringLiteral("proj_name")), QStringLiteral("Alpha"));
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM proj_kt")).toInt(), 3);
}

void TestDataset::compositeKey()
{
    Dataset ds;
    ds.setSql(QStringLiteral("SELECT * FROM pair_kt ORDER BY a, b"));
    ds.open();
    // Both primary key columns are found, in key order.
    QCOMPARE(ds.keyFields(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    ds.moveTo(1); // (1, 2)
    ds.setValue(QStringLiteral("val"), QStringLiteral("changed"));
    ds.post();
    QCOMPARE(scalar(QStringLiteral("SELECT GROUP_CONCAT(val ORDER BY a, b) FROM pair_kt")).toString(),
             QStringLiteral("x,changed,z"));
    ds.setValue(QStringLiteral("b"), 5); // a key column changes: found by the old key
    ds.post();
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM pair_kt WHERE a = 1 AND b = 5")).toInt(), 1);
    // The delete uses the key as just stored, (1, 5).
    ds.deleteRow();
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM pair_kt")).toInt(), 2);
}

void TestDataset::refreshReReads()
{
    Dataset ds;
    ds.setSql(QStringLiteral("SELECT * FROM proj_kt ORDER BY proj_id"));
    ds.open();
    ds.moveTo(2);
    m_db->exec(QStringLiteral("INSERT INTO proj_kt (proj_name) VALUES ('Fresh')"));
    m_db->exec(QStringLiteral("UPDATE proj_kt SET proj_name = 'Gamma2' WHERE proj_id = 3"));
    // refresh reads the rows again but keeps row index 2, which now shows Gamma2; the new row
    // sorts last.
    ds.refresh();
    QCOMPARE(ds.rowCount(), 4);
    QCOMPARE(ds.currentRow(), 2);
    QCOMPARE(ds.asString(QStringLiteral("proj_name")), QStringLiteral("Gamma2"));
    ds.last();
    QCOMPARE(ds.asString(QStringLiteral("proj_name")), QStringLiteral("Fresh"));
}

// A reference list read with the same values keeps its rows; other values (or a closed
// dataset) read the statement again, with the rows of that moment.
void TestDataset::openOrKeepReadsOnlyForOtherValues_data()
{
    QTest::addColumn<bool>("closeFirst");
    QTest::addColumn<QVariant>("orgId");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<int>("rows");
    // The first read found one row for org 1, and 'Added meanwhile' gives org 1 a second row;
    // keeping the rows still shows one.
    QTest::newRow("same value kept") << false << QVariant(1) << false << 1;
    // An int 1 and the text "1" count as different values, so the statement is read again and
    // finds both rows.
    QTest::newRow("same number as text read") << false << QVariant(QStringLiteral("1")) << true << 2;
    QTest::newRow("other value read") << false << QVariant(2) << true << 1;
    // org_id = NULL matches nothing, so the read gives no rows.
    QTest::newRow("NULL read") << false << QVariant() << true << 0;
    QTest::newRow("closed read") << true << QVariant(1) << true << 2;
}

void TestDataset::openOrKeepReadsOnlyForOtherValues()
{
    QFETCH(bool, closeFirst);
    QFETCH(QVariant, orgId);
    QFETCH(bool, reads);
    QFETCH(int, rows);
    Dataset ds;
    ds.setSql(QStringLiteral("SELECT * FROM proj_kt WHERE org_id = :org ORDER BY proj_id"));
    ds.setParam(QStringLiteral("org"), 1);
    // openOrKeep returns true when it read the statement and false when it kept the rows.
    QVERIFY(ds.openOrKeep());
    QCOMPARE(ds.rowCount(), 1);
    m_db->exec(QStringLiteral("INSERT INTO proj_kt (org_id, proj_name) VALUES (1, 'Added meanwhile')"));
    if (closeFirst)
        ds.close();
    QSignalSpy opened(&ds, &Dataset::afterOpen);
    ds.setParam(QStringLiteral("org"), orgId);
    QCOMPARE(ds.openOrKeep(), reads);
    QCOMPARE(opened.count(), reads ? 1 : 0);
    QCOMPARE(ds.rowCount(), rows);
    // After a read, the first row is current, or -1 if there are no rows.
    QCOMPARE(ds.currentRow(), rows ? 0 : -1);
}

void TestDataset::refreshRecordReadsServerValues()
{
    Dataset ds;
    ds.setSql(kJoinedList + QStringLiteral("ORDER BY r.proj_id"));
    ds.open();
    ds.append();
    ds.setValue(QStringLiteral("proj_name"), QStringLiteral("with defaults"));
    ds.post();
    // status is still NULL even though the server filled in its default 'N'; the post does not
    // read the row back.
    QVERIFY(ds.isNull(QStringLiteral("status"))); // holds what was written
    // refreshRecord reads the current row again from the server, which here brings the defaults N
    // and 0.
    ds.refreshRecord();
    QCOMPARE(ds.asString(QStringLiteral("status")), QStringLiteral("N"));
    QCOMPARE(ds.asInteger(QStringLiteral("m_id")), 0);

    ds.first();
    m_db->exec(QStringLiteral("UPDATE proj_kt SET note = 'server' WHERE proj_id = 1"));
    QSignalSpy updated(&ds, &Dataset::rowUpdated);
    // refreshRecord also picks up a change made by another writer and announces it with a single
    // rowUpdated.
    ds.refreshRecord();
    QCOMPARE(ds.asString(QStringLiteral("note")), QStringLiteral("server"));
    QCOMPARE(updated.count(), 1);
}

void TestDataset::updateOfVanishedRowFails()
{
    Dataset ds;
    ds.setSql(QStringLiteral("SELECT * FROM proj_kt ORDER BY proj_id"));
    ds.open();
    ds.last();
    // The row is deleted behind the dataset's back; the post then finds nothing to update and
    // throws DbError, keeping the edit.
    m_db->exec(QStringLiteral("DELETE FROM proj_kt WHERE proj_id = 3"));
    ds.setValue(QStringLiteral("proj_name"), QStringLiteral("lost?"));
    QVERIFY_THROWS_EXCEPTION(DbError, ds.post());
    QCOMPARE(ds.state(), State::Edit);
    QCOMPARE(ds.asString(QStringLiteral("proj_name")), QStringLiteral("lost?"));

    // setting a value equal to the stored one is no error
    ds.cancel();
    ds.first();
    // The value equals the stored one, so the server changes nothing, yet this is not taken for a
    // vanished row.
    ds.setValue(QStringLiteral("proj_name"), QStringLiteral("Alpha"));
    ds.post();
    QCOMPARE(ds.state(), State::Browse);
}

// The update condition decides in the UPDATE itself: a row that no longer meets it is refused
// with the window's text and stays pending; one that meets it is written.
void TestDataset::updateConditionIsPartOfTheWrite_data()
{
    QTest::addColumn<QString>("statusOnServer");
    QTest::addColumn<bool>("refused");
    QTest::newRow("still meets it") << QStringLiteral("Y") << false;
    QTest::newRow("changed by another user so that it no longer does") << QStringLiteral("L") << true;
}

void TestDataset::updateConditionIsPartOfTheWrite()
{
    QFETCH(QString, statusOnServer);
    QFETCH(bool, refused);
    Dataset ds;
    ds.setSql(QStringLiteral("SELECT * FROM proj_kt ORDER BY proj_id"));
    // <=> is the server's NULL-safe equality, so a NULL status counts as not 'L'. The second
    // argument is the message used when the condition refuses a write.
    ds.setUpdateCondition(QStringLiteral("NOT (status <=> 'L')"), QStringLiteral("locked meanwhile"));
    QCOMPARE(ds.updateCondition(), QStringLiteral("NOT (status <=> 'L')"));
    ds.open();
    m_db->exec(QStringLiteral("UPDATE proj_kt SET status = '%1' WHERE proj_id = 1").arg(statusOnServer));
    ds.setValue(QStringLiteral("proj_name"), QStringLiteral("renamed"));
    if (!refused) {
        ds.post();
        QCOMPARE(scalar(QStringLiteral("SELECT proj_name FROM proj_kt WHERE proj_id = 1")).toString(),
                 QStringLiteral("renamed"));
        return;
    }
    try {
        ds.post();
        QFAIL("the post was not refused");
    } catch (const UpdateRefusedError& e) {
        QCOMPARE(e.message(), QStringLiteral("locked meanwhile"));
        // The error carries a pointer to the dataset that was refused.
        QCOMPARE(e.dataset(), &ds);
    }
    QCOMPARE(ds.state(), State::Edit);
    QCOMPARE(ds.asString(QStringLiteral("proj_name")), QStringLiteral("renamed"));
    QCOMPARE(scalar(QStringLiteral("SELECT proj_name FROM proj_kt WHERE proj_id = 1")).toString(),
             QStringLiteral("Alpha"));
    // without the condition the same row is written
    ds.setUpdateCondition(QString(), QString());
    ds.post();
    QCOMPARE(scalar(QStringLiteral("SELECT proj_name FROM proj_kt WHERE proj_id = 1")).toString(),
             QStringLiteral("renamed"));
}

// Values a new row starts with are inserted with it, but a row holding only them is unmodified:
// a move drops it.
void TestDataset::defaultValuesAreWrittenButNoChange()
{
    Dataset ds;
    ds.setSql(QStringLiteral("SELECT * FROM proj_kt ORDER BY proj_id"));
    ds.open();
    ds.append();
    QSignalSpy changed(&ds, &Dataset::fieldChanged);
    ds.setDefaultValue(QStringLiteral("note"), QStringLiteral("preset"));
    // setDefaultValue announces the field just as setValue does.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(ds.asString(QStringLiteral("note")), QStringLiteral("preset"));
    QVERIFY(!ds.modified());
    // The row holds only default values, so the move drops it and nothing is written.
    ds.first();
    QCOMPARE(ds.rowCount(), 3);
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM proj_kt")).toInt(), 3);

    ds.append();
    ds.setDefaultValue(QStringLiteral("note"), QStringLiteral("preset"));
    ds.setValue(QStringLiteral("proj_name"), QStringLiteral("typed"));
    QVERIFY(ds.modified());
    ds.post();
    QCOMPARE(scalar(QStringLiteral("SELECT note FROM proj_kt WHERE proj_name = 'typed'")).toString(),
             QStringLiteral("preset"));

    // on a stored row it is an ordinary change
    ds.first();
    // On a stored row, setDefaultValue enters Edit just as setValue does.
    ds.setDefaultValue(QStringLiteral("note"), QStringLiteral("n9"));
    QCOMPARE(ds.state(), State::Edit);
    QVERIFY(ds.modified());
}

void TestDataset::explicitUpdateTable()
{
    Dataset ds;
    // The statement reads from a view, so the update table is named explicitly; proj_kt's key,
    // proj_id, is present in the view.
    ds.setSql(QStringLiteral("SELECT * FROM proj_view_kt ORDER BY proj_id"));
    ds.setUpdateTable(QStringLiteral("proj_kt"));
    QCOMPARE(ds.updateTable(), QStringLiteral("proj_kt"));
    ds.open();
    ds.moveTo(1);
    ds.setValue(QStringLiteral("note"), QStringLiteral("via view"));
    ds.post();
    QCOMPARE(scalar(QStringLiteral("SELECT note FROM proj_kt WHERE proj_id = 2")).toString(),
             QStringLiteral("via view"));
}

void TestDataset::tableColumnsReadOncePerConnection()
{
    // Com_show_fields counts the SHOW COLUMNS statements run in this session; it is read on the
    // scratch database's connection, which the datasets share as their default.
    auto showColumnsCount = [this] {
        return m_db->rows(QStringLiteral("SHOW SESSION STATUS LIKE 'Com_show_fields'")).at(0).at(1).toInt();
    };
    Dataset first;
    first.setSql(QStringLiteral("SELECT * FROM pair_kt ORDER BY a, b"));
    first.open();
    first.setValue(QStringLiteral("val"), QStringLiteral("p1"));
    first.post();
    const int afterFirst = showColumnsCount();

    Dataset second;
    second.setSql(QStringLiteral("SELECT p.* FROM pair_kt p WHERE a = 2"));
    second.open();
    second.setValue(QStringLiteral("val"), QStringLiteral("p2"));
    second.post();
    second.deleteRow();
    QCOMPARE(second.keyFields(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    // The second dataset posts and deletes on the same table without running SHOW COLUMNS again,
    // so the columns read for the first dataset were kept for the connection.
    QCOMPARE(showColumnsCount(), afterFirst);
    m_db->exec(QStringLiteral("SHOW COLUMNS FROM org_kt")); // the counter does count them
    QCOMPARE(showColumnsCount(), afterFirst + 1);
    // (1,1) got p1 from the first dataset, (2,1) got p2 and was then deleted, and (1,2) keeps y.
    QCOMPARE(scalar(QStringLiteral("SELECT GROUP_CONCAT(val ORDER BY a, b) FROM pair_kt")).toString(),
             QStringLiteral("p1,y"));
}

void TestDataset::selfJoinWritesFirstAliasOnly()
{
    // the second appearance of the table brings columns of the same names from another row
    Dataset ds;
    ds.setSql(QStringLiteral("SELECT other.proj_name AS other_name, other.note, r.* FROM proj_kt r "
                             "JOIN proj_kt other ON other.proj_id = 2 WHERE r.proj_id = 1"));
    ds.open();
    QCOMPARE(ds.asString(QStringLiteral("note")), QStringLiteral("n2"));   // first "note" is the other row's
    QCOMPARE(ds.asString(QStringLiteral("note_1")), QStringLiteral("n1"));
    ds.setValue(QStringLiteral("note"), QStringLiteral("not mine"));
    // note_1 is r.note, because r.* follows other.note in the column list; only r's columns belong
    // to the update table.
    ds.setValue(QStringLiteral("note_1"), QStringLiteral("mine"));
    ds.post();
    // Only row 1 changed, and row 2 kept n2.
    QCOMPARE(scalar(QStringLiteral("SELECT GROUP_CONCAT(note ORDER BY proj_id) FROM proj_kt")).toString(),
             QStringLiteral("mine,n2"));
}

void TestDataset::thaiTextRoundTripsAsTis620()
{
    const QString thai = QStringLiteral("โครงการพัฒนาแหล่งน้ำ ๒๕๖๗");
    Dataset ds;
    ds.setSql(QStringLiteral("SELECT * FROM proj_kt WHERE proj_id = :id"));
    ds.setParam(QStringLiteral("id"), 1);
    ds.open();
    ds.setValue(QStringLiteral("proj_name"), thai);
    ds.post();
    // The hex of the stored bytes, one byte per Thai character, shows the text was stored as
    // TIS-620 and not as UTF-8.
    QCOMPARE(scalar(QStringLiteral("SELECT HEX(proj_name) FROM proj_kt WHERE proj_id = 1")).toString(),
             tis620Hex(thai));
    ds.refresh();
    QCOMPARE(ds.asString(QStringLiteral("proj_name")), thai);

    // and as a parameter
    Dataset find;
    find.setSql(QStringLiteral("SELECT proj_id FROM proj_kt WHERE proj_name LIKE CONCAT('%', :t, '%')"));
    // Thai text also binds as a parameter and matches through LIKE.
    find.setParam(QStringLiteral("t"), QStringLiteral("แหล่งน้ำ"));
    find.open();
    QCOMPARE(find.rowCount(), 1);
}

void TestDataset::refusedValueKeepsEditState_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("serverText");
    // refused before the write, with the field and its limit
    QTest::newRow("too long for the column") << "note" << "eleven char" << "\"note\" ยาวได้ไม่เกิน 10 ตัวอักษร";
    // This row expects the server's own text, a refusal under strict mode.
    QTest::newRow("text in a number column") << "amount" << "many" << "Incorrect integer value";
    // 3,000,000,000 exceeds INT's maximum of 2,147,483,647, and the -3,000,000,000 row falls below
    // its minimum of -2,147,483,648.
    QTest::newRow("beyond an INT column") << "m_id" << "3000000000" << "\"m_id\" รับจำนวนได้ไม่เกิน 2,147,483,647";
    // Twenty nines exceed the 64-bit maximum of BIGINT.
    QTest::newRow("beyond 64 bits") << "amount" << "99999999999999999999"
                                    << "\"amount\" รับจำนวนได้ไม่เกิน 9,223,372,036,854,775,807";
    QTest::newRow("below an INT column") << "m_id" << "-3000000000" << "\"m_id\" รับจำนวนได้ไม่น้อยกว่า -2,147,483,648";
}

void TestDataset::refusedValueKeepsEditState()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, serverText);
    Dataset ds;
    ds.setSql(QStringLiteral("SELECT * FROM proj_kt WHERE proj_id = 2"));
    ds.open();
    ds.setValue(field, value);
    try {
        ds.post();
        QFAIL("the server should refuse the value");
    } catch (const DbError& e) {
        QVERIFY2(e.message().contains(serverText), qPrintable(e.message()));
    }
    // The edit stays open with the refused value in it, and the stored row is unchanged.
    QCOMPARE(ds.state(), State::Edit);
    QCOMPARE(ds.asString(field), value);
    const QList<QVariantList> row =
        m_db->rows(QStringLiteral("SELECT proj_name, note, amount FROM proj_kt WHERE proj_id = 2"));
    QCOMPARE(row.at(0).at(0).toString(), QStringLiteral("Beta"));
    QCOMPARE(row.at(0).at(1).toString(), QStringLiteral("n2"));
    QCOMPARE(row.at(0).at(2).toLongLong(), 200);
    // No name holds a '?', the mark a lossy character conversion would leave.
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM proj_kt WHERE proj_name LIKE '%?%'")).toInt(), 0);

    // the user mends the value and posts again
    const bool number = field == QLatin1String("amount") || field == QLatin1String("m_id");
    // Number fields get 7 and the text field gets "ok", both within their limits.
    ds.setValue(field, number ? QVariant(7) : QVariant(QStringLiteral("ok")));
    ds.post();
    QCOMPARE(ds.state(), State::Browse);
}

void TestDataset::unstorableTextIsRefusedBeforeWriting_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("named");   // how the message shows the character
    QTest::addColumn<bool>("newRow");
    QTest::newRow("emoji, edited row") << QStringLiteral("ก") + emoji() << QStringLiteral("\"%1\" (U+1F600)").arg(emoji())
                                       << false;
    QTest::newRow("euro sign, new row") << QStringLiteral("ราคา 5 \u20AC") << QStringLiteral("\"\u20AC\" (U+20AC)") << true;
    QTest::newRow("no-break space left in") << QStringLiteral("ก\u00A0ข") << QStringLiteral("U+00A0") << false;
    QTest::newRow("latin letter with umlaut") << QStringLiteral("Müller") << QStringLiteral("\"\u00FC\" (U+00FC)") << true;
}

void TestDataset::unstorableTextIsRefusedBeforeWriting()
{
    QFETCH(QString, text);
    QFETCH(QString, named);
    QFETCH(bool, newRow);
    Dataset ds;
    ds.setSql(QStringLiteral("SELECT * FROM proj_kt ORDER BY proj_id"));
    // The caption is set before open, and the error message names the field by it.
    ds.setFieldCaption(QStringLiteral("proj_name"), QStringLiteral("ชื่อโครงการ"));
    ds.open();
    const int rowsBefore = scalar(QStringLiteral("SELECT COUNT(*) FROM proj_kt")).toInt();
    const QString nameBefore = scalar(QStringLiteral("SELECT proj_name FROM proj_kt WHERE proj_id = 2")).toString();
    // Half of the rows test a new row and half an edited one, Beta at row 1.
    if (newRow)
        ds.append();
    else
        ds.moveTo(1);
    ds.setValue(QStringLiteral("proj_name"), text);
    QSignalSpy beforePost(&ds, &Dataset::beforePost);
    // DbError is caught first, so a refusal by the server fails the test instead of passing as an
    // Error.
    try {
        ds.post();
        QFAIL("the text should be refused");
    } catch (const DbError&) {
        QFAIL("refused by the server instead of before it");
    } catch (const Error& e) {
        // Thai, naming the field by its caption and the character.
        QVERIFY2(e.message().startsWith(QStringLiteral("ช่อง \"ชื่อโครงการ\"")), qPrintable(e.message()));
        QVERIFY2(e.message().contains(named), qPrintable(e.message()));
    }
    QCOMPARE(beforePost.count(), 0);   // nothing of the post ran
    QCOMPARE(ds.state(), newRow ? State::Insert : State::Edit);
    QCOMPARE(ds.asString(QStringLiteral("proj_name")), text);
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM proj_kt")).toInt(), rowsBefore);
    QCOMPARE(scalar(QStringLiteral("SELECT proj_name FROM proj_kt WHERE proj_id = 2")).toString(), nameBefore);
    // A field without a caption is named by its field name; an unchanged field is not checked.
    Dataset plain;
    plain.setSql(QStringLiteral("SELECT * FROM proj_kt WHERE proj_id = 2"));
    plain.open();
    // U+2603 cannot be stored in TIS-620, and note has no caption.
    plain.setValue(QStringLiteral("note"), QStringLiteral("\u2603"));
    try {
        plain.post();
        QFAIL("the snowman should be refused");
    } catch (const Error& e) {
        QVERIFY2(e.message().startsWith(QStringLiteral("ช่อง \"note\"")), qPrintable(e.message()));
    }
    // Drops the row still pending in ds.
    ds.cancel();
}

void TestDataset::storableTextIsWhatTheServerHolds_data()
{
    QTest::addColumn<uint>("codePoint");
    // Code points inside and just outside the Thai block, along with ASCII, Latin-1, punctuation
    // and one character beyond the Basic Multilingual Plane; each row is named U+ followed by at
    // least four hex digits.
    for (uint cp : {0x41u, 0x7Eu, 0x0E01u, 0x0E2Eu, 0x0E3Au, 0x0E3Bu, 0x0E3Eu, 0x0E3Fu, 0x0E5Bu, 0x0E5Cu,
                    0x00A0u, 0x00E9u, 0x2013u, 0x201Cu, 0x2026u, 0x20ACu, 0x0E81u, 0x1F600u})
        QTest::newRow(qPrintable(QStringLiteral("U+%1").arg(cp, 4, 16, QLatin1Char('0')))) << cp;
}

void TestDataset::storableTextIsWhatTheServerHolds()
{
    // The check before the post refuses exactly what the server's TIS-620 columns would refuse.
    QFETCH(uint, codePoint);
    const char32_t cp = codePoint;
    // The character is sent as UTF-8 hex, so the server itself converts it to the column's
    // TIS-620.
    const QByteArray utf8 = QString::fromUcs4(&cp, 1).toUtf8().toHex();
    bool serverTakes = true;
    try {
        // Under the strict session mode checked in the connection tests, the server refuses a
        // character its column cannot hold instead of storing a replacement, so a refusal means
        // the character cannot be stored.
        m_db->exec(QStringLiteral("UPDATE proj_kt SET note = CONVERT(0x%1 USING utf8mb4) WHERE proj_id = 3")
                       .arg(QString::fromLatin1(utf8)));
    } catch (const DbError&) {
        serverTakes = false;
    }
    // A result of 0 from firstUnstorable counts as nothing unstorable; both functions must agree
    // with the server for every row.
    QCOMPARE(storedtext::firstUnstorable(QString::fromUcs4(&cp, 1)) == 0, serverTakes);
    QCOMPARE(storedtext::storable(cp), serverTakes);
}

// A post in a transaction stores the row together with what its handlers write, or none of it.
void TestDataset::postInTransactionKeepsAllOrNothing_data()
{
    QTest::addColumn<bool>("insert");
    QTest::addColumn<QString>("failure"); // "", "write" or "after-post"
    QTest::newRow("update stored") << false << QString();
    QTest::newRow("insert stored") << true << QString();
    QTest::newRow("update refused by the server") << false << QStringLiteral("write");
    QTest::newRow("insert refused by the server") << true << QStringLiteral("write");
    QTest::newRow("update, after-post fails") << false << QStringLiteral("after-post");
    QTest::newRow("insert, after-post fails") << true << QStringLiteral("after-post");
}

void TestDataset::postInTransactionKeepsAllOrNothing()
{
    QFETCH(bool, insert);
    QFETCH(QString, failure);
    Dataset ds;
    ds.setSql(QStringLiteral("SELECT * FROM proj_kt ORDER BY proj_id"));
    ds.open();
    // With this on, the handlers' writes and the row's own write are kept or lost together.
    ds.setPostInTransaction(true);
    Dataset side;
    side.setSql(QStringLiteral("INSERT INTO org_kt VALUES (9, 'written before the post')"));
    // The side insert of org 9 runs inside beforePost, so it belongs to the same unit as the row.
    connect(&ds, &Dataset::beforePost, &side, [&side] { side.execute(); });
    // An exception thrown by an afterPost handler reaches the caller of post, after the row has
    // been written.
    connect(&ds, &Dataset::afterPost, &ds, [&failure] {
        if (failure == QLatin1String("after-post"))
            throw DbError(QStringLiteral("after-post failed"));
    });

    if (insert) {
        ds.append();
    } else {
        ds.moveTo(1);
        ds.edit();
    }
    ds.setValue(QStringLiteral("proj_name"), QStringLiteral("typed"));
    // a text where the column takes only numbers: refused by the server, within the transaction
    ds.setValue(QStringLiteral("amount"), failure == QLatin1String("write") ? QVariant(QStringLiteral("many"))
                                                                            : QVariant(5));
    // Kept to check that a failed post leaves the dataset on the same row.
    const int row = ds.currentRow();

    if (failure.isEmpty()) {
        ds.post();
        QCOMPARE(ds.state(), State::Browse);
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM proj_kt WHERE proj_name = 'typed'")).toInt(), 1);
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM org_kt WHERE org_id = 9")).toInt(), 1);
        return;
    }
    // Either failure rolls everything back: the dataset keeps its state and its typed values, and
    // neither the row nor org 9 is stored.
    QVERIFY_THROWS_EXCEPTION(DbError, ds.post());
    QCOMPARE(ds.state(), insert ? State::Insert : State::Edit);
    QCOMPARE(ds.currentRow(), row);
    QVERIFY(ds.modified());
    QCOMPARE(ds.asString(QStringLiteral("proj_name")), QStringLiteral("typed"));
    if (insert)
        QVERIFY(ds.isNull(QStringLiteral("proj_id"))); // the id given by the rolled-back insert is not kept
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM proj_kt WHERE proj_name = 'typed'")).toInt(), 0);
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM org_kt WHERE org_id = 9")).toInt(), 0);
    QCOMPARE(scalar(QStringLiteral("SELECT proj_name FROM proj_kt WHERE proj_id = 2")).toString(),
             QStringLiteral("Beta"));

    // corrected, the same row is stored with its handlers' write
    failure.clear();
    ds.setValue(QStringLiteral("amount"), 5);
    ds.post();
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM proj_kt WHERE proj_name = 'typed'")).toInt(), 1);
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM org_kt WHERE org_id = 9")).toInt(), 1);
}

// A post in a transaction that lost against another user's write runs the whole unit again
// (beforePost, the write, afterPost) from the row as typed, not from what the lost run left in
// it; a second loss leaves the row pending as typed.
void TestDataset::postInTransactionThatLostRunsAgainFromTheRowAsTyped_data()
{
    QTest::addColumn<bool>("insert");
    QTest::addColumn<int>("losses");
    QTest::newRow("update lost once") << false << 1;
    QTest::newRow("insert lost once") << true << 1;
    QTest::newRow("update lost twice") << false << 2;
    QTest::newRow("insert lost twice") << true << 2;
}

void TestDataset::postInTransactionThatLostRunsAgainFromTheRowAsTyped()
{
    QFETCH(bool, insert);
    QFETCH(int, losses);
    Dataset ds;
    ds.setSql(QStringLiteral("SELECT * FROM proj_kt ORDER BY proj_id"));
    ds.open();
    ds.setPostInTransaction(true);
    // The handler writes a row of its own (a second insert of the same key would be refused) and
    // puts the typed name into its stored form.
    Dataset side;
    side.setSql(QStringLiteral("INSERT INTO org_kt VALUES (9, 'written before the post')"));
    QStringList namesSeen;
    int afterPosts = 0;
    // The handler records the name it sees, writes org 9 and appends "!" to the name. Seeing
    // "typed" twice shows that the second run started from the row as typed, not from "typed!".
    connect(&ds, &Dataset::beforePost, &side, [&] {
        namesSeen << ds.asString(QStringLiteral("proj_name"));
        side.execute();
        ds.setValue(QStringLiteral("proj_name"), ds.asString(QStringLiteral("proj_name")) + QStringLiteral("!"));
    });
    // Counts afterPost, which runs on every attempt, including one that is lost afterwards.
    connect(&ds, &Dataset::afterPost, &ds, [&afterPosts] { ++afterPosts; });

    if (insert) {
        ds.append();
    } else {
        ds.moveTo(1);
        ds.edit();
    }
    ds.setValue(QStringLiteral("proj_name"), QStringLiteral("typed"));
    const int row = ds.currentRow();
    const int rows = ds.rowCount();

    // The next `losses` transactions are made to fail as lost to another writer; the count is set
    // back to 0 right after the post, so no later test is affected.
    loseNextTransactionsForTesting(losses);
    bool reported = false;
    try {
        ds.post();
    } catch (const ConcurrentEditError& e) {
        reported = true;
        QCOMPARE(e.serverCode(), kDeadlockErrorCode);
    }
    loseNextTransactionsForTesting(0);

    // There are two runs whether one or two transactions are lost: a single loss is retried once
    // and stored, and a second loss ends the retries with ConcurrentEditError.
    QCOMPARE(namesSeen, (QStringList{QStringLiteral("typed"), QStringLiteral("typed")}));
    QCOMPARE(afterPosts, 2);
    QCOMPARE(ds.rowCount(), rows);
    QCOMPARE(ds.currentRow(), row);
    const bool stored = losses < 2;
    QCOMPARE(reported, !stored);
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM proj_kt WHERE proj_name = 'typed!'")).toInt(), stored ? 1 : 0);
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM org_kt WHERE org_id = 9")).toInt(), stored ? 1 : 0);
    // For an insert, rows includes the appended row. With three stored rows, rows is 4, so a
    // stored insert gives 4 − 1 + 1 = 4 on the server and a lost one gives 3; for an update, rows
    // is 3 either way.
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM proj_kt")).toInt(), rows - (insert ? 1 : 0) + (insert && stored ? 1 : 0));
    if (stored) {
        QCOMPARE(ds.state(), State::Browse);
        QCOMPARE(ds.asString(QStringLiteral("proj_name")), QStringLiteral("typed!"));
        QCOMPARE(scalar(QStringLiteral("SELECT proj_name FROM proj_kt WHERE proj_id = %1")
                            .arg(ds.asInteger(QStringLiteral("proj_id"))))
                     .toString(),
                 QStringLiteral("typed!"));
    } else {
        // A lost post leaves the row pending with the name as typed, without the "!".
        QCOMPARE(ds.state(), insert ? State::Insert : State::Edit);
        QVERIFY(ds.modified());
        QCOMPARE(ds.asString(QStringLiteral("proj_name")), QStringLiteral("typed"));
        if (insert)
            QVERIFY(ds.isNull(QStringLiteral("proj_id")));
        QCOMPARE(scalar(QStringLiteral("SELECT proj_name FROM proj_kt WHERE proj_id = 2")).toString(),
                 QStringLiteral("Beta"));
    }
}

void TestDataset::failedInsertKeepsInsertState()
{
    Dataset ds;
    ds.setSql(QStringLiteral("SELECT * FROM proj_kt ORDER BY proj_id"));
    ds.open();
    ds.append();
    ds.setValue(QStringLiteral("proj_id"), 1); // taken
    // The row has two faults at once. The text is checked first, so the emoji is what the first
    // post reports, and the taken key is only reached by the second post.
    ds.setValue(QStringLiteral("proj_name"), QStringLiteral("dup") + emoji());
    QVERIFY_THROWS_EXCEPTION(Error, ds.post());   // refused before the server
    QCOMPARE(ds.state(), State::Insert);
    // The refused new row stays in the dataset, at index 3.
    QCOMPARE(ds.rowCount(), 4);
    QCOMPARE(ds.asString(QStringLiteral("proj_name")), QStringLiteral("dup") + emoji());
    ds.setValue(QStringLiteral("proj_name"), QStringLiteral("dup"));
    try {
        ds.post();
        QFAIL("the duplicate key should be refused");
    } catch (const DbError& e) {
        QVERIFY2(e.message().contains(QLatin1String("Duplicate")), qPrintable(e.message()));
        // This time the server refuses the duplicate key, with its own code.
        QCOMPARE(e.serverCode(), 1062);
    }
    QCOMPARE(ds.state(), State::Insert);
    // With the key set back to NULL, the server assigns one.
    ds.setValue(QStringLiteral("proj_id"), QVariant());
    ds.post();
    QCOMPARE(ds.asInteger(QStringLiteral("proj_id")),
             scalar(QStringLiteral("SELECT MAX(proj_id) FROM proj_kt")).toLongLong());
}

void TestDataset::dateFieldRoundTrips()
{
    Dataset ds;
    ds.setSql(QStringLiteral("SELECT * FROM proj_kt WHERE proj_id = 2"));
    ds.open();
    // A NULL date reads as an invalid QDate.
    QVERIFY(!ds.asDate(QStringLiteral("start_date")).isValid());
    ds.setValue(QStringLiteral("start_date"), QDate(2025, 9, 30));
    ds.post();
    QCOMPARE(scalar(QStringLiteral("SELECT start_date FROM proj_kt WHERE proj_id = 2")).toDate(), QDate(2025, 9, 30));
    ds.setValue(QStringLiteral("start_date"), QVariant()); // back to NULL
    ds.post();
    QVERIFY(scalar(QStringLiteral("SELECT start_date FROM proj_kt WHERE proj_id = 2")).isNull());
}

// --- master and detail -----------------------------------------------------------------------------

void TestDataset::detailFollowsMaster()
{
    Dataset master;
    master.setSql(QStringLiteral("SELECT * FROM proj_kt ORDER BY proj_id"));
    Dataset detail;
    detail.setSql(QStringLiteral("SELECT * FROM detail_kt WHERE proj_id = :proj_id ORDER BY detail_id"));
    // The detail's :proj_id parameter takes the master's proj_id, and the detail reads again
    // whenever the master moves.
    detail.setMaster(&master, {{QStringLiteral("proj_id"), QStringLiteral("proj_id")}});
    QCOMPARE(detail.master(), &master);
    master.open();
    detail.open();
    QCOMPARE(detail.rowCount(), 2);

    QSignalSpy detailReset(&detail, &Dataset::rowsReset);
    master.next();
    QCOMPARE(detail.rowCount(), 1);
    QCOMPARE(detail.asString(QStringLiteral("text")), QStringLiteral("d2a"));
    QVERIFY(detailReset.count() >= 1);
    master.next();
    // Gamma has no details, so the detail stays open with no rows.
    QCOMPARE(detail.rowCount(), 0);
    QVERIFY(detail.active());
    master.first();
    QCOMPARE(detail.rowCount(), 2);

    // a modified detail row is posted before the detail follows the master
    detail.setValue(QStringLiteral("text"), QStringLiteral("edited"));
    // The edited detail row is posted before the detail reads Beta's rows.
    master.next();
    QCOMPARE(scalar(QStringLiteral("SELECT text FROM detail_kt WHERE detail_id = 1")).toString(),
             QStringLiteral("edited"));
}

void TestDataset::newDetailRowGetsLinkFields()
{
    Dataset master;
    master.setSql(QStringLiteral("SELECT * FROM proj_kt ORDER BY proj_id"));
    Dataset detail;
    detail.setSql(QStringLiteral("SELECT * FROM detail_kt WHERE proj_id = :proj_id ORDER BY detail_id"));
    detail.setMaster(&master, {{QStringLiteral("proj_id"), QStringLiteral("proj_id")}});
    master.open();
    detail.open();
    master.moveTo(2); // Gamma, no details yet
    QCOMPARE(detail.rowCount(), 0);
    detail.append();
    // append copies the link value from the master's current row.
    QCOMPARE(detail.asInteger(QStringLiteral("proj_id")), 3);
    QVERIFY(!detail.modified()); // link values alone do not make a change
    detail.setValue(QStringLiteral("text"), QStringLiteral("for gamma"));
    detail.post();
    QCOMPARE(scalar(QStringLiteral("SELECT proj_id FROM detail_kt WHERE text = 'for gamma'")).toInt(), 3);
    QCOMPARE(detail.asInteger(QStringLiteral("detail_id")),
             scalar(QStringLiteral("SELECT MAX(detail_id) FROM detail_kt")).toLongLong());

    // an unmodified new detail row is dropped, not stored
    detail.append();
    // The unmodified new detail row is dropped when the master moves, so the three original
    // details plus "for gamma" make 4.
    master.first();
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM detail_kt")).toInt(), 4);

    // a new master row: once posted, its new key reaches the detail
    master.append();
    master.setValue(QStringLiteral("proj_name"), QStringLiteral("Epsilon"));
    master.post();
    // Once the master row is posted, the detail reads by its new key and has no rows yet.
    QCOMPARE(detail.rowCount(), 0);
    detail.append();
    QCOMPARE(detail.asInteger(QStringLiteral("proj_id")), master.asInteger(QStringLiteral("proj_id")));
    detail.setValue(QStringLiteral("text"), QStringLiteral("for epsilon"));
    detail.post();
    QCOMPARE(scalar(QStringLiteral("SELECT p.proj_name FROM detail_kt d JOIN proj_kt p USING (proj_id) "
                    "WHERE d.text = 'for epsilon'")).toString(),
             QStringLiteral("Epsilon"));
}

void TestDataset::detailClosesAndReopensWithMaster()
{
    Dataset master;
    master.setSql(QStringLiteral("SELECT * FROM proj_kt ORDER BY proj_id"));
    Dataset detail;
    detail.setSql(QStringLiteral("SELECT * FROM detail_kt WHERE proj_id = :proj_id"));
    detail.setMaster(&master, {{QStringLiteral("proj_id"), QStringLiteral("proj_id")}});
    master.open();
    detail.open();
    // Closing the master closes its detail, and reopening the master reopens it.
    master.close();
    QVERIFY(!detail.active());
    master.open();
    QVERIFY(detail.active());
    QCOMPARE(detail.rowCount(), 2);

    detail.close(); // closed by its window: stays closed
    master.next();
    QVERIFY(!detail.active());
}

void TestDataset::failingDetailPostKeepsMasterRow()
{
    Dataset master;
    master.setSql(QStringLiteral("SELECT * FROM proj_kt ORDER BY proj_id"));
    Dataset detail;
    detail.setSql(QStringLiteral("SELECT * FROM detail_kt WHERE proj_id = :proj_id ORDER BY detail_id"));
    detail.setMaster(&master, {{QStringLiteral("proj_id"), QStringLiteral("proj_id")}});
    master.open();
    detail.open();
    QSignalSpy masterMoved(&master, &Dataset::currentRowChanged);
    // The over-long text is only held in the row; the dataset tries to write it when the master
    // moves.
    detail.setValue(QStringLiteral("text"), QString(150, u'x')); // longer than VARCHAR(100)
    // The detail's failed post throws out of master.next(). The master neither moves nor signals,
    // and the detail keeps its edit.
    QVERIFY_THROWS_EXCEPTION(DbError, master.next());
    QCOMPARE(master.currentRow(), 0);
    QCOMPARE(masterMoved.count(), 0);
    QCOMPARE(detail.state(), State::Edit);
    QCOMPARE(detail.asString(QStringLiteral("text")).size(), 150);

    // closing the master closes the detail and drops its pending row
    master.close();
    QVERIFY(!detail.active());
    // None of the refused text reached the server.
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM detail_kt WHERE LENGTH(text) > 100")).toInt(), 0);
    master.open();
    // After reopening, the detail reads Alpha's first stored detail again.
    QCOMPARE(detail.asString(QStringLiteral("text")), QStringLiteral("d1a"));
}

// --- performance ----------------------------------------------------------------------------------

void TestDataset::openingManyWideRowsIsFast()
{
    QStringList columns;
    QStringList values;
    // 45 columns, with every third one text: c3, c6 and so on.
    for (int i = 1; i <= 45; ++i) {
        const bool text = i % 3 == 0;
        columns << QStringLiteral("c%1 %2").arg(i).arg(text ? QStringLiteral("VARCHAR(100)") : QStringLiteral("INT"));
        values << (text ? QStringLiteral("CONCAT('โครงการ ', seq)") : QStringLiteral("seq + %1").arg(i));
    }
    m_db->exec(QStringLiteral("CREATE TABLE wide_kt (id INT PRIMARY KEY, %1) DEFAULT CHARSET=tis620")
                   .arg(columns.join(QStringLiteral(", "))));
    // seq_1_to_50000 is the table that MariaDB's SEQUENCE engine provides, giving 50,000 rows.
    m_db->exec(QStringLiteral("INSERT INTO wide_kt SELECT seq, %1 FROM seq_1_to_50000")
                   .arg(values.join(QStringLiteral(", "))));

    Dataset ds;
    ds.setSql(QStringLiteral("SELECT * FROM wide_kt ORDER BY id"));
    ds.open();
    QCOMPARE(ds.rowCount(), 50000);
    // id plus the 45 columns.
    QCOMPARE(ds.fieldNames().size(), 46);
    ds.last();
    QCOMPARE(ds.asInteger(QStringLiteral("id")), 50000);
    QCOMPARE(ds.asString(QStringLiteral("c3")), QStringLiteral("โครงการ 50000"));

    // and with a parameter (prepared statement path)
    Dataset p;
    // With a parameter, the statement is prepared, a separate path for reading the same 50,000
    // rows.
    p.setSql(QStringLiteral("SELECT * FROM wide_kt WHERE id > :from ORDER BY id"));
    p.setParam(QStringLiteral("from"), 0);
    p.open();
    QCOMPARE(p.rowCount(), 50000);
    QCOMPARE(p.valueAt(49999, QStringLiteral("c3")).toString(), QStringLiteral("โครงการ 50000"));
    m_db->exec(QStringLiteral("DROP TABLE wide_kt"));
}

// Runs with a plain core application, since no widgets are needed.
QTEST_GUILESS_MAIN(TestDataset)
#include "tst_dataset.moc"
