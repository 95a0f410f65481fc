/*
 * Reads one project of the register and its three lists for the printed project form, then either
 * builds the report document from a given layout file or opens the preview with the form's own
 * layout. Every statement is filtered by the same proj_id and main_year_id. readRows runs each
 * statement in a short-lived dataset and copies its rows into a TableRows. projectFormRows checks
 * that the project exists before reading the lists, so both callers fail with kit::Error before
 * any layout is loaded.
 */
#include "reports/ProjectForm.h"

#include "kit/data/Dataset.h"
#include "kit/data/Errors.h"
#include "kit/report/ReportLayout.h"
#include "kit/report/ReportPreview.h"
#include "kit/report/ReportRows.h"

#include <QObject>

namespace reports {

namespace {

// The project with the names of its codes and of its place: plan period and its five budget
// years, issue, sub-plan, budget source, national strategy, work plan, urgency, the five amount
// statuses, the main agency, the registering agency and work group, and the location's names.
const char* const kProjectSql =
    "SELECT r.*, y.main_year, y.y1, y.y2, y.y3, y.y4, y.y5, n.proj_numb_name, s.proj_numb_sub_name, "
    "m.money_name, d.dat_name, w.plan_work_name, l.level_name, "
    "s1.proj_money_status_name AS status_1_name, s2.proj_money_status_name AS status_2_name, "
    "s3.proj_money_status_name AS status_3_name, s4.proj_money_status_name AS status_4_name, "
    "s5.proj_money_status_name AS status_5_name, "
    "o.org_full_name AS main_org_name, c.org_full_name, c.org_sort_name, "
    "g.org_sub_full_name, g.org_sub_sort_name, "
    "chw.name AS chw_name, amp.name AS amp_name, tmb.name AS tmb_name, "
    "CONCAT('(', IFNULL(r.proj_mn_fullname, ''), ')') AS signer_name, "
    "CONCAT('ตำแหน่ง ', IFNULL(r.proj_mn_position, '')) AS signer_position, "
    "IFNULL(r.year_1,0)+IFNULL(r.year_2,0)+IFNULL(r.year_3,0)+IFNULL(r.year_4,0)+IFNULL(r.year_5,0) AS years_total "
    "FROM regist_project_new r "
    "LEFT JOIN main_year y ON y.main_year_id = r.main_year_id "
    "LEFT JOIN proj_numb n ON n.proj_numb_id = r.numb "
    "LEFT JOIN proj_numb_sub s ON s.proj_numb_sub_id = r.numb_sub "
    "LEFT JOIN proj_money m ON m.money_id = r.money_id "
    "LEFT JOIN proj_dot d ON d.dot_id = r.dot_id "
    "LEFT JOIN plan_work w ON w.plan_work_id = r.plan_work_id "
    "LEFT JOIN proj_level l ON l.level_id = r.a4 "
    "LEFT JOIN proj_money_status s1 ON s1.proj_money_status_id = r.year_1_status "
    "LEFT JOIN proj_money_status s2 ON s2.proj_money_status_id = r.year_2_status "
    "LEFT JOIN proj_money_status s3 ON s3.proj_money_status_id = r.year_3_status "
    "LEFT JOIN proj_money_status s4 ON s4.proj_money_status_id = r.year_4_status "
    "LEFT JOIN proj_money_status s5 ON s5.proj_money_status_id = r.year_5_status "
    "LEFT JOIN organize_list o ON o.org_id = r.org_id "
    "LEFT JOIN organize_list c ON c.org_id = r.c_org_id "
    "LEFT JOIN organize_sub_list g ON g.org_sub_id = r.c_org_sub_id "
    "LEFT JOIN thaiaddress chw ON chw.chwpart = r.chw AND chw.amppart = '00' AND chw.tmbpart = '00' "
    "LEFT JOIN thaiaddress amp ON amp.chwpart = r.chw AND amp.amppart = r.amp AND amp.codetype = 2 AND amp.tmbpart = '00' "
    "LEFT JOIN thaiaddress tmb ON tmb.chwpart = r.chw AND tmb.amppart = r.amp AND tmb.tmbpart = r.tmb AND tmb.codetype = 3 "
    "WHERE r.proj_id = :proj_id AND r.main_year_id = :main_year_id";

// Lists the project's master plans with their names, one row per m23_list entry in m23_id order; a
// plan id with no match in proj_m23 keeps its row, with a null name.
const char* const kMasterPlansSql =
    "SELECT m.*, p.m23_name FROM m23_list m LEFT JOIN proj_m23 p ON p.m23_id = m.m23_id "
    "WHERE m.main_year_id = :main_year_id AND m.proj_id = :proj_id ORDER BY m.m23_id";
// There is no ORDER BY, so the activity rows come in whatever order the server returns.
const char* const kActivitiesSql =
    "SELECT * FROM proj_plan_3m WHERE proj_id = :proj_id AND main_year_id = :main_year_id";
// Past results come oldest date first.
const char* const kResultsSql =
    "SELECT * FROM proj_success WHERE proj_id = :proj_id AND main_year_id = :main_year_id "
    "ORDER BY proj_success_date";

// The rows of a statement for the project, copied so that the form outlives its queries.
std::shared_ptr<kit::report::TableRows> readRows(const char* sql, qint64 projId, qint64 mainYearId)
{
    // The dataset is made under this local owner and so lasts only for this call, which is why its
    // values are copied out before returning.
    QObject owner;
    kit::Dataset* query = kit::makeDataset(&owner, QStringLiteral("ProjectFormQr"), QString::fromUtf8(sql));
    query->setParam(QStringLiteral("proj_id"), projId);
    query->setParam(QStringLiteral("main_year_id"), mainYearId);
    query->open();
    // The column names come from the statement itself, so the layout can read any of its columns
    // by name, aliases such as signer_name included.
    const QStringList fields = query->fieldNames();
    auto rows = std::make_shared<kit::report::TableRows>(fields);
    rows->reserve(query->rowCount());
    for (int r = 0; r < query->rowCount(); ++r) {
        QVariantList values;
        values.reserve(fields.size());
        for (const QString& field : fields)
            values << query->valueAt(r, field);
        rows->addRow(std::move(values));
    }
    return rows;
}

} // namespace

QString projectFormLayoutName()
{
    return QStringLiteral("ProjectForm.json");
}

ProjectFormRows projectFormRows(qint64 projId, qint64 mainYearId)
{
    ProjectFormRows rows;
    // The project row carries years_total, the five yearly amounts with NULL counted as 0; for
    // example, 100, NULL and 50 give 150.
    auto project = readRows(kProjectSql, projId, mainYearId);
    // An empty result means the id and period match no register row; projId 15, for example, gives
    // the message with 15 in it, and the lists are never read.
    if (project->rowCount() == 0)
        throw kit::Error(QStringLiteral("ไม่พบโครงการรหัส %1 ในทะเบียน (อาจถูกลบไปแล้ว)").arg(projId));
    rows.project = project;
    // These keys are the names under which the layout reads its lists.
    rows.lists.insert(QStringLiteral("masterPlans"), readRows(kMasterPlansSql, projId, mainYearId));
    rows.lists.insert(QStringLiteral("activities"), readRows(kActivitiesSql, projId, mainYearId));
    rows.lists.insert(QStringLiteral("results"), readRows(kResultsSql, projId, mainYearId));
    return rows;
}

std::shared_ptr<const kit::report::ReportDocument> projectFormDocument(const QString& layoutFile, qint64 projId,
                                                                       qint64 mainYearId)
{
    ProjectFormRows rows = projectFormRows(projId, mainYearId);
    // Loads layoutFile as given, without passing it through reportFilePath as showProjectForm
    // does.
    return std::make_shared<const kit::report::ReportDocument>(kit::report::loadLayout(layoutFile), rows.project,
                                                               rows.lists);
}

void showProjectForm(qint64 projId, qint64 mainYearId, QWidget* owner)
{
    ProjectFormRows rows = projectFormRows(projId, mainYearId);
    // The layout's name is turned into a path by reportFilePath before the preview opens over
    // owner.
    kit::report::showReport(kit::report::reportFilePath(projectFormLayoutName()), rows.project, rows.lists, owner);
}

} // namespace reports
