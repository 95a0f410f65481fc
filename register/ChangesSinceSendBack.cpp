/*
 * Builds the list of changes a project received since its last review send-back, from
 * project_history rows. readSendBackHistory fetches the rows from the deciding update onward,
 * oldest first, and readSubActivityNames fetches the current sub-activity names.
 * changesSinceSendBack scans the rows twice. The first scan finds the last send-back, the last
 * acceptance and every statement that carried a decision. The second turns each later row into a
 * captioned change. The local helpers sort rows by review code and group them into statements by
 * time, member, table and changed row.
 */
#include "register/ChangesSinceSendBack.h"

#include "kit/data/Dataset.h"

#include <QSet>

namespace {

const QString kRegister = QStringLiteral("regist_project_new");
const QString kReviewCode = QStringLiteral("proj_admin_chk_id");
const QString kProjectStatus = QStringLiteral("proj_status_id");
const QString kComments = QStringLiteral("proj_comment");
const QString kSubActivities = QStringLiteral("proj_plan_3m");
const QString kSubActivityName = QStringLiteral("project_sub_plan");

// The rows from the project's last send-back on (from its last acceptance when it was never sent
// back); nothing when there is neither. The review's decisions are the updates of the review code.
const QString kHistorySql = QStringLiteral(
    "SELECT history_id, changed_at, member_id, member_name, table_name, row_id, column_name, "
    "old_value, new_value, change_kind, main_year_id FROM project_history "
    "WHERE proj_id = :proj_id AND history_id >= ("
    "SELECT COALESCE(MAX(IF(TRIM(new_value) IN ('2', '4'), history_id, NULL)), "
    "MAX(IF(TRIM(new_value) = '3', history_id, NULL)), 9223372036854775807) "
    "FROM project_history WHERE proj_id = :proj_id AND table_name = 'regist_project_new' "
    "AND column_name = 'proj_admin_chk_id' AND change_kind = 'update') "
    "ORDER BY history_id");

const QString kSubActivitySql = QStringLiteral(
    "SELECT plan_3m_id, project_sub_plan FROM proj_plan_3m WHERE proj_id = :proj_id");

// Only updates count as decisions; an insert of the review code does not.
bool isDecision(const HistoryRecord& r)
{
    return r.table == kRegister && r.column == kReviewCode && r.kind == QStringLiteral("update");
}

// Trimmed, because the stored value may carry padding; the query's TRIM does the same.
QString code(const HistoryRecord& r)
{
    return r.newValue.toString().trimmed();
}

bool sendsBack(const HistoryRecord& r)
{
    return isDecision(r) && (code(r) == u"2" || code(r) == u"4");
}

bool accepts(const HistoryRecord& r)
{
    return isDecision(r) && code(r) == u"3";
}

// The rows one statement wrote: the same moment, member and changed row (a trigger writes one row
// per column of a statement, all with the statement's time).
QString statementKey(const HistoryRecord& r)
{
    // Rows sharing time, member, table and row id count as one statement; a null row id adds an
    // empty part.
    return r.changedAt.toString(Qt::ISODate) + u'|' + r.memberId + u'|' + r.table + u'|' + r.rowId.toString();
}

// Matches the member text of the history window: outside text, else name, else id.
QString memberOf(const HistoryRecord& r)
{
    if (r.memberId.isEmpty())
        return outsideMemberName();
    return r.memberName.isEmpty() ? r.memberId : r.memberName;
}

ReviewDecision decisionOf(const HistoryRecord& r)
{
    return ReviewDecision{r.changedAt, memberOf(r), code(r)};
}

} // namespace

// True as soon as one listed change is marked as coming after the acceptance.
bool ChangesSinceSendBack::changedAfterAcceptance() const
{
    for (const ChangeSinceSendBack& c : changes)
        if (c.afterAcceptance)
            return true;
    return false;
}

QString outsideMemberName()
{
    return QStringLiteral("not through this program");
}

// records must be oldest first, because the last matching index is taken as the most recent
// decision.
ChangesSinceSendBack changesSinceSendBack(const QList<HistoryRecord>& records, const HistoryValues& values,
                                          const QHash<QString, QString>& subActivityNames)
{
    ChangesSinceSendBack result;
    int sentBackAt = -1;
    int acceptedAt = -1;
    QSet<QString> decisionStatements;
    for (int i = 0; i < records.size(); ++i) {
        const HistoryRecord& r = records.at(i);
        // The later decision overwrites the index, so each one ends as the last of its kind; a row
        // cannot be both.
        if (sendsBack(r))
            sentBackAt = i;
        else if (accepts(r))
            acceptedAt = i;
        if (isDecision(r))
            decisionStatements.insert(statementKey(r));
    }
    // The send-back wins when there is one; an acceptance is the start only for a project never
    // sent back.
    const int start = sentBackAt >= 0 ? sentBackAt : acceptedAt;
    if (start < 0)
        return result;
    // A send-back is recorded only when one exists.
    if (sentBackAt >= 0)
        result.sentBack = decisionOf(records.at(sentBackAt));
    // An acceptance before the send-back is dropped and its index reset to -1, so no change gets
    // marked. Example: send-back at 5 and acceptance at 2 give no accepted entry. With no
    // send-back (-1), any acceptance is kept.
    if (acceptedAt > sentBackAt)
        result.accepted = decisionOf(records.at(acceptedAt));
    else
        acceptedAt = -1;
    const QString startStatement = statementKey(records.at(start));
    const QString acceptStatement = acceptedAt >= 0 ? statementKey(records.at(acceptedAt)) : QString();

    // Starts from the current names and learns from every row, those before the start included. A
    // later row overrides an earlier one, and a delete contributes its old name, so renamed or
    // removed sub-activities still get a name.
    QHash<QString, QString> names = subActivityNames;
    for (int i = 0; i < records.size(); ++i) {
        const HistoryRecord& r = records.at(i);
        if (r.table == kSubActivities && r.column == kSubActivityName) {
            const QVariant name = r.newValue.isNull() ? r.oldValue : r.newValue;
            if (!name.toString().trimmed().isEmpty())
                names.insert(r.rowId.toString(), name.toString().trimmed());
        }
        // Rows up to the start, comments and the decisions themselves are never listed.
        if (i <= start || r.table == kComments || isDecision(r))
            continue;
        const QString statement = statementKey(r);
        if (statement == startStatement)
            continue; // written with the send-back itself
        // A status change is dropped only when it shares its statement with a decision; status
        // changes made on their own stay.
        if (r.table == kRegister && r.column == kProjectStatus && decisionStatements.contains(statement))
            continue; // the project status that goes with a review decision

        const HistoryField* field = historyField(r.table, r.column);
        ChangeSinceSendBack c;
        c.historyId = r.historyId;
        c.changedAt = r.changedAt;
        c.member = memberOf(r);
        c.sheet = field ? field->sheet : QString();
        c.caption = values.caption(field, r.column, r.mainYearId);
        // Rows of other sub-activity columns get the sub-activity's name added, when a name is
        // known for that row.
        if (r.table == kSubActivities && r.column != kSubActivityName) {
            // a quarter of a sub-activity: which sub-activity
            const QString name = names.value(r.rowId.toString());
            if (!name.isEmpty())
                c.caption += QStringLiteral(" (กิจกรรมย่อย: %1)").arg(name);
        }
        c.oldText = values.text(field, r.oldValue);
        c.newText = values.text(field, r.newValue);
        // Only rows after the kept acceptance are marked, and not those written by the accepting
        // statement itself.
        c.afterAcceptance = acceptedAt >= 0 && i > acceptedAt && statement != acceptStatement;
        // Prepending to rows read oldest first leaves the list newest first.
        result.changes.prepend(c);
    }
    return result;
}

QList<HistoryRecord> readSendBackHistory(qint64 projId)
{
    kit::Dataset query;
    // The subquery picks the id of the last update of the review code to 2 or 4. Failing that it
    // takes the last update to 3. Failing both it takes the largest 64-bit value, so no row
    // qualifies. Rows from the chosen id on are returned.
    query.setSql(kHistorySql);
    query.setParam(QStringLiteral("proj_id"), projId);
    query.open();
    QList<HistoryRecord> records;
    records.reserve(query.rowCount());
    for (int row = 0; row < query.rowCount(); ++row) {
        // Reads one named column of the current row.
        auto at = [&](const char* field) { return query.valueAt(row, QString::fromLatin1(field)); };
        HistoryRecord r;
        r.historyId = at("history_id").toLongLong();
        r.changedAt = at("changed_at").toDateTime();
        r.memberId = at("member_id").toString();
        r.memberName = at("member_name").toString();
        r.table = at("table_name").toString();
        r.rowId = at("row_id");
        r.column = at("column_name").toString();
        r.oldValue = at("old_value");
        r.newValue = at("new_value");
        r.kind = at("change_kind").toString();
        r.mainYearId = at("main_year_id");
        records.append(r);
    }
    query.close();
    return records;
}

// Keys are the plan_3m_id as text, the same form as rowId.toString() used when looking names up.
QHash<QString, QString> readSubActivityNames(qint64 projId)
{
    kit::Dataset query;
    query.setSql(kSubActivitySql);
    query.setParam(QStringLiteral("proj_id"), projId);
    query.open();
    QHash<QString, QString> names;
    for (int row = 0; row < query.rowCount(); ++row)
        names.insert(query.valueAt(row, QStringLiteral("plan_3m_id")).toString(),
                     query.valueAt(row, QStringLiteral("project_sub_plan")).toString().trimmed());
    query.close();
    return names;
}
