/*
 * Builds a spreadsheet in the Excel 97-2003 binary format in memory and saves it as a compound
 * file. Rows are encoded to cell records as they arrive and kept in each sheet's ChunkedBuffer;
 * texts go into one SharedStrings table for all sheets. A sheet that reaches MaxRowsPerSheet
 * continues in a new sheet named after the first with a part number. save() lays out the workbook
 * globals, patches the sheet offsets into them once all sizes are known, then streams everything
 * into a QSaveFile that replaces the target only on commit.
 */
#include "kit/xls/XlsWriter.h"

#include "kit/data/Errors.h"
#include "kit/xls/BiffRecords.h"
#include "kit/xls/ChunkedBuffer.h"
#include "kit/xls/CompoundFile.h"
#include "kit/xls/LittleEndian.h"
#include "kit/xls/SharedStrings.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <vector>

namespace kit {

using namespace kit::xls;

namespace {

// Cell XF indices. The first 15 XFs are the style XFs every workbook carries and
// 15 is the default cell XF; ours follow.
enum CellXf : quint16 {
    // The order of these indices must match the order of the cell XF records appended in
    // globals(); the static_assert there checks only the count.
    XfGeneral = 15,
    XfAmount = 16,
    XfMoney = 17,
    XfDate = 18,
    XfDateTime = 19,
    XfHeader = 20,
};
// Total XF records written: 15 style XFs plus 6 cell XFs.
constexpr int XfCount = 21;

// Number format ids from 164 on are the workbook's own.
struct NumberFormat {
    quint16 id;
    const char* code;
};
// Cell XFs 16-19 take these by position, numberFormats[0] to [3], so the order must follow CellXf.
constexpr NumberFormat numberFormats[] = {
    {164, "#,##0"},
    {165, "#,##0.00"},
    {166, "dd/mm/yyyy"},
    {167, "dd/mm/yyyy hh:mm"},
};

constexpr quint16 BoldFontIndex = 5;   // font index 4 does not exist in the format
// Every FONT record, bold or not, uses this face.
const QString fontName = QStringLiteral("Tahoma");

quint16 xfFor(XlsCell::Format f)
{
    switch (f) {
    case XlsCell::Format::General: return XfGeneral;
    case XlsCell::Format::Amount: return XfAmount;
    case XlsCell::Format::Money: return XfMoney;
    case XlsCell::Format::Date: return XfDate;
    case XlsCell::Format::DateTime: return XfDateTime;
    }
    // Only for a format value outside the enumerators.
    return XfGeneral;
}

// Width in characters a number of this format needs on screen.
int numberWidth(XlsCell::Format f)
{
    // The shown text of a number is never measured, so each format gets a fixed width; General and
    // Amount share 12.
    switch (f) {
    case XlsCell::Format::Date: return 10;
    case XlsCell::Format::DateTime: return 16;
    case XlsCell::Format::Money: return 15;
    default: return 12;
    }
}

// Characters that take room on screen: Thai vowel and tone marks sit on their base.
int visibleLength(const QString& s)
{
    // Example: a Thai base letter followed by a vowel mark and a tone mark counts as 1.
    int n = 0;
    for (QChar c : s)
        if (!c.isMark())
            ++n;
    return n;
}

QByteArray fontRecord(bool bold)
{
    QByteArray d;
    ByteSink s(d);
    s.u16(200);                 // height in twips: 10 pt
    s.u16(bold ? 0x0001 : 0);   // bold flag (repeats the weight for older readers)
    s.u16(0x7FFF);              // automatic colour
    s.u16(bold ? 700 : 400);    // weight
    s.u16(0);                   // no super/subscript
    s.u8(0);                    // no underline
    s.u8(2);                    // family: swiss
    s.u8(0);                    // character set
    s.u8(0);
    // The name is stored as a short string whose length fits one byte.
    d.append(shortUnicodeString(fontName));
    QByteArray out;
    appendRecord(out, record::Font, d);
    return out;
}

QByteArray xfRecord(quint16 font, quint16 format, bool style, quint8 usedAttributes)
{
    QByteArray d;
    ByteSink s(d);
    s.u16(font);
    s.u16(format);
    s.u16(style ? 0xFFF5 : 0x0001);   // style XF with no parent / locked cell XF under style 0
    s.u8(0x20);                        // horizontal general, vertical bottom
    s.u8(0);                           // no rotation
    s.u8(0);                           // no indent
    s.u8(usedAttributes);
    s.u32(0);                          // no borders
    s.u32(0);
    s.u16(0x20C0);                     // pattern colours: system foreground/background
    QByteArray out;
    appendRecord(out, record::Xf, d);
    return out;
}

// Example: "Q1/Q2'" becomes "Q1_Q2". Forbidden characters and control characters become '_',
// apostrophes are stripped from both ends, then whitespace is trimmed.
QString sanitizedSheetName(const QString& name)
{
    QString n = name;
    for (QChar& c : n)
        if (QStringView(u"[]:*?/\\").contains(c) || c.unicode() < 0x20)
            c = QLatin1Char('_');
    while (n.startsWith(QLatin1Char('\'')))
        n.remove(0, 1);
    while (n.endsWith(QLatin1Char('\'')))
        n.chop(1);
    return n.trimmed();
}

// One worksheet under construction. `widths` grows to the widest row seen, and `columns` counts
// only up to the last cell actually written.
struct Sheet {
    QString name;
    ChunkedBuffer cells;       // encoded cell records, in row order
    quint32 rows = 0;          // rows used, header included
    quint16 columns = 0;       // columns used
    std::vector<int> widths;   // characters per column
};

} // namespace

// State shared by all sheets. `header` is repeated on continuation sheets, and `part` numbers
// their suffixes.
struct XlsWriter::Impl {
    SharedStrings strings;
    std::vector<Sheet> sheets;
    QString baseName;
    QStringList header;
    int part = 1;

    // Names are compared without regard to case. A name that is empty after cleaning becomes
    // "SheetN", N being one more than the sheet count. The stem is cut so the whole name stays
    // within 31 characters.
    QString uniqueName(const QString& wanted, const QString& suffix = {}) const
    {
        QString stem = sanitizedSheetName(wanted);
        if (stem.isEmpty())
            stem = QStringLiteral("Sheet%1").arg(sheets.size() + 1);
        auto taken = [this](const QString& n) {
            return std::any_of(sheets.begin(), sheets.end(),
                               [&](const Sheet& s) { return s.name.compare(n, Qt::CaseInsensitive) == 0; });
        };
        QString candidate = stem.left(31 - suffix.size()) + suffix;
        // Example: if "Sales" is taken, "Sales (2)" is tried, then "Sales (3)".
        for (int k = 2; taken(candidate); ++k) {
            const QString more = suffix + QStringLiteral(" (%1)").arg(k);
            candidate = stem.left(31 - more.size()) + more;
        }
        return candidate;
    }

    // The header row is encoded with XfHeader forced and counts in `rows`, so each continuation
    // sheet repeats it and holds one data row fewer.
    void startSheet(const QString& name)
    {
        Sheet s;
        s.name = name;
        sheets.push_back(std::move(s));
        if (!header.isEmpty()) {
            QList<XlsCell> cells;
            cells.reserve(header.size());
            for (const QString& h : std::as_const(header))
                cells.append(XlsCell::text(h));
            encodeRow(sheets.back(), cells, XfHeader);
        }
    }

    void append(const QList<XlsCell>& cells)
    {
        // The row is rejected before any sheet is created or changed.
        if (cells.size() > MaxColumns)
            throw kit::Error(QStringLiteral("A sheet holds at most %1 columns; the row has %2.")
                                 .arg(MaxColumns).arg(cells.size()));
        // Rows appended without addSheet go to a "Sheet1" (made unique) that becomes the base
        // name.
        if (sheets.empty()) {
            startSheet(uniqueName(QStringLiteral("Sheet1")));
            baseName = sheets.back().name;
        }
        // `rows` includes the header. A full sheet continues in "<base> (2)", "<base> (3)" and so
        // on; addSheet resets `part` to 1.
        if (sheets.back().rows >= quint32(MaxRowsPerSheet)) {
            ++part;
            startSheet(uniqueName(baseName, QStringLiteral(" (%1)").arg(part)));
        }
        encodeRow(sheets.back(), cells, 0);
    }

    // Every record starts with the same 10 bytes: id, length, row, column and XF. Only the payload
    // after them differs. A forcedXf of 0 means each cell's own format is used; any other value
    // overrides it.
    void encodeRow(Sheet& sheet, const QList<XlsCell>& cells, quint16 forcedXf)
    {
        const auto row = static_cast<quint16>(sheet.rows);
        if (sheet.widths.size() < size_t(cells.size()))
            sheet.widths.resize(cells.size(), 0);
        char buf[18];
        for (qsizetype col = 0; col < cells.size(); ++col) {
            const XlsCell& cell = cells.at(col);
            const quint16 xf = forcedXf ? forcedXf : xfFor(cell.format());
            putU16(buf + 4, row);
            putU16(buf + 6, static_cast<quint16>(col));
            putU16(buf + 8, xf);
            int width = 0;
            switch (cell.kind()) {
            case XlsCell::Kind::Empty:
                // An empty General cell writes nothing. `continue` also skips the width and
                // column-count update below, so trailing empty cells don't widen the sheet.
                if (cell.format() == XlsCell::Format::General)
                    continue;   // nothing to keep: the cell stays absent
                putU16(buf, record::Blank);
                putU16(buf + 2, 6);
                sheet.cells.append(buf, 10);
                break;
            case XlsCell::Kind::Number: {
                quint32 rk;
                // When encodeRk accepts the value, the compact 14-byte RK record is used;
                // otherwise a NUMBER record holds the full double in 18 bytes.
                if (encodeRk(cell.numberValue(), rk)) {
                    putU16(buf, record::Rk);
                    putU16(buf + 2, 10);
                    putU32(buf + 10, rk);
                    sheet.cells.append(buf, 14);
                } else {
                    putU16(buf, record::Number);
                    putU16(buf + 2, 14);
                    putF64(buf + 10, cell.numberValue());
                    sheet.cells.append(buf, 18);
                }
                width = numberWidth(cell.format());
                break;
            }
            case XlsCell::Kind::Text: {
                QString text = cell.textValue();
                if (text.isEmpty())
                    continue;
                // Cut to MaxTextLength UTF-16 units; if the last kept unit is a high surrogate it
                // is dropped too, so no half pair is stored.
                if (text.size() > MaxTextLength) {
                    // Cut at the limit without splitting a surrogate pair.
                    qsizetype cut = MaxTextLength;
                    if (text.at(cut - 1).isHighSurrogate())
                        --cut;
                    text.truncate(cut);
                }
                putU16(buf, record::LabelSst);
                putU16(buf + 2, 10);
                putU32(buf + 10, strings.add(text));
                sheet.cells.append(buf, 14);
                // visibleLength never exceeds size(), so a text no longer than the current width
                // cannot widen the column and is not counted.
                if (text.size() > sheet.widths[col])
                    width = visibleLength(text);
                break;
            }
            }
            // `width` stays 0 for texts that were not measured, so max keeps the old width.
            sheet.widths[col] = std::max(sheet.widths[col], width);
            sheet.columns = std::max<quint16>(sheet.columns, static_cast<quint16>(col + 1));
        }
        // A row counts even when it wrote no cells, so later rows keep their positions.
        ++sheet.rows;
    }

    // One COLINFO per used column, width in 1/256 of a character: the widest content plus 2,
    // clamped to 8..60. Example: a 20-character text gives 22 * 256 = 5632. DIMENSIONS follows.
    QByteArray sheetPrefix(const Sheet& s) const
    {
        QByteArray out = bofRecord(SubstreamType::Worksheet);
        for (quint16 col = 0; col < s.columns; ++col) {
            const int chars = std::clamp(s.widths[col] + 2, 8, 60);
            QByteArray d;
            ByteSink w(d);
            w.u16(col);
            w.u16(col);
            w.u16(static_cast<quint16>(chars * 256));
            w.u16(XfGeneral);
            w.u16(0);
            w.u16(0);
            appendRecord(out, record::ColInfo, d);
        }
        QByteArray dim;
        ByteSink w(dim);
        w.u32(0);
        w.u32(s.rows);        // one past the last row
        w.u16(0);
        w.u16(s.columns);     // one past the last column
        w.u16(0);
        appendRecord(out, record::Dimensions, dim);
        return out;
    }

    // WINDOW2 then EOF closes the sheet's substream.
    static QByteArray sheetSuffix(bool first)
    {
        QByteArray d;
        ByteSink w(d);
        // Grid lines, row/column headings, zeros, automatic grid colour, outline
        // symbols; the first sheet is the selected and shown one.
        w.u16(first ? 0x06B6 : 0x00B6);
        w.u16(0);             // top row
        w.u16(0);             // left column
        w.u16(0x40);          // grid colour: automatic
        w.u16(0);
        w.u16(0);             // zoom in page break preview: default
        w.u16(0);             // zoom in normal view: default
        w.u32(0);
        QByteArray out;
        appendRecord(out, record::Window2, d);
        out.append(eofRecord());
        return out;
    }

    // Workbook globals; `sheetOffsets` are the stream positions of the sheets' BOFs.
    QByteArray globals(const std::vector<quint32>& sheetOffsets, std::vector<qsizetype>* offsetFields) const
    {
        // For each BOUNDSHEET, `offsetFields` receives the position of its offset field: g.size()
        // before the record plus its 4-byte header. save passes no offsets, so zeros are written
        // here and patched there.
        QByteArray g = bofRecord(SubstreamType::Globals);
        {
            QByteArray d;
            ByteSink(d).u16(1200);    // strings are UTF-16
            appendRecord(g, record::CodePage, d);
        }
        {
            QByteArray d;
            ByteSink w(d);
            w.u16(0x0168);
            w.u16(0x001E);
            w.u16(0x4000);
            w.u16(0x2800);
            w.u16(0x0038);            // horizontal/vertical scroll bars and sheet tabs shown
            w.u16(0);                 // active sheet
            w.u16(0);                 // first visible tab
            w.u16(1);                 // selected sheets
            w.u16(0x0258);            // tab bar width ratio
            appendRecord(g, record::Window1, d);
        }
        {
            QByteArray d;
            ByteSink(d).u16(0);       // 1900 date system
            appendRecord(g, record::Date1904, d);
        }
        // Four plain fonts (0-3), then the bold one, which readers number 5.
        for (int i = 0; i < 4; ++i)
            g.append(fontRecord(false));
        g.append(fontRecord(true));   // index 5
        for (const NumberFormat& f : numberFormats) {
            QByteArray d;
            ByteSink(d).u16(f.id);
            d.append(unicodeString(QString::fromLatin1(f.code)));
            appendRecord(g, record::Format, d);
        }
        // Style XFs 0-14 as Excel lays them out, then the cell XFs.
        g.append(xfRecord(0, 0, true, 0x00));
        // Style XFs 1-2 use font 1, XFs 3-4 use font 2, the rest use font 0.
        for (int i = 1; i < 15; ++i)
            g.append(xfRecord(i <= 2 ? 1 : (i <= 4 ? 2 : 0), 0, true, 0xF4));
        g.append(xfRecord(0, 0, false, 0x00));
        // Cell XFs 16-19 pair with numberFormats[0..3], in CellXf order.
        g.append(xfRecord(0, numberFormats[0].id, false, 0x04));
        g.append(xfRecord(0, numberFormats[1].id, false, 0x04));
        g.append(xfRecord(0, numberFormats[2].id, false, 0x04));
        g.append(xfRecord(0, numberFormats[3].id, false, 0x04));
        // XF 20: General format with the bold font, used for header rows.
        g.append(xfRecord(BoldFontIndex, 0, false, 0x08));
        static_assert(XfHeader + 1 == XfCount);
        {
            QByteArray d;
            ByteSink w(d);
            w.u16(0x8000);            // built-in style on XF 0
            w.u8(0);                  // "Normal"
            w.u8(0xFF);
            appendRecord(g, record::Style, d);
        }
        for (size_t i = 0; i < sheets.size(); ++i) {
            QByteArray d;
            ByteSink w(d);
            w.u32(i < sheetOffsets.size() ? sheetOffsets[i] : 0);
            w.u8(0);                  // visible
            w.u8(0);                  // worksheet
            d.append(shortUnicodeString(sheets[i].name));
            if (offsetFields)
                offsetFields->push_back(g.size() + 4);
            appendRecord(g, record::BoundSheet, d);
        }
        // EXTSST stores absolute stream positions, which hold because the globals are the first
        // bytes of the stream.
        strings.appendTo(g);
        g.append(eofRecord());
        return g;
    }
};

XlsWriter::XlsWriter() : d(std::make_unique<Impl>()) {}
XlsWriter::~XlsWriter() = default;

void XlsWriter::addSheet(const QString& name, const QStringList& header)
{
    // Throws before any state changes.
    if (header.size() > MaxColumns)
        throw kit::Error(QStringLiteral("A sheet holds at most %1 columns; the header has %2.")
                             .arg(MaxColumns).arg(header.size()));
    d->header = header;
    d->part = 1;
    d->startSheet(d->uniqueName(name));
    // Each addSheet starts a new sheet. The header it sets applies to that sheet and its
    // continuations.
    d->baseName = d->sheets.back().name;   // continuation sheets are named after it
}

void XlsWriter::appendRow(const QList<XlsCell>& cells)
{
    d->append(cells);
}

void XlsWriter::appendRows(qsizetype count, const std::function<void(qsizetype, QList<XlsCell>&)>& source)
{
    QList<XlsCell> row;
    // `row` is reused and cleared before each call, so the source only appends cells.
    for (qsizetype i = 0; i < count; ++i) {
        row.clear();
        source(i, row);
        d->append(row);
    }
}

int XlsWriter::sheetCount() const
{
    return static_cast<int>(d->sheets.size());
}

QStringList XlsWriter::sheetNames() const
{
    QStringList names;
    for (const Sheet& s : d->sheets)
        names << s.name;
    return names;
}

void XlsWriter::save(const QString& path)
{
    // An empty workbook is not valid: give it one empty sheet.
    if (d->sheets.empty())
        d->startSheet(d->uniqueName(QStringLiteral("Sheet1")));

    std::vector<QByteArray> prefixes, suffixes;
    for (size_t i = 0; i < d->sheets.size(); ++i) {
        prefixes.push_back(d->sheetPrefix(d->sheets[i]));
        suffixes.push_back(Impl::sheetSuffix(i == 0));
    }
    // BOUNDSHEET records do not change size with their offsets: lay out once, then patch.
    std::vector<qsizetype> offsetFields;
    // The sheets follow the globals in order. Example: with 3000 bytes of globals and a first
    // sheet of 5000 bytes in all, the sheets start at 3000 and 8000.
    QByteArray globals = d->globals({}, &offsetFields);
    qint64 position = globals.size();
    for (size_t i = 0; i < d->sheets.size(); ++i) {
        putU32(globals.data() + offsetFields[i], static_cast<quint32>(position));
        position += prefixes[i].size() + d->sheets[i].cells.size() + suffixes[i].size();
    }
    // BOUNDSHEET offsets are 32-bit, so a larger stream cannot be addressed.
    if (position > 0xFFFFFFFFLL)
        throw kit::Error(QStringLiteral("The workbook is too large for the Excel 97-2003 format."));
    // Example: a 1500-byte workbook is written as 4096 bytes, 2596 of them trailing zeros.
    const qint64 streamSize = std::max<qint64>(position, MiniStreamCutoff);

    const QString shownPath = QDir::toNativeSeparators(path);
    auto failure = [&](const QString& reason) {
        return kit::Error(QStringLiteral("Cannot create file \"%1\". %2").arg(shownPath, reason));
    };
    const QFileInfo info(path);
    // These checks give plainer messages than the error text of opening the file.
    if (info.isDir())
        throw failure(QStringLiteral("A folder of that name exists."));
    if (info.exists() && !info.isWritable())
        throw failure(QStringLiteral("The file is read-only."));

    // QSaveFile writes to a temporary file; the target is replaced only by commit().
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw failure(file.errorString());
    try {
        writeCompoundFile(file, QStringLiteral("Workbook"), streamSize, [&](QIODevice& out) {
            // Any short write becomes a kit::Error, caught below.
            auto put = [&](const QByteArray& bytes) {
                if (out.write(bytes) != bytes.size())
                    throw kit::Error(out.errorString());
            };
            put(globals);
            for (size_t i = 0; i < d->sheets.size(); ++i) {
                put(prefixes[i]);
                if (!d->sheets[i].cells.writeTo(out))
                    throw kit::Error(out.errorString());
                put(suffixes[i]);
            }
            // Short workbooks are padded past the mini stream cutoff; readers stop at
            // the last sheet's EOF.
            if (streamSize > position)
                put(QByteArray(streamSize - position, '\0'));
        });
    } catch (const kit::Error& e) {
        // The temporary file is discarded and the target stays as it was; the reason is rethrown
        // with the path.
        file.cancelWriting();
        throw failure(e.message());
    }
    // A failed commit leaves the target unchanged as well.
    if (!file.commit())
        throw failure(file.errorString());
}

} // namespace kit
