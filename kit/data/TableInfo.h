#pragma once
// What the server says about a table the datasets write to: its columns, its primary key and
// its auto-increment column. Read once per table and connection.
#include <QHash>
#include <QString>
#include <QStringList>

#include <utility>

namespace kit {

class Connection;

struct TableInfo {
    QStringList columns;                 // in table order, as the server spells them
    QHash<QString, QString> byLowerName; // lower-case name -> column name
    QStringList keyColumns;              // primary key columns
    QString autoIncrementColumn;         // empty when none
    // The most characters a text column holds (CHAR, VARCHAR and the TEXT types), by lower-case
    // name; the tables are TIS-620, one byte a character.
    QHash<QString, qint64> maxChars;
    // The smallest and largest number an integer column holds (TINYINT to BIGINT, signed or
    // UNSIGNED; an UNSIGNED BIGINT as far as 64 signed bits go), by lower-case name.
    QHash<QString, std::pair<qint64, qint64>> integerRange;

    bool hasColumn(const QString& name) const { return byLowerName.contains(name.toLower()); }
};

// Throws DbError when the table does not exist or the server refuses.
const TableInfo& tableInfo(Connection* conn, const QString& table);

} // namespace kit
