/*
 * Builds a Layout from a report's JSON file and finds report files on disk. Reader walks the
 * document in a fixed order: page setup, named fonts, groups, then bands in file order with their
 * elements. Fonts and groups must exist before the bands and elements that refer to them by name.
 * Each fault throws kit::Error with the file's path and a description of where in the file it
 * lies. loadLayout reads the file and passes it to parseLayout, whose base folder resolves
 * relative picture files.
 */
#include "kit/report/ReportLayout.h"

#include "kit/data/Errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kit::report {

// QPageSize gives the portrait size, so landscape swaps width and height: A4's 210 x 297 mm
// becomes 297 x 210 mm.
QSizeF PageSetup::sizeMm() const
{
    const QSizeF portrait = QPageSize(paper).size(QPageSize::Millimeter);
    return orientation == QPageLayout::Landscape ? portrait.transposed() : portrait;
}

QString reportFilePath(const QString& fileName)
{
    // A build tree or a portable copy keeps Report/ beside the program; an installation keeps
    // it with the program's data (/usr/bin/VelmoraProj reads /usr/share/velmora/Report/).
    const QDir programDir(QCoreApplication::applicationDirPath());
    if (programDir.exists(QStringLiteral("Report")))
        return programDir.filePath(QStringLiteral("Report/") + fileName);
    // cleanPath removes the '..' step, so a program in <prefix>/bin yields a path under
    // <prefix>/share rather than <prefix>/bin/../share. Neither branch checks that the file itself
    // exists.
    return QDir::cleanPath(programDir.filePath(QStringLiteral("../share/velmora/Report/") + fileName));
}

namespace {

// Reads one layout file; every fault names the file and the place in it.
class Reader {
public:
    // baseDir only resolves relative picture files, and path appears only in error messages.
    Reader(QString baseDir, QString path) : m_baseDir(std::move(baseDir)), m_path(std::move(path)) {}

    Layout read(const QByteArray& json)
    {
        QJsonParseError parseError;
        const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
        if (parseError.error != QJsonParseError::NoError)
            fail(QStringLiteral("ไม่ใช่ JSON ที่ถูกต้อง ที่บรรทัด %1").arg(json.left(parseError.offset).count('\n') + 1));
        if (!doc.isObject())
            fail(QStringLiteral("เนื้อหาทั้งหมดต้องอยู่ในวงเล็บปีกกา { }"));
        const QJsonObject root = doc.object();

        Layout layout;
        layout.name = root.value(QStringLiteral("name")).toString();
        readPage(root.value(QStringLiteral("page")).toObject(), layout.page);
        readFonts(root.value(QStringLiteral("fonts")).toObject());
        readGroups(root.value(QStringLiteral("groups")).toArray(), layout);
        // There is one header slot and one footer slot per group, in group order, so readBand can
        // index them by the group's position. Kinds and group numbers are set now, so slots that
        // no band fills still carry them, with present left false.
        layout.groupHeaders.resize(layout.groups.size());
        layout.groupFooters.resize(layout.groups.size());
        for (int g = 0; g < layout.groups.size(); ++g) {
            layout.groupHeaders[g].kind = BandKind::GroupHeader;
            layout.groupHeaders[g].group = g;
            layout.groupFooters[g].kind = BandKind::GroupFooter;
            layout.groupFooters[g].group = g;
        }
        layout.pageHeader.kind = BandKind::PageHeader;
        layout.pageFooter.kind = BandKind::PageFooter;
        layout.summary.kind = BandKind::Summary;

        // Bands are read in file order. The position is used only to number the band in messages,
        // counted from 1.
        const QJsonArray bands = root.value(QStringLiteral("bands")).toArray();
        for (int i = 0; i < bands.size(); ++i)
            readBand(bands.at(i).toObject(), i, layout);
        return layout;
    }

private:
    // fail never returns, so a caller such as groupIndex can end with a call to it and no return
    // value.
    [[noreturn]] void fail(const QString& what) const
    {
        throw kit::Error(QStringLiteral("แบบรายงาน %1 ไม่ถูกต้อง: %2").arg(m_path, what));
    }

    // An absent key gives the fallback unless it is required. A key that is present must hold a
    // JSON number, so null or a quoted number fails instead of falling back.
    double number(const QJsonObject& o, const char* key, const QString& where, double fallback, bool required = false) const
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined()) {
            if (required)
                fail(QStringLiteral("%1 ไม่มีค่า \"%2\"").arg(where, QLatin1String(key)));
            return fallback;
        }
        if (!v.isDouble())
            fail(QStringLiteral("ค่า \"%1\" ของ%2 ต้องเป็นตัวเลข").arg(QLatin1String(key), where));
        return v.toDouble();
    }

    void readPage(const QJsonObject& page, PageSetup& setup) const
    {
        static const QHash<QString, QPageSize::PageSizeId> papers{
            {QStringLiteral("A3"), QPageSize::A3},     {QStringLiteral("A4"), QPageSize::A4},
            {QStringLiteral("A5"), QPageSize::A5},     {QStringLiteral("Letter"), QPageSize::Letter},
            {QStringLiteral("Legal"), QPageSize::Legal}};
        // Paper names are matched exactly, case included. A missing paper means A4.
        const QString paper = page.value(QStringLiteral("paper")).toString(QStringLiteral("A4"));
        if (!papers.contains(paper))
            fail(QStringLiteral("ไม่รู้จักขนาดกระดาษ \"%1\" (ใช้ได้: A3, A4, A5, Letter, Legal)").arg(paper));
        setup.paper = papers.value(paper);

        const QString orientation = page.value(QStringLiteral("orientation")).toString(QStringLiteral("portrait"));
        if (orientation == QLatin1String("landscape"))
            setup.orientation = QPageLayout::Landscape;
        else if (orientation == QLatin1String("portrait"))
            setup.orientation = QPageLayout::Portrait;
        else
            fail(QStringLiteral("ไม่รู้จักแนวกระดาษ \"%1\" (ใช้ได้: portrait, landscape)").arg(orientation));

        // A single number sets all four margins. An object may leave out sides, and each missing
        // side is 10 mm. With no margins key, the setup keeps the margins it already had.
        const QJsonValue margins = page.value(QStringLiteral("margins"));
        if (margins.isDouble()) {
            const double m = margins.toDouble();
            setup.margins = QMarginsF(m, m, m, m);
        } else if (margins.isObject()) {
            const QJsonObject m = margins.toObject();
            const QString where = QStringLiteral("ขอบกระดาษ");
            setup.margins = QMarginsF(number(m, "left", where, 10), number(m, "top", where, 10),
                                      number(m, "right", where, 10), number(m, "bottom", where, 10));
        } else if (!margins.isUndefined()) {
            fail(QStringLiteral("ค่า \"margins\" ต้องเป็นตัวเลข หรือ {left, top, right, bottom}"));
        }

        // "vertical" and "horizontal" are accepted as other names for "long" and "short".
        static const QHash<QString, QPrinter::DuplexMode> duplexModes{
            {QStringLiteral("none"), QPrinter::DuplexNone},
            {QStringLiteral("auto"), QPrinter::DuplexAuto},
            {QStringLiteral("long"), QPrinter::DuplexLongSide},
            {QStringLiteral("vertical"), QPrinter::DuplexLongSide},
            {QStringLiteral("short"), QPrinter::DuplexShortSide},
            {QStringLiteral("horizontal"), QPrinter::DuplexShortSide}};
        const QString duplex = page.value(QStringLiteral("duplex")).toString(QStringLiteral("none"));
        if (!duplexModes.contains(duplex))
            fail(QStringLiteral("ไม่รู้จักการพิมพ์สองหน้า \"%1\" (ใช้ได้: none, auto, long, short)").arg(duplex));
        setup.duplex = duplexModes.value(duplex);
        setup.documentName = page.value(QStringLiteral("documentName")).toString();
        // This check comes last, after the orientation is known, because sizeMm depends on it. On
        // portrait A4, left 110 and right 100 add up to 210, which equals the width, so the check
        // fails.
        const QSizeF size = setup.sizeMm();
        if (setup.margins.left() + setup.margins.right() >= size.width()
            || setup.margins.top() + setup.margins.bottom() >= size.height())
            fail(QStringLiteral("ขอบกระดาษกว้างจนไม่เหลือที่พิมพ์"));
    }

    // An absent font means the file's "default" font, or the built-in font when the file has none.
    // A name string must already be in m_fonts. An object starts from its base font and changes
    // only what it names.
    QFont fontFrom(const QJsonValue& value, const QString& where) const
    {
        if (value.isUndefined())
            return m_fonts.value(QStringLiteral("default"), defaultFont());
        if (value.isString()) {
            const QString name = value.toString();
            if (!m_fonts.contains(name))
                fail(QStringLiteral("%1 ใช้แบบอักษร \"%2\" ที่ไม่มีใน \"fonts\"").arg(where, name));
            return m_fonts.value(name);
        }
        if (!value.isObject())
            fail(QStringLiteral("แบบอักษรของ%1 ต้องเป็นชื่อหรือ { }").arg(where));
        const QJsonObject o = value.toObject();
        // A base missing from m_fonts, including "default" when the file defines none, starts from
        // the built-in font instead of failing.
        QFont font = m_fonts.value(o.value(QStringLiteral("base")).toString(QStringLiteral("default")), defaultFont());
        const QString family = o.value(QStringLiteral("family")).toString();
        if (!family.isEmpty()) {
            QStringList families;
            // A list like "A, B" becomes two families that are tried in order; the names are
            // trimmed and empty entries are skipped.
            for (const QString& f : family.split(QLatin1Char(','), Qt::SkipEmptyParts))
                families << f.trimmed();
            font.setFamilies(families);
        }
        // The fallback of 0 keeps the base font's size; only a positive size replaces it.
        const double size = number(o, "size", where, 0);
        if (size < 0)
            fail(QStringLiteral("ขนาดแบบอักษรของ%1 ติดลบ").arg(where));
        if (size > 0)
            font.setPointSizeF(size);
        // Each style flag changes only when its key is present, so a font based on a bold font
        // stays bold unless it says otherwise.
        if (o.contains(QStringLiteral("bold")))
            font.setBold(o.value(QStringLiteral("bold")).toBool());
        if (o.contains(QStringLiteral("italic")))
            font.setItalic(o.value(QStringLiteral("italic")).toBool());
        if (o.contains(QStringLiteral("underline")))
            font.setUnderline(o.value(QStringLiteral("underline")).toBool());
        return font;
    }

    // Used when the file defines no "default" font: 10 pt, with a list of families that Qt tries
    // in order.
    static QFont defaultFont()
    {
        QFont font;
        font.setFamilies({QStringLiteral("Noto Sans Thai"), QStringLiteral("Loma"), QStringLiteral("Tlwg Typo")});
        font.setPointSizeF(10);
        return font;
    }

    // While "default" itself is read, m_fonts is still empty, so a name string fails and its base
    // is the built-in font. The other fonts are read in QJsonObject's sorted key order, so a font
    // given as a name string can name only "default" or a key that sorts before it.
    void readFonts(const QJsonObject& fonts)
    {
        // "default" first: the others start from it.
        if (fonts.contains(QStringLiteral("default")))
            m_fonts.insert(QStringLiteral("default"), fontFrom(fonts.value(QStringLiteral("default")), QStringLiteral("แบบอักษร \"default\"")));
        for (auto it = fonts.begin(); it != fonts.end(); ++it)
            if (it.key() != QLatin1String("default"))
                m_fonts.insert(it.key(), fontFrom(it.value(), QStringLiteral("แบบอักษร \"%1\"").arg(it.key())));
    }

    void readGroups(const QJsonArray& groups, Layout& layout) const
    {
        // The position in the array becomes the group's index, which group bands, sums and row
        // numbers use.
        for (int i = 0; i < groups.size(); ++i) {
            const QJsonObject o = groups.at(i).toObject();
            Group g;
            g.name = o.value(QStringLiteral("name")).toString();
            g.field = o.value(QStringLiteral("field")).toString();
            if (g.name.isEmpty() || g.field.isEmpty())
                fail(QStringLiteral("กลุ่มที่ %1 ต้องมี \"name\" และ \"field\"").arg(i + 1));
            g.keepTogether = o.value(QStringLiteral("keepTogether")).toBool(false);
            g.outlineField = o.value(QStringLiteral("outline")).toString();
            // Names must be unique, because bands and elements find a group by its name.
            for (const Group& other : layout.groups)
                if (other.name == g.name)
                    fail(QStringLiteral("มีกลุ่มชื่อ \"%1\" ซ้ำกัน").arg(g.name));
            layout.groups << g;
        }
    }

    // Returns the first group with that name and never returns -1: an unknown name fails.
    int groupIndex(const Layout& layout, const QString& name, const QString& where) const
    {
        for (int g = 0; g < layout.groups.size(); ++g)
            if (layout.groups[g].name == name)
                return g;
        fail(QStringLiteral("%1 ใช้กลุ่ม \"%2\" ที่ไม่มีใน \"groups\"").arg(where, name));
    }

    void readBand(const QJsonObject& o, int index, Layout& layout) const
    {
        const QString type = o.value(QStringLiteral("type")).toString();
        const QString where = QStringLiteral("แถบที่ %1 (%2)").arg(index + 1).arg(type);
        Band* band = nullptr;
        if (type == QLatin1String("pageHeader"))
            band = &layout.pageHeader;
        else if (type == QLatin1String("pageFooter"))
            band = &layout.pageFooter;
        else if (type == QLatin1String("detail")) {
            // Several detail bands print one after the other for every row.
            layout.details.append(Band());
            // This pointer into details is used only within this call, since the next detail
            // band's append may move the list's storage.
            band = &layout.details.last();
            band->kind = BandKind::Detail;
        } else if (type == QLatin1String("summary"))
            band = &layout.summary;
        else if (type == QLatin1String("groupHeader") || type == QLatin1String("groupFooter")) {
            const int g = groupIndex(layout, o.value(QStringLiteral("group")).toString(), where);
            band = type == QLatin1String("groupHeader") ? &layout.groupHeaders[g] : &layout.groupFooters[g];
        } else {
            fail(QStringLiteral("%1 ไม่รู้จักชนิดแถบนี้ (ใช้ได้: pageHeader, groupHeader, detail, groupFooter, summary, pageFooter)").arg(where));
        }
        // Only the single slots can already be present here. Each detail entry is a new band, so
        // detail bands may repeat, while a second header for the same group fails.
        if (band->present)
            fail(QStringLiteral("%1 ซ้ำ แถบชนิดนี้มีได้แถบเดียว").arg(where));
        // The common body is read first; the keys below apply only to detail bands.
        readBandBody(o, where, layout, *band);
        if (band->kind == BandKind::Detail) {
            band->keepWithNext = o.value(QStringLiteral("keepWithNext")).toBool(false);
            band->list = o.value(QStringLiteral("list")).toString();
            band->link = o.value(QStringLiteral("link")).toString();
            // "header" and "empty" are each read as a full band of their own, of kind Detail, and
            // are allowed only on a band that names a list.
            for (const char* key : {"header", "empty"}) {
                const QJsonValue part = o.value(QLatin1String(key));
                if (part.isUndefined())
                    continue;
                if (band->list.isEmpty())
                    fail(QStringLiteral("%1 มี \"%2\" ได้เฉพาะแถบรายการ (ที่มี \"list\")").arg(where, QLatin1String(key)));
                auto sub = std::make_shared<Band>();
                sub->kind = BandKind::Detail;
                readBandBody(part.toObject(), QStringLiteral("%1 ส่วน \"%2\"").arg(where, QLatin1String(key)), layout, *sub);
                (qstrcmp(key, "header") == 0 ? band->listHeader : band->listEmpty) = sub;
            }
            if (!band->list.isEmpty())
                for (const Element& e : band->elements)
                    if (e.kind == ElementKind::Sum)
                        fail(QStringLiteral("%1 เป็นแถบรายการ ใช้ผลรวม (sum) ไม่ได้").arg(where));
        } else if (band->growing >= 0) {
            fail(QStringLiteral("%1 ยืดตามข้อความ (grow) ไม่ได้ ใช้ได้เฉพาะแถบ detail").arg(where));
        }
    }

    void readBandBody(const QJsonObject& o, const QString& where, const Layout& layout, Band& band) const
    {
        band.present = true;
        // Height is required and may be 0.
        band.height = number(o, "height", where, 0, true);
        if (band.height < 0)
            fail(QStringLiteral("%1 มีความสูงติดลบ").arg(where));
        const QJsonArray elements = o.value(QStringLiteral("elements")).toArray();
        for (int e = 0; e < elements.size(); ++e) {
            band.elements << readElement(elements.at(e).toObject(), QStringLiteral("%1 ชิ้นที่ %2").arg(where).arg(e + 1), layout);
            // growing holds the index of the grow element in elements. A second grow element
            // fails.
            if (band.elements.last().grow) {
                if (band.growing >= 0)
                    fail(QStringLiteral("%1 มีข้อความที่ยืดได้ (grow) เกินหนึ่งชิ้น").arg(where));
                band.growing = e;
            }
        }
    }

    Element readElement(const QJsonObject& o, const QString& where, const Layout& layout) const
    {
        static const QHash<QString, ElementKind> kinds{
            {QStringLiteral("text"), ElementKind::Text},           {QStringLiteral("field"), ElementKind::Field},
            {QStringLiteral("sum"), ElementKind::Sum},             {QStringLiteral("rowNumber"), ElementKind::RowNumber},
            {QStringLiteral("printDate"), ElementKind::PrintDate}, {QStringLiteral("pageNumber"), ElementKind::PageNumber},
            {QStringLiteral("line"), ElementKind::Line},           {QStringLiteral("box"), ElementKind::Box},
            {QStringLiteral("picture"), ElementKind::Picture}};
        const QString type = o.value(QStringLiteral("type")).toString();
        // The type is matched exactly against the table. A missing type reads as an empty string
        // and fails.
        if (!kinds.contains(type))
            fail(QStringLiteral("%1 ไม่รู้จักชนิด \"%2\"").arg(where, type));
        Element e;
        e.kind = kinds.value(type);
        // Position and size default to 0 mm. Only width and height must be non-negative, so x and
        // y may be negative.
        e.x = number(o, "x", where, 0);
        e.y = number(o, "y", where, 0);
        e.w = number(o, "w", where, 0);
        e.h = number(o, "h", where, 0);
        if (e.w < 0 || e.h < 0)
            fail(QStringLiteral("%1 มีขนาดติดลบ").arg(where));
        e.text = o.value(QStringLiteral("text")).toString();
        e.field = o.value(QStringLiteral("field")).toString();
        e.format = o.value(QStringLiteral("format")).toString();
        e.wrap = o.value(QStringLiteral("wrap")).toBool(false);
        e.grow = o.value(QStringLiteral("grow")).toBool(false);
        if (e.grow && e.kind != ElementKind::Text && e.kind != ElementKind::Field)
            fail(QStringLiteral("%1 ยืดตามข้อความ (grow) ได้เฉพาะ text และ field").arg(where));
        // A growing text always wraps, because it grows by being broken into lines at the
        // element's width.
        e.wrap = e.wrap || e.grow;
        e.repeat = o.value(QStringLiteral("repeat")).toBool(false);
        e.continued = o.value(QStringLiteral("continued")).toString();
        // values maps codes to texts. A value that is not a string becomes an empty string under
        // QJsonValue::toString.
        const QJsonValue values = o.value(QStringLiteral("values"));
        if (values.isObject()) {
            const QJsonObject map = values.toObject();
            for (auto it = map.begin(); it != map.end(); ++it)
                e.values.insert(it.key(), it.value().toString());
        } else if (!values.isUndefined()) {
            fail(QStringLiteral("%1 ค่า \"values\" ต้องเป็น { \"รหัส\": \"ข้อความ\" }").arg(where));
        }
        e.font = fontFrom(o.value(QStringLiteral("font")), where);
        if (o.contains(QStringLiteral("color"))) {
            // QColor parses the string, for example "#336699" or a colour name. A value that is
            // not a string reads as empty, gives an invalid colour and fails.
            e.color = QColor(o.value(QStringLiteral("color")).toString());
            if (!e.color.isValid())
                fail(QStringLiteral("%1 มีค่าสีไม่ถูกต้อง").arg(where));
        }
        e.lineWidth = number(o, "lineWidth", where, 0.2);

        // align and valign default to left and top and are combined into one Qt::Alignment: right
        // with bottom gives AlignRight | AlignBottom.
        Qt::Alignment horizontal = Qt::AlignLeft;
        const QString align = o.value(QStringLiteral("align")).toString(QStringLiteral("left"));
        if (align == QLatin1String("center"))
            horizontal = Qt::AlignHCenter;
        else if (align == QLatin1String("right"))
            horizontal = Qt::AlignRight;
        else if (align != QLatin1String("left"))
            fail(QStringLiteral("%1 ไม่รู้จักการจัดแนว \"%2\" (ใช้ได้: left, center, right)").arg(where, align));
        Qt::Alignment vertical = Qt::AlignTop;
        const QString valign = o.value(QStringLiteral("valign")).toString(QStringLiteral("top"));
        if (valign == QLatin1String("center"))
            vertical = Qt::AlignVCenter;
        else if (valign == QLatin1String("bottom"))
            vertical = Qt::AlignBottom;
        else if (valign != QLatin1String("top"))
            fail(QStringLiteral("%1 ไม่รู้จักการจัดแนวตั้ง \"%2\" (ใช้ได้: top, center, bottom)").arg(where, valign));
        e.align = horizontal | vertical;

        const QString style = o.value(QStringLiteral("style")).toString(QStringLiteral("solid"));
        if (style == QLatin1String("dotted"))
            e.lineStyle = LineStyle::Dotted;
        else if (style == QLatin1String("double"))
            e.lineStyle = LineStyle::Double;
        else if (style != QLatin1String("solid"))
            fail(QStringLiteral("%1 ไม่รู้จักแบบเส้น \"%2\" (ใช้ได้: solid, dotted, double)").arg(where, style));

        // Kind-specific keys follow. Kinds without a case here keep only the common fields.
        switch (e.kind) {
        case ElementKind::Field:
            if (e.field.isEmpty())
                fail(QStringLiteral("%1 ต้องมี \"field\"").arg(where));
            break;
        case ElementKind::Sum: {
            if (e.field.isEmpty())
                fail(QStringLiteral("%1 ต้องมี \"field\"").arg(where));
            // When reset is absent or "report", the sum runs over the whole report and is stored
            // as group -1. Otherwise it takes the named group's index.
            const QString reset = o.value(QStringLiteral("reset")).toString(QStringLiteral("report"));
            e.group = reset == QLatin1String("report") ? -1 : groupIndex(layout, reset, where);
            break;
        }
        case ElementKind::RowNumber: {
            const QString group = o.value(QStringLiteral("group")).toString(QStringLiteral("report"));
            e.group = group == QLatin1String("report") ? -1 : groupIndex(layout, group, where);
            break;
        }
        case ElementKind::Picture: {
            const QString file = o.value(QStringLiteral("file")).toString();
            if (file.isEmpty())
                fail(QStringLiteral("%1 ต้องมี \"file\"").arg(where));
            // A relative picture file is resolved against the layout file's folder, not against
            // the working directory.
            e.picture = QFileInfo(file).isAbsolute() ? file : QDir(m_baseDir).filePath(file);
            break;
        }
        case ElementKind::PageNumber:
            if (e.text.isEmpty())
                e.text = QStringLiteral("%1/%2");
            break;
        case ElementKind::PrintDate:
            if (e.format.isEmpty())
                e.format = QStringLiteral("dd/MM/yyyy HH:mm");
            break;
        default:
            break;
        }
        return e;
    }

    QString m_baseDir;
    QString m_path;
    QHash<QString, QFont> m_fonts;
};

} // namespace

// Builds a Layout from bytes already in memory. baseDir resolves relative pictures, and
// pathForMessages appears in errors and is kept as the layout's filePath.
Layout parseLayout(const QByteArray& json, const QString& baseDir, const QString& pathForMessages)
{
    Layout layout = Reader(baseDir, pathForMessages).read(json);
    layout.filePath = pathForMessages;
    return layout;
}

Layout loadLayout(const QString& path)
{
    // Messages show the path with the platform's separators, and the same form becomes the
    // layout's filePath.
    const QString shown = QDir::toNativeSeparators(path);
    const QFileInfo info(path);
    if (!info.exists())
        throw kit::Error(QStringLiteral("ไม่พบแบบรายงาน %1 กรุณาแจ้งผู้ดูแลระบบ").arg(shown));
    QFile file(path);
    // A folder is refused even though it exists, and so is a file that cannot be opened.
    if (info.isDir() || !file.open(QIODevice::ReadOnly))
        throw kit::Error(QStringLiteral("อ่านแบบรายงาน %1 ไม่ได้ กรุณาแจ้งผู้ดูแลระบบ").arg(shown));
    const QByteArray json = file.readAll();
    // readAll may return only part of the file, so the device's error is checked separately to
    // catch a failed read.
    if (file.error() != QFileDevice::NoError)
        throw kit::Error(QStringLiteral("อ่านแบบรายงาน %1 ไม่สำเร็จ กรุณาแจ้งผู้ดูแลระบบ").arg(shown));
    // The file's absolute folder becomes the base for relative picture files.
    return parseLayout(json, info.absolutePath(), shown);
}

} // namespace kit::report
