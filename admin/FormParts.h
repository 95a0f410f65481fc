#pragma once
// Small building blocks shared by the windows of this folder: bound choice fields, grid columns,
// and the "save" step that every window here performs the same way.
#include <QIcon>
#include <QMap>
#include <QString>
#include <QStringList>

namespace kit {
class Dataset;
class DbComboBox;
struct GridColumn;
}

namespace admin {

kit::DbComboBox* comboField(kit::Dataset* ds, const QString& field, const QString& label,
                            const QStringList& items);

kit::GridColumn textColumn(const QString& caption, const QString& field, int width = 0);
kit::GridColumn pictureColumn(const QString& caption, const QString& field,
                              const QMap<QString, QIcon>& pictures, int width = 0);


// Save: put the current row into editing unless it is already being added or edited, then post.
void postCurrentRow(kit::Dataset* ds);

} // namespace admin
