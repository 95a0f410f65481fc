#pragma once
// Sends SQL files to the server statement by statement, the way the mariadb client would.
#include <QString>
#include <QStringList>
#include <QVariant>

namespace kit { class Connection; }

namespace setup {

// Runs every statement of the SQL file at path (a Qt resource or a file). Throws kit::DbError
// naming the file and the beginning of the statement that failed, with the server's text.
void runSqlFile(kit::Connection* connection, const QString& path);

// The .sql files of a folder (a Qt resource folder or a real one), in name order.
QStringList sqlFilesIn(const QString& folder);

// The first column of the first row of a statement with ? parameters, or an invalid value.
QVariant scalar(kit::Connection* connection, const QString& sql, const QVariantList& values = {});

// Runs one statement with ? parameters. Throws kit::DbError.
void execute(kit::Connection* connection, const QString& sql, const QVariantList& values = {});

} // namespace setup
