#pragma once
// Small building blocks shared by the windows of this folder: bound choice fields. (Their add /
// edit / save commands are kit::RecordEditor's.)
#include <QString>
#include <QStringList>

namespace kit {
class Dataset;
class DbComboBox;
}

namespace admin {

kit::DbComboBox* comboField(kit::Dataset* ds, const QString& field, const QString& label,
                            const QStringList& items);

} // namespace admin
