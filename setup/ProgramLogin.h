#pragma once
// The program's own login, tried the way the desktops will make it, and the words for an IT
// person when the server refuses it.
#include "db/ConnectionSettings.h"

#include "kit/data/Connection.h"
#include "kit/data/Errors.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace setup {

// The connection a desktop makes with these installation defaults and no settings of its own:
// the socket when one is named, else the server and port; the program's connect timeout.
kit::ConnectionParams desktopParams(const InstallDefaults& defaults);

struct ProgramLogin {
    QString account;        // the server's account that matched the login, e.g. 'velmora'@'%'
    int schemaVersion = 0;
    int members = 0;
};

// Logs in with params and checks what the program checks at its start: the database's schema
// version fits this program and the members can be read. Throws kit::DbError when the server
// refuses the login or cannot be reached, kit::Error (not a DbError) when the login succeeds but
// the database does not fit or cannot be read.
ProgramLogin checkProgramLogin(const kit::ConnectionParams& params);

// The hosts of the server's anonymous accounts (user name empty) that the host pattern covers
// and that are not the pattern itself: for a connection from such a host the server matches the
// anonymous account before user@pattern, and refuses user's password. nullopt when the account
// of admin may not read mysql.user.
std::optional<QStringList> shadowingAnonymousHosts(kit::Connection* admin, const QString& hostPattern);

// Why the login of user@hostPattern was refused (the error of checkProgramLogin) and what to do,
// in words an IT person can act on. madeHere: accounts made by this run ('user'@'host'), which
// are not named as the cause.
QString refusedLoginAdvice(kit::Connection* admin, const QString& user, const QString& hostPattern,
                           const kit::ConnectionParams& params, const kit::DbError& error,
                           const QStringList& madeHere = {});

// 'user'@'host', the way the server names an account.
QString accountName(const QString& user, const QString& host);

} // namespace setup
