/*
 * Helpers that build widgets with the settings the program's forms share. They make buttons with
 * an object name, an accessible name and no auto-default, and lookup combos sized by a style and
 * optionally bound to a field. They also make hidden labels and bound text fields, and
 * numberOrNull turns blank text into a null value.
 */
#include "kit/ui/FormBuilders.h"

#include "kit/ui/DbEditors.h"
#include "kit/ui/Icons.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace kit {

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption,
                        const QString& iconName, int minimumHeight)
{
    auto* b = iconName.isEmpty() ? new QPushButton(caption, parent)
                                 : new QPushButton(icon(iconName), caption, parent);
    b->setObjectName(name);
    b->setAccessibleName(caption.trimmed());
    // The button is not auto-default, so a dialog that is shown does not promote it to the button
    // Enter presses.
    b->setAutoDefault(false);
    if (minimumHeight > 0)
        b->setMinimumHeight(minimumHeight);
    return b;
}

DbLookupCombo* lookupBox(QWidget* parent, const QString& name, Dataset* list, const QString& keyField,
                         const QString& shownField, const LookupBoxStyle& style)
{
    auto* box = new DbLookupCombo(parent);
    box->setObjectName(name);
    box->setListSource(list, keyField, shownField);
    box->setClearButtonVisible(style.clearButton);
    // A positive shownCharacters makes the combo wide enough for that many characters; zero or
    // less keeps Qt's own sizing.
    if (style.shownCharacters > 0) {
        box->comboBox()->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->comboBox()->setMinimumContentsLength(style.shownCharacters);
    }
    if (style.minimumWidth > 0)
        box->setMinimumWidth(style.minimumWidth);
    return box;
}

DbLookupCombo* boundLookupBox(QWidget* parent, const QString& name, Dataset* ds, const QString& field, Dataset* list,
                              const QString& keyField, const QString& shownField, const LookupBoxStyle& style)
{
    auto* box = lookupBox(parent, name, list, keyField, shownField, style);
    box->bind(ds, field);
    return box;
}

QLabel* hiddenLabel(QWidget* parent, const QString& name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->hide();
    return l;
}

DbEdit* textField(Dataset* ds, const QString& field, const QString& label)
{
    // The editor is created without a parent, so it has no owner until it is placed in a widget or
    // layout.
    auto* e = new DbEdit;
    e->setLabelText(label);
    e->bind(ds, field);
    return e;
}

QVariant numberOrNull(const QString& text)
{
    // Blank or whitespace-only text gives a null value; otherwise the trimmed text is kept as a
    // string, so " 42 " becomes "42".
    return text.trimmed().isEmpty() ? QVariant() : QVariant(text.trimmed());
}

} // namespace kit
