/*
 * Brings a database up to the newest schema version by running numbered scripts. upgradeSteps
 * reads the folder's NNN_*.sql names, sorts them by number and insists on the unbroken run 2, 3,
 * 4, .... upgradeDatabase compares the highest of these against the version SchemaVersion::read
 * reports. It applies each higher script inside kit::runTransaction together with its
 * schema_version row, writing one line to out per script.
 */
#include "setup/Upgrade.h"

#include "setup/ScriptRunner.h"

#include "db/ProgramVersion.h"
#include "db/SchemaVersion.h"

#include "kit/data/Connection.h"
#include "kit/data/Errors.h"
#include "kit/data/TransactionRetry.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace setup {

QList<UpgradeStep> upgradeSteps(const QString& folder)
{
    static const QRegularExpression numbered(QStringLiteral("^(\\d+)_.*\\.sql$"));
    QList<UpgradeStep> steps;
    for (const QString& path : sqlFilesIn(folder)) {
        const auto m = numbered.match(QFileInfo(path).fileName());
        // Files whose names do not match, such as notes.sql, are left out rather than rejected.
        if (m.hasMatch())
            steps.append({m.captured(1).toInt(), path});
    }
    std::sort(steps.begin(), steps.end(),
              [](const UpgradeStep& a, const UpgradeStep& b) { return a.version < b.version; });
    int expected = 2;   // version 1 is the first release's schema: no script leads to it
    for (const UpgradeStep& s : steps) {
        // Steps 2, 3, 5 fail at 5 where 4 was due. Steps 2, 2 fail at the second 2 where 3 was
        // due.
        if (s.version != expected)
            throw kit::Error(QStringLiteral("The upgrade scripts are not numbered 2, 3, ... without gaps "
                                            "or repeats: %1 where %2 was due.")
                                 .arg(QFileInfo(s.path).fileName()).arg(expected));
        ++expected;
    }
    return steps;
}

QList<int> upgradeDatabase(kit::Connection* connection, QTextStream& out, const QString& folder)
{
    const QList<UpgradeStep> steps = upgradeSteps(folder);
    // With no scripts, this program's schema is the first release's, version 1.
    const int target = steps.isEmpty() ? 1 : steps.last().version;
    SchemaVersion::DatabaseVersion current = SchemaVersion::read(connection);
    const QString database = connection->database().databaseName();

    // The error message treats version 0 as a database without any of the program's tables.
    if (current.version == 0)
        throw kit::Error(QStringLiteral("The database %1 holds no VelmoraProj tables: make it with "
                                        "\"velmora-admin create-database\".").arg(database));
    if (current.version > target)
        throw kit::Error(QStringLiteral("The database %1 has schema version %2, newer than this "
                                        "velmora-admin knows (%3). Install %4.")
                             .arg(database).arg(current.version).arg(target)
                             .arg(current.programVersion.isEmpty()
                                      ? QStringLiteral("a newer release of VelmoraProj")
                                      : QStringLiteral("VelmoraProj %1 or later").arg(current.programVersion)));

    QList<int> applied;
    for (const UpgradeStep& step : steps) {
        // A database at version 3 with steps 2 to 5 runs only 4 and 5.
        if (step.version <= current.version)
            continue;
        const QString name = QFileInfo(step.path).fileName();
        try {
            // The scripts may run again (written so): one that lost against another write at the
            // same moment runs once more.
            kit::runTransaction(connection, [&] {
                runSqlFile(connection, step.path);
                // The version row is written in the same transaction as the script, so a failed
                // script leaves no row and the next run starts again at that step.
                execute(connection,
                        QStringLiteral("INSERT INTO schema_version (version, program_version, note) VALUES (?, ?, ?)"),
                        {step.version, programVersion(), name});
            });
        } catch (const kit::Error& e) {
            // The version is read again after the failure, so it counts the steps this run already
            // committed.
            throw kit::Error(QStringLiteral("Upgrading %1 to schema version %2 failed (%3). The database "
                                            "stays at version %4.")
                                 .arg(database).arg(step.version).arg(e.message())
                                 .arg(SchemaVersion::read(connection).version));
        }
        applied << step.version;
        out << "Applied " << name << ": schema version " << step.version << "." << Qt::endl;
    }
    if (applied.isEmpty())
        out << "The database " << database << " is at schema version " << current.version
            << "; nothing to upgrade." << Qt::endl;
    return applied;
}

} // namespace setup
