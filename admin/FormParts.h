#pragma once
// Small building blocks shared by the windows of this folder: bound choice fields and the "save"
// step that every window here performs the same way.
#include <QString>
#include <QStringList>

namespace kit {
class Dataset;
class DbComboBox;
}

namespace admin {

kit::DbComboBox* comboField(kit::Dataset* ds, const QString& field, const QString& label,
                            const QStringList& items);

// Save: put the current row into editing unless it is already being added or edited, then post.
void postCurrentRow(kit::Dataset* ds);

} // namespace admin
