#pragma once
// velmora-admin add-admin: a member with the administrator role, and the role rows of log_chk that
// give the administrator commands.
#include <QString>
#include <QTextStream>

namespace kit { class Connection; }

namespace setup {

struct NewAdministrator {
    QString username;
    QString password;   // stored as its argon2id hash only
    QString fullName;
    QString cid;        // national identity number, may be empty
};

// The shortest password accepted for an administrator.
constexpr int kMinimumPasswordLength = 8;

// Adds the member in one transaction, and the "admin" rows of log_chk up to the nine the
// administrator profile needs. Throws kit::Error when the name is taken or unusable, the password
// too short, or the database not at this program's schema version.
void addAdministrator(kit::Connection* connection, const NewAdministrator& admin, QTextStream& out);

} // namespace setup
