// Number and date texts (kit_format): fixed number formats and the day/month/year form of field
// values, with nothing but Qt Core under them.
#include "kit/format/BahtText.h"
#include "kit/format/NumberFormat.h"

#include <QDate>
#include <QDateTime>
#include <QtTest>

#include <limits>

// Data-driven tests of the kit formatting functions: each `_data` slot fills a table, and QTest
// runs the slot of the same name once per row, fetching the columns by name.
class TestFormat : public QObject {
    Q_OBJECT
private slots:
    void numberFormats_data()
    {
        // The value column is a QVariant so that int, 64-bit, double, string and null values all
        // reach the same `formatNumberValue` entry point.
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << QVariant(0) << "#,##0" << "0";
        QTest::newRow("thousand") << QVariant(1000) << "#,##0" << "1,000";
        // A qint64 is needed because 3,000,000,000 is above the 32-bit int maximum of
        // 2,147,483,647.
        QTest::newRow("three billion") << QVariant(qint64(3000000000)) << "#,##0" << "3,000,000,000";
        QTest::newRow("negative") << QVariant(-1234567) << "#,##0" << "-1,234,567";
        QTest::newRow("no separators") << QVariant(1234567) << "0" << "1234567";
        QTest::newRow("currency") << QVariant(1234.5) << "#,##0.00" << "1,234.50";
        // With two decimals, 0.005 is expected to come out as 0.01, so this row pins how a half
        // cent is rounded.
        QTest::newRow("currency rounds") << QVariant(0.005) << "#,##0.00" << "0.01";
        // A QVariant holding a string of digits is still formatted as a number, grouped and given
        // two decimals.
        QTest::newRow("text of a decimal") << QVariant(QStringLiteral("2500000.00")) << "#,##0.00" << "2,500,000.00";
        // A null QVariant gives an empty text, not "0".
        QTest::newRow("null") << QVariant() << "#,##0" << "";
        // The smallest qint64 has no positive counterpart (the largest is
        // 9,223,372,036,854,775,807), so this row checks that the sign and the grouping still come
        // out right for it.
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
        // Group separators are accepted when parsing, and the result may exceed the 32-bit range.
        QTest::newRow("separators") << "3,000,000,000" << true << qint64(3000000000);
        QTest::newRow("negative") << "-5" << true << qint64(-5);
        // On a failed parse the returned value is 0 and the flag is false.
        QTest::newRow("letters") << "12a" << false << qint64(0);
        QTest::newRow("empty") << "" << false << qint64(0);
        // Twenty nines exceed the qint64 maximum of about 9.22e18, so the parse is reported as
        // failed and not clamped.
        QTest::newRow("too big") << "99999999999999999999" << false << qint64(0);
    }
    void parseInteger()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(qint64, value);
        // The flag starts false, so the rows with ok true prove that `parseInteger` sets it on
        // success.
        bool parsed = false;
        QCOMPARE(kit::parseInteger(text, &parsed), value);
        QCOMPARE(parsed, ok);
    }

    // Amounts in Thai words. The expected texts are those of LibreOffice's BAHTTEXT for the same
    // amounts; scripts/check-bahttext reads this table and compares it with LibreOffice.
    void bahtText_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("expected");
        QTest::newRow("0") << 0.0 << QStringLiteral("ศูนย์บาทถ้วน");
        QTest::newRow("1") << 1.0 << QStringLiteral("หนึ่งบาทถ้วน");
        QTest::newRow("11") << 11.0 << QStringLiteral("สิบเอ็ดบาทถ้วน");
        QTest::newRow("21") << 21.0 << QStringLiteral("ยี่สิบเอ็ดบาทถ้วน");
        QTest::newRow("111") << 111.0 << QStringLiteral("หนึ่งร้อยสิบเอ็ดบาทถ้วน");
        // The amounts 11, 21 and 101 and their counterparts above a million (1,000,021, 11,000,000
        // and 21,000,000) check that the words for units and tens are chosen the same way again
        // after the millions.
        QTest::newRow("1,000,021") << 1000021.0 << QStringLiteral("หนึ่งล้านยี่สิบเอ็ดบาทถ้วน");
        QTest::newRow("101") << 101.0 << QStringLiteral("หนึ่งร้อยหนึ่งบาทถ้วน");
        QTest::newRow("1,260,000") << 1260000.0 << QStringLiteral("หนึ่งล้านสองแสนหกหมื่นบาทถ้วน");
        QTest::newRow("1,000,001") << 1000001.0 << QStringLiteral("หนึ่งล้านหนึ่งบาทถ้วน");
        QTest::newRow("10,000,000") << 10000000.0 << QStringLiteral("สิบล้านบาทถ้วน");
        QTest::newRow("11,000,000") << 11000000.0 << QStringLiteral("สิบเอ็ดล้านบาทถ้วน");
        QTest::newRow("21,000,000") << 21000000.0 << QStringLiteral("ยี่สิบเอ็ดล้านบาทถ้วน");
        // One hundred billion checks that a count of millions is itself worded as a number.
        QTest::newRow("100,000,000,000") << 100000000000.0 << QStringLiteral("หนึ่งแสนล้านบาทถ้วน");
        QTest::newRow("1,234,567,891.21") << 1234567891.21 << QStringLiteral("หนึ่งพันสองร้อยสามสิบสี่ล้านห้าแสนหกหมื่นเจ็ดพันแปดร้อยเก้าสิบเอ็ดบาทยี่สิบเอ็ดสตางค์");
        QTest::newRow("0.25") << 0.25 << QStringLiteral("ยี่สิบห้าสตางค์");
        QTest::newRow("0.01") << 0.01 << QStringLiteral("หนึ่งสตางค์");
        QTest::newRow("1.50") << 1.50 << QStringLiteral("หนึ่งบาทห้าสิบสตางค์");
        // Fractions are rounded to whole satang before wording: 0.255 gives 26, and 0.994 gives
        // 99.
        QTest::newRow("0.255 rounds up") << 0.255 << QStringLiteral("ยี่สิบหกสตางค์");
        QTest::newRow("0.245 rounds up") << 0.245 << QStringLiteral("ยี่สิบห้าสตางค์");
        QTest::newRow("1.005 rounds up") << 1.005 << QStringLiteral("หนึ่งบาทหนึ่งสตางค์");
        QTest::newRow("0.994 rounds down") << 0.994 << QStringLiteral("เก้าสิบเก้าสตางค์");
        // 0.995 rounds to 100 satang, which carries into one whole baht with no satang part.
        QTest::newRow("0.995 makes a baht") << 0.995 << QStringLiteral("หนึ่งบาทถ้วน");
        // A negative amount is worded like its magnitude, 1250.75, with a sign word in front.
        QTest::newRow("negative") << -1250.75 << QStringLiteral("ลบหนึ่งพันสองร้อยห้าสิบบาทเจ็ดสิบห้าสตางค์");
    }
    void bahtText()
    {
        QFETCH(double, amount);
        QFETCH(QString, expected);
        QCOMPARE(kit::bahtText(amount), expected);
    }

    void datesShowAsDayMonthYear()
    {
        // Every input form ends in dd/MM/yyyy with zero padding (1 October gives 01/10). The time
        // of a QDateTime is dropped, ISO date text is accepted, and a null QVariant gives an empty
        // string.
        QCOMPARE(kit::formatDate(QDate(2023, 10, 1)), QStringLiteral("01/10/2023"));
        QCOMPARE(kit::formatDate(QDateTime(QDate(2024, 2, 29), QTime(13, 5))), QStringLiteral("29/02/2024"));
        QCOMPARE(kit::formatDate(QStringLiteral("2024-02-29")), QStringLiteral("29/02/2024"));
        QCOMPARE(kit::formatDate(QVariant()), QString());
    }
};

// Runs under a core application; no widgets are needed.
QTEST_GUILESS_MAIN(TestFormat)
#include "tst_format.moc"
