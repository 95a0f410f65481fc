#pragma once
// The program's command-line options: --help and --version (answered by Qt's parser), and --check,
// which connects like the program, prints the schema version and the number of members, and ends.
class QApplication;

struct CommandLineResult {
    bool handled = false;   // true: the run ends with exitCode, no window opens
    int exitCode = 0;
};

CommandLineResult handleCommandLine(QApplication& app);

// --check: 0 when the database answers and fits this program, 1 otherwise (the reason on stderr).
int runCheck();
