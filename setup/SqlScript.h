#pragma once
// SQL files as the mariadb client reads them, split into statements that can be sent to the server
// one by one: statements end with the delimiter (";" unless a DELIMITER line changes it), which
// does not count inside quotes, backquotes or comments.
#include <QString>
#include <QStringList>

namespace setup {

// The statements of an SQL text, without their delimiters, comments left inside; empty statements
// are left out.
QStringList splitSqlScript(const QString& text);

// The text of an SQL file (a Qt resource path such as ":/db/schema/01_accounts.sql" or a file).
// Throws kit::Error when it cannot be read.
QString readSqlFile(const QString& path);

} // namespace setup
