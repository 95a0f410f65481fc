#pragma once
// Reading SQL text the way the server will: strings, quoted names and comments are skipped,
// so a colon or a FROM inside them means nothing.
#include <QList>
#include <QString>
#include <QStringList>

namespace kit::sqltext {

// A statement with its :name parameters replaced by positional '?' marks.
struct PositionalSql {
    QString text;            // the statement with '?' where each :name stood
    QStringList occurrences; // parameter name of each '?', in order (a name may repeat)
    QStringList names;       // distinct names in order of first occurrence
};

// Rewrites :name parameters to '?'. Not parameters: anything inside '...', "...", `...` or a
// comment; '::' and ':='; a colon not followed by a letter or '_'.
PositionalSql toPositional(const QString& sql);

// A table named in the statement's FROM clause (or a JOIN of it), with its alias
// (the table's own name when it has none).
struct TableRef {
    QString table;  // as written, without backquotes; "db.table" keeps the dot
    QString alias;
};

// Tables of the outermost FROM clause and its joins, in order. A derived table
// "(SELECT ...) x" is not listed. Empty when the statement reads no table.
QList<TableRef> fromTables(const QString& sql);

// `name` with backquotes doubled; "db.table" becomes `db`.`table`.
QString quoteName(const QString& name);

} // namespace kit::sqltext
