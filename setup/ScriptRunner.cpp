/*
 * Runs the SQL of the setup steps on a connection. runSqlFile splits a file into statements and
 * executes them in order, stopping at the first failure with a kit::DbError that names the file,
 * the statement's first line and the server's code. scalar and execute run one statement through
 * run. sqlFilesIn lists a folder's .sql files in name order, which createDatabase uses as the
 * schema's order.
 */
#include "setup/ScriptRunner.h"

#include "setup/SqlScript.h"

#include "kit/data/Connection.h"
#include "kit/data/Errors.h"
#include "kit/data/SqlErrors.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace setup {

namespace {

QString firstLineOf(const QString& statement)
{
    // Skip leading comment lines: the reader wants to see the statement itself.
    for (const QString& line : statement.split(u'\n')) {
        const QString t = line.trimmed();
        // "-- tables\n  CREATE TABLE t (...)" gives "CREATE TABLE t (...)", cut to 80 characters;
        // a statement of comments only gives its first 80 characters.
        if (!t.isEmpty() && !t.startsWith(QLatin1String("--")) && !t.startsWith(u'#'))
            return t.left(80);
    }
    return statement.left(80);
}

QSqlQuery run(kit::Connection* connection, const QString& sql, const QVariantList& values)
{
    QSqlQuery q(connection->database());
    q.setForwardOnly(true);
    bool ok = false;
    // Without values the text is executed directly, with no prepare step.
    if (values.isEmpty()) {
        ok = q.exec(sql);
    } else {
        if (!q.prepare(sql))
            kit::throwDbError(q.lastError());
        for (const QVariant& v : values)
            q.addBindValue(v);
        ok = q.exec();
    }
    if (!ok)
        kit::throwDbError(q.lastError());
    return q;
}

} // namespace

void runSqlFile(kit::Connection* connection, const QString& path)
{
    const QStringList statements = splitSqlScript(readSqlFile(path));
    const QString name = QFileInfo(path).fileName();
    for (const QString& statement : statements) {
        QSqlQuery q(connection->database());
        // Each statement gets a fresh query, and no result rows are read.
        if (!q.exec(statement)) {
            const QSqlError e = q.lastError();
            throw kit::DbError(QStringLiteral("%1, at \"%2\": %3")
                                   .arg(name, firstLineOf(statement), kit::sqlErrorText(e)),
                               e.nativeErrorCode().toInt());
        }
    }
}

QStringList sqlFilesIn(const QString& folder)
{
    const QDir dir(folder);
    QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files);
    // A case-sensitive string sort: "01_a.sql" comes before "02_b.sql", but "10_x.sql" comes
    // before "2_x.sql".
    std::sort(files.begin(), files.end());
    for (QString& f : files)
        f = dir.filePath(f);
    return files;
}

QVariant scalar(kit::Connection* connection, const QString& sql, const QVariantList& values)
{
    QSqlQuery q = run(connection, sql, values);
    // No row gives a null QVariant, so toInt() on the result is 0.
    return q.next() ? q.value(0) : QVariant();
}

void execute(kit::Connection* connection, const QString& sql, const QVariantList& values)
{
    run(connection, sql, values);
}

} // namespace setup
