#include "kit/data/Connection.h"
#include "kit/data/Errors.h"
#include "kit/data/SqlErrors.h"

#include <QAtomicInt>
#include <QPointer>
#include <QRegularExpression>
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

const qint64 kGroupConcatMaxLen = 1024 * 1024;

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
                // Joined texts (GROUP_CONCAT) are cut at this length without an error; at least
                // 1 MB keeps every description of a project whole.
                exec(QStringLiteral("SET SESSION group_concat_max_len = GREATEST(@@global.group_concat_max_len, %1)")
                         .arg(kGroupConcatMaxLen));
                applySessionVariables();
                ensureClusterNodeReady();
            } catch (const DbError& e) {
                db.close();
                if (e.serverCode() == kNodeNotReady && i + 1 < servers.size())
                    continue;
                throw;
            } catch (...) {
                db.close();
                throw;
            }
            m_activeServer = server.label();
            break;
        }
        const QSqlError error = db.lastError();
        db.setPassword(QString());
        const int code = serverCode(error);
        if (unreachable(code) && i + 1 < servers.size()) {
            qWarning("kit::Connection: %s cannot be reached; trying %s", qPrintable(server.label()),
                     qPrintable(servers[i + 1].label()));
            continue;
        }
        throw DbError(withoutPassword(sqlErrorText(error), m_params.password), code);
    }
    ++m_generation;
    emit connectedChanged(true);
}

// A Galera node that is not part of the working cluster (left it, or still joining after a
// restart) takes the session, its SET statements and a SELECT without tables, and refuses
// every statement on a table: error 1047 at once, or, with wsrep_sync_wait, after waiting for a
// cluster it cannot reach. Its state is asked without the wait.
void Connection::ensureClusterNodeReady()
{
    QSqlQuery q(database());
    if (!q.exec(QStringLiteral("SET SESSION wsrep_sync_wait = 0")))
        return; // a server built without Galera
    if (!q.exec(QStringLiteral("SELECT @@wsrep_on, (SELECT VARIABLE_VALUE FROM information_schema.GLOBAL_STATUS "
                               "WHERE VARIABLE_NAME = 'WSREP_READY')")))
        throwDbError(q.lastError());
    const bool ready = !q.next() || q.value(0).toInt() == 0
                       || q.value(1).toString().compare(QStringLiteral("ON"), Qt::CaseInsensitive) == 0;
    q.finish();
    exec(QStringLiteral("SET SESSION wsrep_sync_wait = DEFAULT"));
    if (!ready)
        throw DbError(QStringLiteral("WSREP has not yet prepared node for application use"), kNodeNotReady);
}

void Connection::setSessionVariable(const QString& name, const QVariant& value)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identifier.match(name).hasMatch())
        throw Error(QStringLiteral("'%1' is not a valid session variable name").arg(name));
    if (value.isValid())
        m_sessionVariables.insert(name, value);
    else
        m_sessionVariables.remove(name);
    if (connected())
        setUserVariable(name, value);
}

void Connection::applySessionVariables()
{
    for (auto it = m_sessionVariables.cbegin(); it != m_sessionVariables.cend(); ++it)
        setUserVariable(it.key(), it.value());
}

void Connection::setUserVariable(const QString& name, const QVariant& value)
{
    QSqlQuery q(database());
    if (!q.prepare(QStringLiteral("SET @%1 = ?").arg(name)))
        throwDbError(q.lastError());
    q.addBindValue(value);
    if (!q.exec())
        throwDbError(q.lastError());
}

void Connection::ensureOpen()
{
    if (connected())
        return;
    const DbError closed(QStringLiteral("not connected to the database"), 2006);
    if (m_generation == 0)
        throw closed; // never connected: nothing to go back to
    recover(closed, true); // nothing has run yet: connect again, or say it cannot
}

bool Connection::reconnect(QString* error)
{
    try {
        open();
        return true;
    } catch (const Error& e) {
        if (error)
            *error = e.message();
        return false;
    }
}

void Connection::recover(const DbError& lost, bool repeatable)
{
    // The old session is gone: whatever it held (a transaction, prepared statements) went with it.
    QString error;
    bool restored = reconnect(&error);
    if (!restored && m_recovery)
        restored = m_recovery(*this, error.isEmpty() ? lost.message() : error);
    const bool wasInTransaction = m_transactionDepth > 0;
    if (restored && repeatable && !wasInTransaction)
        return;

    QString message;
    if (!restored) {
        message = QStringLiteral("การเชื่อมต่อกับฐานข้อมูลขาดหาย และยังเชื่อมต่อใหม่ไม่ได้ (%1)\n"
                                 "รายการนี้ยังไม่ได้บันทึก ข้อมูลที่พิมพ์ไว้ยังอยู่ครบ "
                                 "เมื่อเชื่อมต่อได้แล้วกรุณาทำรายการอีกครั้ง")
                      .arg(error.isEmpty() ? lost.message() : error);
    } else if (wasInTransaction) {
        message = QStringLiteral("การเชื่อมต่อกับฐานข้อมูลขาดหายระหว่างทำรายการ ฐานข้อมูลยกเลิกรายการนี้ทั้งหมด "
                                 "ไม่มีข้อมูลใดถูกบันทึก\nเชื่อมต่อใหม่ได้แล้ว กรุณาทำรายการอีกครั้ง");
    } else {
        message = QStringLiteral("การเชื่อมต่อกับฐานข้อมูลขาดหายระหว่างบันทึก รายการนี้ยังไม่ได้บันทึก\n"
                                 "เชื่อมต่อใหม่ได้แล้ว ข้อมูลที่พิมพ์ไว้ยังอยู่ครบ กรุณากด \"บันทึก\" อีกครั้ง");
    }
    throw ConnectionLostError(message, lost.serverCode(), restored);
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

QVariant Connection::sessionVariable(const QString& name) const
{
    return m_sessionVariables.value(name);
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
    if (!m_conn)
        throw DbError(QStringLiteral("not connected to the database"));
    m_conn->ensureOpen();
    try {
        m_conn->exec(QStringLiteral("START TRANSACTION"));
    } catch (const DbError& e) {
        // Nothing has happened yet: a session that went away may start again at once.
        if (!isConnectionLost(e.serverCode()) || m_conn->inTransaction())
            throw;
        m_conn->recover(e, true);
        m_conn->exec(QStringLiteral("START TRANSACTION"));
    }
    ++m_conn->m_transactionDepth;
}

Transaction::~Transaction()
{
    if (!m_conn)
        return;
    if (!m_done) {
        --m_conn->m_transactionDepth;
        if (m_conn->connected()) {
            QSqlQuery q(m_conn->database());
            q.exec(QStringLiteral("ROLLBACK")); // a destructor must not throw; the server ends it anyway
        }
    }
}

void Transaction::commit()
{
    if (m_done)
        return;
    try {
        m_conn->exec(QStringLiteral("COMMIT"));
    } catch (const DbError& e) {
        if (isConnectionLost(e.serverCode()))
            m_conn->recover(e, false); // throws: the server rolled the transaction back
        throw;
    }
    m_done = true;
    --m_conn->m_transactionDepth;
}

} // namespace kit
