#include "data/TableInfo.h"
#include "data/Connection.h"
#include "data/SqlErrors.h"
#include "data/SqlText.h"

#include <QSqlQuery>
#include <map>

namespace kit {

namespace {

// Per connection: "database/table" (lower case) -> info. Entries of a connection go when it
// reconnects (parameters may point at another database) or is destroyed.
struct Cache {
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
        QObject::connect(conn, &QObject::destroyed, [conn] { cache().byConnection.erase(conn); });
        QObject::connect(conn, &Connection::connectedChanged, conn,
                         [conn] { cache().byConnection[conn].clear(); });
    }
    return it->second;
}

} // namespace

const TableInfo& tableInfo(Connection* conn, const QString& table)
{
    QHash<QString, TableInfo>& tables = tablesOf(conn);
    const QString key = (conn->params().database + u'/' + table).toLower();
    if (auto it = tables.constFind(key); it != tables.constEnd())
        return *it;

    const QString sql = QStringLiteral("SHOW COLUMNS FROM ") + sqltext::quoteName(table);
    QSqlQuery q(conn->database());
    q.setForwardOnly(true);
    if (!q.exec(sql)) {
        // A read: on a session that went away it may run again on a new one.
        const QSqlError error = q.lastError();
        if (!isConnectionLost(serverCode(error)))
            throwDbError(error);
        conn->recover(DbError(sqlErrorText(error), serverCode(error)), true);
        q = QSqlQuery(conn->database());
        q.setForwardOnly(true);
        if (!q.exec(sql))
            throwDbError(q.lastError());
    }
    TableInfo info;
    while (q.next()) {
        const QString name = q.value(0).toString();
        info.columns.append(name);
        info.byLowerName.insert(name.toLower(), name);
        if (q.value(3).toString().compare(QLatin1String("PRI"), Qt::CaseInsensitive) == 0)
            info.keyColumns.append(name);
        if (q.value(5).toString().contains(QLatin1String("auto_increment"), Qt::CaseInsensitive))
            info.autoIncrementColumn = name;
    }
    return *tables.insert(key, info);
}

} // namespace kit
