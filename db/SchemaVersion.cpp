/*
 * Reads a database's schema version and compares it with the one this program expects. read takes
 * the newest schema_version row; without one, it infers version 1 or 0 from whether user_regist
 * exists. expected takes the highest number among the upgrade scripts in the resources.
 * mismatchMessage turns any difference into a message for the user, and ensureCompatible throws
 * that message as kit::Error.
 */
#include "db/SchemaVersion.h"

#include "db/ProgramVersion.h"

#include "kit/data/Connection.h"
#include "kit/data/Errors.h"
#include "kit/data/SqlErrors.h"

#include <QDir>
#include <QRegularExpression>
#include <QSqlQuery>

namespace SchemaVersion {

namespace {

bool tableExists(kit::Connection* connection, const char* table)
{
    // Counts only in the connection's current database (DATABASE()), so a table of that name in
    // another schema is not found. A failing query throws through throwDbError.
    QSqlQuery q(connection->database());
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES "
                             "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ?"));
    q.addBindValue(QString::fromLatin1(table));
    if (!q.exec())
        kit::throwDbError(q.lastError());
    return q.next() && q.value(0).toInt() > 0;
}

} // namespace

int expected()
{
    // The upgrade scripts are named NNN_what.sql; the highest number is this program's version.
    static const int version = [] {
        // Starts at 1, so without any numbered script the program expects version 1, a database
        // with the tables but no schema_version.
        int highest = 1;
        // Only names such as 003_add.sql count: the captured digits give 3. With 001_init.sql and
        // 003_add.sql the result is 3, and other files are skipped.
        static const QRegularExpression numbered(QStringLiteral("^(\\d+)_.*\\.sql$"));
        const QStringList files = QDir(QStringLiteral(":/db/upgrade")).entryList(QDir::Files);
        for (const QString& f : files) {
            const auto m = numbered.match(f);
            if (m.hasMatch())
                highest = qMax(highest, m.captured(1).toInt());
        }
        return highest;
    }();
    return version;
}

DatabaseVersion read(kit::Connection* connection)
{
    DatabaseVersion result;
    // Takes the highest recorded version. A schema_version table without rows falls through to the
    // user_regist test below.
    if (tableExists(connection, "schema_version")) {
        QSqlQuery q(connection->database());
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT version, program_version FROM schema_version "
                                   "ORDER BY version DESC LIMIT 1")))
            kit::throwDbError(q.lastError());
        if (q.next()) {
            result.version = q.value(0).toInt();
            result.programVersion = q.value(1).toString();
            result.recorded = true;
            return result;
        }
    }
    // Leaves recorded false and programVersion empty, so the newer-database message falls back to
    // the generic release wording.
    result.version = tableExists(connection, "user_regist") ? 1 : 0;
    return result;
}

QString mismatchMessage(const DatabaseVersion& database)
{
    const int mine = expected();
    if (database.version == mine)
        return {};
    // Tested before the older/newer comparison, because 0 is always below expected() and would
    // otherwise read as an old schema needing an upgrade.
    if (database.version == 0)
        return QStringLiteral("The database holds no VelmoraProj tables. Create it with "
                              "\"velmora-admin create-database\".");
    // Database 5 against program 4 gives this message. With programVersion recorded, it names that
    // release as the minimum to install.
    if (database.version > mine) {
        const QString release = database.programVersion.isEmpty()
            ? QStringLiteral("a newer release of VelmoraProj")
            : QStringLiteral("VelmoraProj %1 or later").arg(database.programVersion);
        return QStringLiteral("The database has schema version %1, newer than this program "
                              "(VelmoraProj %2 works with schema version %3). Install %4.")
            .arg(database.version).arg(programVersion()).arg(mine).arg(release);
    }
    return QStringLiteral("The database has schema version %1, older than this program "
                          "(VelmoraProj %2 needs schema version %3). Ask the administrator to run "
                          "\"velmora-admin upgrade\".")
        .arg(database.version).arg(programVersion()).arg(mine);
}

void ensureCompatible(kit::Connection* connection)
{
    const QString message = mismatchMessage(read(connection));
    if (!message.isEmpty())
        throw kit::Error(message);
}

} // namespace SchemaVersion
