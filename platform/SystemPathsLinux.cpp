/*
 * Gives the fixed Linux folder for the installation's shared configuration.
 */
#include "platform/SystemPaths.h"

namespace platform {

QString systemConfigFolder()
{
    return QStringLiteral("/etc/velmora");
}

} // namespace platform
