#pragma once
// What the change history needs to know about the register's fields: for each column recorded
// by the database (table and column of project_history), the part of the register window that
// shows it, its caption there, and how its value is shown (codes as the texts of their choices or
// of their list, amounts with separators, dates as dates).
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

enum class HistoryValueKind {
    Text,      // as stored
    Amount,    // whole baht, "#,##0"
    Number,    // a plain number (years, durations)
    Date,      // a date (kit::dates)
    Choice,    // a code of a choice group: its caption
    Lookup,    // a key of a list: the list's text (HistoryLookups)
    Flag,      // a quarter check box: "1" ticked, otherwise not
    PdfSize,   // the size in bytes of an attached PDF file
};

struct HistoryField {
    QString table;
    QString column;
    QString sheet;                               // "ส่วนที่ 1", ..., "รายละเอียด", "ข้อแก้ไข"
    QString caption;                             // the field's label in that part of the window
    HistoryValueKind kind = HistoryValueKind::Text;
    QList<QPair<QString, QString>> choices;      // Choice: code -> caption
    QString lookup;                              // Lookup: the list's name (HistoryLookups)
    int year = 0;                                // the five-year amounts: 1..5, captioned by the period
};

// The field recorded as table.column, or nullptr for a column this program does not know.
const HistoryField* historyField(const QString& table, const QString& column);

// The parts of the register window, in the window's order.
QStringList historySheets();

// "table.column,table.column,...": the columns shown on that part of the window.
QString historySheetColumns(const QString& sheet);
