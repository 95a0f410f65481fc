#pragma once
// The shared database connection: one QSqlDatabase with the parameters of the settings file.
#include <QMap>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <functional>
#include <QStringList>

namespace kit {

class DbError;

// The server port and the database a connection uses unless told otherwise: the one place they
// are written (the installation defaults and the setup command start from them).
inline constexpr int kDefaultPort = 3306;
inline const QString kDefaultDatabase = QStringLiteral("velmora_db");

struct ConnectionParams {
    QString server;          // host name or address; empty with unixSocket set = local socket
    int port = kDefaultPort;
    QString database = kDefaultDatabase;
    QString user;
    QString password;        // never logged or shown
    int connectTimeout = 60; // seconds
    QString unixSocket;      // optional: connect through this socket instead of TCP
    // Optional further servers of the same database (e.g. the other nodes of a cluster), each
    // "host" or "host:port" (port as above when left out), tried in order when the ones before
    // cannot be reached.
    QStringList fallbackServers;
};

class Connection : public QObject {
    Q_OBJECT
public:
    explicit Connection(QObject* parent = nullptr);
    ~Connection() override;

    void setParams(const ConnectionParams& p);
    const ConnectionParams& params() const { return m_params; }

    // Closes any open session and connects with params(): the server, then each fallback server
    // in order while the one tried cannot be reached. Throws DbError with the server's text
    // (access denied, unknown database; an unreachable server when none answered). After
    // connecting the session uses utf8mb4, strict sql_mode without ONLY_FULL_GROUP_BY, and a
    // group_concat_max_len of at least 1 MB.
    void open();
    // "host:port" (or the socket) of the server the open session reached.
    QString activeServer() const { return m_activeServer; }
    void close();
    bool connected() const;

    QSqlDatabase database() const;   // for Dataset and Transaction
    QString connectionName() const { return m_name; }

    // Runs one statement without parameters or result (SET, START TRANSACTION, ...). Throws DbError.
    // No recovery: a lost connection is an error like any other here.
    void exec(const QString& sql);

    // --- a lost connection -------------------------------------------------------------------
    // A user variable of the session (@name), set now when connected and again on every new
    // session, so that what the login told the server survives a reconnect. An invalid value
    // removes it from the list (and sets it to NULL now).
    void setSessionVariable(const QString& name, const QVariant& value);
    // Counts the sessions opened so far: a statement prepared on an earlier one must be prepared again.
    int generation() const { return m_generation; }
    // Transactions running on this connection (kit::Transaction keeps the count).
    bool inTransaction() const { return m_transactionDepth > 0; }

    // Asked when connecting again after a lost connection failed; returns true when the connection
    // is open again (the program shows a window with "try again" and the connection settings).
    // Without a handler the data layer tries once.
    using RecoveryHandler = std::function<bool(Connection& connection, const QString& error)>;
    void setRecoveryHandler(RecoveryHandler handler) { m_recovery = std::move(handler); }

    // For the data layer, after a statement failed with a lost connection (isConnectionLost):
    // connects again and returns when the statement may be repeated (repeatable, outside a
    // transaction, connection restored); otherwise throws ConnectionLostError with a message
    // for the user that says whether the connection is back and that nothing was stored.
    void recover(const DbError& lost, bool repeatable);
    // Before a statement: a connection that was open once and is closed now (a recovery that
    // failed earlier) connects again, as recover() does. Throws when it cannot, or when it
    // was never connected.
    void ensureOpen();
    QVariant sessionVariable(const QString& name) const;

    // The connection that datasets use when none is given (DataModule1->slip in the program).
    static Connection* defaultConnection();
    static void setDefaultConnection(Connection* c);

signals:
    void connectedChanged(bool connected);

private:
    // Throws DbError 1047 when the server is a cluster node that does not take statements now.
    void ensureClusterNodeReady();
    friend class Transaction;
    void applySessionVariables();
    void setUserVariable(const QString& name, const QVariant& value); // SET @name = value, bound
    bool reconnect(QString* error);

    ConnectionParams m_params;
    QString m_name;
    QMap<QString, QVariant> m_sessionVariables;
    RecoveryHandler m_recovery;
    int m_generation = 0;
    int m_transactionDepth = 0;
    QString m_activeServer;
};

// RAII transaction: rolls back unless commit() was called.
class Transaction {
public:
    explicit Transaction(Connection* c = nullptr);
    ~Transaction();
    void commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Connection* m_conn;
    bool m_done = false;
};

} // namespace kit
