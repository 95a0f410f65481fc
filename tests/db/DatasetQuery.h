#pragma once
// Reading rows the way a window does: SQL text with :name parameters opened through a dataset,
// for the tests of the schema and of the demo data.
#include "kit/data/Dataset.h"

#include <QList>
#include <QStringList>
#include <QVariant>

namespace dbtest {

// The given fields of every row of the statement, in the statement's order.
inline QList<QVariantList> query(const QString& sql, const QStringList& fields, const QVariantMap& params = {})
{
    kit::Dataset ds;
    ds.setSql(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        ds.setParam(it.key(), it.value());
    ds.open();
    QList<QVariantList> rows;
    for (int r = 0; r < ds.rowCount(); ++r) {
        QVariantList row;
        for (const QString& f : fields)
            row << ds.valueAt(r, f);
        rows << row;
    }
    return rows;
}

} // namespace dbtest
