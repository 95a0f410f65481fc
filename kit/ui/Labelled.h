#pragma once
// Labels that name their editors: the label's text becomes the editor's accessible name and the
// label its buddy, so that screen readers and desktop automation find each editor by the text a
// person reads beside it. Windows lay out every labelled editor through these helpers.
#include <QString>

class QBoxLayout;
class QFormLayout;
class QGridLayout;
class QLabel;
class QWidget;

namespace kit {

// Gives the editor its label's text as accessible name (DbEditor::setLabelText for kit editors).
void nameEditor(QWidget* editor, const QString& labelText);

// A label for the editor (buddy and accessible name set); the caller places both.
QLabel* makeLabel(const QString& text, QWidget* editor, QWidget* parent = nullptr);

// Adds a row "label | editor" to a form layout.
QLabel* labelled(QFormLayout* layout, const QString& text, QWidget* editor);
// Adds the label and then the editor to a box layout.
QLabel* labelled(QBoxLayout* layout, const QString& text, QWidget* editor, int editorStretch = 1);
// Puts the label at (row, column) and the editor at (row, column + 1) of a grid, the editor
// spanning editorColumns columns.
QLabel* labelled(QGridLayout* layout, int row, int column, const QString& text, QWidget* editor,
                 int editorColumns = 1);

} // namespace kit
