/*
 * Parses the program's command line and, for --check, runs a console-only test of the configured
 * database connection. The caller reads the returned CommandLineResult: when handled is set, the
 * run ends with exitCode and no window opens.
 */
#include "app/CommandLine.h"

#include "db/ConnectionSettings.h"
#include "db/ProgramVersion.h"
#include "db/SchemaVersion.h"

#include "kit/data/Connection.h"
#include "kit/data/Errors.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

CommandLineResult handleCommandLine(QApplication& app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "VelmoraProj: the register of projects of the provincial development plan.\n"
        "The database comes from the user's connection settings, else from the installation "
        "defaults file (%1).").arg(installDefaultsPath()));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption check(QStringLiteral("check"),
                                   QStringLiteral("Connect, print the schema version and the number of members, and end."));
    parser.addOption(check);
    parser.process(app);   // --help, --version and unknown options end the run here
    // runCheck finishes before the result is returned, so the check's exit code travels back to
    // the caller.
    if (parser.isSet(check))
        return {true, runCheck()};
    // The default result has handled false, which lets the program start normally.
    return {};
}

int runCheck()
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    const ConnectionSettings s = readConnectionSettings();
    try {
        // A settings file that reads only in part is reported, not half used.
        const QString fault = connectionSettingsFault();
        if (!fault.isEmpty())
            throw kit::Error(fault);
        checkServerName(s.server);
        kit::Connection connection;
        connection.setParams(connectionParams(s.server, portNumber(s.port), s.database, s.username, s.password));
        connection.open();
        out << "VelmoraProj " << programVersion() << ": connected to the database " << s.database
            << " on " << s.server << " as " << s.username << Qt::endl;
        const SchemaVersion::DatabaseVersion version = SchemaVersion::read(&connection);
        out << "schema version " << version.version << " (this program: " << SchemaVersion::expected()
            << ")" << Qt::endl;
        const QString mismatch = SchemaVersion::mismatchMessage(version);
        // A schema that does not fit is reported only after both version numbers have been
        // printed, and the run ends with 1 without counting members.
        if (!mismatch.isEmpty()) {
            err << mismatch << Qt::endl;
            return 1;
        }
        QSqlQuery q(connection.database());
        if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM user_regist")) || !q.next())
            throw kit::DbError(q.lastError().text());
        const int members = q.value(0).toInt();
        // Example: a count of 1 prints "1 member", while 0 and 12 print "0 members" and "12
        // members".
        out << members << (members == 1 ? " member" : " members") << Qt::endl;
        return 0;
    } catch (const kit::Error& e) {
        err << "VelmoraProj --check: " << e.message() << Qt::endl;
        return 1;
    }
}
