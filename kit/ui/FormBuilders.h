#pragma once
// Small building blocks the windows lay themselves out with: command buttons, hidden value
// labels, editors bound to a field, and the empty-text-is-NULL rule of the hidden labels.
#include <QString>
#include <QVariant>

class QLabel;
class QPushButton;
class QWidget;

namespace kit {

class Dataset;
class DbEdit;
class DbLookupCombo;

// A command button with its caption and picture (none when iconName is empty). The caption,
// without surrounding blanks, is its accessible name; Enter in an editor never presses it.
// A minimumHeight of 0 leaves the height to the style.
QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption,
                        const QString& iconName = QString(), int minimumHeight = 30);

// How a lookup box is drawn. The defaults are a filter box's: 220 pixels wide at least, with the
// small button that empties it.
struct LookupBoxStyle {
    int minimumWidth = 220;   // 0 leaves the width to the style
    bool clearButton = true;  // the small button that empties the box
    // More than 0: the closed box shows about this many characters and the open list every name
    // whole, so that long (Thai) names never widen the window.
    int shownCharacters = 0;
};

// A lookup box over a list dataset (key field, shown field), named. Unbound: the window reads its
// value (a filter); boundLookupBox makes one that edits a field.
DbLookupCombo* lookupBox(QWidget* parent, const QString& name, Dataset* list, const QString& keyField,
                         const QString& shownField, const LookupBoxStyle& style = {});

// A lookup box bound to ds.field: choosing a row of the list writes its key into the field.
DbLookupCombo* boundLookupBox(QWidget* parent, const QString& name, Dataset* ds, const QString& field,
                              Dataset* list, const QString& keyField, const QString& shownField,
                              const LookupBoxStyle& style = {});

// A label that is never shown: it holds a value (a key, a period) as text for the handlers.
QLabel* hiddenLabel(QWidget* parent, const QString& name);

// An editor of the given kit class, named and bound to ds.field.
template <class Editor>
Editor* boundEditor(QWidget* parent, const QString& name, Dataset* ds, const QString& field)
{
    auto* e = new Editor(parent);
    e->setObjectName(name);
    e->bind(ds, field);
    return e;
}

// A text editor bound to ds.field whose accessible name is its label's text; the caller places it.
DbEdit* textField(Dataset* ds, const QString& field, const QString& label);

// A hidden label's number as a parameter value: its text without blanks, or NULL when empty.
QVariant numberOrNull(const QString& text);

} // namespace kit
