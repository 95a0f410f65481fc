#pragma once
// The one way the program writes a grid to a spreadsheet file: the grid's columns
// and rows as shown (every group expanded), values with their own types, written to
// the working folder and then handed to the desktop to open.
#include <QString>

namespace kit {

class DbGrid;

// Writes `grid` to `fileName` (a bare name, resolved in QDir::current()), replacing an
// existing file without asking, then asks the desktop to open it (the answer is ignored).
// A header row of the column captions (a column without one is headed by its field) comes
// first, then one row per data row in the grid's order. An empty or closed grid gives the
// header row only. Throws kit::Error when the file cannot be created; nothing is opened then.
void exportGridToXls(const QString& fileName, DbGrid* grid);

// The bare file name of an export: prefix + period + ".xls". The period comes from what the user
// typed or chose; a path separator in it becomes "-", so the file stays in the working folder.
QString exportFileName(const QString& prefix, const QString& period);

} // namespace kit
