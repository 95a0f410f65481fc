/*
 * Returns the compile-time macro VELMORA_VERSION as a QString.
 */
#include "db/ProgramVersion.h"

QString programVersion()
{
    return QStringLiteral(VELMORA_VERSION);
}
