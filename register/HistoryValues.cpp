/*
 * Reads the texts behind list keys and the plan periods' year labels from the database, then uses
 * them with the field catalogue to caption and format recorded values. load() fills both maps, and
 * caption() and text() only read them. Before load(), or for a missing list or period, lookups
 * fall back to the stored value and year captions fall back to "ปี N".
 */
#include "register/HistoryValues.h"

#include "kit/data/Dataset.h"
#include "kit/format/DateFormat.h"
#include "kit/format/NumberFormat.h"

namespace {

// Each list as (name, statement giving columns k and v).
const QList<QPair<QString, QString>>& listStatements()
{
    // Each statement names its columns k and v, so load() reads every list the same way. The names
    // match the lookup strings used in HistoryFields.cpp.
    static const QList<QPair<QString, QString>> list = {
        {QStringLiteral("main_year"), QStringLiteral("SELECT main_year_id AS k, main_year AS v FROM main_year")},
        {QStringLiteral("proj_numb"), QStringLiteral("SELECT proj_numb_id AS k, proj_numb_name AS v FROM proj_numb")},
        {QStringLiteral("proj_numb_sub"),
         QStringLiteral("SELECT proj_numb_sub_id AS k, proj_numb_sub_name AS v FROM proj_numb_sub")},
        {QStringLiteral("proj_money"), QStringLiteral("SELECT money_id AS k, money_name AS v FROM proj_money")},
        {QStringLiteral("proj_admin_chk"),
         QStringLiteral("SELECT proj_admin_chk_id AS k, proj_admin_chk AS v FROM proj_admin_chk")},
        {QStringLiteral("plan_work"), QStringLiteral("SELECT plan_work_id AS k, plan_work_name AS v FROM plan_work")},
        {QStringLiteral("organize_list"), QStringLiteral("SELECT org_id AS k, org_full_name AS v FROM organize_list")},
        {QStringLiteral("organize_sub_list"),
         QStringLiteral("SELECT org_sub_id AS k, org_sub_full_name AS v FROM organize_sub_list")},
        {QStringLiteral("member"), QStringLiteral("SELECT user_cid AS k, user_fullname AS v FROM user_regist")},
        {QStringLiteral("province"),
         QStringLiteral("SELECT chwpart AS k, name AS v FROM show_address WHERE amppart='00' AND tmbpart='00'")},
        {QStringLiteral("proj_dot"), QStringLiteral("SELECT dot_id AS k, dat_name AS v FROM proj_dot")},
        {QStringLiteral("proj_m23"), QStringLiteral("SELECT m23_id AS k, m23_name AS v FROM proj_m23")},
        {QStringLiteral("proj_level"), QStringLiteral("SELECT level_id AS k, level_name AS v FROM proj_level")},
        {QStringLiteral("proj_money_status"),
         QStringLiteral("SELECT proj_money_status_id AS k, proj_money_status_name AS v FROM proj_money_status")},
        {QStringLiteral("proj_status"), QStringLiteral("SELECT proj_status_id AS k, proj_status AS v FROM proj_status")},
        {QStringLiteral("pr_list"), QStringLiteral("SELECT pr_list_id AS k, pr_list_name AS v FROM pr_list")},
    };
    return list;
}

} // namespace

void HistoryValues::load()
{
    // Clearing first makes a repeated load() replace the earlier names instead of merging with
    // them.
    m_lists.clear();
    m_yearLabels.clear();
    kit::Dataset query;
    for (const auto& [name, sql] : listStatements()) {
        query.setSql(sql);
        query.open();
        // operator[] creates the list even when the query returns no rows. If k repeats, the later
        // row's text overwrites the earlier one.
        QHash<QString, QString>& list = m_lists[name];
        for (int r = 0; r < query.rowCount(); ++r)
            list.insert(query.valueAt(r, QStringLiteral("k")).toString(), query.valueAt(r, QStringLiteral("v")).toString());
    }
    // One row per plan period. The five labels are stored in order, so index 0 holds y1 and
    // caption() reads index year - 1.
    query.setSql(QStringLiteral("SELECT main_year_id, y1, y2, y3, y4, y5 FROM main_year"));
    query.open();
    for (int r = 0; r < query.rowCount(); ++r) {
        QStringList labels;
        for (int y = 1; y <= 5; ++y)
            labels.append(query.valueAt(r, QStringLiteral("y%1").arg(y)).toString());
        m_yearLabels.insert(query.valueAt(r, QStringLiteral("main_year_id")).toString(), labels);
    }
    query.close();
}

QString HistoryValues::caption(const HistoryField* field, const QString& column, const QVariant& mainYearId) const
{
    if (!field)
        return column;
    // Only the five yearly amount and status fields have a non-zero year.
    if (field->year == 0)
        return field->caption;
    // The amounts and their statuses stand under the period's year labels, "ปี 1" .. "ปี 5" without one.
    QString label = m_yearLabels.value(mainYearId.toString()).value(field->year - 1);
    // An unknown period gives an empty list, and value() on it gives an empty label. For example,
    // year 3 with no label becomes "งบ/ปี ปี 3".
    if (label.trimmed().isEmpty())
        label = QStringLiteral("ปี %1").arg(field->year);
    return field->caption + u' ' + label;
}

QString HistoryValues::text(const HistoryField* field, const QVariant& value) const
{
    // NULL and invalid values give an empty string before any formatting.
    if (value.isNull() || !value.isValid())
        return QString();
    const QString raw = value.toString();
    if (!field)
        return raw;
    switch (field->kind) {
    case HistoryValueKind::Text:
    case HistoryValueKind::Number:
        return raw;
    case HistoryValueKind::Amount:
        return kit::formatNumberValue(raw, QStringLiteral("#,##0"));
    case HistoryValueKind::Date:
        return kit::dates::shortDate(kit::dates::toDate(raw));
    case HistoryValueKind::Choice:
        // Compares the trimmed value, so " 2" matches code "2". With no match, the raw value is
        // returned.
        for (const auto& [code, caption] : field->choices) {
            if (code == raw.trimmed())
                return caption;
        }
        return raw;
    case HistoryValueKind::Lookup:
        // value(raw, raw) returns the raw key when the list or the key is unknown, including
        // before load().
        return m_lists.value(field->lookup).value(raw, raw);
    case HistoryValueKind::Flag:
        // Only exactly "1" counts as ticked; "0" or any other text reads as not chosen.
        return raw == u"1" ? QStringLiteral("เลือก") : QStringLiteral("ไม่เลือก");
    case HistoryValueKind::PdfSize:
        return QStringLiteral("ไฟล์ PDF %1 ไบต์").arg(kit::formatNumberValue(raw, QStringLiteral("#,##0")));
    }
    // Reached only for a kind value outside the listed enumerators.
    return raw;
}
