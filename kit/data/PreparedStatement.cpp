#include "data/PreparedStatement.h"

#include "data/Connection.h"
#include "data/Errors.h"
#include "data/SqlErrors.h"
#include "data/SqlText.h"

#include <QHash>
#include <QSqlQuery>

namespace kit {

struct PreparedStatement::Private {
    QString sql;
    sqltext::PositionalSql positional;
    Connection* conn = nullptr;
    QHash<QString, QVariant> params;   // lower-case name -> value
    std::unique_ptr<QSqlQuery> query;  // prepared on the first run
    QString preparedOn;                // connection name the query was prepared on
    int preparedIn = -1;               // and the session (connection generation)

    // Prepares the statement on the connection's current session. Nothing has run yet, so a
    // session that went away may be replaced and the statement prepared again (outside a
    // transaction; inside one, recover() throws).
    void prepare(Connection* c)
    {
        for (int attempt = 0;; ++attempt) {
            query = std::make_unique<QSqlQuery>(c->database());
            query->setForwardOnly(true);
            if (query->prepare(positional.text))
                break;
            const QSqlError error = query->lastError();
            query.reset();
            if (attempt > 0 || !isConnectionLost(serverCode(error)))
                throwDbError(error);
            c->recover(DbError(sqlErrorText(error), serverCode(error)), true);
        }
        preparedOn = c->connectionName();
        preparedIn = c->generation();
    }
};

PreparedStatement::PreparedStatement(const QString& sql, Connection* conn)
    : d(std::make_unique<Private>())
{
    d->sql = sql;
    d->positional = sqltext::toPositional(sql);
    d->conn = conn;
}

PreparedStatement::~PreparedStatement() = default;

QString PreparedStatement::sql() const
{
    return d->sql;
}

void PreparedStatement::setParam(const QString& name, const QVariant& value)
{
    d->params.insert(name.toLower(), value);
}

QVariant PreparedStatement::param(const QString& name) const
{
    return d->params.value(name.toLower());
}

qint64 PreparedStatement::execute()
{
    Connection* conn = d->conn ? d->conn : Connection::defaultConnection();
    if (!conn)
        throw DbError(QStringLiteral("not connected to the database"));
    conn->ensureOpen();
    // A statement prepared on an earlier session (before a reconnect) is gone with it.
    if (!d->query || d->preparedOn != conn->connectionName() || d->preparedIn != conn->generation())
        d->prepare(conn);
    QSqlQuery& q = *d->query;
    for (qsizetype i = 0; i < d->positional.occurrences.size(); ++i) {
        const QVariant v = d->params.value(d->positional.occurrences.at(i).toLower());
        q.bindValue(int(i), v.isValid() ? v : QVariant(QMetaType::fromType<QString>()));
    }
    if (!q.exec()) {
        const QSqlError error = q.lastError();
        if (isConnectionLost(serverCode(error))) {
            d->query.reset();
            conn->recover(DbError(sqlErrorText(error), serverCode(error)), false); // a write: never repeated
        }
        throwDbError(error);
    }
    qint64 count = 0;
    if (q.isSelect()) {
        while (q.next())
            ++count;
    } else {
        count = q.numRowsAffected();
    }
    q.finish();
    return count;
}

} // namespace kit
