#pragma once
// The schema version of a database and of this program.
//
// A database records its version in the table schema_version (one row per version reached). A
// database from before that table, with the program's tables, is version 1; one without them is
// version 0 (empty). This program expects the version of the last script in db/upgrade/.
#include <QString>

namespace kit { class Connection; }

namespace SchemaVersion {

struct DatabaseVersion {
    int version = 0;
    QString programVersion;   // the release that brought the database there, when recorded
    bool recorded = false;    // false: told from the tables (0 or 1), no schema_version rows
};

// The schema version this program works with.
int expected();

// The database's version on an open connection. Throws kit::DbError.
DatabaseVersion read(kit::Connection* connection);

// What to do when a database of this version meets this program; empty when they fit.
QString mismatchMessage(const DatabaseVersion& database);

// Throws kit::Error with mismatchMessage() when the database does not fit this program.
void ensureCompatible(kit::Connection* connection);

} // namespace SchemaVersion
