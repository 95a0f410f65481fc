/*
 * Writes the installation defaults file as one [defaults] section of Key="value" lines through
 * QSaveFile, so the file at path is replaced only when complete. A file already there is first
 * copied to path + ".old", and keepPrivate then restricts both files the same way. Every failing
 * step throws kit::Error.
 */
#include "setup/DefaultsFile.h"

#include "kit/data/Errors.h"
#include "platform/FileAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace setup {

namespace {

// Quoted the way QSettings reads it back unchanged.
QByteArray quoted(const QString& value)
{
    // Backslashes are doubled before quotes are escaped, so the backslashes added for quotes are
    // not doubled again: a"b\c becomes "a\"b\\c".
    QString out = value;
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    out.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return '"' + out.toUtf8() + '"';
}

void keepPrivate(const QString& path, const QString& group)
{
    // With no group the file is owner read and write only; otherwise platform::restrictToGroup
    // sets its rights.
    if (group.isEmpty()) {
        if (!QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            throw kit::Error(QStringLiteral("Cannot set the permissions of %1.").arg(path));
    } else {
        platform::restrictToGroup(path, group);
    }
}

} // namespace

void writeInstallDefaults(const QString& path, const InstallDefaults& values, const QString& group)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        throw kit::Error(QStringLiteral("Cannot create the folder %1.").arg(folder));

    if (QFileInfo::exists(path)) {
        const QString old = path + QStringLiteral(".old");
        // QFile::copy does not overwrite, so an earlier backup is removed first; if that removal
        // fails, the copy fails and throws.
        QFile::remove(old);
        if (!QFile::copy(path, old))
            throw kit::Error(QStringLiteral("Cannot keep the previous %1 as %2.").arg(path, old));
        keepPrivate(old, group);
    }

    QByteArray text =
        "# Written by velmora-admin create-database: the database every user of this machine\n"
        "# starts with (a user's own connection settings take precedence). It holds the\n"
        "# program's database password: keep it readable by the program's users only.\n"
        "[defaults]\n";
    const QList<QPair<const char*, QString>> keys = {
        {"Server", values.server},     {"Port", values.port},
        {"Database", values.database}, {"Username", values.username},
        {"Password", values.password}, {"Socket", values.socket},
    };
    for (const auto& [key, value] : keys) {
        // Only Socket is left out when empty; every other key is written even when empty, as
        // Server="".
        if (qstrcmp(key, "Socket") == 0 && value.isEmpty())
            continue;
        text += QByteArray(key) + '=' + quoted(value) + '\n';
    }

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw kit::Error(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    // Owner-only from the start; the group gets its read right once the file is complete.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(text);
    // A failed commit leaves the file at path as it was.
    if (!file.commit())
        throw kit::Error(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    keepPrivate(path, group);
}

} // namespace setup
