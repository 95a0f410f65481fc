// Statement text: named parameters, the table a row is written back to, value conversions.
// No database needed.
#include "kit/data/Errors.h"
#include "kit/data/FieldValue.h"
#include "kit/data/SqlText.h"

#include <QTest>

using namespace kit;

// Checks the pure text functions of sqltext and fieldvalue; no slot opens a connection.
class TestSqlText : public QObject {
    Q_OBJECT

private slots:
    void positional_data();
    void positional();
    void fromTables_data();
    void fromTables();
    void quoteName_data();
    void quoteName();
    void integerConversion_data();
    void integerConversion();
    void floatAndDateConversion();
    void sameValue_data();
    void sameValue();
    void identicalParameters_data();
    void identicalParameters();
};

void TestSqlText::positional_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("text");
    // occurrences lists the name of each placeholder in text order, one per ?, while names holds
    // each distinct name once, in first-seen order.
    QTest::addColumn<QStringList>("occurrences");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("none") << "SELECT * FROM t" << "SELECT * FROM t" << QStringList() << QStringList();
    QTest::newRow("one") << "SELECT * FROM t WHERE a=:a" << "SELECT * FROM t WHERE a=?"
                         << QStringList{QStringLiteral("a")} << QStringList{QStringLiteral("a")};
    // Two uses of :id give two ? and two occurrences but one entry in names, so one bound value
    // fills both places.
    QTest::newRow("repeated name binds every place")
        << "SELECT * FROM t WHERE a=:id OR b=:id OR c=:other"
        << "SELECT * FROM t WHERE a=? OR b=? OR c=?" << QStringList{QStringLiteral("id"), QStringLiteral("id"),
                                                                    QStringLiteral("other")}
        << QStringList{QStringLiteral("id"), QStringLiteral("other")};
    // Names are compared without case: names keeps the first spelling, Name, while occurrences
    // keep each place's own spelling.
    QTest::newRow("names differ only in case are one")
        << "WHERE a=:Name AND b=:name" << "WHERE a=? AND b=?" << QStringList{QStringLiteral("Name"),
                                                                             QStringLiteral("name")}
        << QStringList{QStringLiteral("Name")};
    // Text in single quotes is copied unchanged, so a colon inside it, as in 'a:b' or the time
    // '10:30' below, starts no parameter.
    QTest::newRow("colon in single-quoted string")
        << "SELECT 'a:b', x FROM t WHERE y=:y" << "SELECT 'a:b', x FROM t WHERE y=?"
        << QStringList{QStringLiteral("y")} << QStringList{QStringLiteral("y")};
    QTest::newRow("time literal")
        << "SELECT * FROM t WHERE tm > '10:30' AND d=:d" << "SELECT * FROM t WHERE tm > '10:30' AND d=?"
        << QStringList{QStringLiteral("d")} << QStringList{QStringLiteral("d")};
    // Double quotes delimit a string as well, so :y inside it is left alone and the statement has
    // no parameters.
    QTest::newRow("colon in double-quoted string")
        << "SELECT \"x :y\" FROM t" << "SELECT \"x :y\" FROM t" << QStringList() << QStringList();
    QTest::newRow("doubled quote inside string")
        << "SELECT 'it''s :no' , :yes" << "SELECT 'it''s :no' , ?" << QStringList{QStringLiteral("yes")}
        << QStringList{QStringLiteral("yes")};
    // The escaped quote is rewritten as a doubled quote, so the text 'it\'s :no' comes out as
    // 'it''s :no', and the scanner stays inside the string up to its real end.
    QTest::newRow("backslash-escaped quote becomes doubled")
        << "SELECT 'it\\'s :no', :yes" << "SELECT 'it''s :no', ?" << QStringList{QStringLiteral("yes")}
        << QStringList{QStringLiteral("yes")};
    // Backquoted names are copied unchanged, colon included.
    QTest::newRow("backquoted name") << "SELECT `a:b` FROM t WHERE c=:c" << "SELECT `a:b` FROM t WHERE c=?"
                                     << QStringList{QStringLiteral("c")} << QStringList{QStringLiteral("c")};
    // The := of an assignment is not a parameter, while the :start after it is.
    QTest::newRow("assignment") << "SELECT @n := :start" << "SELECT @n := ?" << QStringList{QStringLiteral("start")}
                                << QStringList{QStringLiteral("start")};
    // A colon followed by another colon or by a digit starts no parameter, so a::b and 10:30 pass
    // through unchanged.
    QTest::newRow("double colon") << "SELECT a::b" << "SELECT a::b" << QStringList() << QStringList();
    QTest::newRow("colon before a digit") << "SELECT 10:30" << "SELECT 10:30" << QStringList()
                                          << QStringList();
    // A -- comment followed by a blank is dropped up to the newline, which is kept; the quote
    // inside it opens no string.
    QTest::newRow("line comment dropped")
        << "SELECT 1 -- don't :x\nFROM t WHERE a=:a" << "SELECT 1 \nFROM t WHERE a=?"
        << QStringList{QStringLiteral("a")} << QStringList{QStringLiteral("a")};
    // A # comment is dropped up to the newline in the same way.
    QTest::newRow("hash comment dropped") << "SELECT 1 # :x\n, :b" << "SELECT 1 \n, ?"
                                          << QStringList{QStringLiteral("b")} << QStringList{QStringLiteral("b")};
    QTest::newRow("block comment dropped") << "SELECT /* :x */ :b" << "SELECT   ?" << QStringList{QStringLiteral("b")}
                                           << QStringList{QStringLiteral("b")};
    // Without a blank after it, -- is two minus signs, so the :a right after it is still a
    // parameter.
    QTest::newRow("double dash without blank is minus")
        << "SELECT 5--:a" << "SELECT 5--?" << QStringList{QStringLiteral("a")} << QStringList{QStringLiteral("a")};
    // Letters, digits and underscores all belong to the name, so :main_year_id2 is one name.
    QTest::newRow("name with digits and underscore")
        << "WHERE main_year_id=:main_year_id2 AND x=:x_1"
        << "WHERE main_year_id=? AND x=?" << QStringList{QStringLiteral("main_year_id2"), QStringLiteral("x_1")}
        << QStringList{QStringLiteral("main_year_id2"), QStringLiteral("x_1")};
    QTest::newRow("thai text kept") << "SELECT 'โครงการ:ทดสอบ', :p" << "SELECT 'โครงการ:ทดสอบ', ?"
                                    << QStringList{QStringLiteral("p")} << QStringList{QStringLiteral("p")};
}

void TestSqlText::positional()
{
    QFETCH(QString, sql);
    QFETCH(QString, text);
    QFETCH(QStringList, occurrences);
    QFETCH(QStringList, names);
    // toPositional returns the rewritten text, occurrences and names, each compared whole with the
    // row's expectation.
    const sqltext::PositionalSql p = sqltext::toPositional(sql);
    QCOMPARE(p.text, text);
    QCOMPARE(p.occurrences, occurrences);
    QCOMPARE(p.names, names);
}

void TestSqlText::fromTables_data()
{
    QTest::addColumn<QString>("sql");
    // A table without an alias gets its own name as alias, and for db.t the alias is the last
    // part, t.
    QTest::addColumn<QStringList>("tables"); // "table alias" pairs

    QTest::newRow("plain") << "SELECT * FROM organize_list"
                           << QStringList{QStringLiteral("organize_list organize_list")};
    QTest::newRow("where right after table") << "select * from t where a=1" << QStringList{QStringLiteral("t t")};
    QTest::newRow("alias and left join")
        << "SELECT r.*, o.org_full_name, IF(r.m_id=0,'a','b') AS m_type FROM regist_project_new r "
           "LEFT JOIN organize_list o ON o.org_id=r.org_id WHERE r.main_year_id=:y"
        << QStringList{QStringLiteral("regist_project_new r"), QStringLiteral("organize_list o")};
    QTest::newRow("AS alias, inner join")
        << "SELECT * FROM `a` AS x INNER JOIN b AS y USING (id)" << QStringList{QStringLiteral("a x"),
                                                                                QStringLiteral("b y")};
    // Backquotes are removed and the database part is kept with its dot in the table name.
    QTest::newRow("backquoted with database")
        << "SELECT * FROM `velmora_db`.`main_year` m ORDER BY 1"
        << QStringList{QStringLiteral("velmora_db.main_year m")};
    QTest::newRow("database without alias") << "SELECT * FROM db.t" << QStringList{QStringLiteral("db.t t")};
    // Only the statement's own FROM counts: the FROM of the subquery in parentheses and the one in
    // EXTRACT(YEAR FROM ...) give no table.
    QTest::newRow("subquery in the column list is skipped")
        << "SELECT (SELECT COUNT(*) FROM c WHERE c.p=p.id) AS n, EXTRACT(YEAR FROM p.d) FROM p "
           "JOIN q ON q.id=p.q"
        << QStringList{QStringLiteral("p p"), QStringLiteral("q q")};
    QTest::newRow("comma join") << "SELECT * FROM a x, b y WHERE x.id=y.id"
                                << QStringList{QStringLiteral("a x"), QStringLiteral("b y")};
    // A derived table yields nothing, and the table t inside it is not reported either.
    QTest::newRow("derived table is not a table")
        << "SELECT * FROM (SELECT * FROM t) d" << QStringList();
    // FROM inside quoted text, or in a comment as in the next row, does not start the table list.
    QTest::newRow("from inside a string is not a clause")
        << "SELECT 'x FROM y' AS s FROM real_t" << QStringList{QStringLiteral("real_t real_t")};
    QTest::newRow("from in a comment") << "SELECT 1 /* FROM c */ FROM t2 z" << QStringList{QStringLiteral("t2 z")};
    QTest::newRow("no from") << "SELECT NOW()" << QStringList();
    // GROUP BY and ORDER BY end the table list, as WHERE does.
    QTest::newRow("group and order end the list")
        << "SELECT o.org_id FROM organize_list o GROUP BY o.org_id ORDER BY o.org_id"
        << QStringList{QStringLiteral("organize_list o")};
    // Parentheses around a join are looked into, so both joined tables are reported.
    QTest::newRow("parenthesised join") << "SELECT * FROM (a JOIN b ON a.id=b.id)"
                                        << QStringList{QStringLiteral("a a"), QStringLiteral("b b")};
    // Commas inside ON, whether in IN (1,2) or in a function call, do not start a new table of a
    // comma join.
    QTest::newRow("comma inside ON is not a table")
        << "SELECT * FROM a LEFT JOIN b ON b.x IN (1,2) AND FIELD(a.y, 1, 2) WHERE 1"
        << QStringList{QStringLiteral("a a"), QStringLiteral("b b")};
}

void TestSqlText::fromTables()
{
    QFETCH(QString, sql);
    QFETCH(QStringList, tables);
    QStringList got;
    // Each TableRef is flattened to table, one space, alias, for comparison with the row.
    for (const sqltext::TableRef& ref : sqltext::fromTables(sql))
        got << ref.table + u' ' + ref.alias;
    QCOMPARE(got, tables);
}

void TestSqlText::quoteName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("quoted");
    QTest::newRow("plain") << "proj_id" << "`proj_id`";
    QTest::newRow("with database") << "db.t" << "`db`.`t`";
    // A backquote inside the name is doubled, and a dot splits database from table, each part
    // quoted on its own.
    QTest::newRow("backquote doubled") << "a`b" << "`a``b`";
}

void TestSqlText::quoteName()
{
    QFETCH(QString, name);
    QFETCH(QString, quoted);
    QCOMPARE(sqltext::quoteName(name), quoted);
}

void TestSqlText::integerConversion_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("expected");
    QTest::addColumn<QString>("message");

    // A null, untyped or typed, converts to 0 without an error.
    QTest::newRow("null") << QVariant() << true << qint64(0) << QString();
    QTest::newRow("typed null") << QVariant(QMetaType::fromType<QString>()) << true << qint64(0) << QString();
    QTest::newRow("int") << QVariant(42) << true << qint64(42) << QString();
    QTest::newRow("bigint") << QVariant(qlonglong(3000000000LL)) << true << qint64(3000000000LL) << QString();
    // Surrounding spaces are ignored in text, so " 17 " gives 17.
    QTest::newRow("text number") << QVariant(QStringLiteral(" 17 ")) << true << qint64(17) << QString();
    QTest::newRow("negative text") << QVariant(QStringLiteral("-5")) << true << qint64(-5) << QString();
    // A double with no fraction, such as 2.0, converts to 2.
    QTest::newRow("double rounds") << QVariant(2.0) << true << qint64(2) << QString();
    // Empty text is refused, unlike null, and the message quotes the value, giving '' here.
    QTest::newRow("empty text") << QVariant(QString(QLatin1String(""))) << false << qint64(0)
                                << QStringLiteral("'' is not a valid integer value");
    QTest::newRow("letters") << QVariant(QStringLiteral("abc")) << false << qint64(0)
                             << QStringLiteral("'abc' is not a valid integer value");
    // Text with a decimal point is refused even though the double 2.0 is accepted.
    QTest::newRow("decimal text") << QVariant(QStringLiteral("1.5")) << false << qint64(0)
                                  << QStringLiteral("'1.5' is not a valid integer value");
}

void TestSqlText::integerConversion()
{
    QFETCH(QVariant, value);
    QFETCH(bool, ok);
    QFETCH(qint64, expected);
    QFETCH(QString, message);
    // Rows with ok true compare the result; the others must throw ConversionError with exactly the
    // row's message.
    if (ok) {
        QCOMPARE(fieldvalue::toInteger(value), expected);
        return;
    }
    try {
        fieldvalue::toInteger(value);
        QFAIL("expected a conversion error");
    } catch (const ConversionError& e) {
        QCOMPARE(e.message(), message);
    }
}

void TestSqlText::floatAndDateConversion()
{
    QCOMPARE(fieldvalue::toFloat(QVariant(QStringLiteral("2.5"))), 2.5);
    QVERIFY_THROWS_EXCEPTION(ConversionError, fieldvalue::toFloat(QVariant(QStringLiteral("x"))));
    // toDate reads ISO text, drops the time of a date-time, gives an invalid date for null and
    // throws for month 13.
    QCOMPARE(fieldvalue::toDate(QVariant(QStringLiteral("2024-02-29"))), QDate(2024, 2, 29));
    QCOMPARE(fieldvalue::toDate(QVariant(QDateTime(QDate(2024, 1, 2), QTime(3, 4)))), QDate(2024, 1, 2));
    QVERIFY(!fieldvalue::toDate(QVariant()).isValid());
    QVERIFY_THROWS_EXCEPTION(ConversionError, fieldvalue::toDate(QVariant(QStringLiteral("2024-13-01"))));
    // toText writes a date in ISO form and gives a null string for null.
    QCOMPARE(fieldvalue::toText(QVariant(QDate(2024, 5, 6))), QStringLiteral("2024-05-06"));
    QCOMPARE(fieldvalue::toText(QVariant()), QString());
}

void TestSqlText::sameValue_data()
{
    QTest::addColumn<QVariant>("a");
    QTest::addColumn<QVariant>("b");
    QTest::addColumn<bool>("same");
    // sameValue compares loosely: an untyped null equals a typed one and int 5 equals text 5, but
    // null differs from empty text.
    QTest::newRow("null null") << QVariant() << QVariant(QMetaType::fromType<int>()) << true;
    QTest::newRow("null empty") << QVariant() << QVariant(QString(QLatin1String(""))) << false;
    QTest::newRow("int text") << QVariant(5) << QVariant(QStringLiteral("5")) << true;
    QTest::newRow("int int") << QVariant(5) << QVariant(6) << false;
}

void TestSqlText::sameValue()
{
    QFETCH(QVariant, a);
    QFETCH(QVariant, b);
    QFETCH(bool, same);
    QCOMPARE(fieldvalue::sameValue(a, b), same);
}

// Two parameter values the server would see as the same value of the same type.
void TestSqlText::identicalParameters_data()
{
    QTest::addColumn<QVariant>("a");
    QTest::addColumn<QVariant>("b");
    QTest::addColumn<bool>("same");
    // identical is stricter than sameValue: the type counts, so int 5 differs from text 5 and from
    // a qint64 5, and null differs from empty for both text and bytes.
    QTest::newRow("int int") << QVariant(5) << QVariant(5) << true;
    QTest::newRow("int text") << QVariant(5) << QVariant(QStringLiteral("5")) << false;
    QTest::newRow("int long long") << QVariant(5) << QVariant(qint64(5)) << false;
    // Two nulls of different types are not identical either.
    QTest::newRow("null int, null text") << QVariant(QMetaType::fromType<int>()) << QVariant(QMetaType::fromType<QString>()) << false;
    QTest::newRow("thai texts") << QVariant(QStringLiteral("ผ้าทอ")) << QVariant(QStringLiteral("ผ้าทอ")) << true;
    QTest::newRow("null text, empty text") << QVariant(QString()) << QVariant(QStringLiteral("")) << false;
    QTest::newRow("null texts") << QVariant(QString()) << QVariant(QString()) << true;
    QTest::newRow("null bytes, empty bytes") << QVariant(QByteArray()) << QVariant(QByteArray("")) << false;
}

void TestSqlText::identicalParameters()
{
    QFETCH(QVariant, a);
    QFETCH(QVariant, b);
    QFETCH(bool, same);
    QCOMPARE(fieldvalue::identical(a, b), same);
    // Both argument orders are checked, so identical must not depend on which value comes first.
    QCOMPARE(fieldvalue::identical(b, a), same);
}

QTEST_GUILESS_MAIN(TestSqlText)
#include "tst_sqltext.moc"
