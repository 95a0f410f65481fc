#pragma once
// velmora-admin create-database: a new database with the schema and the program's codes, the
// program's own account with the least rights it needs, and the installation defaults file.
#include "kit/data/Connection.h"

#include <QString>
#include <QTextStream>


namespace setup {

struct CreateDatabaseOptions {
    QString database = kit::kDefaultDatabase;
    QString appUser = QStringLiteral("velmora");
    QString appHost = QStringLiteral("%");   // where the program's account may connect from
    // What the defaults file names as the server (the desktops' view of it).
    QString appServer;
    int appPort = kit::kDefaultPort;
    QString appSocket;
    QString defaultsFile;   // empty: no defaults file is written
    QString group;          // the group of the program's users (may read the defaults file)
};

// Refuses servers the schema does not work on (anything but MariaDB 10.6 or later), from the text
// of SELECT VERSION(). Throws kit::Error naming what is needed.
void checkServerVersion(const QString& versionText);

// Creates everything on the server of connection (an account that may create databases and
// accounts). Before the defaults file is written, the program's account logs in the way the
// desktops will (appServer, appPort, appSocket) and the program's start-up check runs; a refused
// login ends in a kit::Error that says why and what to do. The program's account gets a twin for
// the host of each anonymous account that the server would match before it. On a failure
// everything created so far is removed again. Returns the generated password of the program's
// account (written into the defaults file, not shown).
QString createDatabase(kit::Connection* admin, const CreateDatabaseOptions& options, QTextStream& out);

// Names that go into SQL text (databases and accounts cannot be bound as parameters).
bool isPlainName(const QString& name);
bool isHostPattern(const QString& host);

} // namespace setup
