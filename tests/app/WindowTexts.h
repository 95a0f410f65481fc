#pragma once
// The texts a user or a screen reader meets in a window, one line each, for comparing a window
// with what it showed before: its title, and for every widget inside it (shown or hidden) the
// widget's kind and its texts (caption, placeholder, fixed combo items, column headings of the
// lists shown, tabs, actions, tool tip, accessible name and description). A line reads
//     <indent><kind>[ (hidden)] <what>: "<text>"      e.g.   button text: "บันทึก"
// with line breaks in a text written \n.
//
// Nothing in a line depends on how the code names things: a widget's kind is the nearest Qt
// class it derives from, said in plain words ("button", "label"); object and class names never
// appear. Lines follow the window's layout: siblings in the order their layouts place them, a
// widget's own lines before those of what it holds, which are indented one step more. Texts that
// come from the data (grid cells, editor values, lookup lists) are left out; a time of day and
// today's date are written as <time> and <today>; a text cut short to its room counts whole.
#include <QStringList>

class QWidget;

namespace apptest {

QStringList windowTexts(QWidget* window);

} // namespace apptest
