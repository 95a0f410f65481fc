/*
 * Cuts SQL text into separate statements by walking it one character at a time. Comments and
 * quoted text are copied whole, so a delimiter inside them does not end a statement. A statement
 * closes at each delimiter. A DELIMITER line, recognised only at a line start before any code,
 * switches the delimiter for the rest of the text. readSqlFile supplies that text, decoded as
 * UTF-8.
 */
#include "setup/SqlScript.h"

#include "kit/data/Errors.h"

#include <QFile>

namespace setup {

namespace {

// At the start of a line (blanks before it allowed): "DELIMITER x" sets the delimiter to x.
bool delimiterCommand(const QString& text, qsizetype pos, qsizetype& lineEnd, QString& newDelimiter)
{
    static const QString keyword = QStringLiteral("DELIMITER");
    qsizetype p = pos;
    while (p < text.size() && (text[p] == u' ' || text[p] == u'\t'))
        ++p;
    if (text.mid(p, keyword.size()).compare(keyword, Qt::CaseInsensitive) != 0)
        return false;
    const qsizetype after = p + keyword.size();
    // The keyword must be followed by a blank, so "DELIMITERS" or a bare "DELIMITER" at the very
    // end is not a command.
    if (after >= text.size() || (text[after] != u' ' && text[after] != u'\t'))
        return false;
    lineEnd = text.indexOf(u'\n', after);
    if (lineEnd < 0)
        lineEnd = text.size();
    newDelimiter = text.mid(after, lineEnd - after).trimmed();
    // A line like "DELIMITER   " with nothing after the blanks is not a command and is read as
    // ordinary text.
    return !newDelimiter.isEmpty();
}

} // namespace

QStringList splitSqlScript(const QString& text)
{
    QStringList statements;
    QString delimiter = QStringLiteral(";");
    QString current;
    bool hasCode = false;   // current holds more than blanks and comments
    auto finish = [&] {
        if (hasCode)
            statements << current.trimmed();
        current.clear();
        hasCode = false;
    };

    bool lineStart = true;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        // Only between statements: once code has started, a DELIMITER line would be part of that
        // statement's text.
        if (lineStart && !hasCode) {
            qsizetype lineEnd = 0;
            QString next;
            if (delimiterCommand(text, i, lineEnd, next)) {
                // Comments gathered before the command are dropped. lineEnd is the '\n' itself, so
                // the next pass reads it and sets lineStart again.
                current.clear();
                delimiter = next;
                i = lineEnd;
                continue;
            }
        }
        const QChar c = text[i];
        lineStart = (c == u'\n');

        // Comments: "-- " (or "--" at the end of a line) and "#" to the end of the line, /* */.
        if ((c == u'-' && i + 1 < n && text[i + 1] == u'-'
             && (i + 2 >= n || text[i + 2].isSpace()))
            || c == u'#') {
            qsizetype end = text.indexOf(u'\n', i);
            if (end < 0)
                end = n;
            current += text.mid(i, end - i);
            i = end;
            continue;
        }
        if (c == u'/' && i + 1 < n && text[i + 1] == u'*') {
            qsizetype end = text.indexOf(QStringLiteral("*/"), i + 2);
            end = end < 0 ? n : end + 2;
            current += text.mid(i, end - i);
            i = end;
            continue;
        }
        // Quoted text: a backslash escapes the next character in '...' and "...", a doubled quote
        // stands for itself (it simply closes and reopens).
        if (c == u'\'' || c == u'"' || c == u'`') {
            qsizetype j = i + 1;
            while (j < n && text[j] != c) {
                if (text[j] == u'\\' && c != u'`')
                    ++j;
                ++j;
            }
            // An unclosed quote runs to the end of the text. For 'a\'b' the backslash skips the
            // escaped quote and the last quote closes.
            const qsizetype end = qMin(j + 1, n);
            current += text.mid(i, end - i);
            hasCode = true;
            i = end;
            continue;
        }
        // Checked only after comments and quotes are consumed. With delimiter "$$", "END$$"
        // finishes the statement "END".
        if (QStringView(text).mid(i, delimiter.size()) == delimiter) {
            finish();
            i += delimiter.size();
            continue;
        }
        current += c;
        // Comments never set hasCode, so a piece holding only comments is dropped by finish.
        hasCode = hasCode || !c.isSpace();
        ++i;
    }
    // The last statement needs no delimiter after it.
    finish();
    return statements;
}

QString readSqlFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw kit::Error(QStringLiteral("Cannot read %1: %2").arg(path, f.errorString()));
    return QString::fromUtf8(f.readAll());
}

} // namespace setup
