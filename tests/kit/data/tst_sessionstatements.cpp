// Statements the server keeps prepared for the session, as datasets run them: the same statement
// read again with other values (Thai text, NULL) is prepared once; a new session, a statement
// deallocated behind the cache's back, and more statements than the cache keeps all still run;
// a refused statement is reported and not kept.
#include "tests/support/ScratchDb.h"
#include "kit/data/Connection.h"
#include "kit/data/Dataset.h"
#include "kit/data/Errors.h"
#include "kit/data/SessionStatements.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QTest>

#include <limits>
#include <memory>

using kit::SessionStatements;

class SessionStatementsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testsupport::ScratchDb> m_db;

    kit::Connection* conn() const { return m_db->connection(); }
    SessionStatements* cache() const { return SessionStatements::of(conn()); }

    // The names of the rows a dataset reads with the given id.
    QStringList namesOf(kit::Dataset& ds, const QVariant& id)
    {
        ds.close();
        ds.setParam(QStringLiteral("id"), id);
        ds.open();
        QStringList names;
        for (int r = 0; r < ds.rowCount(); ++r)
            names << ds.valueAt(r, QStringLiteral("name")).toString();
        return names;
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<testsupport::ScratchDb>();
        m_db->exec(QStringLiteral("CREATE TABLE ss_probe (id INT NOT NULL PRIMARY KEY, name VARCHAR(50) NULL) "
                                  "ENGINE=InnoDB DEFAULT CHARSET=tis620"));
        m_db->exec(QStringLiteral("INSERT INTO ss_probe VALUES (1, 'แหล่งน้ำ'), (2, 'ผ้าทอ ''ล้านนา'''), (3, NULL)"));
    }

    void cleanupTestCase() { m_db.reset(); }

    void sameStatementIsPreparedOnce()
    {
        kit::Dataset ds;
        ds.setSql(QStringLiteral("SELECT id, name FROM ss_probe WHERE id = :id OR name = :name ORDER BY id"));
        ds.setParam(QStringLiteral("name"), QStringLiteral("ผ้าทอ 'ล้านนา'"));
        QCOMPARE(namesOf(ds, 1), (QStringList{QStringLiteral("แหล่งน้ำ"), QStringLiteral("ผ้าทอ 'ล้านนา'")}));
        const int kept = cache()->preparedCount();
        QVERIFY(kept >= 1);
        QCOMPARE(namesOf(ds, 3), (QStringList{QStringLiteral("ผ้าทอ 'ล้านนา'"), QString()}));
        ds.setParam(QStringLiteral("name"), QVariant()); // NULL matches nothing
        QCOMPARE(namesOf(ds, 9), QStringList());
        QCOMPARE(cache()->preparedCount(), kept);
        // Another dataset with the same statement shares it.
        kit::Dataset other;
        other.setSql(ds.sql());
        QCOMPARE(namesOf(other, 1), QStringList{QStringLiteral("แหล่งน้ำ")});
        QCOMPARE(cache()->preparedCount(), kept);
    }

    // Sub-lists of one master row read one after another, each statement wanting the values in
    // its own order, with numbers, texts and NULL, before and after a new session: a statement
    // with a text sends its texts once, one with numbers and NULL alone sends nothing, and each
    // finds what its values select.
    void everyStatementSendsItsValues()
    {
        kit::Dataset byIdAndName;
        byIdAndName.setSql(QStringLiteral("SELECT id, name FROM ss_probe WHERE id = :id OR name = :name ORDER BY id"));
        kit::Dataset byNameAndId;
        byNameAndId.setSql(QStringLiteral("SELECT id, name FROM ss_probe WHERE name = :name OR id = :id ORDER BY id"));
        const QString weaving = QStringLiteral("ผ้าทอ 'ล้านนา'");
        const QStringList both{QStringLiteral("แหล่งน้ำ"), weaving};
        byIdAndName.setParam(QStringLiteral("name"), weaving);
        byNameAndId.setParam(QStringLiteral("name"), weaving);

        QCOMPARE(namesOf(byIdAndName, 1), both);
        const int sets = cache()->valueSets();
        QCOMPARE(namesOf(byNameAndId, 1), both);
        QCOMPARE(namesOf(byIdAndName, 1), both);
        QCOMPARE(namesOf(byIdAndName, 3), (QStringList{weaving, QString()})); // another number
        QCOMPARE(cache()->valueSets(), sets + 3);

        QCOMPARE(namesOf(byNameAndId, QStringLiteral("1")), both); // the number as a text
        QCOMPARE(namesOf(byIdAndName, 2), QStringList{weaving});
        QCOMPARE(cache()->valueSets(), sets + 5);

        conn()->close();
        conn()->open();
        QCOMPARE(namesOf(byIdAndName, 3), (QStringList{weaving, QString()}));
        QCOMPARE(cache()->valueSets(), sets + 6);
        byIdAndName.setParam(QStringLiteral("name"), QVariant());
        QCOMPARE(namesOf(byIdAndName, 3), QStringList{QString()});
        QCOMPARE(cache()->valueSets(), sets + 6);
    }

    void aNewSessionPreparesAgain()
    {
        kit::Dataset ds;
        ds.setSql(QStringLiteral("SELECT id, name FROM ss_probe WHERE id = :id"));
        QCOMPARE(namesOf(ds, 1), QStringList{QStringLiteral("แหล่งน้ำ")});
        conn()->close();
        conn()->open();
        QCOMPARE(namesOf(ds, 1), QStringList{QStringLiteral("แหล่งน้ำ")});
        QCOMPARE(cache()->preparedCount(), 1);
    }

    void aStatementDeallocatedBehindTheCacheRunsAgain()
    {
        kit::Dataset ds;
        ds.setSql(QStringLiteral("SELECT id, name FROM ss_probe WHERE id <= :id ORDER BY id"));
        QCOMPARE(namesOf(ds, 1).size(), 1);
        // every statement of the session goes (names the cache never told anyone)
        QSqlQuery drop(conn()->database());
        for (int i = 1; i <= 500; ++i)
            drop.exec(QStringLiteral("DEALLOCATE PREPARE kit_s%1").arg(i));
        QCOMPARE(namesOf(ds, 2).size(), 2);
    }

    void theCacheKeepsItsCapacity()
    {
        kit::Dataset first;
        first.setSql(QStringLiteral("SELECT name FROM ss_probe WHERE id = :id"));
        QCOMPARE(namesOf(first, 2), QStringList{QStringLiteral("ผ้าทอ 'ล้านนา'")});
        for (int i = 0; i < SessionStatements::kCapacity + 5; ++i) {
            kit::Dataset ds;
            ds.setSql(QStringLiteral("SELECT name, %1 AS n FROM ss_probe WHERE id = :id").arg(i));
            QCOMPARE(namesOf(ds, 1), QStringList{QStringLiteral("แหล่งน้ำ")});
        }
        QCOMPARE(cache()->preparedCount(), SessionStatements::kCapacity);
        // the first one was let go on the way and is prepared again
        QCOMPARE(namesOf(first, 2), QStringList{QStringLiteral("ผ้าทอ 'ล้านนา'")});
    }

    // Every kind of value reaches the server as the driver would bind it: a null text,
    // byte array or date is NULL, an empty text is not; numbers, Thai text, bytes, dates and times
    // keep their value.
    void valuesOfEveryKindReachTheServer_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("shown"); // CAST(... AS CHAR) on the server; NULL: a null string
        QTest::newRow("int") << QVariant(42) << QStringLiteral("42");
        QTest::newRow("negative long long") << QVariant(qint64(-5000000000)) << QStringLiteral("-5000000000");
        QTest::newRow("unsigned long long")
            << QVariant(quint64(18446744073709551615ULL)) << QStringLiteral("18446744073709551615");
        QTest::newRow("bool") << QVariant(true) << QStringLiteral("1");
        QTest::newRow("lowest long long") << QVariant(std::numeric_limits<qint64>::min())
                                          << QStringLiteral("-9223372036854775808");
        QTest::newRow("double") << QVariant(2.5) << QStringLiteral("2.5");
        QTest::newRow("negative double") << QVariant(-0.1) << QStringLiteral("-0.1");
        QTest::newRow("large double") << QVariant(1e20) << QStringLiteral("1e20");
        QTest::newRow("float") << QVariant(0.5f) << QStringLiteral("0.5");
        QTest::newRow("null int") << QVariant(QMetaType::fromType<int>()) << QString();
        QTest::newRow("thai text") << QVariant(QStringLiteral("ผ้าทอ 'ล้านนา'")) << QStringLiteral("ผ้าทอ 'ล้านนา'");
        QTest::newRow("empty text") << QVariant(QStringLiteral("")) << QStringLiteral("");
        QTest::newRow("null text") << QVariant(QString()) << QString();
        QTest::newRow("bytes") << QVariant(QByteArray("abc")) << QStringLiteral("abc");
        QTest::newRow("null bytes") << QVariant(QByteArray()) << QString();
        QTest::newRow("date") << QVariant(QDate(2024, 2, 29)) << QStringLiteral("2024-02-29");
        QTest::newRow("invalid date") << QVariant(QDate()) << QString();
        QTest::newRow("date-time") << QVariant(QDateTime(QDate(2023, 10, 1), QTime(13, 45, 30)))
                                   << QStringLiteral("2023-10-01 13:45:30");
        QTest::newRow("time") << QVariant(QTime(8, 5, 9)) << QStringLiteral("08:05:09");
        QTest::newRow("invalid variant") << QVariant() << QString();
    }

    void valuesOfEveryKindReachTheServer()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, shown);
        // a second value, a number, goes in beside it
        static int round = 0;
        QSqlQuery q = cache()->execute(QStringLiteral("SELECT CAST(? AS CHAR), ?"), {value, ++round}, nullptr);
        QVERIFY(q.next());
        QCOMPARE(q.value(0).isNull(), shown.isNull());
        QCOMPARE(q.value(0).toString(), shown);
        QCOMPARE(q.value(1).toInt(), round);
    }

    void aRefusedStatementIsReportedAndNotKept()
    {
        const int before = cache()->preparedCount();
        kit::Dataset broken;
        broken.setSql(QStringLiteral("SELECT * FROM no_such_table WHERE id = :id"));
        broken.setParam(QStringLiteral("id"), 1);
        QVERIFY_THROWS_EXCEPTION(kit::DbError, broken.open());
        QCOMPARE(cache()->preparedCount(), before);
        // writes go the same way: a duplicate key is the server's refusal, the next value goes in
        kit::Dataset insert;
        insert.setSql(QStringLiteral("INSERT INTO ss_probe (id, name) VALUES (:id, :name)"));
        insert.setParam(QStringLiteral("id"), 1);
        insert.setParam(QStringLiteral("name"), QStringLiteral("ซ้ำ"));
        QVERIFY_THROWS_EXCEPTION(kit::DbError, insert.execute());
        insert.setParam(QStringLiteral("id"), 10);
        QCOMPARE(insert.execute(), qint64(1));
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT name FROM ss_probe WHERE id = 10")).toString(), QStringLiteral("ซ้ำ"));
    }
};

QTEST_MAIN(SessionStatementsTest)
#include "tst_sessionstatements.moc"
