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
    if (!conn || !conn->connected())
        throw DbError(QStringLiteral("not connected to the database"));
    if (!d->query || d->preparedOn != conn->connectionName()) {
        d->query = std::make_unique<QSqlQuery>(conn->database());
        d->query->setForwardOnly(true);
        if (!d->query->prepare(d->positional.text)) {
            const QSqlError error = d->query->lastError();
            d->query.reset();
            throwDbError(error);
        }
        d->preparedOn = conn->connectionName();
    }
    QSqlQuery& q = *d->query;
    for (qsizetype i = 0; i < d->positional.occurrences.size(); ++i) {
        const QVariant v = d->params.value(d->positional.occurrences.at(i).toLower());
        q.bindValue(int(i), v.isValid() ? v : QVariant(QMetaType::fromType<QString>()));
    }
    if (!q.exec())
        throwDbError(q.lastError());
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
