#pragma once
// The look of the headings above the register window's sheets: bold, in the program's dark blue
// (kit::programBlue).
// The colour goes through the palette: a style sheet would put the label under Qt's style-sheet
// style, which draws its text anew at every paint instead of through the program style.
#include <QtGlobal>

class QLabel;

void giveSheetHeadingLook(QLabel* label, qreal sizeFactor = 1.0);
