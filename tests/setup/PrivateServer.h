#pragma once
// A MariaDB server of one test's own, for what a test may not do to the shared test server
// (accounts that change how every login is matched). Made fresh with scripts/localdb in a
// temporary folder: mariadb-install-db, 127.0.0.1 and a Unix socket only, its temporary files in
// the folder too; with Setup::AsInstalled, as mariadb-install-db makes a server by default, its
// anonymous accounts included. The destructor stops the server and removes the folder; a watchdog process does
// the same should the test end without it (a crash, a kill after a timeout).
#include "tests/support/ScratchDb.h"

#include "kit/data/Connection.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QCoreApplication>

namespace setuptest {

class PrivateServer {
public:
    enum class Setup {
        Clean,         // no anonymous accounts, no test database (localdb's own servers)
        AsInstalled,   // mariadb-install-db's defaults: ''@'localhost', ''@'<host name>', "test"
    };
    explicit PrivateServer(Setup setup = Setup::Clean) : m_setup(setup) {}
    ~PrivateServer()
    {
        if (m_started)
            localdb({QStringLiteral("stop"), dataFolder()}, nullptr);
        // m_dir removes the folder.
    }
    PrivateServer(const PrivateServer&) = delete;
    PrivateServer& operator=(const PrivateServer&) = delete;

    // Starts the server; false with the reason in error when it could not.
    bool start(QString* error)
    {
        if (!m_dir.isValid()) {
            *error = QStringLiteral("no temporary folder: %1").arg(m_dir.errorString());
            return false;
        }
        QDir(m_dir.path()).mkpath(QStringLiteral("tmp"));
        startWatchdog();
        m_started = true;
        QStringList arguments{QStringLiteral("start"), dataFolder()};
        if (m_setup == Setup::AsInstalled)
            arguments << QStringLiteral("--anonymous-accounts");
        return localdb(arguments, error);
    }

    QString socket() const { return dataFolder() + QStringLiteral("/mysqld.sock"); }
    // The test's own files belong in the folder too, so that nothing outlives the test.
    const QTemporaryDir& folder() const { return m_dir; }
    // The server's superuser is the invoking OS user, through the socket without a password
    // (unix_socket authentication, as localdb sets it up).
    QString superuser() const { return QFileInfo(m_dir.path()).owner(); }
    kit::ConnectionParams superuserParams() const
    {
        kit::ConnectionParams p;
        p.unixSocket = socket();
        p.user = superuser();
        p.database.clear();
        p.connectTimeout = 10;
        return p;
    }

private:
    QString dataFolder() const { return m_dir.filePath(QStringLiteral("db")); }
    QString script() const { return testsupport::ScratchDb::sourceDir() + QStringLiteral("/scripts/localdb"); }

    bool localdb(const QStringList& arguments, QString* error) const
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The server's temporary tables go to the folder, not the /tmp other servers share.
        env.insert(QStringLiteral("TMPDIR"), m_dir.filePath(QStringLiteral("tmp")));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(script(), arguments);
        const bool ok = p.waitForFinished(180000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        if (!ok && error)
            *error = QStringLiteral("scripts/localdb %1 failed: %2")
                         .arg(arguments.join(u' '), QString::fromLocal8Bit(p.readAll()));
        return ok;
    }

    // Outlives this process in a session of its own: once the process is gone, stops the server
    // and removes the folder, unless the destructor has done so already.
    void startWatchdog() const
    {
        const QString watch = QStringLiteral(
            "while kill -0 \"$1\" 2>/dev/null; do sleep 2; done; "
            "if [ -d \"$3\" ]; then TMPDIR=\"$3/tmp\" \"$2\" stop \"$3/db\" >/dev/null 2>&1; rm -rf \"$3\"; fi");
        QProcess::startDetached(QStringLiteral("setsid"),
                                {QStringLiteral("-f"), QStringLiteral("sh"), QStringLiteral("-c"), watch,
                                 QStringLiteral("watchdog"), QString::number(QCoreApplication::applicationPid()),
                                 script(), m_dir.path()});
    }

    Setup m_setup;
    QTemporaryDir m_dir;
    bool m_started = false;
};

} // namespace setuptest
