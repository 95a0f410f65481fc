/*
 * Tries the program's own login the way a desktop makes it, and words the advice when the server
 * refuses it. desktopParams turns the installation defaults into connection parameters.
 * checkProgramLogin opens a separate connection with them and runs the start-up checks.
 * refusedLoginAdvice takes the error of that login, reads from its text the host the server saw,
 * and uses the admin connection to evaluate host patterns and to read mysql.user for accounts the
 * server matches first. Every query here goes through query(), which prepares it and binds its
 * values by position.
 */
#include "setup/ProgramLogin.h"

#include "db/SchemaVersion.h"

#include "kit/data/SqlErrors.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace setup {

namespace {

// Server errors of a refused login: the password does not fit the account the server picked,
// or no account at all may connect from the client's host.
constexpr int kAccessDenied = 1045;
constexpr int kHostNotAllowed = 1130;

// Every statement is prepared, even one without values; a failed prepare or exec is passed to
// kit::throwDbError with the query's error.
QSqlQuery query(kit::Connection* connection, const QString& sql, const QVariantList& values)
{
    QSqlQuery q(connection->database());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        kit::throwDbError(q.lastError());
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        kit::throwDbError(q.lastError());
    return q;
}

// The socket, when set, is named instead of server and port, e.g. "db1 port 3306".
QString where(const kit::ConnectionParams& p)
{
    if (!p.unixSocket.isEmpty())
        return QStringLiteral("the socket %1").arg(p.unixSocket);
    return QStringLiteral("%1 port %2").arg(p.server).arg(p.port);
}

// The client's host as the server named it in its refusal: "Access denied for user
// 'velmora'@'localhost' (using password: YES)", "Host '10.0.0.7' is not allowed to connect".
QString refusedHost(const QString& text)
{
    // The account form is tried first; when neither form matches, the empty result makes
    // refusedLoginAdvice give its general advice.
    static const QRegularExpression account(QStringLiteral("user '[^']*'@'([^']*)'"));
    static const QRegularExpression host(QStringLiteral("Host '([^']*)'"));
    auto m = account.match(text);
    if (m.hasMatch())
        return m.captured(1);
    m = host.match(text);
    return m.hasMatch() ? m.captured(1) : QString();
}

bool hostMatches(kit::Connection* admin, const QString& host, const QString& pattern)
{
    QSqlQuery q = query(admin, QStringLiteral("SELECT ? LIKE ?"), {host, pattern});
    return q.next() && q.value(0).toInt() == 1;
}

struct Account {
    QString user;
    QString host;
};

// Accounts of user, or anonymous ones, for hosts within pattern but not pattern itself (so the
// server sorts them first) that a login from host matches; nullopt when mysql.user cannot be read.
std::optional<QList<Account>> accountsBefore(kit::Connection* admin, const QString& user, const QString& pattern,
                                             const QString& host)
{
    try {
        QSqlQuery q = query(admin,
                            QStringLiteral("SELECT User, Host FROM mysql.user WHERE (User = '' OR User = ?) "
                                           "AND Host <> ? AND Host LIKE ? AND ? LIKE Host ORDER BY User, Host"),
                            {user, pattern, pattern, host});
        QList<Account> found;
        while (q.next())
            found.append({q.value(0).toString(), q.value(1).toString()});
        return found;
    } catch (const kit::DbError&) {
        // Any server error here, not only a refused read, gives nullopt.
        return std::nullopt;
    }
}

} // namespace

QString accountName(const QString& user, const QString& host)
{
    // accountName("velmora", "%") gives 'velmora'@'%'; madeHere is compared with names in this
    // form.
    return QStringLiteral("'%1'@'%2'").arg(user, host);
}

kit::ConnectionParams desktopParams(const InstallDefaults& d)
{
    kit::ConnectionParams p;
    p.server = d.server;
    p.port = portNumber(d.port);
    p.database = d.database;
    p.user = d.username;
    p.password = d.password;
    // A desktop whose server and port are the installation's uses the installation's socket.
    p.unixSocket = d.socket;
    p.connectTimeout = d.connectTimeout;
    return p;
}

ProgramLogin checkProgramLogin(const kit::ConnectionParams& params)
{
    // A connection of its own, so the login uses params alone and not the admin's session.
    kit::Connection connection;
    connection.setParams(params);
    connection.open();   // a refusal leaves here as the server's kit::DbError
    ProgramLogin result;
    try {
        QSqlQuery who = query(&connection, QStringLiteral("SELECT CURRENT_USER()"), {});
        if (who.next()) {
            const QString current = who.value(0).toString();   // user@host
            const qsizetype at = current.lastIndexOf(u'@');
            // The text is split at the last @: velmora@% becomes 'velmora'@'%'. No row leaves
            // account empty, and the message below then omits " as ...".
            result.account = accountName(current.left(at), current.mid(at + 1));
        }
        const SchemaVersion::DatabaseVersion version = SchemaVersion::read(&connection);
        result.schemaVersion = version.version;
        const QString mismatch = SchemaVersion::mismatchMessage(version);
        // An empty mismatch message means the schema version fits.
        if (!mismatch.isEmpty())
            throw kit::Error(mismatch);
        QSqlQuery members = query(&connection, QStringLiteral("SELECT COUNT(*) FROM user_regist"), {});
        // No row counts as zero members.
        result.members = members.next() ? members.value(0).toInt() : 0;
    } catch (const kit::Error& e) {
        // Failures of the queries after the login end here and leave as a plain kit::Error that
        // names where and as whom the login happened.
        throw kit::Error(QStringLiteral("The program's account logged in through %1%2, but the program could "
                                        "not work with the database: %3")
                             .arg(where(params),
                                  result.account.isEmpty() ? QString() : QStringLiteral(" as %1").arg(result.account),
                                  e.message()));
    }
    return result;
}

std::optional<QStringList> shadowingAnonymousHosts(kit::Connection* admin, const QString& hostPattern)
{
    try {
        // Like accountsBefore, but for anonymous accounts only and without a login host. It lists
        // every anonymous host inside the pattern, so accounts can be created beside them before
        // any login is tried.
        QSqlQuery q = query(admin,
                            QStringLiteral("SELECT Host FROM mysql.user WHERE User = '' AND Host <> ? AND Host LIKE ? "
                                           "ORDER BY Host"),
                            {hostPattern, hostPattern});
        QStringList hosts;
        while (q.next())
            hosts << q.value(0).toString();
        return hosts;
    } catch (const kit::DbError&) {
        return std::nullopt;
    }
}

QString refusedLoginAdvice(kit::Connection* admin, const QString& user, const QString& hostPattern,
                           const kit::ConnectionParams& params, const kit::DbError& error,
                           const QStringList& madeHere)
{
    const QString account = accountName(user, hostPattern);
    const QString said = QStringLiteral(" (The server said: %1)").arg(error.message());
    const QString host = refusedHost(error.message());
    // Only codes 1045 and 1130 with a host read from the message are analysed further; anything
    // else, such as an unreachable server, points at the connection options.
    if ((error.serverCode() != kAccessDenied && error.serverCode() != kHostNotAllowed) || host.isEmpty())
        return QStringLiteral("The program's account %1 could not log in through %2, which is how the desktops "
                              "will connect with the defaults file. Check --app-server, --port and --socket: "
                              "they must name the server as the desktops reach it.%3")
            .arg(account, where(params), said);

    QString head = QStringLiteral("The server refused the login of the program's account %1 from this machine "
                                  "(through %2, as the desktops will connect), which it sees as '%3'. ")
                       .arg(account, where(params), host);
    // Starts true, so a failed LIKE check leads on to the account analysis instead of blaming the
    // pattern.
    bool covered = true;
    try {
        covered = hostMatches(admin, host, hostPattern);
    } catch (const kit::DbError&) {
        // Cannot tell; the advice below names the usual causes.
    }
    // With pattern '192.168.1.%' and host 'localhost', the login's host lies outside the pattern,
    // and no other account is to blame.
    if (!covered)
        return head
            + QStringLiteral("The account may connect from '%1' only, which does not include '%2'. Run "
                             "create-database on one of the desktops, or give --app-host a pattern that "
                             "includes them and this machine.%3")
                  .arg(hostPattern, host, said);

    const auto before = accountsBefore(admin, user, hostPattern, host);
    if (!before) {
        return head
            + QStringLiteral("The usual cause is an anonymous account ''@'%1' (user name empty), or an older "
                             "account '%2'@'%1', which the server matches before %3 for a login from '%1'. "
                             "The account used here may not read mysql.user, so this could not be checked: "
                             "look with SELECT User, Host FROM mysql.user, remove such an account "
                             "(DROP USER ''@'%1'), and run create-database again.%4")
                  .arg(host, user, account, said);
    }
    QStringList anonymous, older;
    for (const Account& a : *before) {
        const QString name = accountName(a.user, a.host);
        // Accounts this run created carry the program's password, so they are not named as the
        // cause.
        if (madeHere.contains(name))
            continue;
        (a.user.isEmpty() ? anonymous : older) << name;
    }
    QString advice = head;
    if (!anonymous.isEmpty())
        advice += QStringLiteral("The server matches the anonymous account %1 (user name empty) before %2 for a "
                                 "login from '%3', and that account does not have the password of %2. Remove it "
                                 "(DROP USER %4; mariadb-secure-installation removes anonymous accounts too) and "
                                 "run create-database again. ")
                      .arg(anonymous.join(QLatin1String(", ")), account, host, anonymous.join(QLatin1String(", ")));
    if (!older.isEmpty())
        advice += QStringLiteral("The account %1, made before and with another password, is matched before %2 "
                                 "for a login from '%3'. Drop it (DROP USER %1), or name another account with "
                                 "--app-user. ")
                      .arg(older.join(QLatin1String(", ")), account, host);
    // Nothing in mysql.user explains the refusal, so the advice points elsewhere.
    if (anonymous.isEmpty() && older.isEmpty())
        advice += QStringLiteral("No other account for '%1' was found; ask the server's administrator what refuses "
                                 "it (an authentication plugin, a limit on the account). ")
                      .arg(host);
    // Each sentence ends in a space; trimmed drops the last one, because said begins with its own
    // space.
    return advice.trimmed() + said;
}

} // namespace setup
