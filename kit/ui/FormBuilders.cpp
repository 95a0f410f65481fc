#include "ui/FormBuilders.h"

#include "ui/DbEditors.h"
#include "ui/Icons.h"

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
    b->setAutoDefault(false);
    if (minimumHeight > 0)
        b->setMinimumHeight(minimumHeight);
    return b;
}

DbLookupCombo* lookupBox(QWidget* parent, const QString& name, Dataset* list, const QString& keyField,
                         const QString& shownField, int minimumWidth)
{
    auto* box = new DbLookupCombo(parent);
    box->setObjectName(name);
    box->setListSource(list, keyField, shownField);
    box->setClearButtonVisible(true);
    if (minimumWidth > 0)
        box->setMinimumWidth(minimumWidth);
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
    auto* e = new DbEdit;
    e->setLabelText(label);
    e->bind(ds, field);
    return e;
}

QVariant numberOrNull(const QString& text)
{
    return text.trimmed().isEmpty() ? QVariant() : QVariant(text.trimmed());
}

} // namespace kit
