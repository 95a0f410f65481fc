#pragma once
// Settings isolation for the tests of the start-up, settings and login windows: the per-user
// settings file lives in Qt's test location, and the installation defaults come only from what a
// test puts into the environment.
#include "db/ConnectionSettings.h"

#include "kit/data/Connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace apptest {

inline void clearDefaults()
{
    for (const char* name : {"VELMORA_DB_SERVER", "VELMORA_DB_PORT", "VELMORA_DB_NAME", "VELMORA_DB_USER",
                             "VELMORA_DB_PASSWORD", "VELMORA_DB_SOCKET"})
        qunsetenv(name);
}

inline void removeSettingsFile()
{
    const QString path = connectionSettingsPath();
    QFile::remove(path);
    QDir(path).removeRecursively();   // a test may have put a folder in its place
}

// Call once: test locations, no installation defaults file, no defaults in the environment.
// The login window writes the connection it makes to the user's settings file, which Qt's test
// location shares between every run of one test program: each run keeps its own (named with its
// process id), so that two runs at the same time never connect to each other's databases.
inline void isolateSettings(const QTemporaryDir& scratch)
{
    const QString ownName = QStringLiteral("%1-%2").arg(QCoreApplication::applicationName()).arg(QCoreApplication::applicationPid());
    if (!QCoreApplication::applicationName().endsWith(QStringLiteral("-%1").arg(QCoreApplication::applicationPid())))
        QCoreApplication::setApplicationName(ownName);
    QStandardPaths::setTestModeEnabled(true);
    qputenv("VELMORA_DEFAULTS_FILE", scratch.filePath(QStringLiteral("no-defaults.ini")).toUtf8());
    clearDefaults();
    removeSettingsFile();
}

// Installation defaults that reach the given server and database.
inline void pointDefaultsAt(const kit::ConnectionParams& p, const QString& database)
{
    qputenv("VELMORA_DB_SERVER", p.server.toUtf8());
    qputenv("VELMORA_DB_PORT", QByteArray::number(p.port));
    qputenv("VELMORA_DB_NAME", database.toUtf8());
    qputenv("VELMORA_DB_USER", p.user.toUtf8());
    qputenv("VELMORA_DB_PASSWORD", p.password.toUtf8());
    qputenv("VELMORA_DB_SOCKET", p.unixSocket.toUtf8());
}

} // namespace apptest
