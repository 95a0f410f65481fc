// Field values to spreadsheet cells, by column kind.
#include "kit/xls/CellConversion.h"

#include <QTest>

using kit::XlsCell;
using kit::XlsValueKind;

// The three enums are registered as metatypes so they can be data columns and QFETCH targets.
Q_DECLARE_METATYPE(XlsValueKind)
Q_DECLARE_METATYPE(XlsCell::Kind)
Q_DECLARE_METATYPE(XlsCell::Format)

class TestCellConversion : public QObject {
    Q_OBJECT

private slots:
    void convert_data()
    {
        QTest::addColumn<XlsValueKind>("kind");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<XlsCell::Kind>("cellKind");
        QTest::addColumn<XlsCell::Format>("format");
        QTest::addColumn<QVariant>("expected");   // number or text; unused for empty cells

        using K = XlsCell::Kind;
        using F = XlsCell::Format;
        // An invalid QVariant is used as the expected value where the cell is Empty, since
        // convert() then compares no value.
        const QVariant nothing;
        QTest::newRow("text") << XlsValueKind::Text << QVariant(QStringLiteral(u"ถนน")) << K::Text << F::General
                              << QVariant(QStringLiteral(u"ถนน"));
        // In a Text column a value stays text, so leading zeros survive and an int is written as
        // its digits.
        QTest::newRow("digits in a text column stay text")
            << XlsValueKind::Text << QVariant(QStringLiteral("0012")) << K::Text << F::General
            << QVariant(QStringLiteral("0012"));
        QTest::newRow("number in a text column becomes text")
            << XlsValueKind::Text << QVariant(25) << K::Text << F::General << QVariant(QStringLiteral("25"));
        // A QVariant built from a QMetaType is a typed null, standing for a database NULL. It
        // becomes an Empty cell, yet the null amount and null date rows below keep their column's
        // format.
        QTest::newRow("null text") << XlsValueKind::Text << QVariant(QMetaType(QMetaType::QString)) << K::Empty
                                   << F::General << nothing;
        QTest::newRow("integer") << XlsValueKind::Number << QVariant(qlonglong(12345)) << K::Number << F::General
                                 << QVariant(12345.0);
        QTest::newRow("amount from int") << XlsValueKind::Amount << QVariant(1500000) << K::Number << F::Amount
                                         << QVariant(1500000.0);
        QTest::newRow("amount from decimal text") << XlsValueKind::Amount << QVariant(QStringLiteral("2500000.00"))
                                                  << K::Number << F::Amount << QVariant(2500000.0);
        // Thousands separators are dropped, so "1,234,567" becomes 1234567.
        QTest::newRow("amount with separators") << XlsValueKind::Amount << QVariant(QStringLiteral("1,234,567"))
                                                << K::Number << F::Amount << QVariant(1234567.0);
        QTest::newRow("money") << XlsValueKind::Money << QVariant(99.95) << K::Number << F::Money << QVariant(99.95);
        QTest::newRow("null amount keeps its format") << XlsValueKind::Amount << QVariant(QMetaType(QMetaType::Int))
                                                      << K::Empty << F::Amount << nothing;
        // Text that is only blank in an Amount column becomes an Empty cell rather than a Text
        // cell.
        QTest::newRow("empty text in an amount column") << XlsValueKind::Amount << QVariant(QStringLiteral(" "))
                                                        << K::Empty << F::Amount << nothing;
        // A value that cannot be read as a number falls back to a Text cell with General format
        // instead of being lost.
        QTest::newRow("words in a number column stay") << XlsValueKind::Number << QVariant(QStringLiteral(u"ไม่ระบุ"))
                                                       << K::Text << F::General << QVariant(QStringLiteral(u"ไม่ระบุ"));
        QTest::newRow("date") << XlsValueKind::Date << QVariant(QDate(2023, 10, 1)) << K::Number << F::Date
                              << QVariant(XlsCell::serialFromDate(QDate(2023, 10, 1)));
        QTest::newRow("midnight date time is a date")
            << XlsValueKind::Date << QVariant(QDateTime(QDate(2023, 10, 1), QTime(0, 0))) << K::Number << F::Date
            << QVariant(XlsCell::serialFromDate(QDate(2023, 10, 1)));
        // 18:00 is 18/24 = 0.75 of a day, added to the date's serial, and the format becomes
        // DateTime. At midnight the value counts as a plain Date.
        QTest::newRow("date time") << XlsValueKind::Date << QVariant(QDateTime(QDate(2023, 10, 1), QTime(18, 0)))
                                   << K::Number << F::DateTime
                                   << QVariant(XlsCell::serialFromDate(QDate(2023, 10, 1)) + 0.75);
        QTest::newRow("ISO date text") << XlsValueKind::Date << QVariant(QStringLiteral("2021-01-15")) << K::Number
                                       << F::Date << QVariant(XlsCell::serialFromDate(QDate(2021, 1, 15)));
        // Date text that cannot be parsed is kept as a Text cell with General format.
        QTest::newRow("unreadable date text stays") << XlsValueKind::Date << QVariant(QStringLiteral("0000-00-00"))
                                                    << K::Text << F::General << QVariant(QStringLiteral("0000-00-00"));
        QTest::newRow("null date") << XlsValueKind::Date << QVariant(QMetaType(QMetaType::QDate)) << K::Empty
                                   << F::Date << nothing;
        // For Code columns the value's own type decides: an int becomes a Number, while the string
        // "3" stays Text.
        QTest::newRow("numeric code") << XlsValueKind::Code << QVariant(3) << K::Number << F::General << QVariant(3.0);
        QTest::newRow("text code") << XlsValueKind::Code << QVariant(QStringLiteral("3")) << K::Text << F::General
                                   << QVariant(QStringLiteral("3"));
    }

    void convert()
    {
        QFETCH(XlsValueKind, kind);
        QFETCH(QVariant, value);
        QFETCH(XlsCell::Kind, cellKind);
        QFETCH(XlsCell::Format, format);
        QFETCH(QVariant, expected);

        const XlsCell cell = kit::xlsCellFromValue(kind, value);
        QCOMPARE(cell.kind(), cellKind);
        QCOMPARE(cell.format(), format);
        // The expected value is read as a double for Number cells and as a string for Text cells.
        // For Empty cells only the kind and format are checked.
        if (cellKind == XlsCell::Kind::Number)
            QCOMPARE(cell.numberValue(), expected.toDouble());
        else if (cellKind == XlsCell::Kind::Text)
            QCOMPARE(cell.textValue(), expected.toString());
    }

    // Day numbers of the 1900 system, including its phantom 29 February 1900.
    void dateSerials_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<double>("serial");
        QTest::newRow("first day") << QDate(1900, 1, 1) << 1.0;
        // Serial 1 is 1 January 1900 and 28 February is 59, but 1 March is 61 because 60 is the
        // phantom 29 February. Every later date is therefore one more than a plain count of days.
        QTest::newRow("before the phantom day") << QDate(1900, 2, 28) << 59.0;
        QTest::newRow("after the phantom day") << QDate(1900, 3, 1) << 61.0;
        QTest::newRow("2000") << QDate(2000, 1, 1) << 36526.0;
        // 1 October 2022 is serial 44835, computed through the same rule that puts 1 January 2000
        // at 36526.
        QTest::newRow("Thai fiscal year start 2566") << QDate(2022, 10, 1) << 44835.0;
    }

    void dateSerials()
    {
        QFETCH(QDate, date);
        QFETCH(double, serial);
        QCOMPARE(XlsCell::serialFromDate(date), serial);
    }
};

// No widgets are used, so a QCoreApplication-based main is enough.
QTEST_GUILESS_MAIN(TestCellConversion)
#include "tst_cellconversion.moc"
