#pragma once
// The command line of velmora-admin, apart from main() so that tests can run it in-process.
//
//   velmora-admin create-database --admin-user NAME [--server HOST] [--port N] [--socket PATH]
//                 [--password-file FILE] [--database NAME] [--app-user NAME] [--app-host PATTERN]
//                 [--app-server HOST] [--defaults-file PATH] [--group NAME] [--no-defaults-file]
//   velmora-admin add-admin USERNAME [--full-name TEXT] [--cid NUMBER] [--member-password-file FILE]
//   velmora-admin load-addresses [--replace]
//   velmora-admin upgrade
// The last three connect with the installation defaults file (the program's account), or with
// --admin-user and the server options; upgrade needs an account that may change tables.
// Passwords come from the terminal (not echoed) or from a file, never from the command line.
#include <QStringList>
#include <QTextStream>

namespace setup {

// Exit codes: 0 done, 1 failed (the reason on err), 2 wrong usage.
int runAdminCommand(const QStringList& arguments, QTextStream& out, QTextStream& err);

} // namespace setup
