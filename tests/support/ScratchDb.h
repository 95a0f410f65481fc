#pragma once
// A private database for one test executable: created from db/schema plus fixture files on the
// test server, made the default connection, dropped again in the destructor.
//
// The server comes from the environment that ./test sets (VELMORA_TEST_HOST, VELMORA_TEST_PORT,
// VELMORA_TEST_SOCKET, VELMORA_TEST_USER, VELMORA_TEST_PASSWORD_FILE); the source tree from
// VELMORA_SOURCE_DIR.
#include <QString>
#include <QStringList>
#include <QVariant>

namespace kit { class Connection; struct ConnectionParams; }

namespace testsupport {

class ScratchDb {
public:
    // fixtures: SQL files loaded after the schema, as paths relative to the source tree
    // (e.g. "tests/support/fixtures/base.sql") or absolute.
    explicit ScratchDb(const QStringList& fixtures = {});
    ~ScratchDb();
    ScratchDb(const ScratchDb&) = delete;
    ScratchDb& operator=(const ScratchDb&) = delete;

    QString name() const;                  // the scratch database's name
    // Connected with the program's account (rows only, as the program runs), also set as
    // kit::Connection::defaultConnection().
    kit::Connection* connection() const;
    kit::ConnectionParams params() const;  // the program's account to this database (settings/login tests)
    kit::ConnectionParams adminParams() const; // the administrative account to this database

    // These run as the administrative account (fixtures may create tables, kill sessions, ...).
    void exec(const QString& sql);                            // throws kit::DbError
    QVariant scalar(const QString& sql);                      // first column of the first row, or invalid
    QList<QVariantList> rows(const QString& sql);             // every row
    void loadFile(const QString& path);                       // runs an SQL file through the mariadb client

    static QString sourceDir();

private:
    struct Private;
    Private* d;
};

} // namespace testsupport
