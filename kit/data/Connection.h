#pragma once
// The shared database connection: one QSqlDatabase with the parameters of the settings file.
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace kit {

struct ConnectionParams {
    QString server;          // host name or address; empty with unixSocket set = local socket
    int port = 3306;
    QString database = QStringLiteral("velmora_db");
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
    // connecting the session uses utf8mb4 and strict sql_mode without ONLY_FULL_GROUP_BY.
    void open();
    // "host:port" (or the socket) of the server the open session reached.
    QString activeServer() const { return m_activeServer; }
    void close();
    bool connected() const;

    QSqlDatabase database() const;   // for Dataset and Transaction
    QString connectionName() const { return m_name; }

    // Runs one statement without parameters or result (SET, START TRANSACTION, ...). Throws DbError.
    void exec(const QString& sql);

    // The connection that datasets use when none is given (DataModule1->slip in the program).
    static Connection* defaultConnection();
    static void setDefaultConnection(Connection* c);

signals:
    void connectedChanged(bool connected);

private:
    ConnectionParams m_params;
    QString m_name;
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
