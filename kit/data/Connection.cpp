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

void Connection::open()
{
    close();
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (!db.isValid())
        throw DbError(QStringLiteral("The MySQL database driver (QMYSQL) is not available"));

    QStringList options;
    options << QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1").arg(qMax(1, m_params.connectTimeout));
    QString host = m_params.server;
    if (!m_params.unixSocket.isEmpty()) {
        options << QStringLiteral("UNIX_SOCKET=%1").arg(m_params.unixSocket);
        host = QStringLiteral("localhost"); // the client library uses the socket only for localhost
    }
    db.setConnectOptions(options.join(u';'));
    db.setHostName(host);
    db.setPort(m_params.port);
    db.setDatabaseName(m_params.database);
    db.setUserName(m_params.user);
    db.setPassword(m_params.password);

    if (!db.open()) {
        const QSqlError error = db.lastError();
        db.setPassword(QString());
        bool ok = false;
        const int code = error.nativeErrorCode().toInt(&ok);
        throw DbError(withoutPassword(sqlErrorText(error), m_params.password), ok ? code : 0);
    }
    db.setPassword(QString()); // not kept in the driver once connected

    try {
        exec(QStringLiteral("SET NAMES utf8mb4"));
        exec(QStringLiteral("SET SESSION sql_mode = '%1'").arg(QLatin1String(kSessionSqlMode)));
        // Joined texts (GROUP_CONCAT) are cut at this length without an error; at least 1 MB
        // keeps every description of a project whole.
        exec(QStringLiteral("SET SESSION group_concat_max_len = GREATEST(@@global.group_concat_max_len, %1)")
                 .arg(kGroupConcatMaxLen));
    } catch (...) {
        db.close();
        throw;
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
