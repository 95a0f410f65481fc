/*
 * Builds a labelled combo box offering fixed choices and binds it to a dataset field.
 */
#include "admin/FormParts.h"

#include "kit/data/Dataset.h"
#include "kit/ui/DbEditors.h"
#include "kit/ui/DbGrid.h"

namespace admin {

kit::DbComboBox* comboField(kit::Dataset* ds, const QString& field, const QString& label,
                            const QStringList& items)
{
    auto* c = new kit::DbComboBox;
    c->setLabelText(label);
    c->addItems(items);
    c->bind(ds, field);
    return c;
}

} // namespace admin
