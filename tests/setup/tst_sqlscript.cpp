// The SQL file reader: statements split where the mariadb client splits them, and every schema,
// upgrade and data file of the program read into the statements they hold.
#include "setup/SqlScript.h"
#include "setup/ScriptRunner.h"
#include "setup/Upgrade.h"

#include "kit/data/Errors.h"

#include <QtTest>

// Data-driven test class: QtTest calls each `_data` slot first to fill a table of rows, then runs
// the paired slot once per row, reading the row's values with `QFETCH`.
class TestSqlScript : public QObject {
    Q_OBJECT
private slots:
    void split_data();
    void split();
    void programFiles_data();
    void programFiles();
    void upgradeNumbering_data();
    void upgradeNumbering();
};

void TestSqlScript::split_data()
{
    // The raw script text given to `splitSqlScript`.
    QTest::addColumn<QString>("text");
    // The statements expected back, in order, with the delimiter and surrounding whitespace
    // removed.
    QTest::addColumn<QStringList>("statements");

    // A trailing newline after the last delimiter must not produce an extra, empty statement.
    QTest::newRow("two statements")
        << "SELECT 1;\nSELECT 2;\n" << QStringList{QStringLiteral("SELECT 1"), QStringLiteral("SELECT 2")};
    // Text left after the last delimiter still counts as a statement.
    QTest::newRow("last without delimiter")
        << "SELECT 1;\nSELECT 2" << QStringList{QStringLiteral("SELECT 1"), QStringLiteral("SELECT 2")};
    // A semicolon inside single quotes, double quotes or backticks does not end the statement.
    QTest::newRow("semicolon in quotes") << "INSERT INTO t VALUES ('a;b', \"c;d\", `e;f`);"
                                         << QStringList{QStringLiteral("INSERT INTO t VALUES ('a;b', \"c;d\", `e;f`)")};
    // The backslash escapes the quote, so the string stays open past "it's" and its semicolon is
    // kept.
    QTest::newRow("escaped quote") << "SELECT 'it\\'s; fine';SELECT 3;"
                                   << QStringList{QStringLiteral("SELECT 'it\\'s; fine'"), QStringLiteral("SELECT 3")};
    // Two quotes in a row are one literal quote, so the string still runs over ";b".
    QTest::newRow("doubled quote") << "SELECT 'a'';b';" << QStringList{QStringLiteral("SELECT 'a'';b'")};
    // Pieces made only of `--`, `#` or block comments, or of nothing, are dropped, so the result
    // is an empty list.
    QTest::newRow("comment-only pieces are no statements")
        << "-- heading; with a semicolon\n# another; one\n/* block; */\n;\n"
        << QStringList{};
    // A comment in front of a statement stays in that statement's text. The verb check in
    // `programFiles` depends on its multiline match for exactly this case.
    QTest::newRow("comment before statement kept with it")
        << "-- about t\nCREATE TABLE t (a INT);" << QStringList{QStringLiteral("-- about t\nCREATE TABLE t (a INT)")};
    // `--` starts a comment only when a blank follows it, so "5--1" stays one expression.
    QTest::newRow("double dash without blank is an operator")
        << "SELECT 5--1;" << QStringList{QStringLiteral("SELECT 5--1")};
    // Non-ASCII text inside a quoted string does not upset quote tracking.
    QTest::newRow("Thai text") << "INSERT INTO t VALUES ('กรุงเทพมหานคร;');"
                               << QStringList{QStringLiteral("INSERT INTO t VALUES ('กรุงเทพมหานคร;')")};
    // `DELIMITER` lines switch the delimiter and never appear in the output. While "$$" is the
    // delimiter, the semicolons in the trigger body stay in, and "END$$" yields "END".
    QTest::newRow("trigger body with DELIMITER")
        << "CREATE TABLE t (a INT);\n"
           "DELIMITER $$\n"
           "CREATE TRIGGER t_ai AFTER INSERT ON t FOR EACH ROW\nBEGIN\n  SET @x = 1;\n  SET @y = 2;\nEND$$\n"
           "DELIMITER ;\n"
           "INSERT INTO t VALUES (1);\n"
        << QStringList{QStringLiteral("CREATE TABLE t (a INT)"),
                       QStringLiteral("CREATE TRIGGER t_ai AFTER INSERT ON t FOR EACH ROW\nBEGIN\n  SET @x = 1;\n  SET @y = 2;\nEND"),
                       QStringLiteral("INSERT INTO t VALUES (1)")};
    // `DELIMITER` is recognised in lower case and after a comment-only piece. The ";" before " //"
    // stays because "//" is the delimiter; only the blank before it is trimmed.
    QTest::newRow("DELIMITER after a comment, lower case")
        << "-- triggers\ndelimiter //\nCREATE TRIGGER x BEFORE UPDATE ON t FOR EACH ROW SET NEW.a = 1; //\ndelimiter ;\n"
        << QStringList{QStringLiteral("CREATE TRIGGER x BEFORE UPDATE ON t FOR EACH ROW SET NEW.a = 1;")};
}

void TestSqlScript::split()
{
    QFETCH(QString, text);
    QFETCH(QStringList, statements);
    // Compares the whole list, so both the number and the order of statements count.
    QCOMPARE(setup::splitSqlScript(text), statements);
}

void TestSqlScript::programFiles_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("minimumStatements");
    // One row per schema and upgrade file found in the resources, named after its path; a minimum
    // of 1 only demands that the file is not empty.
    for (const QString& f : setup::sqlFilesIn(QStringLiteral(":/db/schema")))
        QTest::newRow(qPrintable(f)) << f << 1;
    for (const QString& f : setup::sqlFilesIn(QStringLiteral(":/db/upgrade")))
        QTest::newRow(qPrintable(f)) << f << 1;
    // Fixed lower bounds for two data files, which each hold many statements.
    QTest::newRow("codes") << ":/db/base/codes.sql" << 11;
    QTest::newRow("addresses") << ":/db/demo/10_address.sql" << 22;
}

void TestSqlScript::programFiles()
{
    QFETCH(QString, path);
    QFETCH(int, minimumStatements);
    // The files travel inside the programs, and each gives whole statements (no stray delimiter
    // left inside a quoted text, no piece that is only a comment).
    const QStringList statements = setup::splitSqlScript(setup::readSqlFile(path));
    // On failure, the message shows the count that was actually found.
    QVERIFY2(statements.size() >= minimumStatements, qPrintable(QString::number(statements.size())));
    // `MultilineOption` lets `^` match at any line start, so a statement preceded by comment lines
    // still passes. `\b` keeps a longer word such as "CREATED" from matching. The expression is
    // static, so it is built once for all rows.
    static const QRegularExpression verb(QStringLiteral("^(CREATE|INSERT|ALTER|DROP|UPDATE)\\b"),
                                         QRegularExpression::MultilineOption);
    for (const QString& s : statements)
        QVERIFY2(verb.match(s).hasMatch(), qPrintable(s.left(120)));
}

void TestSqlScript::upgradeNumbering_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QList<int>>("versions");   // empty: refused
    QTest::newRow("none") << QStringList{} << QList<int>{};
    // README.md is ignored, and steps come back sorted by number whatever the listing order;
    // numbering begins at 2.
    QTest::newRow("in order") << QStringList{QStringLiteral("003_b.sql"), QStringLiteral("002_a.sql"),
                                             QStringLiteral("README.md")} << QList<int>{2, 3};
    // A missing number (3 here) is refused.
    QTest::newRow("gap") << QStringList{QStringLiteral("002_a.sql"), QStringLiteral("004_c.sql")} << QList<int>{-1};
    // Two files with the same number are refused.
    QTest::newRow("repeat") << QStringList{QStringLiteral("002_a.sql"), QStringLiteral("002_b.sql")} << QList<int>{-1};
    // Numbering must start at 2, so a step numbered 1 is refused.
    QTest::newRow("starts at 1") << QStringList{QStringLiteral("001_a.sql")} << QList<int>{-1};
}

void TestSqlScript::upgradeNumbering()
{
    QFETCH(QStringList, files);
    QFETCH(QList<int>, versions);
    // The directory and the files in it are removed when `dir` goes out of scope.
    QTemporaryDir dir;
    for (const QString& f : files) {
        QFile file(dir.filePath(f));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Every file gets the same one-statement content, so rows differ only in their file names.
        file.write("SELECT 1;\n");
    }
    // The single value -1 marks rows where `upgradeSteps` must throw `kit::Error`.
    if (versions == QList<int>{-1}) {
        QVERIFY_THROWS_EXCEPTION(kit::Error, setup::upgradeSteps(dir.path()));
        return;
    }
    QList<int> got;
    // Collects each step's version in the order `upgradeSteps` returns them.
    for (const setup::UpgradeStep& s : setup::upgradeSteps(dir.path()))
        got << s.version;
    QCOMPARE(got, versions);
}

QTEST_GUILESS_MAIN(TestSqlScript)
#include "tst_sqlscript.moc"
