// The .xls writer, checked by reading its files back with an independent reader.
#include "tests/kit/xls/XlsReadBack.h"

#include "kit/data/Errors.h"
#include "kit/xls/CompoundFile.h"
#include "kit/xls/SharedStrings.h"
#include "kit/xls/XlsWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using kit::XlsCell;
using kit::XlsWriter;

// Registers XlsCell with the meta-type system so it can be a QTest data column.
Q_DECLARE_METATYPE(XlsCell)

namespace {

// Mixes Thai, spaces and a digit. It is used for the Thai text cell.
const QString thaiName = QStringLiteral(u"โครงการก่อสร้างถนนคอนกรีตเสริมเหล็ก หมู่ที่ 5 ตำบลในเมือง");

// A Thai text of `length` characters that differs by `seed`.
QString thaiText(int length, int seed)
{
    // Thai letters, vowels and tone marks; all are above U+00FF, so any text built from them needs
    // 16-bit characters.
    static const QString alphabet = QStringLiteral(u"กขคงจฉชซญดตถทนบปผพฟมยรลวศสหอฮะาำิีึืุูเแโใไ่้๊๋์");
    QString s;
    s.reserve(length);
    // The index formula steps through the alphabet differently for each seed, which gives
    // deterministic varied text.
    for (int i = 0; i < length; ++i)
        s.append(alphabet.at((i * 7 + seed * 13 + i / 5) % alphabet.size()));
    // The seed and a space lead, and the body is cut so the total is exactly `length`. For length
    // 40 and seed 12: "12 " plus 37 characters.
    return QString::number(seed) + QLatin1Char(' ') + s.left(length - QString::number(seed).size() - 1);
}

} // namespace

// Each test builds a writer, saves into the temporary folder, and checks the file through
// XlsReadBack, never through the writer itself.
class TestXlsWriter : public QObject {
    Q_OBJECT

private:
    // One temporary folder for the whole run; QTemporaryDir removes it when the fixture is
    // destroyed.
    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Each row gives a cell, the type the reader reports, the value to compare, and the number
    // format. An empty format means it is not checked.
    void cellTypes_data()
    {
        QTest::addColumn<XlsCell>("cell");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("format");

        QTest::newRow("whole number") << XlsCell::number(42) << "number" << QVariant(42.0) << "General";
        QTest::newRow("negative number") << XlsCell::number(-7) << "number" << QVariant(-7.0) << "General";
        // 2^53 − 1 is the largest integer a double holds exactly; it must come back unchanged.
        QTest::newRow("big whole number") << XlsCell::number(9007199254740991.0) << "number"
                                          << QVariant(9007199254740991.0) << "General";
        QTest::newRow("fraction") << XlsCell::number(0.1) << "number" << QVariant(0.1) << "General";
        QTest::newRow("amount") << XlsCell::amount(1250000) << "number" << QVariant(1250000.0) << "#,##0";
        // 3.5e9 is above 2^30 (1,073,741,824), so the amount must keep its full value.
        QTest::newRow("amount beyond 30 bits") << XlsCell::amount(3500000000.0) << "number"
                                               << QVariant(3500000000.0) << "#,##0";
        QTest::newRow("money in hundredths") << XlsCell::money(1234.56) << "number" << QVariant(1234.56)
                                             << "#,##0.00";
        // Money keeps the full value 1/3; "#,##0.00" only affects display.
        QTest::newRow("money with odd fraction") << XlsCell::money(1.0 / 3.0) << "number"
                                                 << QVariant(1.0 / 3.0) << "#,##0.00";
        QTest::newRow("date") << XlsCell::date(QDate(2023, 10, 1)) << "date" << QVariant(QStringLiteral("2023-10-01"))
                              << "dd/mm/yyyy";
        QTest::newRow("leap day") << XlsCell::date(QDate(2024, 2, 29)) << "date"
                                  << QVariant(QStringLiteral("2024-02-29")) << "dd/mm/yyyy";
        QTest::newRow("date and time") << XlsCell::dateTime(QDateTime(QDate(2022, 5, 17), QTime(13, 45, 10)))
                                       << "date" << QVariant(QStringLiteral("2022-05-17T13:45:10"))
                                       << "dd/mm/yyyy hh:mm";
        // A date before 1900 is written as dd/mm/yyyy text with the General format instead of as a
        // date.
        QTest::newRow("date before 1900 as text") << XlsCell::date(QDate(1899, 12, 31)) << "text"
                                                  << QVariant(QStringLiteral("31/12/1899")) << "General";
        QTest::newRow("Thai text") << XlsCell::text(thaiName) << "text" << QVariant(thaiName) << "General";
        QTest::newRow("Latin-1 text") << XlsCell::text(QStringLiteral(u"Café 10% ±5 ÷ ×"))
                                      << "text" << QVariant(QStringLiteral(u"Café 10% ±5 ÷ ×")) << "General";
        QTest::newRow("digits stay text") << XlsCell::text(QStringLiteral("0012345")) << "text"
                                          << QVariant(QStringLiteral("0012345")) << "General";
        // The emoji is a surrogate pair, so the text has characters outside 16 bits.
        QTest::newRow("text beyond the BMP") << XlsCell::text(QStringLiteral(u"ราคา 😀 บาท")) << "text"
                                             << QVariant(QStringLiteral(u"ราคา 😀 บาท")) << "General";
        // A default cell and empty text write nothing and read back as "empty". A NaN amount, an
        // invalid date, or an explicit empty cell with a format all read back as "blank" and keep
        // their format.
        QTest::newRow("empty") << XlsCell() << "empty" << QVariant() << "";
        QTest::newRow("empty text") << XlsCell::text(QString()) << "empty" << QVariant() << "";
        QTest::newRow("not a number") << XlsCell::amount(std::nan("")) << "blank" << QVariant() << "#,##0";
        QTest::newRow("invalid date") << XlsCell::date(QDate()) << "blank" << QVariant() << "dd/mm/yyyy";
        QTest::newRow("empty amount keeps its format") << XlsCell::empty(XlsCell::Format::Amount) << "blank"
                                                       << QVariant() << "#,##0";
    }

    void cellTypes()
    {
        QFETCH(XlsCell, cell);
        QFETCH(QString, type);
        QFETCH(QVariant, value);
        QFETCH(QString, format);

        XlsWriter w;
        w.addSheet(QStringLiteral("Data"), {QStringLiteral("Before"), QStringLiteral("Cell"), QStringLiteral("After")});
        // Known neighbours on both sides show that whatever the middle cell turned into did not
        // shift or damage the cells around it.
        w.appendRow({XlsCell::text(QStringLiteral("a")), cell, XlsCell::number(1)});
        const QString file = path(QStringLiteral("cell.xls"));
        w.save(file);

        const XlsReadBack book(file);
        QVERIFY2(book.ok(), qPrintable(book.problem()));
        QCOMPARE(book.sheetCount(), 1);
        QCOMPARE(book.rowCount(0), 2);
        QCOMPARE(book.rowTexts(0, 0), (QStringList{QStringLiteral("Before"), QStringLiteral("Cell"),
                                                   QStringLiteral("After")}));
        QCOMPARE(book.type(0, 1, 1), type);
        // Only typed values are compared; "empty" and "blank" cells have no value.
        if (type == u"date")
            QCOMPARE(book.cell(0, 1, 1)[u"d"].toString(), value.toString());
        else if (type == u"number")
            QCOMPARE(book.number(0, 1, 1), value.toDouble());
        else if (type == u"text")
            QCOMPARE(book.text(0, 1, 1), value.toString());
        if (!format.isEmpty())
            QCOMPARE(book.format(0, 1, 1), format);
        // The neighbours are untouched by whatever the cell was.
        QCOMPARE(book.text(0, 1, 0), QStringLiteral("a"));
        QCOMPARE(book.number(0, 1, 2), 1.0);
    }

    void headerRowIsBoldText()
    {
        XlsWriter w;
        const QStringList header{QStringLiteral(u"ลำดับที่"), QStringLiteral(u"ชื่อโครงการ"), QStringLiteral("Budget")};
        w.addSheet(QStringLiteral(u"โครงการ"), header);
        const QString file = path(QStringLiteral("header.xls"));
        w.save(file);

        const XlsReadBack book(file);
        QVERIFY2(book.ok(), qPrintable(book.problem()));
        QCOMPARE(book.sheetName(0), QStringLiteral(u"โครงการ"));
        QCOMPARE(book.rowCount(0), 1);
        QCOMPARE(book.rowTexts(0, 0), header);
        for (int c = 0; c < header.size(); ++c) {
            QCOMPARE(book.type(0, 0, c), QStringLiteral("text"));
            // The reader's "b" field reports a bold font on each header cell.
            QVERIFY(book.cell(0, 0, c)[u"b"].toBool());
        }
    }

    void emptyWorkbookHasOneSheet()
    {
        XlsWriter w;
        const QString file = path(QStringLiteral("empty.xls"));
        w.save(file);
        const XlsReadBack book(file);
        QVERIFY2(book.ok(), qPrintable(book.problem()));
        QCOMPARE(book.sheetCount(), 1);
        QCOMPARE(book.rowCount(0), 0);
        // Even an empty workbook fills whole 512-byte sectors of the container.
        QCOMPARE(QFileInfo(file).size() % 512, 0);
    }

    void rowsWithoutSheetStartOne()
    {
        XlsWriter w;
        // Without addSheet, the first row opens "Sheet1" with no header, so the data starts at row
        // 0. The default middle cell stays "empty".
        w.appendRow({XlsCell::number(5), XlsCell(), XlsCell::text(QStringLiteral("x"))});
        const QString file = path(QStringLiteral("nosheet.xls"));
        w.save(file);
        const XlsReadBack book(file);
        QVERIFY2(book.ok(), qPrintable(book.problem()));
        QCOMPARE(book.sheetName(0), QStringLiteral("Sheet1"));
        QCOMPARE(book.number(0, 0, 0), 5.0);
        QCOMPARE(book.type(0, 0, 1), QStringLiteral("empty"));
        QCOMPARE(book.text(0, 0, 2), QStringLiteral("x"));
    }

    // More rows than one sheet holds continue on further sheets that repeat the header.
    // The file is also past the size where the container needs DIFAT sectors.
    void rowsContinueOnNextSheet()
    {
        const int columns = 9;
        // MaxRowsPerSheet counts the header, so the first sheet takes 65,535 data rows and the
        // second takes 70.
        const int rows = XlsWriter::MaxRowsPerSheet - 1 + 70;   // 65,535 on the first sheet
        QStringList header;
        for (int c = 0; c < columns; ++c)
            header << QStringLiteral(u"คอลัมน์ %1").arg(c + 1);
        XlsWriter w;
        w.addSheet(QStringLiteral("Projects"), header);
        // Column 0 holds i + 1. Column c holds i × c, plus 0.5 when c is odd, so every cell is
        // predictable.
        w.appendRows(rows, [&](qsizetype i, QList<XlsCell>& row) {
            row.append(XlsCell::number(double(i + 1)));
            for (int c = 1; c < columns; ++c)
                row.append(XlsCell::amount(double(i) * c + 0.5 * (c % 2)));
        });
        QCOMPARE(w.sheetCount(), 2);
        const QString file = path(QStringLiteral("continued.xls"));
        w.save(file);
        // 109 × 128 × 512 bytes is what the 109 FAT slots in the container header can map at 128
        // sectors per FAT sector. A larger file needs DIFAT sectors.
        QVERIFY2(QFileInfo(file).size() > 109LL * 128 * 512,
                 "the file should need DIFAT sectors; make the test data larger");

        const XlsReadBack book(file, 3);
        QVERIFY2(book.ok(), qPrintable(book.problem()));
        QCOMPARE(book.sheetCount(), 2);
        QCOMPARE(book.sheetName(0), QStringLiteral("Projects"));
        QCOMPARE(book.sheetName(1), QStringLiteral("Projects (2)"));
        QCOMPARE(book.rowCount(0), XlsWriter::MaxRowsPerSheet);
        QCOMPARE(book.rowCount(1), 1 + 70);
        QCOMPARE(book.rowTexts(1, 0), header);
        QCOMPARE(book.number(0, 1, 0), 1.0);
        QCOMPARE(book.number(0, XlsWriter::MaxRowsPerSheet - 1, 0), 65535.0);
        // The last row of sheet 1 has i = 65534, so column 3 holds 65534 × 3 + 0.5 = 196602.5.
        QCOMPARE(book.number(0, XlsWriter::MaxRowsPerSheet - 1, 3), 65534.0 * 3 + 0.5);
        // Sheet 2 continues at i = 65535, so its first row is 65536.
        QCOMPARE(book.number(1, 1, 0), 65536.0);
        QCOMPARE(book.number(1, 70, 0), double(rows));
        QCOMPARE(book.format(1, 70, 8), QStringLiteral("#,##0"));
    }

    // Many long Thai strings overflow the shared string table into CONTINUE records,
    // splitting strings (8- and 16-bit) at record boundaries.
    void longStringsSpanContinueRecords_data()
    {
        QTest::addColumn<QStringList>("texts");
        QStringList thai, latin, mixed, huge;
        for (int i = 0; i < 1500; ++i)
            thai << thaiText(40 + (i * 37) % 400, i);
        for (int i = 0; i < 1500; ++i)
            latin << QStringLiteral("Project %1 ").arg(i).repeated(1 + i % 40);
        for (int i = 0; i < 2000; ++i)
            mixed << ((i % 3) ? thaiText(100 + i % 250, i) : QStringLiteral("Latin %1 ").arg(i).repeated(i % 60 + 1));
        // These strings are longer than one record's 8,224 data bytes. 20,000 Thai characters take
        // 40,000 bytes at 16 bits. 30,000 "x" and 17,000 "é" fit in 8 bits, since é is below
        // U+0100.
        huge << thaiText(20000, 1) << QStringLiteral("x").repeated(30000) << thaiText(9000, 2)
             << QStringLiteral(u"é").repeated(17000);
        QTest::newRow("Thai") << thai;
        QTest::newRow("Latin") << latin;
        QTest::newRow("mixed") << mixed;
        QTest::newRow("strings longer than a record") << huge;
    }

    void longStringsSpanContinueRecords()
    {
        QFETCH(QStringList, texts);
        XlsWriter w;
        w.addSheet(QStringLiteral("Texts"), {QStringLiteral("No"), QStringLiteral("Text")});
        // Rows 1 to n hold the texts. The 50 extra rows repeat earlier texts, which must resolve
        // to the same shared strings.
        for (int i = 0; i < texts.size(); ++i)
            w.appendRow({XlsCell::number(i), XlsCell::text(texts.at(i))});
        // Repeats refer to the same shared strings.
        for (int i = 0; i < 50; ++i)
            w.appendRow({XlsCell::number(i), XlsCell::text(texts.at(i % texts.size()))});
        const QString file = path(QStringLiteral("strings.xls"));
        w.save(file);

        const XlsReadBack book(file);
        QVERIFY2(book.ok(), qPrintable(book.problem()));
        // The expected count is the texts, plus the header, plus the 50 repeats.
        QCOMPARE(book.rowCount(0), texts.size() + 51);
        for (int i = 0; i < texts.size(); ++i)
            QCOMPARE(book.text(0, i + 1, 1), texts.at(i));
        for (int i = 0; i < 50; ++i)
            QCOMPARE(book.text(0, texts.size() + 1 + i, 1), texts.at(i % texts.size()));
    }

    // The index that Excel uses to find strings (readers used here ignore it): every
    // bucket must point at the header of its first string, inside the right record.
    void extSstPointsAtBucketStarts()
    {
        kit::xls::SharedStrings table;
        QStringList texts;
        for (int i = 0; i < 3000; ++i) {
            texts << ((i % 4) ? thaiText(30 + i % 300, i) : QStringLiteral("Latin %1").arg(i).repeated(1 + i % 50));
            // Each new string gets the next index, starting at 0.
            QCOMPARE(table.add(texts.last()), quint32(i));
        }
        // A repeat returns its existing index. The reference count then reaches 3001 while the
        // unique count stays 3000.
        QCOMPARE(table.add(texts.at(7)), 7u);   // a repeat: same index, one more reference
        QCOMPARE(table.referenceCount(), 3001u);

        // The 1234 filler bytes make the positions in EXTSST absolute stream offsets, so they can
        // be checked against record starts.
        QByteArray stream(1234, 'x');            // whatever precedes the table in the stream
        table.appendTo(stream);
        // Record fields are little-endian; these helpers read 16- and 32-bit values at a byte
        // offset.
        auto u16 = [&](qsizetype at) { return quint16(quint8(stream[at]) | quint8(stream[at + 1]) << 8); };
        auto u32 = [&](qsizetype at) { return quint32(u16(at)) | quint32(u16(at + 2)) << 16; };

        // Walk the SST and CONTINUE records up to EXTSST.
        QList<qsizetype> recordStarts;
        qsizetype at = 1234;
        // The SST record (0x00FC) holds the total reference count at +4 and the unique count at
        // +8.
        QCOMPARE(u16(at), quint16(0x00FC));
        QCOMPARE(u32(at + 4), 3001u);
        QCOMPARE(u32(at + 8), 3000u);
        // CONTINUE records (0x003C) follow. Each payload is at most 8,224 bytes, and the next
        // record starts 4 header bytes plus its length further on.
        while (u16(at) == 0x00FC || u16(at) == 0x003C) {
            QVERIFY(u16(at + 2) <= 8224);
            recordStarts << at;
            at += 4 + u16(at + 2);
        }
        QVERIFY2(recordStarts.size() > 10, "the table should span many CONTINUE records");
        // EXTSST (0x00FF) follows the last record and ends the stream.
        QCOMPARE(u16(at), quint16(0x00FF));
        const qsizetype extEnd = at + 4 + u16(at + 2);
        QCOMPARE(extEnd, stream.size());
        const quint16 perBucket = u16(at + 4);
        // Strings per bucket is max(3000 / 128 + 1, 8) = 24, which gives ceil(3000 / 24) = 125
        // buckets and a record length of 2 + 8 × 125 = 1002.
        QCOMPARE(perBucket, quint16(std::max(3000 / 128 + 1, 8)));
        const int buckets = (3000 + perBucket - 1) / perBucket;
        QCOMPARE(u16(at + 2), quint16(2 + 8 * buckets));
        for (int b = 0; b < buckets; ++b) {
            const qsizetype entry = at + 6 + 8 * b;
            // Each entry holds the absolute position of the bucket's first string, its offset
            // inside the record, and a reserved zero.
            const quint32 position = u32(entry);
            const quint16 offset = u16(entry + 4);
            const QString& first = texts.at(b * perBucket);
            // Position minus offset must land exactly on an SST or CONTINUE record header.
            QVERIFY(recordStarts.contains(qsizetype(position) - offset));
            // At that position there must be the string header: its character count, then a flags
            // byte whose value is 1 for 16-bit text and 0 for 8-bit.
            QCOMPARE(u16(position), quint16(first.size()));
            const bool wide = std::any_of(first.cbegin(), first.cend(), [](QChar c) { return c.unicode() > 0xFF; });
            QCOMPARE(quint8(stream[position + 2]), quint8(wide ? 1 : 0));
            QCOMPARE(u16(entry + 6), quint16(0));
        }
    }

    void overlongTextIsCut()
    {
        XlsWriter w;
        // 40,000 characters, beyond MaxTextLength; the cell keeps only the first MaxTextLength.
        const QString text = thaiText(40000, 3);
        w.appendRow({XlsCell::text(text)});
        const QString file = path(QStringLiteral("overlong.xls"));
        w.save(file);
        const XlsReadBack book(file);
        QVERIFY2(book.ok(), qPrintable(book.problem()));
        QCOMPARE(book.text(0, 0, 0), text.left(XlsWriter::MaxTextLength));
    }

    void sheetNames_data()
    {
        QTest::addColumn<QStringList>("requested");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("forbidden characters")
            << QStringList{QStringLiteral("a/b:c*d?[e]\\")} << QStringList{QStringLiteral("a_b_c_d__e__")};
        // Names are cut to 31 characters.
        QTest::newRow("too long") << QStringList{QString(40, QLatin1Char('n'))} << QStringList{QString(31, QLatin1Char('n'))};
        // Duplicates are matched without regard to case. The suffix is the name's position among
        // its duplicates: "data" gets " (2)" and the second "Data" gets " (3)".
        QTest::newRow("duplicates")
            << QStringList{QStringLiteral("Data"), QStringLiteral("data"), QStringLiteral("Data")}
            << QStringList{QStringLiteral("Data"), QStringLiteral("data (2)"), QStringLiteral("Data (3)")};
        // Empty names become SheetN by position; a name made only of quotes is treated the same.
        QTest::newRow("empty") << QStringList{QStringLiteral(""), QStringLiteral("''")}
                               << QStringList{QStringLiteral("Sheet1"), QStringLiteral("Sheet2")};
        QTest::newRow("Thai") << QStringList{QStringLiteral(u"สรุปงบประมาณ")} << QStringList{QStringLiteral(u"สรุปงบประมาณ")};
    }

    void sheetNames()
    {
        QFETCH(QStringList, requested);
        QFETCH(QStringList, expected);
        XlsWriter w;
        for (const QString& name : std::as_const(requested))
            w.addSheet(name, {QStringLiteral("h")});
        // sheetNames() already reports the adjusted names before saving, and the saved file must
        // agree.
        QCOMPARE(w.sheetNames(), expected);
        const QString file = path(QStringLiteral("names.xls"));
        w.save(file);
        const XlsReadBack book(file);
        QVERIFY2(book.ok(), qPrintable(book.problem()));
        QCOMPARE(book.sheetCount(), expected.size());
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(book.sheetName(i), expected.at(i));
    }

    void savingAgainReplacesTheFile()
    {
        const QString file = path(QStringLiteral("again.xls"));
        {
            XlsWriter w;
            w.addSheet(QStringLiteral("First"), {QStringLiteral("h")});
            w.appendRows(5000, [](qsizetype i, QList<XlsCell>& row) { row.append(XlsCell::number(i)); });
            w.save(file);
        }
        // The second save is much smaller than the 5,000-row file. Reading back only "Second" with
        // two rows shows nothing of the old, larger file survived.
        XlsWriter w;
        w.addSheet(QStringLiteral("Second"), {QStringLiteral("h")});
        w.appendRow({XlsCell::text(QStringLiteral(u"ใหม่"))});
        w.save(file);

        const XlsReadBack book(file);
        QVERIFY2(book.ok(), qPrintable(book.problem()));
        QCOMPARE(book.sheetName(0), QStringLiteral("Second"));
        QCOMPARE(book.rowCount(0), 2);
        QCOMPARE(book.text(0, 1, 0), QStringLiteral(u"ใหม่"));
    }

    void unwritablePathFails_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<bool>("makeFolder");
        // The first case has a missing parent folder; the second has an existing folder that takes
        // the file's name.
        QTest::newRow("missing folder") << "no/such/folder/out.xls" << false;
        QTest::newRow("a folder of that name") << "taken.xls" << true;
    }

    void unwritablePathFails()
    {
        QFETCH(QString, relative);
        QFETCH(bool, makeFolder);
        const QString file = path(relative);
        if (makeFolder)
            QVERIFY(QDir().mkpath(file));
        XlsWriter w;
        w.appendRow({XlsCell::number(1)});
        try {
            w.save(file);
            QFAIL("save should have failed");
        } catch (const kit::Error& e) {
            // The message must start with "Cannot create file" and name the path with native
            // separators.
            QVERIFY2(e.message().contains(QDir::toNativeSeparators(file)), qPrintable(e.message()));
            QVERIFY2(e.message().startsWith(QStringLiteral("Cannot create file")), qPrintable(e.message()));
        }
        // A failed save leaves no file at that path.
        QCOMPARE(QFileInfo(file).isFile(), false);
    }

    void tooManyColumnsFail()
    {
        XlsWriter w;
        // One column over MaxColumns must be refused, for data rows and for headers alike.
        QList<XlsCell> row(XlsWriter::MaxColumns + 1, XlsCell::number(1));
        QVERIFY_THROWS_EXCEPTION(kit::Error, w.appendRow(row));
        QStringList header(XlsWriter::MaxColumns + 1, QStringLiteral("h"));
        QVERIFY_THROWS_EXCEPTION(kit::Error, w.addSheet(QStringLiteral("wide"), header));
        row.removeLast();
        // Exactly MaxColumns is accepted, and the writer still works after the two refused calls.
        w.appendRow(row);   // the widest row allowed still goes in
    }

    // The container's tables must map every sector, and no more FAT than needed.
    void compoundLayout_data()
    {
        QTest::addColumn<qint64>("streamSize");
        // The sizes sit on both sides of the points where sector, FAT and DIFAT counts change,
        // including 109 × 128 × 512.
        for (qint64 size : {4096LL, 4097LL, 65024LL, 65536LL, 7LL * 1024 * 1024, 109LL * 128 * 512 - 512,
                            109LL * 128 * 512, 109LL * 128 * 512 + 512 * 200, 60LL * 1024 * 1024,
                            300LL * 1024 * 1024})
            QTest::newRow(qPrintable(QString::number(size))) << size;
    }

    void compoundLayout()
    {
        QFETCH(qint64, streamSize);
        const auto l = kit::xls::CompoundLayout::forStream(streamSize);
        // For example, 4097 bytes need ceil(4097 / 512) = 9 stream sectors.
        QCOMPARE(qint64(l.streamSectors), (streamSize + 511) / 512);
        // One extra sector besides the stream, FAT and DIFAT is counted. For 4097 bytes that gives
        // 9 + 1 + 1 + 0 = 11.
        QCOMPARE(l.totalSectors, l.streamSectors + 1 + l.fatSectors + l.difatSectors);
        // Each FAT sector maps 128 sectors, and the FAT sectors must map every sector, including
        // themselves.
        QVERIFY(l.fatSectors * 128 >= l.totalSectors);
        // One FAT sector fewer must not be enough, so the layout never over-allocates.
        QVERIFY((l.fatSectors - 1) * 128 < l.totalSectors - 1);   // one fewer FAT sector would not do
        const quint32 beyondHeader = l.fatSectors > 109 ? l.fatSectors - 109 : 0;
        // The header holds the first 109 FAT locations, and each DIFAT sector lists 127 more. For
        // example, 110 FAT sectors need one DIFAT sector.
        QCOMPARE(l.difatSectors, (beyondHeader + 126) / 127);
    }
};

QTEST_GUILESS_MAIN(TestXlsWriter)
#include "tst_xlswriter.moc"
