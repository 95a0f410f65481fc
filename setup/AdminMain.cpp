// velmora-admin: the command-line tool with which an installation's database is made, given its
// first administrator and address codes, and upgraded. No window.
#include "setup/AdminCommand.h"

#include "db/ProgramVersion.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmora-admin"));
    QCoreApplication::setApplicationVersion(programVersion());
    QTextStream out(stdout);
    QTextStream err(stderr);
    return setup::runAdminCommand(QCoreApplication::arguments(), out, err);
}
