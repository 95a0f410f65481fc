#pragma once
// Who may read a file that holds a secret.
#include <QString>

namespace platform {

// Makes path readable and writable by its owner and readable by the members of group, and by
// nobody else (on Linux mode 0640 and the file's group). Throws kit::Error when the group does
// not exist or the file cannot be changed.
void restrictToGroup(const QString& path, const QString& group);

// True when the group exists on this machine.
bool groupExists(const QString& group);

} // namespace platform
