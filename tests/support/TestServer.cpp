/*
 * Reads the test server's address and accounts from VELMORA_TEST_* environment variables and turns
 * them into kit::ConnectionParams, or into a [client] options text for the command-line client.
 * fromEnvironment checks each value as it reads it and throws kit::Error, adding a hint on how to
 * set the variables where one is missing; the other methods only read the fields it filled. useTcp
 * chooses between the host and port and the socket.
 */
#include "tests/support/TestServer.h"

#include "kit/data/Errors.h"

#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

namespace testsupport {

namespace {

// Backslashes are escaped before quotes, so the backslashes added for quotes are not doubled: a"b
// becomes "a\"b".
QString quotedOption(QString value)
{
    value.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    value.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + value + QLatin1Char('"');
}

} // namespace

TestServer TestServer::fromEnvironment()
{
    const QString hint = QStringLiteral(
        " Run the tests through ./test, or start a server with scripts/localdb start DIR and "
        "export the variables printed by scripts/localdb env DIR.");
    TestServer s;
    s.host = qEnvironmentVariable("VELMORA_TEST_HOST");
    s.socket = qEnvironmentVariable("VELMORA_TEST_SOCKET");
    s.user = qEnvironmentVariable("VELMORA_TEST_USER");
    const QString portText = qEnvironmentVariable("VELMORA_TEST_PORT");
    const QString passwordFile = qEnvironmentVariable("VELMORA_TEST_PASSWORD_FILE");

    // The port is optional but must be 1 to 65535 when given. A host with no port gets 3306 just
    // below.
    if (!portText.isEmpty()) {
        bool ok = false;
        s.port = portText.toInt(&ok);
        if (!ok || s.port <= 0 || s.port > 65535)
            throw kit::Error(QStringLiteral("VELMORA_TEST_PORT is not a port number: %1").arg(portText));
    }
    if (!s.host.isEmpty() && s.port == 0)
        s.port = 3306;
    // A host or a socket is needed; having both is allowed.
    if (s.host.isEmpty() && s.socket.isEmpty())
        throw kit::Error(QStringLiteral("No test database server: VELMORA_TEST_HOST/VELMORA_TEST_PORT "
                                        "or VELMORA_TEST_SOCKET must be set.") + hint);
    if (s.user.isEmpty())
        throw kit::Error(QStringLiteral("No test database account: VELMORA_TEST_USER is not set.") + hint);
    if (passwordFile.isEmpty())
        throw kit::Error(QStringLiteral("VELMORA_TEST_PASSWORD_FILE is not set.") + hint);

    QFile f(passwordFile);
    if (!f.open(QIODevice::ReadOnly))
        throw kit::Error(QStringLiteral("Cannot read the test account's password file %1: %2")
                             .arg(passwordFile, f.errorString()));
    // Only the first line of the password file counts, trimmed of the newline and surrounding
    // spaces.
    s.password = QString::fromUtf8(f.readLine()).trimmed();

    s.appUser = qEnvironmentVariable("VELMORA_TEST_APP_USER");
    // The program account is optional, but when it is named its password file must be readable; an
    // unset password-file variable fails here as an unopenable file.
    if (!s.appUser.isEmpty()) {
        const QString appFile = qEnvironmentVariable("VELMORA_TEST_APP_PASSWORD_FILE");
        QFile app(appFile);
        if (!app.open(QIODevice::ReadOnly))
            throw kit::Error(QStringLiteral("Cannot read the program account's password file %1: %2")
                                 .arg(appFile, app.errorString()));
        s.appPassword = QString::fromUtf8(app.readLine()).trimmed();
    }
    const QString appPortText = qEnvironmentVariable("VELMORA_TEST_APP_PORT");
    if (!appPortText.isEmpty()) {
        bool ok = false;
        s.appPort = appPortText.toInt(&ok);
        // A program port is TCP only, so it is refused without VELMORA_TEST_HOST.
        if (!ok || s.appPort <= 0 || s.appPort > 65535 || s.host.isEmpty())
            throw kit::Error(QStringLiteral("VELMORA_TEST_APP_PORT needs VELMORA_TEST_HOST and a port number, not %1")
                                 .arg(appPortText));
    }
    // A comma-separated list with empty entries skipped and spaces trimmed, so "3307, 3308," gives
    // 3307 and 3308.
    for (const QString& text : qEnvironmentVariable("VELMORA_TEST_CLUSTER_PORTS").split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int port = text.trimmed().toInt(&ok);
        if (!ok || port <= 0 || port > 65535)
            throw kit::Error(QStringLiteral("VELMORA_TEST_CLUSTER_PORTS holds %1, not a port number").arg(text));
        s.clusterPorts << port;
    }
    s.clusterDir = qEnvironmentVariable("VELMORA_TEST_CLUSTER_DIR");
    return s;
}

kit::ConnectionParams TestServer::connectionParams() const
{
    // When set, appPort replaces the host or socket and the port for both accounts, because
    // programConnectionParams starts from this result.
    if (appPort > 0)
        return connectionParamsForPort(appPort);
    kit::ConnectionParams p;
    if (useTcp()) {
        p.server = host;
        p.port = port;
    } else {
        p.unixSocket = socket;
    }
    p.user = user;
    p.password = password;
    p.connectTimeout = 10;
    return p;
}

kit::ConnectionParams TestServer::programConnectionParams() const
{
    kit::ConnectionParams p = connectionParams();
    if (!appUser.isEmpty()) {
        p.user = appUser;
        p.password = appPassword;
    }
    return p;
}

kit::ConnectionParams TestServer::connectionParamsForPort(int tcpPort) const
{
    kit::ConnectionParams p;
    p.server = host.isEmpty() ? QStringLiteral("127.0.0.1") : host;
    p.port = tcpPort;
    p.user = user;
    p.password = password;
    p.connectTimeout = 10;
    return p;
}

// User, password and socket are quoted; host and port are not. protocol=TCP makes the client use
// TCP even when a socket is configured elsewhere.
QString TestServer::clientOptions() const
{
    QString text = QStringLiteral("[client]\nuser=%1\npassword=%2\n").arg(quotedOption(user), quotedOption(password));
    if (useTcp())
        text += QStringLiteral("host=%1\nport=%2\nprotocol=TCP\n").arg(host).arg(port);
    else
        text += QStringLiteral("socket=%1\n").arg(quotedOption(socket));
    return text;
}

} // namespace testsupport
