#include "admin/FormParts.h"

#include "data/Dataset.h"
#include "ui/DbEditors.h"
#include "ui/DbGrid.h"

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

kit::GridColumn textColumn(const QString& caption, const QString& field, int width)
{
    kit::GridColumn c;
    c.caption = caption;
    c.field = field;
    c.kind = kit::GridColumn::Kind::Text;
    c.width = width;
    return c;
}

kit::GridColumn pictureColumn(const QString& caption, const QString& field,
                              const QMap<QString, QIcon>& pictures, int width)
{
    kit::GridColumn c;
    c.caption = caption;
    c.field = field;
    c.kind = kit::GridColumn::Kind::Picture;
    c.pictures = pictures;
    c.width = width;
    return c;
}

void postCurrentRow(kit::Dataset* ds)
{
    if (!ds->isEditing())
        ds->edit();
    ds->post();
}

} // namespace admin
