// The report engine over a small layout: number formats, layout faults, pagination with groups
// kept together, running numbers and sums, the page header's row, PDF output read back with
// poppler, and the preview's outline, search and PDF saving.
#include "tests/kit/report/PdfReadBack.h"
#include "kit/data/Errors.h"
#include "kit/format/DateFormat.h"
#include "kit/report/ReportDocument.h"
#include "kit/report/ReportFormat.h"
#include "kit/report/ReportOutput.h"
#include "kit/report/ReportPreview.h"
#include "kit/ui/Modal.h"
#include "kit/ui/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QSet>
#include <QTest>
#include <QTreeWidget>

using namespace kit::report;

namespace {

// A5 portrait, margins 10 mm: the body between header (10) and footer (5) is 175 mm high.
QByteArray testLayout(const QString& paper = QStringLiteral("A5"), const QString& orientation = QStringLiteral("portrait"))
{
    // The placeholders are replaced as plain text before UTF-8 encoding, so a paper or orientation
    // value is inserted into the JSON verbatim. Band heights set the paging arithmetic: page
    // header 10, each group header and footer 8, detail 20, summary 10, page footer 5. For
    // example, one source with one sub-plan of six rows takes 8 + 8 + 6 × 20 + 8 + 8 = 152 mm of
    // the 175 mm body.
    return QStringLiteral(R"({
 "name": "test", "page": {"paper": "@PAPER@", "orientation": "@ORIENTATION@", "margins": 10, "documentName": "Test-1"},
 "fonts": {"default": {"family": "Noto Sans Thai, Loma", "size": 9}},
 "groups": [{"name": "src", "field": "src", "keepTogether": true, "outline": "src_name"},
            {"name": "sub", "field": "sub", "keepTogether": true, "outline": "sub_name"}],
 "bands": [
  {"type": "pageHeader", "height": 10, "elements": [{"type": "text", "text": "HEAD", "w": 20, "h": 5},
                                                     {"type": "field", "field": "src_name", "x": 30, "w": 60, "h": 5}]},
  {"type": "groupHeader", "group": "src", "height": 8, "elements": [{"type": "text", "text": "SRC", "w": 20, "h": 5},
      {"type": "field", "field": "src_name", "x": 30, "w": 60, "h": 5}]},
  {"type": "groupHeader", "group": "sub", "height": 8, "elements": [{"type": "field", "field": "sub_name", "w": 60, "h": 5}]},
  {"type": "detail", "height": 20, "elements": [{"type": "rowNumber", "group": "sub", "w": 8, "h": 5},
      {"type": "field", "field": "name", "x": 10, "w": 60, "h": 18, "wrap": true},
      {"type": "field", "field": "amount", "x": 90, "w": 30, "h": 5, "format": "#,0;-#,0", "align": "right"},
      {"type": "line", "y": 19.5, "w": 128, "style": "dotted"}]},
  {"type": "groupFooter", "group": "sub", "height": 8, "elements": [{"type": "text", "text": "SUBTOTAL", "w": 40, "h": 5},
      {"type": "sum", "field": "amount", "reset": "sub", "x": 90, "w": 30, "h": 5, "format": "#,0;-#,0", "align": "right"}]},
  {"type": "groupFooter", "group": "src", "height": 8, "elements": [{"type": "text", "text": "SRCTOTAL", "w": 40, "h": 5},
      {"type": "sum", "field": "amount", "reset": "src", "x": 90, "w": 30, "h": 5, "format": "#,0;-#,0", "align": "right"},
      {"type": "line", "y": 7, "w": 128, "style": "double"}]},
  {"type": "summary", "height": 10, "elements": [{"type": "text", "text": "GRAND", "w": 40, "h": 5},
      {"type": "sum", "field": "amount", "x": 90, "w": 30, "h": 5, "format": "#,0;-#,0", "align": "right"}]},
  {"type": "pageFooter", "height": 5, "elements": [{"type": "pageNumber", "text": "page %1 of %2", "w": 40, "h": 5}]}
 ]})").replace(QStringLiteral("@PAPER@"), paper).replace(QStringLiteral("@ORIENTATION@"), orientation).toUtf8();
}

// One input record: src and sub are the keys of the two groups, and name and amount fill the
// detail band.
struct Row {
    int src;
    int sub;
    QString name;
    qint64 amount;
};

// The column list must stay in the same order as the values given to addRow. src_name and sub_name
// are derived from the keys as "Source-N" and "Sub-N", and the headers, page header and outline
// print these.
std::shared_ptr<TableRows> tableOf(const QList<Row>& rows)
{
    // Column names here are the field names that testLayout's elements and groups refer to.
    auto t = std::make_shared<TableRows>(QStringList{QStringLiteral("src"), QStringLiteral("src_name"),
                                                     QStringLiteral("sub"), QStringLiteral("sub_name"),
                                                     QStringLiteral("name"), QStringLiteral("amount")});
    for (const Row& r : rows)
        t->addRow({r.src, QStringLiteral("Source-%1").arg(r.src), r.sub, QStringLiteral("Sub-%1").arg(r.sub), r.name, r.amount});
    return t;
}

// The third argument of parseLayout is the name that error messages carry, as layoutFaults checks
// with "bad.json". The second is left empty because this layout has no picture.
std::shared_ptr<ReportDocument> documentOf(const QList<Row>& rows, const QByteArray& layout = testLayout())
{
    return std::make_shared<ReportDocument>(parseLayout(layout, QString(), QStringLiteral("test.json")), tableOf(rows));
}

// n rows of one source and sub-plan, named Name-1 ... Name-n, each worth 1000.
QList<Row> rowsOf(int src, int sub, int n, const QString& prefix = QStringLiteral("Name"))
{
    // Each row is worth 1000, so n rows sum to n × 1000; for example, 2 + 12 rows give the grand
    // total of 14,000 that longGroupsContinue expects.
    QList<Row> rows;
    for (int i = 1; i <= n; ++i)
        rows << Row{src, sub, QStringLiteral("%1-%2").arg(prefix).arg(i), 1000};
    return rows;
}

} // namespace

// Each private slot is one test, and a slot with a _data twin runs once per row of that table. The
// tests share no state except process-wide settings (calendar, modal runner, dialogs), which the
// tests that change them set back.
class ReportEngineTest : public QObject {
    Q_OBJECT

private slots:
    // A format has up to three sections separated by ';': positive, negative and zero. Without a
    // negative section, a minus is put before the positive pattern (-5000 gives "-5,000"). A value
    // that rounds to zero prints with no minus (-0.4 gives "0"), and .5 rounds away from zero
    // (1234.5 gives "1,235").
    void numberFormats_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text");
        QTest::newRow("millions") << 1234567.0 << "#,0;-#,0" << "1,234,567";
        QTest::newRow("negative section") << -1234.0 << "#,0;-#,0" << "-1,234";
        QTest::newRow("zero") << 0.0 << "#,0;-#,0" << "0";
        QTest::newRow("under a thousand") << 999.0 << "#,0;-#,0" << "999";
        QTest::newRow("rounds half away") << 1234.5 << "#,0" << "1,235";
        QTest::newRow("small negative rounds to zero") << -0.4 << "#,0" << "0";
        QTest::newRow("minus without negative section") << -5000.0 << "#,0" << "-5,000";
        QTest::newRow("decimals") << 1234.5 << "#,##0.00" << "1,234.50";
        QTest::newRow("no grouping") << 1234567.0 << "0" << "1234567";
        QTest::newRow("literal suffix") << 2500.0 << "#,0 บาท" << "2,500 บาท";
        // The negative section is used as written, so its parentheses replace the minus sign.
        QTest::newRow("parenthesised negatives") << -42.0 << "#,0;(#,0)" << "(42)";
        // The third section is used for zero, so 0 prints as its literal text instead of "0".
        QTest::newRow("zero section") << 0.0 << "#,0;-#,0;-" << "-";
    }
    void numberFormats()
    {
        QFETCH(double, value);
        QFETCH(QString, format);
        QFETCH(QString, text);
        // formatNumber takes a double and the format string, and the expected text must match
        // exactly, with no padding.
        QCOMPARE(formatNumber(value, format), text);
    }

    // formatValue picks its formatting from the QVariant's type. A number stored as a string is
    // parsed and formatted like a number; a date with an empty format prints as two-digit
    // day/month, then the year.
    void fieldValues()
    {
        QCOMPARE(formatValue(QVariant(qlonglong(1234567)), QStringLiteral("#,0;-#,0")), QStringLiteral("1,234,567"));
        QCOMPARE(formatValue(QVariant(QStringLiteral("-1234")), QStringLiteral("#,0;-#,0")), QStringLiteral("-1,234"));
        QCOMPARE(formatValue(QVariant(QDate(2026, 3, 9)), QString()), QStringLiteral("09/03/2026"));
        // Dates and print dates follow the user's calendar (kit::dates).
        kit::dates::setCalendar(kit::dates::Calendar::Buddhist);
        const QString buddhist = formatValue(QVariant(QDate(2026, 3, 9)), QStringLiteral("d MMMM yyyy"));
        // With an empty format, a date-time prints date then hours:minutes, and it also follows
        // the calendar set just above.
        const QString stamp = formatValue(QVariant(QDateTime(QDate(2026, 3, 9), QTime(14, 5))), QString());
        kit::dates::setCalendar(kit::dates::Calendar::FromLocale);
        QCOMPARE(buddhist, QStringLiteral("9 มีนาคม 2569"));
        QCOMPARE(stamp, QStringLiteral("09/03/2569 14:05"));
        // A null value prints as empty text, and text that is not a number passes through
        // unchanged even when a number format is given.
        QCOMPARE(formatValue(QVariant(), QStringLiteral("#,0")), QString());
        QCOMPARE(formatValue(QVariant(QStringLiteral("ข้อความ")), QStringLiteral("#,0")), QStringLiteral("ข้อความ"));
    }

    // Each row is a layout that parseLayout must refuse, and the expected string only needs to be
    // part of the message. Several rows check rules about elements that grow: at most one growing
    // element per band, none in a summary band, and only text and field elements may grow.
    void layoutFaults_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected");
        QTest::newRow("not json") << QByteArray("{ bands: ") << "ไม่ใช่ JSON ที่ถูกต้อง ที่บรรทัด 1";
        QTest::newRow("unknown band") << QByteArray(R"({"bands":[{"type":"middle","height":3}]})") << "แถบที่ 1 (middle) ไม่รู้จักชนิดแถบนี้";
        QTest::newRow("band twice") << QByteArray(R"({"bands":[{"type":"summary","height":3},{"type":"summary","height":3}]})")
                                    << "แถบที่ 2 (summary) ซ้ำ";
        QTest::newRow("two growing texts")
            << QByteArray(R"({"bands":[{"type":"detail","height":3,"elements":[{"type":"field","field":"a","grow":true},{"type":"field","field":"b","grow":true}]}]})")
            << "มีข้อความที่ยืดได้ (grow) เกินหนึ่งชิ้น";
        QTest::newRow("growing summary")
            << QByteArray(R"({"bands":[{"type":"summary","height":3,"elements":[{"type":"text","text":"a","grow":true}]}]})")
            << "แถบที่ 1 (summary) ยืดตามข้อความ (grow) ไม่ได้";
        QTest::newRow("growing line")
            << QByteArray(R"({"bands":[{"type":"detail","height":3,"elements":[{"type":"line","grow":true}]}]})")
            << "ยืดตามข้อความ (grow) ได้เฉพาะ text และ field";
        QTest::newRow("header without list")
            << QByteArray(R"({"bands":[{"type":"detail","height":3,"header":{"height":3}}]})")
            << "มี \"header\" ได้เฉพาะแถบรายการ";
        // A band with "list" is a list band; it may carry a "header" (see listsRepeatTheirHeader)
        // but no sum element.
        QTest::newRow("sum in a list")
            << QByteArray(R"({"bands":[{"type":"detail","list":"x","height":3,"elements":[{"type":"sum","field":"a"}]}]})")
            << "เป็นแถบรายการ ใช้ผลรวม (sum) ไม่ได้";
        QTest::newRow("no height") << QByteArray(R"({"bands":[{"type":"detail"}]})") << "ไม่มีค่า \"height\"";
        QTest::newRow("unknown group") << QByteArray(R"({"bands":[{"type":"groupHeader","group":"x","height":3}]})")
                                       << "ใช้กลุ่ม \"x\" ที่ไม่มี";
        QTest::newRow("unknown element") << QByteArray(R"({"bands":[{"type":"detail","height":3,"elements":[{"type":"chart"}]}]})")
                                         << "ชิ้นที่ 1 ไม่รู้จักชนิด \"chart\"";
        QTest::newRow("field without name") << QByteArray(R"({"bands":[{"type":"detail","height":3,"elements":[{"type":"field"}]}]})")
                                            << "ต้องมี \"field\"";
        QTest::newRow("unknown paper") << QByteArray(R"({"page":{"paper":"B9"}})") << "ไม่รู้จักขนาดกระดาษ \"B9\"";
        QTest::newRow("unknown font") << QByteArray(R"({"bands":[{"type":"detail","height":3,"elements":[{"type":"text","font":"huge"}]}]})")
                                      << "ใช้แบบอักษร \"huge\" ที่ไม่มี";
        // The group named in a sum's "reset" is checked just like a band's "group".
        QTest::newRow("sum resets on unknown group")
            << QByteArray(R"({"bands":[{"type":"summary","height":3,"elements":[{"type":"sum","field":"a","reset":"g"}]}]})")
            << "ใช้กลุ่ม \"g\" ที่ไม่มี";
    }
    void layoutFaults()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        // Success is shown only by the throw. QFAIL is reached only if parseLayout returns, and
        // any exception other than kit::Error would escape the slot.
        try {
            parseLayout(json, QString(), QStringLiteral("bad.json"));
            QFAIL("the layout was accepted");
        } catch (const kit::Error& e) {
            QVERIFY2(e.message().contains(expected), qPrintable(e.message()));
            // Every fault message must also carry the file name given to parseLayout, so a user
            // knows which layout to open.
            QVERIFY2(e.message().contains(QStringLiteral("bad.json")), qPrintable(e.message()));
        }
    }

    void missingFilesAreNamed()
    {
        try {
            // A missing layout file must be reported by the name of the file, not only as a
            // failure to read.
            loadLayout(QStringLiteral("/nonexistent/Report-9.json"));
            QFAIL("a missing layout was read");
        } catch (const kit::Error& e) {
            QVERIFY2(e.message().contains(QStringLiteral("Report-9.json")), qPrintable(e.message()));
        }
        // The picture's file is relative, so it is looked for under the folder given as
        // parseLayout's second argument, "/nonexistent".
        const QByteArray json = R"({"bands":[{"type":"pageHeader","height":20,"elements":[{"type":"picture","file":"gone.png","w":5,"h":5}]}]})";
        try {
            // The throw may come from parsing or from building the document; both are inside the
            // try, and either way the message must name the picture.
            ReportDocument doc(parseLayout(json, QStringLiteral("/nonexistent"), QStringLiteral("p.json")), tableOf({}));
            QFAIL("a missing picture was accepted");
        } catch (const kit::Error& e) {
            QVERIFY2(e.message().contains(QStringLiteral("gone.png")), qPrintable(e.message()));
        }
    }

    // A layout in Report/ that is damaged, or whose picture is, is refused with a message naming
    // the file: no preview opens, nothing is printed or written, the files stay as they were.
    void damagedReportFilesShowNothing_data()
    {
        // The damage column selects one branch of the if-chain in damagedReportFilesShowNothing.
        // An unknown value there damages nothing and makes that row fail.
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("expected");   // part of the message
        QTest::addColumn<QString>("named");      // the file the message names
        const QString layout = QStringLiteral("Report_print_userAll.json");
        const QString logo = QStringLiteral("slip_logo.png");
        QTest::newRow("JSON cut short") << "cut" << "ไม่ใช่ JSON ที่ถูกต้อง ที่บรรทัด" << layout;
        QTest::newRow("empty layout") << "empty" << "ไม่ใช่ JSON ที่ถูกต้อง ที่บรรทัด 1" << layout;
        QTest::newRow("a comma missing") << "comma" << "ไม่ใช่ JSON ที่ถูกต้อง ที่บรรทัด 3" << layout;
        QTest::newRow("unknown band") << "band" << "แถบที่ 1 (body) ไม่รู้จักชนิดแถบนี้" << layout;
        QTest::newRow("layout gone") << "no layout" << "ไม่พบแบบรายงาน" << layout;
        QTest::newRow("layout is a folder") << "layout folder" << "อ่านแบบรายงาน" << layout;
        QTest::newRow("picture gone") << "no picture" << "ไม่พบรูปภาพ" << logo;
        QTest::newRow("picture cut short") << "picture cut" << "อ่านรูปภาพ" << logo;
        QTest::newRow("picture that is text") << "picture text" << "อ่านรูปภาพ" << logo;
    }
    // The program's own layout and logo, found by reportFilePath, are copied into a temporary
    // folder, so each damage is done to the copies only.
    void damagedReportFilesShowNothing()
    {
        QFETCH(QString, damage);
        QFETCH(QString, expected);
        QFETCH(QString, named);
        // A copy of the program's Report folder with one damage done to it.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString layoutPath = dir.filePath(QStringLiteral("Report_print_userAll.json"));
        const QString logoPath = dir.filePath(QStringLiteral("slip_logo.png"));
        QVERIFY(QFile::copy(reportFilePath(QStringLiteral("Report_print_userAll.json")), layoutPath));
        QVERIFY(QFile::copy(reportFilePath(QStringLiteral("slip_logo.png")), logoPath));
        // Gives an empty array when the file cannot be opened. snapshot relies on this for entries
        // it cannot read.
        const auto readBytes = [](const QString& path) {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        // Truncates the file and checks that all bytes were written, so a damage is never only
        // partly applied.
        const auto writeBytes = [](const QString& path, const QByteArray& bytes) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(f.write(bytes), qint64(bytes.size()));
        };
        QByteArray json = readBytes(layoutPath);
        const QByteArray logo = readBytes(logoPath);
        // These checks make sure every damage really changes something. The "band" case needs this
        // exact text to replace, and the "picture cut" case needs a non-empty logo to halve.
        QVERIFY(json.contains("\"type\": \"detail\""));
        QVERIFY(!logo.isEmpty());
        // The undamaged copy prints.
        QVERIFY(ReportDocument(loadLayout(layoutPath), std::make_shared<TableRows>(QStringList{})).pageCount() >= 1);

        // Halving the file leaves JSON that ends in the middle, so the parser fails at whatever
        // line the cut falls on; that is why this row expects no line number.
        if (damage == QLatin1String("cut"))
            writeBytes(layoutPath, json.left(json.size() / 2));
        else if (damage == QLatin1String("empty"))
            writeBytes(layoutPath, QByteArray());
        else if (damage == QLatin1String("comma")) {
            const int secondLineEnd = json.indexOf('\n', json.indexOf('\n') + 1);
            QVERIFY(json.at(secondLineEnd - 1) == ',');
            json.remove(secondLineEnd - 1, 1);
            writeBytes(layoutPath, json);
        } else if (damage == QLatin1String("band"))
            writeBytes(layoutPath, json.replace("\"type\": \"detail\"", "\"type\": \"body\""));
        else if (damage == QLatin1String("no layout"))
            QVERIFY(QFile::remove(layoutPath));
        else if (damage == QLatin1String("layout folder")) {
            // The layout path becomes a folder, so the file exists by name but cannot be read as a
            // layout.
            QVERIFY(QFile::remove(layoutPath));
            QVERIFY(QDir().mkpath(layoutPath));
        } else if (damage == QLatin1String("no picture"))
            QVERIFY(QFile::remove(logoPath));
        else if (damage == QLatin1String("picture cut"))
            writeBytes(logoPath, logo.left(logo.size() / 2));
        else if (damage == QLatin1String("picture text"))
            writeBytes(logoPath, "ตราสำนักงาน");
        // For each entry, sorted by name: name, size and the first 32 bytes as 64 hex digits.
        // Comparing the lists from before and after showReport shows that no file was added,
        // removed, resized or rewritten at its start.
        const auto snapshot = [&] {
            QStringList files;
            for (const QFileInfo& f : QDir(dir.path()).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name))
                files << f.fileName() + QLatin1Char(' ') + QString::number(f.size()) + QLatin1Char(' ')
                             + QString::fromLatin1(readBytes(f.filePath()).toHex().left(64));
            return files;
        };
        const QStringList before = snapshot();

        // The modal runner is replaced, so a preview that reached the point of opening would set
        // the flag instead of blocking the test.
        bool previewShown = false;
        kit::setModalRunner([&](QDialog*) { previewShown = true; });
        try {
            showReport(layoutPath, std::make_shared<TableRows>(QStringList{}), nullptr);
            // The runner is reset in both branches before QFAIL or the QVERIFYs, because those
            // return from the slot and would skip a reset placed after the try.
            kit::setModalRunner({});
            QFAIL("the damaged report was shown");
        } catch (const kit::Error& e) {
            kit::setModalRunner({});
            QVERIFY2(e.message().contains(expected), qPrintable(e.message()));
            QVERIFY2(e.message().contains(named), qPrintable(e.message()));
        }
        // The throw must come before any dialog is run, not after a preview was opened and closed.
        QVERIFY(!previewShown);
        QCOMPARE(snapshot(), before);
    }

    // Row numbers restart with each sub-plan and with each source even when the sub-plan key
    // repeats; the three levels of sums restart with their groups.
    void runningNumbersAndSums()
    {
        // Trace: sub 7 of source 1 gives A and B numbered 1 and 2, with subtotal 100 + 250 = 350.
        // Sub 8 restarts at 1 for C, subtotal -40, and source 1 totals 310. D has sub key 7 again
        // but a new source, so it is numbered 1 again. The grand total is 310 + 1,000,000 =
        // 1,000,310.
        const auto doc = documentOf({{1, 7, QStringLiteral("A"), 100}, {1, 7, QStringLiteral("B"), 250},
                                     {1, 8, QStringLiteral("C"), -40}, {2, 7, QStringLiteral("D"), 1000000}});
        // Heights: source 1 takes 8 + 8 + 40 + 8 + 8 + 20 + 8 + 8 = 108, source 2 takes 52, and
        // the summary 10. That makes 170 of 175 mm, so all of it fits on one page.
        QCOMPARE(doc->pageCount(), 1);
        const QString text = doc->pageText(0);
        // pageText gives each printed element's text on its own line, in band order. This expected
        // run starts at A's row number, after the page and group headers.
        QVERIFY(text.contains(
            QStringLiteral("1\nA\n100\n2\nB\n250\nSUBTOTAL\n350\nSub-8\n1\nC\n-40\nSUBTOTAL\n-40\nSRCTOTAL\n310\n")));
        QVERIFY(text.contains(QStringLiteral(
            "SRC\nSource-2\nSub-7\n1\nD\n1,000,000\nSUBTOTAL\n1,000,000\nSRCTOTAL\n1,000,000\nGRAND\n1,000,310\n")));
        // The page header's field shows the source of the first row printed on the page.
        QVERIFY(text.startsWith(QStringLiteral("HEAD\nSource-1\n")));
        QVERIFY(text.endsWith(QStringLiteral("page 1 of 1")));
    }

    // Source 1 takes 152 of 175 mm; source 2 (92 mm) fits on an empty page, so it starts there,
    // and that page's header shows source 2.
    void groupsKeptTogether()
    {
        // Source 1 ends at 152 mm. Source 2 needs 8 + 8 + 3 × 20 + 8 + 8 = 92 mm, which is more
        // than the 23 mm left but no more than a whole page, so it is moved to page 2 as a whole.
        const auto doc = documentOf(rowsOf(1, 1, 6) + rowsOf(2, 1, 3, QStringLiteral("Other")));
        QCOMPARE(doc->pageCount(), 2);
        QVERIFY(!doc->pageText(0).contains(QStringLiteral("Other-1")));
        // On page 2 the page header's field already shows Source-2, followed by the group headers
        // and the row numbered 1.
        QVERIFY(doc->pageText(1).startsWith(QStringLiteral("HEAD\nSource-2\nSRC\nSource-2\nSub-1\n1\nOther-1")));
        QVERIFY(doc->pageText(1).endsWith(QStringLiteral("page 2 of 2")));
    }

    // A group longer than a page starts where it is and continues on the next page, whose
    // header shows the row being printed there; every page has its header and footer.
    void longGroupsContinue()
    {
        // Source 2 needs 8 + 8 + 12 × 20 + 8 + 8 = 272 mm, more than a whole page, so keeping it
        // together cannot help. It starts right after source 1's 72 mm and spills onto the next
        // page.
        const auto doc = documentOf(rowsOf(1, 1, 2) + rowsOf(2, 1, 12, QStringLiteral("Long")));
        QVERIFY(doc->pageCount() >= 2);
        QVERIFY(doc->pageText(0).contains(QStringLiteral("Long-1")));
        for (int p = 0; p < doc->pageCount(); ++p) {
            QVERIFY(doc->pageText(p).startsWith(QStringLiteral("HEAD\n")));
            QVERIFY(doc->pageText(p).endsWith(QStringLiteral("page %1 of %2").arg(p + 1).arg(doc->pageCount())));
        }
        QVERIFY(doc->pageText(1).startsWith(QStringLiteral("HEAD\nSource-2\n")));
        // Fourteen rows of 1000 each; the summary comes only on the last page.
        QVERIFY(doc->pageText(doc->pageCount() - 1).contains(QStringLiteral("GRAND\n14,000")));
    }

    void emptyReportHasOnePage()
    {
        // Even with no rows, the summary prints its zero sum on a page of its own, and there is no
        // group to put in the outline.
        const auto doc = documentOf({});
        QCOMPARE(doc->pageCount(), 1);
        QVERIFY(doc->pageText(0).contains(QStringLiteral("GRAND\n0")));
        QVERIFY(doc->outline().isEmpty());
    }

    void outlineOfGroups()
    {
        // Source 1 (152 mm) fills page 1. Source 2, with one row in each of two sub-plans (88 mm),
        // moves whole to page 2. Its two sub-plans become level-1 entries under it, and Sub-1
        // appears under both sources because the outline follows the group breaks, not unique
        // keys.
        const auto doc =
            documentOf(rowsOf(1, 1, 6) + rowsOf(2, 1, 1, QStringLiteral("X")) + rowsOf(2, 2, 1, QStringLiteral("Y")));
        QStringList entries;
        for (const OutlineEntry& e : doc->outline())
            entries << QStringLiteral("%1:%2:p%3").arg(e.level).arg(e.text).arg(e.page + 1);
        QCOMPARE(entries, (QStringList{QStringLiteral("0:Source-1:p1"), QStringLiteral("1:Sub-1:p1"),
                                       QStringLiteral("0:Source-2:p2"), QStringLiteral("1:Sub-1:p2"),
                                       QStringLiteral("1:Sub-2:p2")}));
    }

    // Sizes are given in points, as the PDF reader reports them. In landscape, A4's width and
    // height are swapped.
    void pdfPageSetup_data()
    {
        QTest::addColumn<QString>("paper");
        QTest::addColumn<QString>("orientation");
        QTest::addColumn<QString>("size");
        QTest::newRow("A4 landscape") << "A4" << "landscape" << "842 x 595 pts (A4)";
        QTest::newRow("Letter portrait") << "Letter" << "portrait" << "612 x 792 pts (letter)";
        QTest::newRow("A5 portrait") << "A5" << "portrait" << "420 x 595 pts (A5)";
    }
    void pdfPageSetup()
    {
        QFETCH(QString, paper);
        QFETCH(QString, orientation);
        QFETCH(QString, size);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("out.pdf"));
        // Thirty detail rows of 20 mm fill several pages in every paper size here, so the page
        // count and the last page's total are checked across page breaks.
        const auto doc = documentOf(rowsOf(1, 1, 30), testLayout(paper, orientation));
        writePdf(*doc, file);
        QCOMPARE(pdfreadback::pageCount(file), doc->pageCount());
        QCOMPARE(pdfreadback::pageSize(file), size);
        // The PDF title comes from the layout's page.documentName.
        QCOMPARE(pdfreadback::info(file, QStringLiteral("Title")), QStringLiteral("Test-1"));
        QCOMPARE(pdfreadback::info(file, QStringLiteral("Encrypted")), QStringLiteral("no"));
        const QStringList fonts = pdfreadback::fonts(file);
        QVERIFY(!fonts.isEmpty());
        for (const QString& font : fonts)
            QVERIFY2(font.endsWith(QStringLiteral(" yes")), qPrintable(font));
        const QStringList pages = pdfreadback::pages(file);
        QCOMPARE(pages.size(), doc->pageCount());
        for (const QString& page : pages)
            QVERIFY(page.contains(QStringLiteral("HEAD")));
        // Text taken from a PDF may put any whitespace between the label and its sum, so a regular
        // expression is used instead of a fixed newline.
        QVERIFY(pages.last().contains(QRegularExpression(QStringLiteral("GRAND\\s+30,000"))));
    }

    // A wrapped text longer than its box is cut at the box's lower edge: its first words are
    // printed, its last are not, and the next row follows at its fixed place.
    void wrappedTextIsCut()
    {
        // Padding to three digits makes each word unique as a substring. Without it, checking for
        // "word12" would also match word120 to word129.
        QStringList words;
        for (int i = 1; i <= 120; ++i)
            words << QStringLiteral("word%1").arg(i, 3, 10, QLatin1Char('0'));
        // The name field is 18 mm high and wraps. The first row's 120 words overflow it, and the
        // second row must still appear whole at its own fixed place.
        const auto doc = documentOf({{1, 1, words.join(QLatin1Char(' ')), 5},
                                     {1, 1, QStringLiteral("ถนนคนเดินวัฒนธรรมล้านนา"), 6}});
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("cut.pdf"));
        writePdf(*doc, file);
        const QString text = pdfreadback::text(file);
        QVERIFY(text.contains(QStringLiteral("word001")));
        QVERIFY(!text.contains(QStringLiteral("word120")));
        QVERIFY(text.contains(QStringLiteral("ถนนคนเดินวัฒนธรรมล้านนา")));
    }

    // A single-line field longer than its frame is cut at the frame: its words end inside it,
    // left- and right-aligned alike, in Latin and in Thai (no blanks between words), and the text
    // beside it stands clear. A text that fits prints whole.
    void singleLineTextIsCutAtItsFrame()
    {
        // The same field is placed twice, 40 mm wide at x 20 and at x 70, the second one
        // right-aligned. END sits just past the second frame, to show that nothing runs into it.
        const QByteArray layout = R"({
 "name": "cut", "page": {"paper": "A5", "orientation": "portrait", "margins": 10},
 "fonts": {"default": {"family": "Noto Sans Thai, Loma", "size": 9}},
 "bands": [
  {"type": "detail", "height": 12, "elements": [
     {"type": "field", "field": "name", "x": 20, "w": 40, "h": 6},
     {"type": "field", "field": "name", "x": 70, "w": 40, "h": 6, "align": "right"},
     {"type": "text", "text": "END", "x": 115, "w": 10, "h": 6}]}
 ]})";
        QStringList latin;
        for (int i = 1; i <= 40; ++i)
            latin << QStringLiteral("w%1").arg(i, 2, 10, QLatin1Char('0'));
        // The Thai text is repeated six times so that it is far wider than a 40 mm frame.
        const QString thai = QStringLiteral("ก่อสร้างถนนคอนกรีตเสริมเหล็กเชื่อมโยงแหล่งท่องเที่ยวชุมชนบ้านแม่กำปอง").repeated(6);
        auto rows = std::make_shared<TableRows>(QStringList{QStringLiteral("name")});
        rows->addRow({latin.join(QLatin1Char(' '))});
        rows->addRow({thai});
        rows->addRow({QStringLiteral("Short name")});
        const ReportDocument doc(parseLayout(layout, QString(), QStringLiteral("cut.json")), rows);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("cut.pdf"));
        writePdf(doc, file);

        // 1 inch is 25.4 mm and 72 pt. For example, leftEnd is 70 mm, about 198.4 pt; rightStart
        // is 80 mm, about 226.8 pt; rightEnd is 120 mm, about 340.2 pt.
        const auto pt = [](double mm) { return mm * 72.0 / 25.4; };
        // The frames, in points from the page's left edge (margin 10 mm).
        const double leftEnd = pt(10 + 20 + 40), rightStart = pt(10 + 70), rightEnd = pt(10 + 70 + 40);
        const QList<pdfreadback::Word> words = pdfreadback::words(file);
        QVERIFY(!words.isEmpty());
        QStringList left, right;
        int rowsWithText[2] = {0, 0};
        for (const pdfreadback::Word& w : words) {
            // END must start at its frame's x (125 mm, about 354.3 pt), with 1 pt of tolerance.
            if (w.text == QLatin1String("END")) {
                QVERIFY(w.xMin >= pt(10 + 115) - 1);
                continue;
            }
            // A word belongs to the frame it starts in, and its right edge may pass the frame by
            // at most 0.5 pt.
            if (w.xMin < rightStart) {
                QVERIFY2(w.xMax <= leftEnd + 0.5, qPrintable(QStringLiteral("%1 ends at %2 pt, its frame at %3 pt")
                                                                 .arg(w.text).arg(w.xMax).arg(leftEnd)));
                left << w.text;
            } else {
                QVERIFY2(w.xMax <= rightEnd + 0.5, qPrintable(QStringLiteral("%1 ends at %2 pt, its frame at %3 pt")
                                                                  .arg(w.text).arg(w.xMax).arg(rightEnd)));
                right << w.text;
            }
            // A first character in the Thai Unicode block (U+0E00 to U+0E7F) marks a Thai word.
            // These are counted per frame, since Thai words cannot be compared one by one like the
            // Latin ones.
            if (w.text.at(0).unicode() >= 0x0E00 && w.text.at(0).unicode() <= 0x0E7F)
                ++rowsWithText[w.xMin < rightStart ? 0 : 1];
        }
        // In both frames the first Latin word is printed and the last is not, so the text is cut,
        // not shrunk or dropped, and the short name fits whole.
        for (const QStringList& side : {left, right}) {
            QVERIFY(side.contains(QStringLiteral("w01")));
            QVERIFY(!side.contains(QStringLiteral("w40")));
            QVERIFY(side.contains(QStringLiteral("Short")));
            QVERIFY(side.contains(QStringLiteral("name")));
        }
        // The Thai name is printed in part in both frames.
        QVERIFY(rowsWithText[0] > 0);
        QVERIFY(rowsWithText[1] > 0);
    }

    void unwritablePdfIsAnError()
    {
        const auto doc = documentOf(rowsOf(1, 1, 1));
        // A file that cannot be created must be reported by throwing kit::Error.
        QVERIFY_THROWS_EXCEPTION(kit::Error, writePdf(*doc, QStringLiteral("/nonexistent/dir/out.pdf")));
    }

    void previewOutlineSearchAndPdf()
    {
        // Scripted dialogs record the messages shown and the save paths proposed, and they answer
        // file dialogs from fileAnswers. They stay installed until setDialogs(nullptr) at the end
        // of this slot.
        auto* dialogs = kit::installScriptedDialogs();
        // Source 1's six rows fill page 1, so source 2 (X under Sub-1, Needle-1 and Needle-2 under
        // Sub-2) is on page 2. That is where both the outline and the search are expected to lead.
        const auto doc = documentOf(rowsOf(1, 1, 6) + rowsOf(2, 1, 1, QStringLiteral("X"))
                                    + rowsOf(2, 2, 2, QStringLiteral("Needle")));
        ReportPreview preview(doc);
        preview.show();

        QTreeWidget* outline = preview.outlineTree();
        // The top level holds one item per source and, last, a node listing the pages.
        QCOMPARE(outline->topLevelItemCount(), 3);   // two sources and the pages
        QCOMPARE(outline->topLevelItem(1)->text(0), QStringLiteral("Source-2"));
        QCOMPARE(outline->topLevelItem(1)->childCount(), 2);
        QCOMPARE(outline->topLevelItem(1)->child(1)->text(0), QStringLiteral("Sub-2"));
        QCOMPARE(outline->topLevelItem(2)->text(0), QStringLiteral("หน้า"));
        QCOMPARE(outline->topLevelItem(2)->childCount(), doc->pageCount());
        // Activating a source's item turns to the page where that group starts; currentPage counts
        // from zero.
        preview.activateOutlineItem(outline->topLevelItem(1));
        QCOMPARE(preview.currentPage(), 1);
        preview.activateOutlineItem(outline->topLevelItem(2)->child(0));
        QCOMPARE(preview.currentPage(), 0);

        // Case-sensitive search moves to the page and marks the hits there.
        QVERIFY(!preview.findNext(QStringLiteral("needle-1")));
        QCOMPARE(dialogs->messages.size(), 1);
        QVERIFY(preview.findNext(QStringLiteral("Needle-2")));
        QCOMPARE(preview.currentPage(), 1);
        QCOMPARE(preview.highlighted().size(), 1);
        QCOMPARE(preview.highlighted().first().text, QStringLiteral("Needle-2"));
        // The same text again wraps round to the only page holding it.
        QVERIFY(preview.findNext(QStringLiteral("Needle-2")));
        QCOMPARE(preview.currentPage(), 1);

        // Saving proposes Report.pdf in the documents folder and writes the chosen file.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("chosen.pdf"));
        // The queued answer is the path that the save dialog returns to saveAsPdf.
        dialogs->fileAnswers.enqueue(file);
        preview.saveAsPdf();
        QCOMPARE(dialogs->proposedSavePaths,
                 QStringList{QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                             + QStringLiteral("/Report.pdf")});
        QCOMPARE(pdfreadback::pageCount(file), doc->pageCount());
        // Cancelling writes nothing.
        preview.saveAsPdf();
        QCOMPARE(dialogs->proposedSavePaths.size(), 2);
        kit::setDialogs(nullptr);
    }

    // A section longer than the rest of the page: its text continues on the next pages below
    // its heading, printed again with "(ต่อ)"; no line is lost or printed twice, the band after
    // it follows the last line, and the lines keep the text's words whole.
    void growingSectionContinuesUnderItsHeading()
    {
        // The filler (150 mm) leaves 30 of the 180 mm body under the 10 mm page header. The
        // section's 400 words therefore start on page 1 and run over at least two more pages.
        QStringList words;
        for (int i = 1; i <= 400; ++i)
            words << QStringLiteral("word%1").arg(i);
        const QString text = words.join(QLatin1Char(' '));
        const QByteArray layout = R"json({"page": {"paper": "A5", "margins": 10},
 "fonts": {"default": {"family": "Noto Sans Thai, Loma", "size": 10}},
 "bands": [
  {"type": "pageHeader", "height": 10, "elements": [{"type": "text", "text": "FORMHEAD", "w": 40, "h": 5}]},
  {"type": "detail", "height": 150, "elements": [{"type": "text", "text": "FILLER", "w": 40, "h": 5}]},
  {"type": "detail", "height": 14, "elements": [
     {"type": "text", "text": "1.1 Origin", "w": 60, "h": 6, "repeat": true, "continued": " (ต่อ)"},
     {"type": "field", "field": "body", "y": 7, "x": 5, "w": 100, "h": 6, "grow": true},
     {"type": "text", "text": "AFTERTEXT", "y": 13, "w": 40, "h": 1}]},
  {"type": "detail", "height": 8, "elements": [{"type": "text", "text": "NEXTBAND", "w": 40, "h": 6}]}
 ]})json";
        auto rows = std::make_shared<TableRows>(QStringList{QStringLiteral("body")});
        rows->addRow({text});
        const ReportDocument doc(parseLayout(layout, QString(), QStringLiteral("grow.json")), rows);
        QVERIFY(doc.pageCount() >= 3);
        QStringList printed;
        // Each page must start with FORMHEAD. Page 1 then has FILLER and the heading, and every
        // later page has the heading with its " (ต่อ)" suffix. The lines after that are body text,
        // except the two bands that may only follow on the last page.
        for (int page = 0; page < doc.pageCount(); ++page) {
            QStringList lines = doc.pageText(page).split(QLatin1Char('\n'));
            QCOMPARE(lines.value(0), QStringLiteral("FORMHEAD"));
            lines.removeFirst();
            if (page == 0) {
                QCOMPARE(lines.value(0), QStringLiteral("FILLER"));
                QCOMPARE(lines.value(1), QStringLiteral("1.1 Origin"));   // begins beside the filler
                lines = lines.mid(2);
            } else {
                QCOMPARE(lines.value(0), QStringLiteral("1.1 Origin (ต่อ)"));
                lines.removeFirst();
            }
            for (const QString& line : std::as_const(lines)) {
                if (line == QLatin1String("AFTERTEXT") || line == QLatin1String("NEXTBAND")) {
                    QCOMPARE(page, doc.pageCount() - 1);
                    continue;
                }
                // A body line must not start or end with a blank, which shows the lines break at
                // the spaces between words.
                QVERIFY2(!line.startsWith(QLatin1Char(' ')) && !line.endsWith(QLatin1Char(' ')), qPrintable(line));
                printed << line;
            }
        }
        // Joining all body lines with single spaces must give back the text exactly. This proves
        // that no line was lost, repeated or broken inside a word.
        QCOMPARE(printed.join(QLatin1Char(' ')), text);
        QVERIFY(doc.pageText(doc.pageCount() - 1).endsWith(QStringLiteral("AFTERTEXT\nNEXTBAND")));
    }

    // Thai has no spaces between words: the lines of a long Thai text break between words
    // (Qt's line breaking with libthai), never inside one.
    void thaiTextWrapsBetweenWords()
    {
        // Words that the dictionary does not split further.
        const QStringList vocabulary{QStringLiteral("สะพาน"), QStringLiteral("ถนน"), QStringLiteral("อาหาร"),
                                     QStringLiteral("ชุมชน"), QStringLiteral("เกษตรกร"), QStringLiteral("จังหวัด"),
                                     QStringLiteral("ประชาชน"), QStringLiteral("คุณภาพ"), QStringLiteral("ชีวิต")};
        // Since 7 and 9 have no common factor, (i × 7) mod 9 cycles through all nine words. The
        // text therefore mixes every word and never puts the same word twice in a row.
        QStringList words;
        for (int i = 0; i < 300; ++i)
            words << vocabulary[(i * 7) % vocabulary.size()];
        const QString text = words.join(QString());
        QSet<int> boundaries;   // where a word ends in the text
        int at = 0;
        // After each word, its end offset in the joined text is added. Line ends are later checked
        // against these offsets.
        for (const QString& w : std::as_const(words))
            boundaries << (at += int(w.size()));
        const QByteArray layout = R"json({"page": {"paper": "A5", "margins": 10},
 "fonts": {"default": {"family": "Laksaman, Noto Sans Thai, Loma", "size": 14}},
 "bands": [{"type": "detail", "height": 8, "elements": [{"type": "field", "field": "body", "w": 90, "h": 8, "grow": true}]}]})json";
        auto rows = std::make_shared<TableRows>(QStringList{QStringLiteral("body")});
        rows->addRow({text});
        const ReportDocument doc(parseLayout(layout, QString(), QStringLiteral("thai.json")), rows);
        QStringList lines;
        for (int page = 0; page < doc.pageCount(); ++page)
            lines << doc.pageText(page).split(QLatin1Char('\n'));
        // With a single 8 mm band, many lines show that the field grew and wrapped instead of
        // being cut.
        QVERIFY2(lines.size() > 10, "the text should take many lines");
        // Joined with nothing between them, the lines must give back the text exactly: no
        // character was added, such as a hyphen, and none was lost.
        QCOMPARE(lines.join(QString()), text);
        int end = 0;
        // The last line is left out, since it ends with the text itself. Every earlier line must
        // end at one of the word boundaries collected above.
        for (int i = 0; i + 1 < lines.size(); ++i) {
            end += int(lines[i].size());
            QVERIFY2(boundaries.contains(end), qPrintable(QStringLiteral("line %1 ends inside a word: %2").arg(i + 1).arg(lines[i])));
        }
    }

    // A list band prints one band per row of its list (those sharing the link field with the
    // report's row), numbered within the list, under a header that is printed again on every
    // page the list continues on; an empty list prints its "empty" band instead.
    void listsRepeatTheirHeader()
    {
        // The list band prints one row per item whose pid matches the project's pid. "header" is
        // printed above the rows, and "empty" replaces them when the project has no items. The
        // values map turns "1" into YES, and an empty value into no.
        const QByteArray layout = R"json({"page": {"paper": "A5", "margins": 10},
 "fonts": {"default": {"family": "Noto Sans Thai, Loma", "size": 9}},
 "bands": [
  {"type": "detail", "height": 8, "elements": [{"type": "field", "field": "name", "w": 60, "h": 6}]},
  {"type": "detail", "list": "items", "link": "pid", "height": 10,
   "header": {"height": 8, "elements": [{"type": "text", "text": "COLUMNS", "w": 40, "h": 6}]},
   "empty": {"height": 8, "elements": [{"type": "text", "text": "NONE", "w": 40, "h": 6}]},
   "elements": [{"type": "rowNumber", "w": 8, "h": 6}, {"type": "field", "field": "what", "x": 10, "w": 60, "h": 6},
                {"type": "field", "field": "flag", "x": 80, "w": 10, "h": 6, "values": {"1": "YES", "": "no"}}]}
 ]})json";
        auto projects = std::make_shared<TableRows>(QStringList{QStringLiteral("pid"), QStringLiteral("name")});
        projects->addRow({1, QStringLiteral("P-one")});
        projects->addRow({2, QStringLiteral("P-two")});
        auto items = std::make_shared<TableRows>(QStringList{QStringLiteral("pid"), QStringLiteral("what"), QStringLiteral("flag")});
        for (int i = 1; i <= 25; ++i)
            items->addRow({1, QStringLiteral("item-%1").arg(i), i % 2 ? QVariant(QStringLiteral("1")) : QVariant()});
        const ReportDocument doc(parseLayout(layout, QString(), QStringLiteral("list.json")), projects,
                                 ReportDocument::Lists{{QStringLiteral("items"), items}});
        // A5 is 210 mm high; with 10 mm margins and no page header or footer, 190 mm are left.
        // P-one (8) + COLUMNS (8) + 25 × 10 = 266 mm, which needs a second page.
        QCOMPARE(doc.pageCount(), 2);   // 190 mm of body: the 25 rows of 10 mm need two pages
        const QStringList first = doc.pageText(0).split(QLatin1Char('\n'));
        const QStringList second = doc.pageText(1).split(QLatin1Char('\n'));
        QCOMPARE(first.mid(0, 6), (QStringList{QStringLiteral("P-one"), QStringLiteral("COLUMNS"), QStringLiteral("1"),
                                                QStringLiteral("item-1"), QStringLiteral("YES"), QStringLiteral("2")}));
        QCOMPARE(first.value(6), QStringLiteral("item-2"));
        QCOMPARE(first.value(7), QStringLiteral("no"));
        QCOMPARE(second.value(0), QStringLiteral("COLUMNS"));   // the header again
        // The rows that fit on page 1 are counted from their flag texts, not assumed. Page 2's
        // first row must be numbered one more than that, because numbering runs on within the
        // list.
        const int rowsOnFirst = int(first.count(QStringLiteral("YES")) + first.count(QStringLiteral("no")));
        QCOMPARE(second.value(1), QString::number(rowsOnFirst + 1));
        QCOMPARE(second.value(2), QStringLiteral("item-%1").arg(rowsOnFirst + 1));
        QVERIFY(second.contains(QStringLiteral("item-25")));
        QVERIFY(!doc.pageText(0).contains(QStringLiteral("NONE")));
        // Project 2 still prints its name and the list header, but with no items the empty band
        // takes the place of the rows.
        QVERIFY(doc.pageText(1).endsWith(QStringLiteral("P-two\nCOLUMNS\nNONE")));
    }

    // A heading kept with the next band does not stay alone at the foot of a page.
    void headingKeptWithWhatFollows()
    {
        // The filler leaves 10 of the 190 mm. The heading (7 mm) would fit there, but the body
        // after it (12 mm) would not, so keepWithNext moves the heading to page 2 with the body.
        const QByteArray layout = R"json({"page": {"paper": "A5", "margins": 10},
 "fonts": {"default": {"family": "Noto Sans Thai, Loma", "size": 9}},
 "bands": [
  {"type": "detail", "height": 180, "elements": [{"type": "text", "text": "FILLER", "w": 40, "h": 5}]},
  {"type": "detail", "height": 7, "keepWithNext": true, "elements": [{"type": "text", "text": "HEADING", "w": 40, "h": 5}]},
  {"type": "detail", "height": 12, "elements": [{"type": "text", "text": "BODY", "w": 40, "h": 5}]}
 ]})json";
        auto rows = std::make_shared<TableRows>(QStringList{QStringLiteral("x")});
        rows->addRow({1});
        const ReportDocument doc(parseLayout(layout, QString(), QStringLiteral("keep.json")), rows);
        QCOMPARE(doc.pageCount(), 2);
        // Page 1 holds the filler and nothing else; the heading must not be left at its foot.
        QCOMPARE(doc.pageText(0), QStringLiteral("FILLER"));
        QCOMPARE(doc.pageText(1), QStringLiteral("HEADING\nBODY"));
    }

    void amountsInThaiWords()
    {
        // The bracketed token, in lower or upper case, is replaced by the amount in Thai words,
        // and the text around it, here parentheses, is kept.
        QCOMPARE(formatNumber(1260000, QStringLiteral("([bahttext])")), QStringLiteral("(หนึ่งล้านสองแสนหกหมื่นบาทถ้วน)"));
        // A number given as a string is parsed first, so satang are spelled out after the baht.
        QCOMPARE(formatValue(QVariant(QStringLiteral("1.5")), QStringLiteral("[BAHTTEXT]")), QStringLiteral("หนึ่งบาทห้าสิบสตางค์"));
        // A null value prints nothing at all, not even the literal parentheses.
        QCOMPARE(formatValue(QVariant(), QStringLiteral("([bahttext])")), QString());
    }
};

// Creates the application object that the preview widgets need and runs every private slot of
// ReportEngineTest in the order declared.
QTEST_MAIN(ReportEngineTest)
#include "tst_report.moc"
