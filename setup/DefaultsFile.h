#pragma once
// Writing the installation defaults file that the program reads at start (section [defaults]).
#include "db/ConnectionSettings.h"

#include <QString>

namespace setup {

// Writes the file (creating its folder), readable by the owner and, when group is not empty, by
// that group only: it holds the program's database password. A file that was there before is kept
// beside it as path + ".old", as private as the new one. Throws kit::Error.
void writeInstallDefaults(const QString& path, const InstallDefaults& values, const QString& group);

} // namespace setup
