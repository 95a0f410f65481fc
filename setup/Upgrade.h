#pragma once
// velmora-admin upgrade: brings a database to this program's schema version with the numbered
// scripts of db/upgrade/.
#include <QList>
#include <QString>
#include <QTextStream>

namespace kit { class Connection; }

namespace setup {

struct UpgradeStep {
    int version = 0;   // the version the script brings the database to
    QString path;
};

// The scripts of folder (NNN_what.sql), in version order. Throws kit::Error when two share a
// number or a number is missing between 2 and the last.
QList<UpgradeStep> upgradeSteps(const QString& folder = QStringLiteral(":/db/upgrade"));

// Applies every step above the database's version, each in a transaction with its schema_version
// row, and returns the versions applied (none when the database is current). A database from
// before versioning is version 1; step 2 gives it the schema_version table. Throws kit::Error for
// an empty database, a database newer than the steps, or a failing step (earlier steps stay done).
QList<int> upgradeDatabase(kit::Connection* connection, QTextStream& out,
                           const QString& folder = QStringLiteral(":/db/upgrade"));

} // namespace setup
