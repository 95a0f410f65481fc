#include "data/Connection.h"
#include "data/Errors.h"
#include "data/SqlErrors.h"

#include <QAtomicInt>
#include <QPointer>
#include <QSqlError>
#include <QSqlQuery>

namespace kit {

namespace {

QPointer<Connection> g_default;

QString nextConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("kit_connection_%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

// Strict: a value the column cannot hold is an error instead of silent damage. Without
// ONLY_FULL_GROUP_BY: report statements select plain columns beside a GROUP BY.
const char* const kSessionSqlMode =
    "STRICT_TRANS_TABLES,STRICT_ALL_TABLES,NO_ZERO_IN_DATE,NO_ZERO_DATE,"
    "ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION";

// Defensive: no driver text should ever carry the password, but make sure of it.
QString withoutPassword(QString text, const QString& password)
{
    if (password.size() >= 4)
        text.replace(password, QStringLiteral("****"));
    return text;
}

} // namespace

Connection::Connection(QObject* parent)
    : QObject(parent), m_name(nextConnectionName())
{
    QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_name);
}

Connection::~Connection()
{
    if (g_default == this)
        g_default = nullptr;
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

void Connection::setParams(const ConnectionParams& p)
{
    m_params = p;
}

namespace {

struct ServerAddress {
    QString host;
    int port = 0;
    QString socket;
    QString label() const { return socket.isEmpty() ? host + u':' + QString::number(port) : socket; }
};

// The configured server first, then the fallback servers in their order.
QList<ServerAddress> serversToTry(const ConnectionParams& p)
{
    QList<ServerAddress> list{{p.server, p.port, p.unixSocket}};
    for (const QString& entry : p.fallbackServers) {
        const QString text = entry.trimmed();
        if (text.isEmpty())
            continue;
        ServerAddress a{text, p.port, {}};
        const int colon = text.lastIndexOf(u':');
        bool ok = false;
        const int port = colon > 0 ? text.mid(colon + 1).toInt(&ok) : 0;
        if (ok && port > 0 && port <= 65535) {
            a.host = text.left(colon);
            a.port = port;
        }
        list << a;
    }
    return list;
}

// Client-side errors (2000-2999: no route, refused, timed out, lost during the handshake) mean
// that this server could not be reached; a server's own refusal is the same on every node.
bool unreachable(int code)
{
    return code >= 2000 && code < 3000;
}

// What a cluster node that is not (yet) part of the working cluster answers to every statement.
const int kNodeNotReady = 1047;

} // namespace

void Connection::open()
{
    close();
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (!db.isValid())
        throw DbError(QStringLiteral("The MySQL database driver (QMYSQL) is not available"));

    const QList<ServerAddress> servers = serversToTry(m_params);
    m_activeServer.clear();
    for (qsizetype i = 0; i < servers.size(); ++i) {
        const ServerAddress& server = servers[i];
        QStringList options;
        options << QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1").arg(qMax(1, m_params.connectTimeout));
        QString host = server.host;
        if (!server.socket.isEmpty()) {
            options << QStringLiteral("UNIX_SOCKET=%1").arg(server.socket);
            host = QStringLiteral("localhost"); // the client library uses the socket only for localhost
        }
        db.setConnectOptions(options.join(u';'));
        db.setHostName(host);
        db.setPort(server.port);
        db.setDatabaseName(m_params.database);
        db.setUserName(m_params.user);
        db.setPassword(m_params.password);

        if (db.open()) {
            db.setPassword(QString()); // not kept in the driver once connected
            try {
                exec(QStringLiteral("SET NAMES utf8mb4"));
                exec(QStringLiteral("SET SESSION sql_mode = '%1'").arg(QLatin1String(kSessionSqlMode)));
            } catch (const DbError& e) {
                db.close();
                if (e.serverCode() == kNodeNotReady && i + 1 < servers.size())
                    continue;
                throw;
            }
            m_activeServer = server.label();
            break;
        }
        const QSqlError error = db.lastError();
        db.setPassword(QString());
        bool ok = false;
        const int code = error.nativeErrorCode().toInt(&ok);
        if (ok && unreachable(code) && i + 1 < servers.size()) {
            qWarning("kit::Connection: %s cannot be reached; trying %s", qPrintable(server.label()),
                     qPrintable(servers[i + 1].label()));
            continue;
        }
        throw DbError(withoutPassword(sqlErrorText(error), m_params.password), ok ? code : 0);
    }
    emit connectedChanged(true);
}

void Connection::close()
{
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (db.isOpen()) {
        db.close();
        emit connectedChanged(false);
    }
}

bool Connection::connected() const
{
    return QSqlDatabase::database(m_name, false).isOpen();
}

QSqlDatabase Connection::database() const
{
    return QSqlDatabase::database(m_name, false);
}

void Connection::exec(const QString& sql)
{
    QSqlDatabase db = database();
    if (!db.isOpen())
        throw DbError(QStringLiteral("not connected to the database"));
    QSqlQuery q(db);
    if (!q.exec(sql))
        throwDbError(q.lastError());
}

Connection* Connection::defaultConnection()
{
    return g_default.data();
}

void Connection::setDefaultConnection(Connection* c)
{
    g_default = c;
}

// --- Transaction ---------------------------------------------------------------------------

Transaction::Transaction(Connection* c)
    : m_conn(c ? c : Connection::defaultConnection())
{
    if (!m_conn || !m_conn->connected())
        throw DbError(QStringLiteral("not connected to the database"));
    m_conn->exec(QStringLiteral("START TRANSACTION"));
}

Transaction::~Transaction()
{
    if (m_done || !m_conn || !m_conn->connected())
        return;
    QSqlQuery q(m_conn->database());
    q.exec(QStringLiteral("ROLLBACK")); // a destructor must not throw; the server ends it anyway
}

void Transaction::commit()
{
    if (m_done)
        return;
    m_conn->exec(QStringLiteral("COMMIT"));
    m_done = true;
}

} // namespace kit
