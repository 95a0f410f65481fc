#pragma once
// The release number of this build (the project's version).
#include <QString>

QString programVersion();
