#pragma once
// What the program does when the shared connection is lost and connecting again fails: the user
// chooses to try again, to open the connection settings, or to give up for now. Every open
// window keeps what was typed; the action that noticed the loss then reports it.
#include <QString>

namespace kit { class Connection; }

// Makes recoverInteractively the connection's recovery handler.
void installConnectionRecovery(kit::Connection* connection);

// Asks until the connection is open again (true) or the user gives up (false).
bool recoverInteractively(kit::Connection& connection, const QString& error);
