// Number and date texts (kit_format): fixed number formats and the day/month/year form of field
// values, with nothing but Qt Core under them.
#include "kit/format/NumberFormat.h"

#include <QDate>
#include <QDateTime>
#include <QtTest>

#include <limits>

class TestFormat : public QObject {
    Q_OBJECT
private slots:
    void numberFormats_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << QVariant(0) << "#,##0" << "0";
        QTest::newRow("thousand") << QVariant(1000) << "#,##0" << "1,000";
        QTest::newRow("three billion") << QVariant(qint64(3000000000)) << "#,##0" << "3,000,000,000";
        QTest::newRow("negative") << QVariant(-1234567) << "#,##0" << "-1,234,567";
        QTest::newRow("no separators") << QVariant(1234567) << "0" << "1234567";
        QTest::newRow("currency") << QVariant(1234.5) << "#,##0.00" << "1,234.50";
        QTest::newRow("currency rounds") << QVariant(0.005) << "#,##0.00" << "0.01";
        QTest::newRow("text of a decimal") << QVariant(QStringLiteral("2500000.00")) << "#,##0.00" << "2,500,000.00";
        QTest::newRow("null") << QVariant() << "#,##0" << "";
        QTest::newRow("smallest 64-bit")
            << QVariant(std::numeric_limits<qint64>::min()) << "#,##0" << "-9,223,372,036,854,775,808";
    }
    void numberFormats()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, format);
        QFETCH(QString, expected);
        QCOMPARE(kit::formatNumberValue(value, format), expected);
    }

    void parseInteger_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("value");
        QTest::newRow("plain") << "123" << true << qint64(123);
        QTest::newRow("separators") << "3,000,000,000" << true << qint64(3000000000);
        QTest::newRow("negative") << "-5" << true << qint64(-5);
        QTest::newRow("letters") << "12a" << false << qint64(0);
        QTest::newRow("empty") << "" << false << qint64(0);
        QTest::newRow("too big") << "99999999999999999999" << false << qint64(0);
    }
    void parseInteger()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(qint64, value);
        bool parsed = false;
        QCOMPARE(kit::parseInteger(text, &parsed), value);
        QCOMPARE(parsed, ok);
    }

    void datesShowAsDayMonthYear()
    {
        QCOMPARE(kit::formatDate(QDate(2023, 10, 1)), QStringLiteral("01/10/2023"));
        QCOMPARE(kit::formatDate(QDateTime(QDate(2024, 2, 29), QTime(13, 5))), QStringLiteral("29/02/2024"));
        QCOMPARE(kit::formatDate(QStringLiteral("2024-02-29")), QStringLiteral("29/02/2024"));
        QCOMPARE(kit::formatDate(QVariant()), QString());
    }
};

QTEST_GUILESS_MAIN(TestFormat)
#include "tst_format.moc"
