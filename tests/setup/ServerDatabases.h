#pragma once
// Databases and accounts that a setup test makes on the test server under unique names, and
// removes again (also after a failure, through the destructor).
#include "tests/support/TestServer.h"

#include "kit/data/Connection.h"
#include "kit/data/Errors.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <QStringList>

#include <memory>

namespace setuptest {

inline QString uniqueName(const QString& prefix)
{
    static const char chars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString name = prefix;
    for (int i = 0; i < 10; ++i)
        name += QLatin1Char(chars[QRandomGenerator::system()->bounded(36)]);
    return name;
}

class ServerDatabases {
public:
    ServerDatabases() : m_server(testsupport::TestServer::fromEnvironment())
    {
        m_admin = std::make_unique<kit::Connection>();
        m_admin->setParams(adminParams());
        m_admin->open();
    }
    ~ServerDatabases()
    {
        for (const QString& db : m_databases)
            run(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(db));
        for (const QString& account : m_accounts)
            run(QStringLiteral("DROP USER IF EXISTS %1").arg(account));
    }

    // The test server's administrator account, without a database.
    kit::ConnectionParams adminParams(const QString& database = QString()) const
    {
        kit::ConnectionParams p = m_server.connectionParams();
        p.database = database;
        return p;
    }
    const testsupport::TestServer& server() const { return m_server; }
    // The host part under which a program account of a test can reach the server.
    QString clientHost() const { return m_server.useTcp() ? m_server.host : QStringLiteral("localhost"); }

    // Names to remove at the end.
    QString database(const QString& prefix = QStringLiteral("t_setup_"))
    {
        m_databases << uniqueName(prefix);
        return m_databases.last();
    }
    void removeAccountLater(const QString& user, const QString& host)
    {
        m_accounts << QStringLiteral("'%1'@'%2'").arg(user, host);
    }

    kit::Connection* admin() const { return m_admin.get(); }

    // A new admin connection into database.
    std::unique_ptr<kit::Connection> connectTo(const QString& database) const
    {
        auto c = std::make_unique<kit::Connection>();
        c->setParams(adminParams(database));
        c->open();
        return c;
    }

    void run(const QString& sql) const
    {
        QSqlQuery q(m_admin->database());
        q.exec(sql);
    }

private:
    testsupport::TestServer m_server;
    std::unique_ptr<kit::Connection> m_admin;
    QStringList m_databases;
    QStringList m_accounts;
};

} // namespace setuptest
