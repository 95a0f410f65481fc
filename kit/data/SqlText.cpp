#include "kit/data/SqlText.h"

namespace kit::sqltext {

namespace {

bool isNameStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c.unicode() > 0x7f;
}

// If a string, quoted name or comment starts at i, returns the index just after it; else -1.
qsizetype skipLiteralOrComment(const QString& s, qsizetype i)
{
    const qsizetype n = s.size();
    const QChar c = s[i];
    if (c == u'\'' || c == u'"' || c == u'`') {
        qsizetype j = i + 1;
        while (j < n) {
            if (s[j] == u'\\' && c != u'`') { // backslash escapes inside strings
                j += 2;
                continue;
            }
            if (s[j] == c) {
                if (j + 1 < n && s[j + 1] == c) { // doubled quote stands for itself
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        return n;
    }
    if (c == u'#' || (c == u'-' && i + 1 < n && s[i + 1] == u'-'
                      && (i + 2 >= n || s[i + 2].isSpace() || s[i + 2].unicode() < 32))) {
        const qsizetype eol = s.indexOf(u'\n', i);
        return eol < 0 ? n : eol + 1;
    }
    if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
        const qsizetype end = s.indexOf(QStringLiteral("*/"), i + 2);
        return end < 0 ? n : end + 2;
    }
    return -1;
}

// The statement goes through Qt's own placeholder scan before it reaches the server; that scan
// knows quotes but neither comments nor backslash escapes. So comments become a blank and an
// escaped quote becomes a doubled one (same meaning to the server), keeping both scans in step.
QString literalForPrepare(QStringView piece)
{
    const QChar c = piece.front();
    if (c == u'\'' || c == u'"') {
        QString out;
        out.reserve(piece.size() + 4);
        for (qsizetype i = 0; i < piece.size(); ++i) {
            if (piece[i] == u'\\' && i + 1 < piece.size()) {
                if (piece[i + 1] == c) {
                    out += c;
                    out += c;
                } else {
                    out += piece[i];
                    out += piece[i + 1];
                }
                ++i;
                continue;
            }
            out += piece[i];
        }
        return out;
    }
    if (c == u'`')
        return piece.toString();
    // comments: executable comments and optimizer hints are statement text, keep them
    if (piece.startsWith(u"/*!") || piece.startsWith(u"/*+"))
        return piece.toString();
    return piece.endsWith(u'\n') ? QStringLiteral("\n") : QStringLiteral(" ");
}

struct Token {
    enum Kind { Word, QuotedName, Other } kind;
    QString text;   // word or name without quotes; the character for Other
    int depth;      // parenthesis depth at the token
};

QList<Token> tokenize(const QString& s)
{
    QList<Token> tokens;
    int depth = 0;
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == u'`') {
            const qsizetype end = skipLiteralOrComment(s, i);
            QString name = s.mid(i + 1, qMax<qsizetype>(0, end - i - 2));
            name.replace(QStringLiteral("``"), QStringLiteral("`"));
            tokens.append({Token::QuotedName, name, depth});
            i = end;
            continue;
        }
        const qsizetype skipped = skipLiteralOrComment(s, i);
        if (skipped >= 0) {
            if (c == u'\'' || c == u'"')
                tokens.append({Token::Other, QStringLiteral("'"), depth});
            i = skipped;
            continue;
        }
        if (isNameChar(c)) {
            qsizetype j = i;
            while (j < n && isNameChar(s[j]))
                ++j;
            tokens.append({Token::Word, s.mid(i, j - i), depth});
            i = j;
            continue;
        }
        if (c == u'(') {
            tokens.append({Token::Other, QString(c), depth});
            ++depth;
        } else if (c == u')') {
            depth = qMax(0, depth - 1);
            tokens.append({Token::Other, QString(c), depth});
        } else {
            tokens.append({Token::Other, QString(c), depth});
        }
        ++i;
    }
    return tokens;
}

bool isWord(const Token& t, const char* word)
{
    return t.kind == Token::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// Words that end a table reference: an alias is never one of these.
bool endsTableRef(const Token& t)
{
    static const char* const words[] = {
        "WHERE", "LEFT", "RIGHT", "INNER", "OUTER", "CROSS", "JOIN", "STRAIGHT_JOIN", "NATURAL",
        "FULL", "ON", "USING", "GROUP", "ORDER", "LIMIT", "HAVING", "UNION", "EXCEPT", "INTERSECT",
        "FOR", "LOCK", "WINDOW", "PARTITION", "USE", "IGNORE", "FORCE", "INTO", "PROCEDURE",
        "SET", "VALUES", "RETURNING", "OFFSET", "FETCH"};
    if (t.kind != Token::Word)
        return t.kind == Token::Other;
    for (const char* w : words)
        if (isWord(t, w))
            return true;
    return false;
}

bool isName(const Token& t)
{
    return t.kind == Token::QuotedName || (t.kind == Token::Word && !endsTableRef(t));
}

} // namespace

PositionalSql toPositional(const QString& sql)
{
    PositionalSql out;
    out.text.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        const qsizetype skipped = skipLiteralOrComment(sql, i);
        if (skipped >= 0) {
            out.text += literalForPrepare(QStringView(sql).mid(i, skipped - i));
            i = skipped;
            continue;
        }
        if (c == u':') {
            const bool prevColon = i > 0 && sql[i - 1] == u':';
            const bool nextOk = i + 1 < n && isNameStart(sql[i + 1]);
            if (!prevColon && nextOk) {
                qsizetype j = i + 1;
                while (j < n && (sql[j].isLetterOrNumber() || sql[j] == u'_'))
                    ++j;
                const QString name = sql.mid(i + 1, j - i - 1);
                out.text += u'?';
                out.occurrences.append(name);
                bool known = false;
                for (const QString& seen : std::as_const(out.names))
                    known = known || seen.compare(name, Qt::CaseInsensitive) == 0;
                if (!known)
                    out.names.append(name);
                i = j;
                continue;
            }
            // '::', ':=' and a lone colon stay as written
            out.text += c;
            ++i;
            if (i < n && (sql[i] == u':' || sql[i] == u'=')) {
                out.text += sql[i];
                ++i;
            }
            continue;
        }
        if (isNameChar(c)) { // copy a whole word so "a:b" inside names cannot start a parameter
            qsizetype j = i;
            while (j < n && isNameChar(sql[j]))
                ++j;
            out.text += QStringView(sql).mid(i, j - i);
            i = j;
            continue;
        }
        out.text += c;
        ++i;
    }
    return out;
}

QList<TableRef> fromTables(const QString& sql)
{
    const QList<Token> tokens = tokenize(sql);
    QList<TableRef> refs;
    const qsizetype n = tokens.size();
    qsizetype fromAt = -1;
    for (qsizetype i = 0; i < n; ++i) {
        if (tokens[i].depth == 0 && isWord(tokens[i], "FROM")) {
            fromAt = i;
            break;
        }
    }
    if (fromAt < 0)
        return refs;

    // Reads one table reference at i (after FROM, JOIN or a comma); returns the index after it.
    auto readRef = [&](qsizetype i) -> qsizetype {
        // "( a JOIN b )": the first table inside the parentheses; "(SELECT ...)": a derived table
        while (i < n && tokens[i].kind == Token::Other && tokens[i].text == u'(')
            ++i;
        if (i >= n || isWord(tokens[i], "SELECT") || isWord(tokens[i], "WITH") || !isName(tokens[i]))
            return i;
        QString table = tokens[i].text;
        ++i;
        while (i + 1 < n && tokens[i].kind == Token::Other && tokens[i].text == u'.'
               && (tokens[i + 1].kind == Token::QuotedName || tokens[i + 1].kind == Token::Word)) {
            table += u'.' + tokens[i + 1].text;
            i += 2;
        }
        QString alias = table;
        if (i < n && isWord(tokens[i], "AS"))
            ++i;
        if (i < n && isName(tokens[i])) {
            alias = tokens[i].text;
            ++i;
        } else if (const qsizetype dot = table.lastIndexOf(u'.'); dot >= 0) {
            alias = table.mid(dot + 1); // the server names the columns' table without its database
        }
        refs.append({table, alias});
        return i;
    };

    const int depth = tokens[fromAt].depth;
    qsizetype i = readRef(fromAt + 1);
    for (; i < n; ++i) {
        const Token& t = tokens[i];
        if (t.depth < depth)
            break;
        if (t.depth == depth && t.kind == Token::Word
            && (isWord(t, "WHERE") || isWord(t, "GROUP") || isWord(t, "ORDER") || isWord(t, "HAVING")
                || isWord(t, "LIMIT") || isWord(t, "UNION") || isWord(t, "WINDOW")))
            break;
        if (isWord(t, "JOIN") || isWord(t, "STRAIGHT_JOIN")) {
            i = readRef(i + 1) - 1;
        } else if (t.kind == Token::Other && t.text == u',' && t.depth == depth) {
            // a comma directly between table references ("FROM a x, b y")
            const Token& prev = tokens[i - 1];
            if (isName(prev) || (prev.kind == Token::Other && prev.text == u')'))
                i = readRef(i + 1) - 1;
        }
    }
    return refs;
}

QString quoteName(const QString& name)
{
    const QStringList parts = name.split(u'.');
    QStringList quoted;
    for (QString part : parts) {
        part.replace(QStringLiteral("`"), QStringLiteral("``"));
        quoted.append(u'`' + part + u'`');
    }
    return quoted.join(u'.');
}

} // namespace kit::sqltext
