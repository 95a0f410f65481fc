#pragma once
// Stock pictures for buttons and picture columns, drawn in code so that no image files are needed.
//
// Names: "status1".."status9" (a coloured disc with the number), "ok" (green tick), "no" (red
// cross), "add", "save", "cancel", "edit", "delete", "search", "pdf", "excel", "print",
// "calendar", "clear", "refresh", "comment", "attach", "next", "close", "user", "staff", "admin",
// "lock", "key", "database", "chart", "import", "export", "report", "folder", "plan", "check",
// "warning", "info", "yes" (like "ok"), "empty" (transparent). Any other name gives a grey disc
// with the name's first letter.
#include <QIcon>
#include <QStringList>

namespace kit {

QIcon icon(const QString& name);
// The names drawn by their own picture (for tests and previews).
QStringList iconNames();

} // namespace kit
