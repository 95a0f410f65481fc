#pragma once
// Where an installation keeps what it shares with every user of the machine.
#include <QString>

namespace platform {

// The folder of the installation's configuration (the defaults file with the database account);
// on Linux /etc/velmora.
QString systemConfigFolder();

} // namespace platform
