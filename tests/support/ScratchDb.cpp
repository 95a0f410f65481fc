/*
 * Builds a throwaway database on the test server by driving the mariadb (or mysql) command-line
 * client. A randomly named database is created, every schema file and then each fixture is piped
 * into the client, and only after that are two kit::Connection objects opened: an administrative
 * one used by exec, scalar and rows, and one with the program's account that becomes the default
 * connection. The password reaches the client only through an owner-only temporary options file. A
 * failed construction drops the half-made database before rethrowing, and the destructor detaches
 * the default connection, closes it and drops the database unless VELMORA_TEST_KEEP_DB is
 * non-zero.
 */
#include "tests/support/ScratchDb.h"

#include "tests/support/TestServer.h"
#include "kit/data/Connection.h"
#include "kit/data/Errors.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QtGlobal>

#include <algorithm>
#include <memory>

#ifndef VELMORA_SOURCE_DIR_DEFAULT
// When the build defines no default this is empty, and sourceDir then returns an empty string
// unless VELMORA_SOURCE_DIR is set.
#define VELMORA_SOURCE_DIR_DEFAULT ""
#endif

namespace testsupport {

namespace {

// "t_" plus 12 characters drawn by the system random generator from the 36 digits and lowercase
// letters. The name therefore needs nothing beyond the backtick quoting used in CREATE and DROP.
QString randomDatabaseName()
{
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    QString name = QStringLiteral("t_");
    for (int i = 0; i < 12; ++i)
        name += QLatin1Char(digits[QRandomGenerator::system()->bounded(36)]);
    return name;
}

// File names are sorted before the directory is prepended, so schema files load in name order. A
// file that depends on another must sort after it.
QStringList schemaFiles()
{
    const QDir dir(ScratchDb::sourceDir() + QStringLiteral("/db/schema"));
    QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files);
    // Plain code-unit order, the same order as scripts/localdb (LC_ALL=C sort).
    std::sort(files.begin(), files.end());
    for (QString& f : files)
        f = dir.filePath(f);
    return files;
}

// Absolute paths pass through unchanged; others resolve against sourceDir, not the working
// directory.
QString resolveFixture(const QString& path)
{
    if (QFileInfo(path).isAbsolute())
        return path;
    return QDir(ScratchDb::sourceDir()).filePath(path);
}

// Prefers the server's own message and falls back to the driver's combined text when the server
// gave none.
QString lastErrorText(const QSqlError& e)
{
    QString text = e.databaseText();
    if (text.isEmpty())
        text = e.text();
    return text;
}

} // namespace

struct ScratchDb::Private {
    TestServer server;
    QString name;
    std::unique_ptr<QTemporaryFile> clientOptions;  // [client] options with the password, owner-only
    std::unique_ptr<kit::Connection> connection;       // the program's account
    std::unique_ptr<kit::Connection> adminConnection;  // fixtures and checks
    // Set only once CREATE succeeded, so dropDatabase never issues a DROP for a database this
    // object did not create.
    bool created = false;

    // Runs the mariadb client with SQL from stdinFile (or from sql when stdinFile is empty).
    void runClient(const QString& database, const QString& stdinFile, const QString& sql,
                   const QString& what) const;
    void dropDatabase();
};

// Uses mariadb, or else mysql, in batch mode with utf8mb4. Input is either the file at stdinFile
// as standard input or sql written to the pipe. An empty database name selects no database, which
// CREATE and DROP need. The client gets 30 s to start and 10 min to finish and is killed on
// timeout; a crash or non-zero exit throws kit::DbError with the client's stderr, labelled by
// what.
void ScratchDb::Private::runClient(const QString& database, const QString& stdinFile,
                                   const QString& sql, const QString& what) const
{
    QString program = QStandardPaths::findExecutable(QStringLiteral("mariadb"));
    if (program.isEmpty())
        program = QStandardPaths::findExecutable(QStringLiteral("mysql"));
    if (program.isEmpty())
        throw kit::Error(QStringLiteral("the mariadb client program was not found (scripts/deps installs it)"));

    // --defaults-extra-file must come first; the password never appears on the command line.
    QStringList args{QStringLiteral("--defaults-extra-file=") + clientOptions->fileName(),
                     QStringLiteral("--default-character-set=utf8mb4"),
                     QStringLiteral("--batch"),
                     QStringLiteral("--max-allowed-packet=256M")};
    if (!database.isEmpty())
        args << database;

    QProcess client;
    client.setProgram(program);
    client.setArguments(args);
    if (!stdinFile.isEmpty())
        client.setStandardInputFile(stdinFile);
    client.start();
    if (!client.waitForStarted(30000))
        throw kit::Error(QStringLiteral("could not start %1: %2").arg(program, client.errorString()));
    if (stdinFile.isEmpty()) {
        client.write(sql.toUtf8());
        // Closing the write channel ends the client's input; without it the client would wait for
        // more statements until the 10-minute timeout.
        client.closeWriteChannel();
    }
    if (!client.waitForFinished(600000)) {
        client.kill();
        client.waitForFinished();
        throw kit::Error(QStringLiteral("%1 took longer than 10 minutes").arg(what));
    }
    if (client.exitStatus() != QProcess::NormalExit || client.exitCode() != 0) {
        const QString err = QString::fromUtf8(client.readAllStandardError()).trimmed();
        throw kit::DbError(QStringLiteral("%1 failed: %2").arg(what, err));
    }
}

void ScratchDb::Private::dropDatabase()
{
    if (!created)
        return;
    // Clearing the flag before running DROP means each database is dropped at most once, even when
    // the drop throws.
    created = false;
    runClient(QString(), QString(), QStringLiteral("DROP DATABASE IF EXISTS `%1`;\n").arg(name),
              QStringLiteral("dropping database %1").arg(name));
}

// The connections open only after the schema and fixtures have loaded, so they see the finished
// database. created is set right after CREATE, so any later failure in this block drops the
// database.
ScratchDb::ScratchDb(const QStringList& fixtures)
    : d(new Private)
{
    try {
        d->server = TestServer::fromEnvironment();  // throws with a clear message when unset
        d->name = randomDatabaseName();

        d->clientOptions = std::make_unique<QTemporaryFile>(
            QDir::tempPath() + QStringLiteral("/velmora-client-XXXXXX.cnf"));
        if (!d->clientOptions->open())
            throw kit::Error(QStringLiteral("cannot write a temporary client options file: %1")
                                 .arg(d->clientOptions->errorString()));
        // Temporary files are owner-only already; say so, since this one holds a password.
        d->clientOptions->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        d->clientOptions->write(d->server.clientOptions().toUtf8());
        // The file stays open and is deleted with the QTemporaryFile. Flushing makes its text
        // readable by the client process, which opens it by name.
        d->clientOptions->flush();

        // The database's default character set is tis620 while the client talks utf8mb4, so text
        // is sent as Unicode and the server converts between the two.
        d->runClient(QString(), QString(),
                     QStringLiteral("CREATE DATABASE `%1` DEFAULT CHARSET tis620;\n").arg(d->name),
                     QStringLiteral("creating database %1").arg(d->name));
        d->created = true;

        for (const QString& file : schemaFiles())
            loadFile(file);
        for (const QString& file : fixtures)
            loadFile(file);

        d->adminConnection = std::make_unique<kit::Connection>();
        d->adminConnection->setParams(adminParams());
        d->adminConnection->open();
        d->connection = std::make_unique<kit::Connection>();
        d->connection->setParams(params());
        d->connection->open();
        // Code under test that uses the default connection now runs with the program's account,
        // not the administrative one.
        kit::Connection::setDefaultConnection(d->connection.get());
    } catch (const kit::Error& e) {
        qCritical("ScratchDb: %s", qPrintable(e.message()));
        try {
            d->dropDatabase();
        } catch (...) {
        }
        delete d;
        throw;
    } catch (...) {
        try {
            d->dropDatabase();
        } catch (...) {
        }
        delete d;
        throw;
    }
}

// The default connection is cleared only if it is still this object's, so one set elsewhere is
// left alone. Connections close before the drop, and a failing drop is only logged, since a
// destructor must not throw.
ScratchDb::~ScratchDb()
{
    if (kit::Connection::defaultConnection() == d->connection.get())
        kit::Connection::setDefaultConnection(nullptr);
    if (d->connection)
        d->connection->close();
    d->connection.reset();
    d->adminConnection.reset();
    if (qEnvironmentVariableIntValue("VELMORA_TEST_KEEP_DB") != 0) {
        qInfo("ScratchDb: keeping database %s (VELMORA_TEST_KEEP_DB is set)", qPrintable(d->name));
    } else {
        try {
            d->dropDatabase();
        } catch (const kit::Error& e) {
            qWarning("ScratchDb: %s", qPrintable(e.message()));
        }
    }
    delete d;
}

QString ScratchDb::name() const
{
    return d->name;
}

kit::Connection* ScratchDb::connection() const
{
    return d->connection.get();
}

// Both copy the server's parameters and add this database's name. params differs from adminParams
// only when the server has a separate program account.
kit::ConnectionParams ScratchDb::params() const
{
    kit::ConnectionParams p = d->server.programConnectionParams();
    p.database = d->name;
    return p;
}

kit::ConnectionParams ScratchDb::adminParams() const
{
    kit::ConnectionParams p = d->server.connectionParams();
    p.database = d->name;
    return p;
}

// An error is thrown as kit::DbError carrying the server's text and the native error code as an
// integer, which is 0 when the code is not numeric.
void ScratchDb::exec(const QString& sql)
{
    QSqlQuery q(d->adminConnection->database());
    if (!q.exec(sql))
        throw kit::DbError(lastErrorText(q.lastError()), q.lastError().nativeErrorCode().toInt());
}

QVariant ScratchDb::scalar(const QString& sql)
{
    QSqlQuery q(d->adminConnection->database());
    if (!q.exec(sql))
        throw kit::DbError(lastErrorText(q.lastError()), q.lastError().nativeErrorCode().toInt());
    // A query that returns no row gives an invalid QVariant rather than an error.
    if (!q.next())
        return {};
    return q.value(0);
}

QList<QVariantList> ScratchDb::rows(const QString& sql)
{
    QSqlQuery q(d->adminConnection->database());
    // The rows are read once in order, so forward-only spares the driver from caching them.
    q.setForwardOnly(true);
    if (!q.exec(sql))
        throw kit::DbError(lastErrorText(q.lastError()), q.lastError().nativeErrorCode().toInt());
    QList<QVariantList> result;
    // The column count is read once from the result's record, and every row gets exactly that many
    // values.
    const int columns = q.record().count();
    while (q.next()) {
        QVariantList row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i)
            row << q.value(i);
        result << row;
    }
    return result;
}

void ScratchDb::loadFile(const QString& path)
{
    const QString file = resolveFixture(path);
    // The path is checked before the client starts, so a wrong path gives this clear message
    // instead of a client error.
    if (!QFileInfo(file).isReadable())
        throw kit::Error(QStringLiteral("cannot read SQL file %1").arg(file));
    d->runClient(d->name, file, QString(), QStringLiteral("loading %1").arg(file));
}

QString ScratchDb::sourceDir()
{
    const QString fromEnv = qEnvironmentVariable("VELMORA_SOURCE_DIR");
    if (!fromEnv.isEmpty())
        return fromEnv;
    return QStringLiteral(VELMORA_SOURCE_DIR_DEFAULT);
}

} // namespace testsupport
