#pragma once
// Statements the server keeps prepared for the session of a connection, so that a statement a
// window runs again and again (a sub-list re-read at every row click) is parsed by the server once
// and then costs one round trip, its EXECUTE, or three when it has a text value.
//
// A text, byte array, date or time never becomes part of SQL text: it goes to the server through
// a bound SET of a session variable (which Qt's driver precedes with a reset of the kept SET, a
// round trip of its own), and the statement runs as EXECUTE ... USING that variable. Numbers and
// NULL go into the USING list as literals written here from the number itself, so they cannot
// change the statement and need no variable: the import's statements and a register click's
// sub-lists, which take a project's id, are one round trip each. The result
// comes back as a plain result set, which the driver reads reliably (its binary result buffers are
// sized before the values are known and lose rows such as "SELECT ?" with a Thai text).
//
// The cache belongs to the connection and to one session: after a reconnect (a new session, see
// Connection::generation) everything is prepared again. It keeps at most kCapacity statements per
// session, deallocating the one used longest ago.
#include <QHash>
#include <QObject>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <memory>

namespace kit {

class Connection;

class SessionStatements : public QObject {
    Q_OBJECT
public:
    static constexpr int kCapacity = 64;

    // The cache of conn's session (made on first use, owned by conn).
    static SessionStatements* of(Connection* conn);

    // Runs text (with ? placeholders, one per value) with values; returns the finished query with
    // its result. insertId receives the auto-increment value made by the statement. Throws DbError.
    QSqlQuery execute(const QString& text, const QVariantList& values, QVariant* insertId);

    // Statements prepared on the server for the current session (for tests).
    int preparedCount() const { return int(m_statements.size()); }
    // How many times values were sent to the session variables (for tests).
    int valueSets() const { return m_valueSets; }

private:
    explicit SessionStatements(Connection* conn);
    struct Prepared {
        QString name;
        quint64 lastUse = 0;
    };
    void followSession();
    const Prepared& prepared(const QString& text);
    QSqlQuery& setter(int count);
    QSqlQuery& cachedSet(int key, const QString& sql);
    void evictOldest();
    void setVariables(const QVariantList& values);

    Connection* m_conn;
    int m_generation = -1;
    quint64 m_uses = 0;
    int m_nextName = 0;
    QHash<QString, Prepared> m_statements;             // statement text -> its name
    QHash<int, std::shared_ptr<QSqlQuery>> m_setters;  // value count -> "SET @kit_p1 = ?, ..."
    int m_valueSets = 0;
};

} // namespace kit
