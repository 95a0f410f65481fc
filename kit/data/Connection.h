#pragma once
// The shared database connection: one QSqlDatabase with the parameters of the settings file.
#include <QObject>
#include <QSqlDatabase>
#include <QString>

namespace kit {

struct ConnectionParams {
    QString server;          // host name or address; empty with unixSocket set = local socket
    int port = 3306;
    QString database = QStringLiteral("velmora_db");
    QString user;
    QString password;        // never logged or shown
    int connectTimeout = 60; // seconds
    QString unixSocket;      // optional: connect through this socket instead of TCP
};

class Connection : public QObject {
    Q_OBJECT
public:
    explicit Connection(QObject* parent = nullptr);
    ~Connection() override;

    void setParams(const ConnectionParams& p);
    const ConnectionParams& params() const { return m_params; }

    // Closes any open session and connects with params(). Throws DbError with the server's text
    // (access denied, unknown database, unreachable server). After connecting the session uses
    // utf8mb4, strict sql_mode without ONLY_FULL_GROUP_BY, and a group_concat_max_len of at
    // least 1 MB.
    void open();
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
