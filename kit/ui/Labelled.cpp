/*
 * Turns a label's text into its editor's accessible name, with '&' mnemonic marks removed and runs
 * of spaces collapsed. A DbEditor takes the name through setLabelText; any other editor gets it
 * directly, and so does its focus proxy. makeLabel also makes the label the editor's buddy, and
 * the three labelled overloads place both in a form, box or grid layout.
 */
#include "kit/ui/Labelled.h"
#include "kit/ui/DbEditor.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>

namespace kit {

namespace {

QString accessibleText(const QString& text)
{
    // "&Name  of  file" becomes "Name of file".
    QString t = text;
    t.remove(QLatin1Char('&'));
    return t.simplified();
}

} // namespace

void nameEditor(QWidget* editor, const QString& labelText)
{
    if (!editor)
        return;
    const QString name = accessibleText(labelText);
    // Returns early, so a DbEditor's focus proxy is left to setLabelText.
    if (auto* dbEditor = qobject_cast<DbEditor*>(editor)) {
        dbEditor->setLabelText(name);
        return;
    }
    editor->setAccessibleName(name);
    if (editor->focusProxy())
        editor->focusProxy()->setAccessibleName(name);
}

QLabel* makeLabel(const QString& text, QWidget* editor, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(editor);
    nameEditor(editor, text);
    return label;
}

QLabel* labelled(QFormLayout* layout, const QString& text, QWidget* editor)
{
    QLabel* label = makeLabel(text, editor, layout->parentWidget());
    layout->addRow(label, editor);
    return label;
}

QLabel* labelled(QBoxLayout* layout, const QString& text, QWidget* editor, int editorStretch)
{
    QLabel* label = makeLabel(text, editor, layout->parentWidget());
    layout->addWidget(label);
    layout->addWidget(editor, editorStretch);
    return label;
}

QLabel* labelled(QGridLayout* layout, int row, int column, const QString& text, QWidget* editor,
                 int editorColumns)
{
    QLabel* label = makeLabel(text, editor, layout->parentWidget());
    layout->addWidget(label, row, column);
    // With column 2 and editorColumns 3, the label sits in column 2 and the editor spans columns 3
    // to 5.
    layout->addWidget(editor, row, column + 1, 1, editorColumns);
    return label;
}

} // namespace kit
