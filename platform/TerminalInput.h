#pragma once
// Secrets typed on the terminal: never echoed, never taken from the command line.
#include <QString>

namespace platform {

// True when the program has a terminal to ask on.
bool haveTerminal();

// Shows prompt on the terminal and reads one line with echo off (the line break is not part of
// the result). Throws kit::Error when there is no terminal or the input ended.
QString readSecretLine(const QString& prompt);

} // namespace platform
