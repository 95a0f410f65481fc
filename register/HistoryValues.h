#pragma once
// Turns a recorded change into what the register window shows: the field's caption (the five
// yearly amounts are captioned with the plan period's year labels) and a stored value as the
// sheet shows it (a key as the name of its list row, a choice code as its caption, an amount
// with separators, a date in the user's calendar).
#include "register/HistoryFields.h"

#include <QHash>
#include <QString>
#include <QVariant>

class HistoryValues {
public:
    // Reads the names of the lists (plan periods, budget sources, statuses, organisations,
    // members, ...) through the shared connection. Throws kit::DbError.
    void load();

    // The caption for a field of a project of the plan period mainYearId; for an unknown field
    // the column's name.
    QString caption(const HistoryField* field, const QString& column, const QVariant& mainYearId) const;
    // A recorded value (as text, or NULL) as the window shows it; "" for NULL.
    QString text(const HistoryField* field, const QVariant& value) const;

private:
    QHash<QString, QHash<QString, QString>> m_lists;   // list name -> key -> shown text
    QHash<QString, QStringList> m_yearLabels;          // main_year_id -> y1..y5
};
