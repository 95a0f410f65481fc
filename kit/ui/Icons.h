#pragma once
// Stock pictures for buttons and picture columns: SVG files of the Breeze icon theme compiled into
// the program (kit/ui/icons/, where README.md says which file each name shows), some recoloured.
//
// Names: "status1".."status9" (a coloured disc with the number), "ok" (green tick), "no" (red
// cross), "add", "save", "cancel", "edit", "delete", "search", "pdf", "excel", "print",
// "calendar", "clear", "refresh", "comment", "attach", "next", "close", "user", "staff", "admin",
// "lock", "key", "database", "chart", "import", "export", "report", "folder", "plan", "check",
// "warning", "info", "yes" (like "ok"), "empty" (transparent). Any other name gives a question
// mark.
#include <QIcon>
#include <QStringList>

namespace kit {

QIcon icon(const QString& name);
// The names drawn by their own picture (for tests and previews).
QStringList iconNames();

} // namespace kit
