#include "setup/CreateDatabase.h"

#include "setup/DefaultsFile.h"
#include "setup/ProgramLogin.h"
#include "setup/ScriptRunner.h"

#include "db/ProgramVersion.h"
#include "db/SchemaVersion.h"

#include "kit/data/Connection.h"
#include "kit/data/Errors.h"

#include <QRandomGenerator>
#include <QRegularExpression>

namespace setup {

namespace {

// Letters and digits only: the password goes into the CREATE USER statement and the defaults file.
QString generatedPassword()
{
    static const char chars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString pw;
    for (int i = 0; i < 32; ++i)
        pw += QLatin1Char(chars[QRandomGenerator::system()->bounded(int(sizeof chars) - 1)]);
    return pw;
}

QString account(const CreateDatabaseOptions& o)
{
    return accountName(o.appUser, o.appHost);
}

// Server error 1396: CREATE USER for an account that exists already.
constexpr int kAccountExists = 1396;

} // namespace

bool isPlainName(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    return plain.match(name).hasMatch();
}

bool isHostPattern(const QString& host)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_.%:-]{1,255}$"));
    return pattern.match(host).hasMatch();
}

void checkServerVersion(const QString& versionText)
{
    // "10.11.6-MariaDB-0+deb12u1"; MySQL reports "8.0.36" without a name.
    static const QRegularExpression numbers(QStringLiteral("^(\\d+)\\.(\\d+)\\.(\\d+)"));
    const auto m = numbers.match(versionText);
    const bool mariadb = versionText.contains(QLatin1String("MariaDB"), Qt::CaseInsensitive);
    const int number = m.captured(1).toInt() * 10000 + m.captured(2).toInt() * 100 + m.captured(3).toInt();
    // User names compare exactly, trailing blanks included, through MariaDB's collation
    // tis620_nopad_bin, which MySQL does not have. 10.6 is the oldest MariaDB release still
    // maintained; the program is tested with 10.11.
    if (!mariadb || !m.hasMatch() || number < 100600)
        throw kit::Error(QStringLiteral("This database server is %1. VelmoraProj needs MariaDB 10.6 or later "
                                        "(tested with MariaDB 10.11): its schema compares user names with "
                                        "MariaDB's collation tis620_nopad_bin, which MySQL does not have.")
                             .arg(mariadb ? QStringLiteral("MariaDB ") + versionText
                                          : QStringLiteral("version ") + versionText));
}

QString createDatabase(kit::Connection* admin, const CreateDatabaseOptions& o, QTextStream& out)
{
    if (!isPlainName(o.database))
        throw kit::Error(QStringLiteral("Not a usable database name: \"%1\" (letters, digits and _ only).").arg(o.database));
    if (!isPlainName(o.appUser) || o.appUser.size() > 32)
        throw kit::Error(QStringLiteral("Not a usable account name: \"%1\" (letters, digits and _, at most 32).").arg(o.appUser));
    if (!isHostPattern(o.appHost))
        throw kit::Error(QStringLiteral("Not a usable host pattern: \"%1\".").arg(o.appHost));

    checkServerVersion(scalar(admin, QStringLiteral("SELECT VERSION()")).toString());

    if (scalar(admin, QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = ?"),
               {o.database}).toInt() > 0)
        throw kit::Error(QStringLiteral("The database %1 exists already. To bring it up to date, run "
                                        "\"velmora-admin upgrade\"; to start again, drop it first.")
                             .arg(o.database));

    bool databaseCreated = false;
    QStringList accountsCreated;
    try {
        execute(admin, QStringLiteral("CREATE DATABASE `%1` DEFAULT CHARSET tis620").arg(o.database));
        databaseCreated = true;
        execute(admin, QStringLiteral("USE `%1`").arg(o.database));
        out << "Created the database " << o.database << " (character set tis620)." << Qt::endl;

        const QStringList schema = sqlFilesIn(QStringLiteral(":/db/schema"));
        for (const QString& file : schema)
            runSqlFile(admin, file);
        runSqlFile(admin, QStringLiteral(":/db/base/codes.sql"));
        execute(admin, QStringLiteral("UPDATE schema_version SET program_version = ? WHERE version = ?"),
                {programVersion(), SchemaVersion::expected()});
        const SchemaVersion::DatabaseVersion made = SchemaVersion::read(admin);
        if (made.version != SchemaVersion::expected())
            throw kit::Error(QStringLiteral("The schema files make version %1, but this program expects "
                                            "version %2: the build is inconsistent.")
                                 .arg(made.version).arg(SchemaVersion::expected()));
        out << "Loaded the schema (version " << made.version << ", " << schema.size()
            << " files) and the code tables." << Qt::endl;

        const QString password = generatedPassword();
        // One account per host: the one asked for, and one beside each anonymous account that
        // would otherwise be matched first (below). Same password, same rights.
        auto createAccount = [&](const QString& host) {
            const QString name = accountName(o.appUser, host);
            try {
                execute(admin, QStringLiteral("CREATE USER %1 IDENTIFIED BY '%2'").arg(name, password));
            } catch (const kit::DbError& e) {
                if (e.serverCode() == kAccountExists)
                    throw kit::Error(QStringLiteral("The account %1 exists already on the server. Name another one "
                                                    "with --app-user, or drop it first.")
                                         .arg(name));
                throw;
            }
            accountsCreated << name;
            // The program reads and writes rows; it never changes the schema.
            execute(admin, QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON `%1`.* TO %2").arg(o.database, name));
        };
        createAccount(o.appHost);
        out << "Created the program's account " << account(o)
            << " with SELECT, INSERT, UPDATE and DELETE on " << o.database << "." << Qt::endl;

        // An anonymous account (user name empty, as mariadb-install-db makes them by default) for a host
        // within the pattern is matched first for a login from that host, and refuses the
        // program's password there. The tool adds the program's account for that host rather than
        // removing the anonymous one: it changes no account it did not make, and removes all it
        // made when a later step fails.
        const auto anonymousHosts = shadowingAnonymousHosts(admin, o.appHost);
        QStringList anonymous, mirrored;
        for (const QString& host : anonymousHosts.value_or(QStringList())) {
            anonymous << accountName(QString(), host);
            if (!isHostPattern(host))
                continue;   // not expressible in a statement; the login check below tells
            createAccount(host);
            mirrored << accountName(o.appUser, host);
        }
        if (!mirrored.isEmpty()) {
            out << "The server has the anonymous account" << (anonymous.size() > 1 ? "s " : " ")
                << anonymous.join(QLatin1String(", ")) << " (user name empty). For a login from "
                << (anonymous.size() > 1 ? "those hosts" : "that host") << " the server matches "
                << (anonymous.size() > 1 ? "them" : "it") << " before " << account(o)
                << " and would refuse the program's password, so " << mirrored.join(QLatin1String(", "))
                << (mirrored.size() > 1 ? " were" : " was") << " created as well, with the same password and "
                << "rights. To remove the anonymous accounts instead (mariadb-secure-installation does too): "
                << "DROP USER " << anonymous.join(QLatin1String(", ")) << ";" << Qt::endl;
        }

        // Log in as the desktops will, with what the defaults file will say, and check what the
        // program checks at its start.
        InstallDefaults d;
        d.server = o.appServer;
        d.port = QString::number(o.appPort);
        d.database = o.database;
        d.username = o.appUser;
        d.password = password;
        d.socket = o.appSocket;
        const kit::ConnectionParams desktop = desktopParams(d);
        try {
            const ProgramLogin login = checkProgramLogin(desktop);
            out << "Logged in through " << (desktop.unixSocket.isEmpty()
                                                ? QStringLiteral("%1 port %2").arg(desktop.server).arg(desktop.port)
                                                : QStringLiteral("the socket %1").arg(desktop.unixSocket))
                << " as the desktops will, as " << login.account << ": schema version " << login.schemaVersion
                << ", " << login.members << (login.members == 1 ? " member." : " members.") << Qt::endl;
        } catch (const kit::DbError& e) {
            throw kit::Error(refusedLoginAdvice(admin, o.appUser, o.appHost, desktop, e, accountsCreated));
        }

        if (!o.defaultsFile.isEmpty()) {
            writeInstallDefaults(o.defaultsFile, d, o.group);
            out << "Wrote " << o.defaultsFile
                << (o.group.isEmpty() ? QStringLiteral(" (owner only).")
                                      : QStringLiteral(" (readable by the group %1).").arg(o.group))
                << Qt::endl;
        }
        return password;
    } catch (...) {
        // Leave the server as it was: nothing half made stays behind.
        try {
            for (const QString& name : std::as_const(accountsCreated))
                execute(admin, QStringLiteral("DROP USER %1").arg(name));
            if (databaseCreated)
                execute(admin, QStringLiteral("DROP DATABASE `%1`").arg(o.database));
            if (databaseCreated)
                out << "Removed again what was created: the database " << o.database
                    << (accountsCreated.isEmpty() ? QString()
                                                  : QStringLiteral(" and the account%1 %2")
                                                        .arg(accountsCreated.size() > 1 ? QStringLiteral("s") : QString(),
                                                             accountsCreated.join(QLatin1String(", "))))
                    << "." << Qt::endl;
        } catch (const kit::Error& e) {
            out << "Could not remove what was created: " << e.message() << Qt::endl;
        }
        throw;
    }
}

} // namespace setup
