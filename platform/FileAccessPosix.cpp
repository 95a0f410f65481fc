/*
 * Sets who may read a secret file on POSIX systems: owner read and write, one named group read,
 * everyone else nothing. Failures surface as kit::Error with the system's own message.
 */
#include "platform/FileAccess.h"

#include "kit/data/Errors.h"

#include <cerrno>
#include <cstring>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

namespace platform {

namespace {

QString systemError()
{
    // Reads errno, so it only reports correctly when called straight after the failing system
    // call.
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

bool groupExists(const QString& group)
{
    // A null result from getgrnam means the name is not in the system's group database.
    return ::getgrnam(group.toLocal8Bit().constData()) != nullptr;
}

void restrictToGroup(const QString& path, const QString& group)
{
    const QByteArray file = QFile::encodeName(path);
    // Mode first: the file never becomes readable by the group before it is the right group.
    if (::chmod(file.constData(), 0640) != 0)
        throw kit::Error(QStringLiteral("Cannot set the permissions of %1: %2").arg(path, systemError()));
    // Looked up only after chmod, so a missing group still leaves the file at mode 0640 with its
    // old group.
    const ::group* g = ::getgrnam(group.toLocal8Bit().constData());
    if (!g)
        throw kit::Error(QStringLiteral("The group %1 does not exist (create it, or name another with --group).").arg(group));
    // uid_t(-1) keeps the current owner and changes only the group.
    if (::chown(file.constData(), uid_t(-1), g->gr_gid) != 0)
        throw kit::Error(QStringLiteral("Cannot give %1 to the group %2: %3").arg(path, group, systemError()));
}

} // namespace platform
