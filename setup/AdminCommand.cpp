/*
 * Parses the command line of the administration tool and runs one of five commands: create a
 * database, add an administrator, load address codes, upgrade the schema, or print versions.
 * Command holds the parser and the two output streams. run() picks a command by name and by the
 * number of positional arguments. Each command builds connection parameters, opens a
 * kit::Connection and hands it to the setup routine. Usage errors exit with 2 and print the help;
 * other kit::Error failures exit with 1 and print only the message.
 */
#include "setup/AdminCommand.h"

#include "setup/AddAdmin.h"
#include "setup/CreateDatabase.h"
#include "setup/LoadAddresses.h"
#include "setup/Upgrade.h"

#include "db/ConnectionSettings.h"
#include "db/ProgramVersion.h"
#include "db/SchemaVersion.h"

#include "kit/data/Connection.h"
#include "kit/data/Errors.h"
#include "platform/FileAccess.h"
#include "platform/TerminalInput.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>

namespace setup {

namespace {

// Appended to the parser's description, so it appears in every help text, both for --help and
// after a usage error.
const char* const kUsage =
    "Commands:\n"
    "  create-database   new database with the schema and codes, the program's account\n"
    "                    (SELECT, INSERT, UPDATE, DELETE) and the installation defaults file\n"
    "  add-admin NAME    a member with the administrator role (asks for the password twice)\n"
    "  load-addresses    the national province, district and subdistrict codes\n"
    "  upgrade           apply the schema upgrades this release brings\n"
    "  version           the program's release and schema version\n";

// A separate type so run() can show the help text and return 2. It derives from kit::Error, so its
// catch clause must come first.
struct UsageError : kit::Error {
    using kit::Error::Error;
};

// The first line of a file, without its line break.
QString passwordFromFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw kit::Error(QStringLiteral("Cannot read the password file %1: %2").arg(path, f.errorString()));
    // Only the first line is read. "secret\r\n" gives "secret", and an empty file gives an empty
    // password.
    QByteArray line = f.readLine();
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
}

// Where a value of the installation defaults came from, for a message: the environment variable
// that overrides the file, else the file.
QString sourceOf(const char* variable, const char* key, const QString& path)
{
    // The variable is tested first because it overrides the file.
    if (qEnvironmentVariableIsSet(variable))
        return QStringLiteral("the environment variable %1").arg(QLatin1String(variable));
    return QStringLiteral("%1 in %2").arg(QLatin1String(key), path);
}

// The installation defaults, read the way the program reads them, but only when they read
// cleanly: a file that cannot be read, a line the program would misread, a port that is no
// number or a server name with blanks stop the command before it connects, naming the file and
// the line (never a value of the file: a line may hold the password).
InstallDefaults checkedInstallDefaults()
{
    // Converted to native separators for the messages only; the check and the load below use the
    // path as installDefaultsPath returns it.
    const QString path = QDir::toNativeSeparators(installDefaultsPath());
    const SettingsFileCheck check = checkSettingsFile(installDefaultsPath());
    if (check.unreadable)
        throw kit::Error(QStringLiteral("Cannot read the installation defaults file %1. It is readable by its owner "
                                        "and its group only: run velmora-admin as root or as a member of that group "
                                        "(velmora), or name another file with --defaults-file. Nothing was changed.")
                             .arg(path));
    if (check.brokenLine > 0)
        throw kit::Error(QStringLiteral("Line %2 of the installation defaults file %1 is not key=value, a [section], "
                                        "a comment or blank (or opens a quote it does not close). Mend that line; "
                                        "nothing was changed.")
                             .arg(path)
                             .arg(check.brokenLine));
    const InstallDefaults d = loadInstallDefaults();
    bool portOk = false;
    // Trimmed and parsed in base 10: " 3306 " passes, while "33a6", "0" or "70000" fail.
    const int port = d.port.trimmed().toInt(&portOk, 10);
    if (!portOk || port < 1 || port > 65535)
        throw kit::Error(QStringLiteral("The port \"%1\" (%2) is not a port number: give a whole number from 1 to "
                                        "65535, e.g. 3306. Nothing was changed.")
                             .arg(d.port, sourceOf("VELMORA_DB_PORT", "Port", path)));
    for (const QChar c : d.server)
        if (c.isSpace())
            throw kit::Error(QStringLiteral("The server name \"%1\" (%2) has blanks in it; no host name or address "
                                            "has. Nothing was changed.")
                                 .arg(d.server, sourceOf("VELMORA_DB_SERVER", "Server", path)));
    return d;
}

class Command {
public:
    // Every option is registered here so that parse() in run() accepts them; the commands read
    // them later through value() and isSet().
    Command(QTextStream& out, QTextStream& err) : m_out(out), m_err(err)
    {
        m_parser.setApplicationDescription(QStringLiteral("Sets up and upgrades the database of VelmoraProj.\n\n")
                                           + QString::fromLatin1(kUsage));
        m_parser.addHelpOption();
        m_parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("One of the commands above."),
                                       QStringLiteral("command [NAME]"));
        m_parser.addOptions({
            {QStringLiteral("server"), QStringLiteral("Database server (default: the installation's, else localhost)."), QStringLiteral("host")},
            {QStringLiteral("port"), QStringLiteral("Server port (default 3306)."), QStringLiteral("n")},
            {QStringLiteral("socket"), QStringLiteral("Local socket of the server instead of TCP."), QStringLiteral("path")},
            {QStringLiteral("admin-user"), QStringLiteral("Server account that may create databases and accounts."), QStringLiteral("name")},
            {QStringLiteral("password-file"), QStringLiteral("File whose first line is the password of --admin-user (else it is asked)."), QStringLiteral("file")},
            {QStringLiteral("database"), QStringLiteral("Database name (default velmora_db)."), QStringLiteral("name")},
            {QStringLiteral("app-user"), QStringLiteral("create-database: the program's account (default velmora)."), QStringLiteral("name")},
            {QStringLiteral("app-host"), QStringLiteral("create-database: where it may connect from (default %)."), QStringLiteral("pattern")},
            {QStringLiteral("app-server"), QStringLiteral("create-database: the server name the desktops use (default --server)."), QStringLiteral("host")},
            {QStringLiteral("defaults-file"), QStringLiteral("The installation defaults file (default %1).").arg(systemDefaultsPath()), QStringLiteral("path")},
            {QStringLiteral("group"), QStringLiteral("create-database: group of the program's users, may read the defaults file (default velmora)."), QStringLiteral("name")},
            {QStringLiteral("no-defaults-file"), QStringLiteral("create-database: write no defaults file.")},
            {QStringLiteral("full-name"), QStringLiteral("add-admin: the member's full name."), QStringLiteral("text")},
            {QStringLiteral("cid"), QStringLiteral("add-admin: the member's national identity number."), QStringLiteral("number")},
            {QStringLiteral("member-password-file"), QStringLiteral("add-admin: file whose first line is the new member's password (else it is asked twice)."), QStringLiteral("file")},
            {QStringLiteral("replace"), QStringLiteral("load-addresses: replace the rows thaiaddress holds.")},
        });
    }

    int run(const QStringList& arguments)
    {
        // An unknown option or a missing option value ends here with exit code 2, before any
        // command runs.
        if (!m_parser.parse(arguments)) {
            m_err << m_parser.errorText() << "\n" << m_parser.helpText() << Qt::flush;
            return 2;
        }
        if (m_parser.isSet(QStringLiteral("help"))) {
            m_out << m_parser.helpText() << Qt::flush;
            return 0;
        }
        const QStringList positional = m_parser.positionalArguments();
        // value(0) gives an empty string when no command is given, which leads to the "No command
        // given." usage error.
        const QString command = positional.value(0);
        try {
            // Each command matches only with its exact number of positional arguments. "add-admin"
            // without NAME, or "upgrade extra", falls through to the usage error.
            if (command == QLatin1String("create-database") && positional.size() == 1)
                return createDatabaseCommand();
            if (command == QLatin1String("add-admin") && positional.size() == 2)
                return addAdminCommand(positional.at(1));
            if (command == QLatin1String("load-addresses") && positional.size() == 1)
                return loadAddressesCommand();
            if (command == QLatin1String("upgrade") && positional.size() == 1)
                return upgradeCommand();
            if (command == QLatin1String("version") && positional.size() == 1) {
                m_out << "velmora-admin (VelmoraProj) " << programVersion() << ", schema version "
                      << SchemaVersion::expected() << Qt::endl;
                return 0;
            }
            // Thrown inside the try, so the UsageError handler below prints it with the help text.
            throw UsageError(command.isEmpty() ? QStringLiteral("No command given.")
                                               : QStringLiteral("Unknown command or wrong arguments: %1").arg(positional.join(u' ')));
        } catch (const UsageError& e) {
            m_err << "velmora-admin: " << e.message() << "\n\n" << m_parser.helpText() << Qt::flush;
            return 2;
        } catch (const kit::Error& e) {
            m_err << "velmora-admin: " << e.message() << Qt::endl;
            return 1;
        }
    }

private:
    QString value(const char* name) const { return m_parser.value(QString::fromLatin1(name)); }
    bool isSet(const char* name) const { return m_parser.isSet(QString::fromLatin1(name)); }

    int portOption(int fallback) const
    {
        if (!isSet("port"))
            return fallback;
        return portNumber(value("port"));
    }

    // With no --password-file the password is read from the terminal with
    // platform::readSecretLine.
    QString adminPassword(const QString& user, const QString& where) const
    {
        if (isSet("password-file"))
            return passwordFromFile(value("password-file"));
        return platform::readSecretLine(QStringLiteral("Password of %1 on %2: ").arg(user, where));
    }

    // The server account of --admin-user, on the server of the options over the installation's.
    kit::ConnectionParams adminParams(const InstallDefaults& defaults, bool withDatabase) const
    {
        kit::ConnectionParams p;
        p.server = isSet("server") ? value("server") : defaults.server;
        bool portOk = false;
        // If the installation's port does not parse, kit::kDefaultPort is used; --port overrides
        // either through portOption.
        const int defaultPort = defaults.port.toInt(&portOk);
        p.port = portOption(portOk ? defaultPort : kit::kDefaultPort);
        // An explicit --socket wins. The installation's socket is used only when neither --server
        // nor --port is given, so naming a host or port keeps the connection on TCP.
        if (isSet("socket"))
            p.unixSocket = value("socket");
        else if (!isSet("server") && !isSet("port"))
            p.unixSocket = defaults.socket;
        // create-database passes false, since the database it connects to create does not exist
        // yet.
        p.database = withDatabase ? (isSet("database") ? value("database") : defaults.database) : QString();
        p.user = value("admin-user");
        p.connectTimeout = 30;
        // Read last so the prompt can name where it connects: the socket path when one is set,
        // else the server.
        p.password = adminPassword(p.user, p.unixSocket.isEmpty() ? p.server : p.unixSocket);
        return p;
    }

    // For the commands that work inside an existing database.
    kit::ConnectionParams databaseParams() const
    {
        // The option is passed on through the environment variable, set before the installation
        // defaults are checked and loaded below.
        if (isSet("defaults-file"))
            qputenv("VELMORA_DEFAULTS_FILE", QFile::encodeName(value("defaults-file")));
        const InstallDefaults defaults = checkedInstallDefaults();
        // --admin-user takes precedence over the account stored in the installation defaults.
        if (isSet("admin-user"))
            return adminParams(defaults, true);
        if (defaults.username.isEmpty())
            throw kit::Error(QStringLiteral("No database account: %1 names none. Give --admin-user, or "
                                            "run create-database first.").arg(installDefaultsPath()));
        const QString database = isSet("database") ? value("database") : defaults.database;
        // Without --admin-user the connection uses the installation's server, port and account;
        // only --database comes from the options.
        return connectionParams(defaults.server, portNumber(defaults.port), database, defaults.username,
                                defaults.password);
    }

    void open(kit::Connection& connection, const kit::ConnectionParams& params)
    {
        connection.setParams(params);
        connection.open();
    }

    // The work goes in this order: options are checked, then the group, then the admin password is
    // asked, then the connection is opened. A bad --group therefore stops before any password
    // prompt.
    int createDatabaseCommand()
    {
        if (!isSet("admin-user"))
            throw UsageError(QStringLiteral("create-database needs --admin-user."));
        CreateDatabaseOptions o;
        if (isSet("database"))
            o.database = value("database");
        if (isSet("app-user"))
            o.appUser = value("app-user");
        if (isSet("app-host"))
            o.appHost = value("app-host");
        // An empty defaultsFile means no file is written; this also skips the group check below.
        if (!isSet("no-defaults-file"))
            o.defaultsFile = isSet("defaults-file") ? value("defaults-file") : systemDefaultsPath();
        o.group = isSet("group") ? value("group") : QStringLiteral("velmora");
        if (!o.defaultsFile.isEmpty() && !o.group.isEmpty() && !platform::groupExists(o.group))
            throw kit::Error(QStringLiteral("The group %1 does not exist. The package creates \"velmora\"; "
                                            "name the group of the program's users with --group.").arg(o.group));

        // Its port is empty and fails toInt, so adminParams falls back to kit::kDefaultPort. Its
        // socket is empty, so a socket is used only with --socket.
        InstallDefaults fallback;   // a new installation: nothing to take over
        fallback.server = QStringLiteral("localhost");
        const kit::ConnectionParams params = adminParams(fallback, false);
        // The desktops' server name defaults to the one this command connects to, and the port and
        // socket are passed on as used here.
        o.appServer = isSet("app-server") ? value("app-server") : params.server;
        o.appPort = params.port;
        o.appSocket = params.unixSocket;

        kit::Connection admin;
        open(admin, params);
        createDatabase(&admin, o, m_out);
        m_out << "Next: \"velmora-admin add-admin NAME\" creates the first administrator." << Qt::endl;
        return 0;
    }

    int addAdminCommand(const QString& username)
    {
        NewAdministrator a;
        a.username = username;
        a.fullName = value("full-name");
        a.cid = value("cid");
        kit::Connection connection;
        // The connection is opened before the member's password is asked, so a bad server or admin
        // password stops the command before anything is typed for the new member.
        open(connection, databaseParams());
        if (isSet("member-password-file")) {
            a.password = passwordFromFile(value("member-password-file"));
        } else {
            a.password = platform::readSecretLine(QStringLiteral("Password for %1: ").arg(username));
            const QString again = platform::readSecretLine(QStringLiteral("The same password again: "));
            // A mismatch stops before addAdministrator runs, so the database is untouched.
            if (again != a.password)
                throw kit::Error(QStringLiteral("The two passwords differ; nothing was changed."));
        }
        addAdministrator(&connection, a, m_out);
        return 0;
    }

    int loadAddressesCommand()
    {
        kit::Connection connection;
        open(connection, databaseParams());
        // --replace is passed through as a flag; without it loadAddresses gets false.
        loadAddresses(&connection, isSet("replace"), m_out);
        return 0;
    }

    int upgradeCommand()
    {
        kit::Connection connection;
        open(connection, databaseParams());
        try {
            upgradeDatabase(&connection, m_out);
        } catch (const kit::Error& e) {
            // The program's own account may not change tables.
            if (isSet("admin-user"))
                throw;
            throw kit::Error(e.message() + QStringLiteral(" Upgrades change tables: give --admin-user with "
                                                          "an account that may."));
        }
        return 0;
    }

    // References to the caller's streams; runAdminCommand keeps the Command local, so they outlive
    // it.
    QTextStream& m_out;
    QTextStream& m_err;
    QCommandLineParser m_parser;
};

} // namespace

// Builds a fresh Command, and with it a fresh parser, for each call.
int runAdminCommand(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    Command command(out, err);
    return command.run(arguments);
}

} // namespace setup
