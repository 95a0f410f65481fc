#include "kit/data/SqlErrors.h"

namespace kit {

QString sqlErrorText(const QSqlError& error)
{
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    if (text.isEmpty())
        text = QStringLiteral("unknown database error");
    return text;
}

int serverCode(const QSqlError& error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok ? code : 0;
}

void throwDbError(const QSqlError& error)
{
    throw DbError(sqlErrorText(error), serverCode(error));
}

bool isConnectionLost(int serverCode)
{
    switch (serverCode) {
    case 2006: // CR_SERVER_GONE_ERROR: MySQL server has gone away
    case 2013: // CR_SERVER_LOST: Lost connection to MySQL server during query
    case 2055: // CR_SERVER_LOST_EXTENDED
    case 2026: // SSL connection error (a broken transport)
    case 1053: // ER_SERVER_SHUTDOWN: the server is shutting down
    case 1927: // ER_CONNECTION_KILLED (MariaDB)
    case 4031: // ER_CLIENT_INTERACTION_TIMEOUT: disconnected after wait_timeout (MariaDB)
    // A cluster node that left the working cluster, or has not finished joining it, refuses every
    // statement of the session: connecting again goes on to the next server of the list.
    case 1047: // ER_UNKNOWN_COM_ERROR, which Galera answers with "WSREP has not yet prepared node"
        return true;
    default:
        return false;
    }
}

} // namespace kit
