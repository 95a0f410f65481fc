// Statements prepared once and run many times: values bound (Thai text, NULL, a name used twice),
// affected and selected rows counted, the server's refusal passed on with its own text.
#include "tests/support/ScratchDb.h"
#include "data/Errors.h"
#include "data/PreparedStatement.h"

#include <QTest>
#include <memory>

class PreparedStatementTest : public QObject {
    Q_OBJECT

private:
    // Created once for the whole run, so both test functions share ps_probe:
    // refusalCarriesTheServersText relies on row id 1 left behind by runsManyTimesWithNewValues.
    std::unique_ptr<testsupport::ScratchDb> m_db;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<testsupport::ScratchDb>();
        // The table uses the single-byte tis620 character set, so the Thai values bound below must
        // be converted on the way in and come back out intact.
        m_db->exec(QStringLiteral(
            "CREATE TABLE ps_probe (id INT NOT NULL PRIMARY KEY, name VARCHAR(50) NULL, copy VARCHAR(50) NULL) "
            "ENGINE=InnoDB DEFAULT CHARSET=tis620"));
    }

    void cleanupTestCase() { m_db.reset(); }

    void runsManyTimesWithNewValues()
    {
        // :name appears twice, so one setParam call fills both the name and copy columns, as the
        // comparison after the loop checks.
        kit::PreparedStatement insert(QStringLiteral("INSERT INTO ps_probe (id, name, copy) VALUES (:id, :name, :name)"));
        const QStringList names{QStringLiteral("โครงการพัฒนาแหล่งน้ำ"), QStringLiteral("ผ้าทอ 'ล้านนา'"), QString()};
        for (int i = 0; i < names.size(); ++i) {
            insert.setParam(QStringLiteral("id"), i + 1);
            // The name is given as NAME while the text says :name, so names must match whatever
            // their case; a null QString becomes an invalid QVariant, which stores NULL in both
            // columns of row 3.
            insert.setParam(QStringLiteral("NAME"), names[i].isNull() ? QVariant() : QVariant(names[i]));
            QCOMPARE(insert.execute(), qint64(1));
        }
        QCOMPARE(m_db->rows(QStringLiteral("SELECT id, name, copy FROM ps_probe WHERE id < 3 ORDER BY id")),
                 (QList<QVariantList>{{1, names[0], names[0]}, {2, names[1], names[1]}}));
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM ps_probe WHERE id = 3 AND name IS NULL AND copy IS NULL"))
                     .toInt(),
                 1);

        kit::PreparedStatement count(QStringLiteral("SELECT * FROM ps_probe WHERE id >= :from"));
        // The bound value is the text "2" against an INT column; for a SELECT, execute returns the
        // selected rows, here ids 2 and 3.
        count.setParam(QStringLiteral("from"), QStringLiteral("2"));
        QCOMPARE(count.execute(), qint64(2));
        count.setParam(QStringLiteral("from"), 9);
        QCOMPARE(count.execute(), qint64(0));

        kit::PreparedStatement update(QStringLiteral("UPDATE ps_probe SET copy = 'x' WHERE id <= :upto"));
        update.setParam(QStringLiteral("upto"), 2);
        QCOMPARE(update.execute(), qint64(2));
    }

    void refusalCarriesTheServersText()
    {
        kit::PreparedStatement insert(QStringLiteral("INSERT INTO ps_probe (id, name) VALUES (:id, :name)"));
        insert.setParam(QStringLiteral("id"), 1);
        insert.setParam(QStringLiteral("name"), QStringLiteral("ซ้ำ"));
        try {
            // Row id 1 already exists from the previous test, so the server refuses the insert and
            // its own message must reach DbError.
            insert.execute();
            QFAIL("a duplicate key was accepted");
        } catch (const kit::DbError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("Duplicate entry")), qPrintable(e.message()));
        }
        // The statement stays usable.
        insert.setParam(QStringLiteral("id"), 10);
        QCOMPARE(insert.execute(), qint64(1));

        kit::PreparedStatement broken(QStringLiteral("SELECT * FROM no_such_table WHERE id = :id"));
        // The missing table is only reported when the statement runs, not when it is constructed.
        QVERIFY_THROWS_EXCEPTION(kit::DbError, broken.execute());
    }
};

QTEST_MAIN(PreparedStatementTest)
#include "tst_preparedstatement.moc"
