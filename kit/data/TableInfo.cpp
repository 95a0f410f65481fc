/*
 * Reads what the server reports about a table with SHOW COLUMNS and keeps it, so each table is
 * queried once per connection. Results are cached per Connection pointer under the lower-cased
 * "database/table" key. A connection's entries are emptied when its connected state changes and
 * dropped when it is destroyed. Each column's type text is turned into a character capacity or an
 * integer range. The primary key and auto-increment column come from the Key and Extra fields.
 */
#include "kit/data/TableInfo.h"
#include "kit/data/Connection.h"
#include "kit/data/SqlErrors.h"
#include "kit/data/SqlText.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <limits>
#include <map>

namespace kit {

namespace {

// Per connection: "database/table" (lower case) -> info. Entries of a connection go when it
// reconnects (parameters may point at another database) or is destroyed.
struct Cache {
    // Keyed by address only. The destroyed hook below erases the entry, so a later Connection at
    // the same address starts empty.
    std::map<const Connection*, QHash<QString, TableInfo>> byConnection;
};

Cache& cache()
{
    static Cache c;
    return c;
}

QHash<QString, TableInfo>& tablesOf(Connection* conn)
{
    auto& all = cache().byConnection;
    auto it = all.find(conn);
    if (it == all.end()) {
        it = all.emplace(conn, QHash<QString, TableInfo>()).first;
        // No context object is given here, so the erase still runs while conn is being destroyed.
        QObject::connect(conn, &QObject::destroyed, [conn] { cache().byConnection.erase(conn); });
        // conn is the context object, so this hook goes away with the connection. It clears the
        // tables but keeps the map entry and both hooks.
        QObject::connect(conn, &Connection::connectedChanged, conn,
                         [conn] { cache().byConnection[conn].clear(); });
    }
    return it->second;
}

// The characters a column of this type holds; 0 for a column that is no text.
qint64 textCapacity(const QString& type)
{
    // Anchored at the start of the type and case-insensitive: "varchar(45)" gives 45, "CHAR(10)"
    // gives 10. The TEXT types carry no size and fall through to the fixed limits below.
    static const QRegularExpression sized(QStringLiteral("^(?:var)?char\\((\\d+)\\)"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch m = sized.match(type); m.hasMatch())
        return m.captured(1).toLongLong();
    const QString t = type.toLower();
    if (t.startsWith(QLatin1String("tinytext")))
        return 255;
    if (t.startsWith(QLatin1String("text")))
        return 65535;
    if (t.startsWith(QLatin1String("mediumtext")))
        return 16777215;
    if (t.startsWith(QLatin1String("longtext")))
        return 4294967295LL;
    return 0;
}

// The numbers an integer column of this type holds; false for a column that is no integer.
bool integerCapacity(const QString& type, std::pair<qint64, qint64>* range)
{
    static const QRegularExpression integer(QStringLiteral("^(tiny|small|medium|big)?int\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = integer.match(type);
    if (!m.hasMatch())
        return false;
    const QString size = m.captured(1).toLower();
    // No size prefix means plain INT, 32 bits.
    const int bits = size == QLatin1String("tiny") ? 8 : size == QLatin1String("small") ? 16
                   : size == QLatin1String("medium") ? 24 : size == QLatin1String("big") ? 64 : 32;
    const bool isUnsigned = type.contains(QLatin1String("unsigned"), Qt::CaseInsensitive);
    // Examples: tinyint unsigned gives 0..255, smallint gives -32768..32767. An unsigned bigint
    // stops at the qint64 maximum because the pair holds signed values.
    if (bits == 64)
        *range = {isUnsigned ? 0 : std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()};
    else if (isUnsigned)
        *range = {0, (qint64(1) << bits) - 1};
    else
        *range = {-(qint64(1) << (bits - 1)), (qint64(1) << (bits - 1)) - 1};
    return true;
}

} // namespace

const TableInfo& tableInfo(Connection* conn, const QString& table)
{
    QHash<QString, TableInfo>& tables = tablesOf(conn);
    // The database name is part of the key, so the same table name in another database gets its
    // own entry.
    const QString key = (conn->params().database + u'/' + table).toLower();
    if (auto it = tables.constFind(key); it != tables.constEnd())
        return *it;

    const QString sql = QStringLiteral("SHOW COLUMNS FROM ") + sqltext::quoteName(table);
    QSqlQuery q(conn->database());
    q.setForwardOnly(true);
    if (!q.exec(sql)) {
        // A read: on a session that went away it may run again on a new one.
        const QSqlError error = q.lastError();
        // Only a lost session gets a second try, and only once. Any other failure, and a failure
        // of the retry, is thrown.
        if (!isConnectionLost(serverCode(error)))
            throwDbError(error);
        conn->recover(DbError(sqlErrorText(error), serverCode(error)), true);
        // The query is rebuilt on conn->database() after recover, so the retry runs on whatever
        // handle recover left in place.
        q = QSqlQuery(conn->database());
        q.setForwardOnly(true);
        if (!q.exec(sql))
            throwDbError(q.lastError());
    }
    TableInfo info;
    // SHOW COLUMNS returns Field, Type, Null, Key, Default, Extra, which is why indexes 0, 1, 3
    // and 5 are read.
    while (q.next()) {
        const QString name = q.value(0).toString();
        info.columns.append(name);
        info.byLowerName.insert(name.toLower(), name);
        if (const qint64 chars = textCapacity(q.value(1).toString()))
            info.maxChars.insert(name.toLower(), chars);
        if (std::pair<qint64, qint64> range; integerCapacity(q.value(1).toString(), &range))
            info.integerRange.insert(name.toLower(), range);
        if (q.value(3).toString().compare(QLatin1String("PRI"), Qt::CaseInsensitive) == 0)
            info.keyColumns.append(name);
        if (q.value(5).toString().contains(QLatin1String("auto_increment"), Qt::CaseInsensitive))
            info.autoIncrementColumn = name;
    }
    // The returned reference points into the cache entry, not into the local info.
    return *tables.insert(key, info);
}

} // namespace kit
