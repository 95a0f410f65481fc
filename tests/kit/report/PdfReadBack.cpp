/*
 * Runs poppler's command-line tools as child processes and parses what they print. `text` and
 * `pages` come from pdftotext, `info`, `pageCount` and `pageSize` from pdfinfo, `fonts` from
 * pdffonts, and `words` from pdftotext's bounding-box output. Every tool call goes through `run`,
 * which turns any failure into an empty text, so callers see empty lists, empty strings or -1
 * rather than an error. `plainThai` runs no tool: it strips text down so that extracted and
 * expected Thai can be compared.
 */
#include "tests/kit/report/PdfReadBack.h"

#include <QProcess>
#include <QRegularExpression>

namespace pdfreadback {

namespace {
QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    // Waits at most 120000 ms. A program that cannot start, times out, crashes or exits non-zero
    // yields an empty string, and its output is discarded.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}
} // namespace

QString text(const QString& pdfFile)
{
    // "-" as the output file sends the text to standard output, where `run` collects it.
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfFile, QStringLiteral("-")});
}

QStringList pages(const QString& pdfFile)
{
    QStringList list = text(pdfFile).split(QLatin1Char('\f'));
    // A text ending in a form feed splits into a trailing empty piece: "A\fB\f" gives
    // ["A","B",""], and the empty piece is removed. A failed run gives [""], which becomes an
    // empty list.
    if (!list.isEmpty() && list.last().trimmed().isEmpty())
        list.removeLast();
    return list;
}

QString info(const QString& pdfFile, const QString& key)
{
    const QString out = run(QStringLiteral("pdfinfo"), {pdfFile});
    // A line matches only when the key is directly followed by a colon, so "Pages" does not pick
    // up the "Page size:" line. The value is whatever follows the colon, trimmed.
    for (const QString& line : out.split(QLatin1Char('\n')))
        if (line.startsWith(key + QLatin1Char(':')))
            return line.mid(key.size() + 1).trimmed();
    return QString();
}

QStringList fonts(const QString& pdfFile)
{
    // name, type, encoding, emb, sub, uni, object ID: the type may hold blanks ("CID TrueType"),
    // so emb is read from the right-hand end of each line.
    QStringList list;
    const QStringList lines = run(QStringLiteral("pdffonts"), {pdfFile}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The loop starts at 2 to skip the heading line and the dashed line. The object ID takes two
    // tokens, so the emb column sits fifth from the right: "F CID TrueType Identity-H yes no yes
    // 12 0" splits into 9 tokens and f[4] is "yes".
    for (int i = 2; i < lines.size(); ++i) {
        const QStringList f = lines[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (f.size() >= 7)
            list << f.first() + QLatin1Char(' ') + f[f.size() - 5];
    }
    return list;
}

QList<Word> words(const QString& pdfFile)
{
    QList<Word> list;
    const QString html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdfFile, QStringLiteral("-")});
    // A single pattern that matches either a page start or a word element yields both in document
    // order. The page counter starts at -1, so the first page start makes it 0.
    static const QRegularExpression tag(QStringLiteral(
        "<page |<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" yMax=\"([-0-9.]+)\">([^<]*)</word>"));
    int page = -1;
    auto it = tag.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        Word w;
        w.page = page;
        w.xMin = m.captured(1).toDouble();
        w.yMin = m.captured(2).toDouble();
        w.xMax = m.captured(3).toDouble();
        w.yMax = m.captured(4).toDouble();
        // The entity "&amp;" is replaced last, so an escaped "&amp;lt;" becomes "&lt;" and not
        // "<".
        w.text = m.captured(5).replace(QLatin1String("&lt;"), QLatin1String("<")).replace(QLatin1String("&gt;"), QLatin1String(">"))
                     .replace(QLatin1String("&quot;"), QLatin1String("\"")).replace(QLatin1String("&amp;"), QLatin1String("&"));
        list << w;
    }
    return list;
}

int pageCount(const QString& pdfFile)
{
    bool ok = false;
    const int n = info(pdfFile, QStringLiteral("Pages")).toInt(&ok);
    // -1 when pdfinfo fails or prints no number on its Pages line.
    return ok ? n : -1;
}

QString pageSize(const QString& pdfFile)
{
    return info(pdfFile, QStringLiteral("Page size"));
}

QString plainThai(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const ushort u = c.unicode();
        // These code points are the marks above and below the letters that the header describes;
        // they are dropped.
        if (u == 0x0E31 || (u >= 0x0E34 && u <= 0x0E3A) || (u >= 0x0E47 && u <= 0x0E4E))
            continue;
        // Fonts of the Thai Linux group (Laksaman, Loma ...) draw shifted marks and two letters
        // without their lower part with glyphs of the private use area U+F700-U+F71A: the two
        // letters are read as themselves, the marks left out like the others.
        if (u == 0xF700 || u == 0xF70F) {
            // U+F700 is read as U+0E10 and U+F70F as U+0E0D; the rest of the private-use range is
            // skipped just below.
            out += QChar(u == 0xF700 ? 0x0E10 : 0x0E0D);
            continue;
        }
        if (u >= 0xF701 && u <= 0xF71A)
            continue;
        out += u == 0x0E33 ? QChar(0x0E32) : c;
    }
    return out;
}

} // namespace pdfreadback
