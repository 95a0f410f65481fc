#include "kit/ui/Icons.h"

#include <QColor>
#include <QFile>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace kit {

namespace {

// The colour of the Breeze theme's monochrome pictures (its "ColorScheme-Text"); a picture that
// has a colour of its own below gets it in place of this one.
constexpr auto kThemeText = "#232629";
// The filled disc of the status pictures is drawn in this colour by the theme.
constexpr auto kDiscColour = "#da4453";

struct Picture {
    const char* name;
    const char* file;          // in kit/ui/icons/, compiled in as :/kit/icons/<file>
    const char* colour;        // replaces `from`; nullptr keeps the theme's own colours
    const char* from = kThemeText;
};

// Which picture each name shows (kit/ui/icons/README.md lists the same).
constexpr Picture kPictures[] = {
    {"ok", "emblem-checked.svg", nullptr},
    {"yes", "emblem-checked.svg", nullptr},
    {"no", "emblem-error.svg", nullptr},
    {"check", "checkmark.svg", "#2e7d32"},
    {"add", "emblem-added.svg", "#43a047", "#3daee9"},
    {"save", "document-save.svg", "#1e88e5"},
    {"cancel", "dialog-cancel.svg", "#757575"},
    {"close", "window-close.svg", nullptr},
    {"clear", "edit-clear.svg", "#757575"},
    {"edit", "document-edit.svg", "#ef6c00"},
    {"delete", "edit-delete.svg", nullptr},
    {"search", "edit-find.svg", "#37474f"},
    {"pdf", "application-pdf.svg", nullptr},
    {"excel", "x-office-spreadsheet.svg", nullptr},
    {"print", "document-print.svg", "#37474f"},
    {"calendar", "view-calendar.svg", "#e53935"},
    {"refresh", "view-refresh.svg", "#1e88e5"},
    {"comment", "edit-comment.svg", "#f57f17"},
    {"attach", "mail-attachment-symbolic.svg", "#546e7a"},
    {"next", "go-next.svg", "#1e88e5"},
    {"user", "user.svg", "#1e88e5"},
    {"staff", "user-others.svg", "#43a047"},
    {"admin", "user-properties.svg", "#e53935"},
    {"lock", "object-locked.svg", "#f57f17"},
    {"key", "database-change-key.svg", "#f57f17"},
    {"database", "network-server-database.svg", "#0d47a1"},
    {"chart", "application-vnd.oasis.opendocument.chart.svg", nullptr},
    {"import", "document-import.svg", "#43a047"},
    {"export", "document-export.svg", "#1e88e5"},
    {"report", "x-office-document.svg", nullptr},
    {"folder", "folder.svg", nullptr},
    {"plan", "plan.svg", nullptr},
    {"warning", "emblem-warning.svg", nullptr},
    {"info", "emblem-information.svg", nullptr},
};

// Status pictures: the theme's disc in the status colour, with a darker ring (which keeps the
// disc apart from a selected row's background) and the status number on it.
const char* const kStatusColours[] = {
    "#1e88e5",   // 1 blue: under review
    "#fb8c00",   // 2 orange: sent back
    "#43a047",   // 3 green: review completed
    "#e53935",   // 4 red: sent back after import
    "#8e24aa",   // 5 purple: imported
    "#00897b",
    "#6d4c41",
    "#546e7a",
    "#c2185b",
};

// Any other name shows the theme's question mark.
constexpr auto kUnknownFile = "emblem-question.svg";

// The sizes drawn for each icon: the grid's 18 px pictures, buttons and menus, the ribbon's 32 px
// commands, and twice those for high-density screens. QIcon scales the nearest one for others.
constexpr int kSizes[] = {16, 18, 22, 24, 32, 36, 44, 48, 64};

QByteArray svgFile(const char* file)
{
    QFile f(QStringLiteral(":/kit/icons/") + QLatin1String(file));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QByteArray recoloured(QByteArray svg, const char* from, const char* to)
{
    return svg.replace(from, to);
}

int statusNumber(const QString& name)
{
    if (name.size() == 7 && name.startsWith(QLatin1String("status")) && name.at(6).isDigit()
        && name.at(6) != QLatin1Char('0'))
        return name.at(6).digitValue();
    return 0;
}

QByteArray statusSvg(int n)
{
    const QByteArray colour = kStatusColours[n - 1];
    const QByteArray ring = QColor(QLatin1String(colour)).darker(130).name().toLatin1();
    QByteArray svg = svgFile("media-record.svg");
    svg.replace(QByteArray("fill=\"") + kDiscColour + '"',
                "fill=\"" + colour + "\" stroke=\"" + ring + "\" stroke-width=\"1.2\"");
    // The disc is centred at (11, 11) with radius 8 in a 22 unit square.
    const QByteArray number = "<text x=\"11\" y=\"15.2\" text-anchor=\"middle\" font-family=\"sans-serif\" "
                              "font-weight=\"bold\" font-size=\"11.5\" fill=\"#ffffff\">"
        + QByteArray::number(n) + "</text>";
    const int end = svg.lastIndexOf("</svg>");
    if (end >= 0)
        svg.insert(end, number);
    return svg;
}

QByteArray svgFor(const QString& name)
{
    if (const int n = statusNumber(name))
        return statusSvg(n);
    for (const Picture& p : kPictures) {
        if (name == QLatin1String(p.name)) {
            const QByteArray svg = svgFile(p.file);
            return p.colour ? recoloured(svg, p.from, p.colour) : svg;
        }
    }
    return svgFile(kUnknownFile);
}

QIcon render(const QByteArray& svg)
{
    QSvgRenderer renderer(svg);
    QIcon result;
    for (int size : kSizes) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        if (renderer.isValid()) {
            QPainter p(&pixmap);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::TextAntialiasing);
            renderer.render(&p, QRectF(0, 0, size, size));
        }
        result.addPixmap(pixmap);
    }
    return result;
}

} // namespace

QStringList iconNames()
{
    QStringList names;
    for (int i = 1; i <= 9; ++i)
        names << QStringLiteral("status%1").arg(i);
    for (const Picture& p : kPictures)
        names << QLatin1String(p.name);
    return names;
}

QIcon icon(const QString& name)
{
    static QHash<QString, QIcon> cache;
    auto it = cache.constFind(name);
    if (it != cache.constEnd())
        return *it;
    QIcon result;
    if (name == QLatin1String("empty")) {
        // A transparent picture: the cell keeps its space but shows nothing.
        QPixmap pixmap(64, 64);
        pixmap.fill(Qt::transparent);
        result = QIcon(pixmap);
    } else {
        result = render(svgFor(name));
    }
    cache.insert(name, result);
    return result;
}

} // namespace kit
