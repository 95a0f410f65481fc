#pragma once
// Turning Qt Sql's errors into the kit's exceptions, with the server's own text.
#include "kit/data/Errors.h"
#include <QSqlError>

namespace kit {

// The text a user should see: the server's message when there is one, else the driver's.
QString sqlErrorText(const QSqlError& error);

[[noreturn]] void throwDbError(const QSqlError& error);

// The server's (or client library's) error number; 0 when there is none.
int serverCode(const QSqlError& error);

// True for the errors that mean the session is gone (the server restarted, a network drop, an idle
// timeout, the connection killed): "server has gone away", "lost connection", and their kin.
bool isConnectionLost(int serverCode);

} // namespace kit
