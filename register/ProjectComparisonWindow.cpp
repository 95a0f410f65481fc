/*
 * Shows two registered projects side by side in a read-only table, one row per entry of a fixed
 * field list and one column per project. The constructor builds the table and a single query keyed
 * by proj_id that joins the project to its plan period, agencies, work plan, place names and
 * review status. setProjects runs that query once per column, left then right, turning each field
 * into a cell. Table rows and rowOfField both index the same static list, so row i always means
 * fieldRows()[i].
 */
#include "register/ProjectComparisonWindow.h"

#include "kit/data/Dataset.h"
#include "kit/format/NumberFormat.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The rows shown: caption, and the column of the statement below that fills it ("" for the
// captions of the amounts, which take the plan period's year names).
struct FieldRow {
    QString caption;
    QString field;
    // Marks a row whose value is shown as currency and right-aligned.
    bool amount = false;
};

const QList<FieldRow>& fieldRows()
{
    // Built once on first call and shared by the constructor, fillColumn and rowOfField; the order
    // here is the table's row order (22 rows).
    static const QList<FieldRow> rows = {
        {QStringLiteral("รหัสโครงการ"), QStringLiteral("proj_id")},
        {QStringLiteral("แผนพัฒนา"), QStringLiteral("main_year")},
        {QStringLiteral("กิจกรรมหลัก/โครงการ (แบบเต็ม)"), QStringLiteral("proj_name_full")},
        {QStringLiteral("ชื่อโครงการ"), QStringLiteral("proj_name")},
        {QStringLiteral("แผนงาน"), QStringLiteral("plan_work_name")},
        {QStringLiteral("หน่วยงาน"), QStringLiteral("org_full_name")},
        {QStringLiteral("หน่วยงานที่รับผิดชอบ"), QStringLiteral("org_sub_full_name")},
        {QStringLiteral("ผู้รับผิดชอบ"), QStringLiteral("proj_mn_fullname")},
        {QStringLiteral("ตำแหน่ง"), QStringLiteral("proj_mn_position")},
        {QStringLiteral("โทร."), QStringLiteral("proj_mn_tel")},
        {QStringLiteral("ชื่อหมู่บ้าน"), QStringLiteral("house_name")},
        {QStringLiteral("หมู่ที่"), QStringLiteral("moo")},
        {QStringLiteral("จังหวัด"), QStringLiteral("chw_name")},
        {QStringLiteral("อำเภอ"), QStringLiteral("amp_name")},
        {QStringLiteral("ตำบล"), QStringLiteral("tmb_name")},
        {QStringLiteral("สถานะการตรวจสอบ"), QStringLiteral("proj_admin_chk")},
        {QStringLiteral("งบประมาณรวม"), QStringLiteral("money_proj"), true},
        {QStringLiteral("งบประมาณปีที่ 1"), QStringLiteral("year_1"), true},
        {QStringLiteral("งบประมาณปีที่ 2"), QStringLiteral("year_2"), true},
        {QStringLiteral("งบประมาณปีที่ 3"), QStringLiteral("year_3"), true},
        {QStringLiteral("งบประมาณปีที่ 4"), QStringLiteral("year_4"), true},
        {QStringLiteral("งบประมาณปีที่ 5"), QStringLiteral("year_5"), true},
    };
    return rows;
}

} // namespace

ProjectComparisonWindow::ProjectComparisonWindow(QWidget* owner) : kit::FormBase(owner)
{
    setObjectName(QStringLiteral("ProjectComparisonWindow"));
    setCaption(QStringLiteral("เปรียบเทียบโครงการที่อาจซ้ำซ้อน"));
    resize(900, 640);

    // The place joins each take a different level of thaiaddress: province where district and
    // subdistrict are '00', district where only the subdistrict is '00', subdistrict only when the
    // project's tmb is not '00'.
    ProjectQr = kit::makeDataset(this, QStringLiteral("ProjectQr"), QStringLiteral(
        "SELECT r.*, y.main_year, o.org_full_name, l.org_sub_full_name, pw.plan_work_name, "
        "t1.name AS chw_name, t2.name AS amp_name, t3.name AS tmb_name, c.proj_admin_chk "
        "FROM regist_project_new r "
        "LEFT JOIN main_year y ON y.main_year_id = r.main_year_id "
        "LEFT JOIN organize_list o ON o.org_id = r.c_org_id "
        "LEFT JOIN organize_sub_list l ON l.org_sub_id = r.c_org_sub_id "
        "LEFT JOIN plan_work pw ON pw.plan_work_id = r.plan_work_id "
        "LEFT JOIN thaiaddress t1 ON t1.chwpart = r.chw AND t1.amppart = '00' AND t1.tmbpart = '00' "
        "LEFT JOIN thaiaddress t2 ON t2.chwpart = r.chw AND t2.amppart = r.amp AND t2.tmbpart = '00' "
        "LEFT JOIN thaiaddress t3 ON t3.chwpart = r.chw AND t3.amppart = r.amp AND t3.tmbpart = r.tmb "
        "AND r.tmb <> '00' "
        "LEFT JOIN proj_admin_chk c ON c.proj_admin_chk_id = r.proj_admin_chk_id "
        "WHERE r.proj_id = :proj_id"));

    auto* root = new QVBoxLayout(this);
    auto* note = new QLabel(QStringLiteral("โครงการที่อาจซ้ำซ้อน (แสดงอย่างเดียว ไม่สามารถแก้ไขได้)"), this);
    root->addWidget(note);
    // Row count comes from the same list, so a caption and its cell always share an index.
    comparison = new QTableWidget(int(fieldRows().size()), 2, this);
    comparison->setObjectName(QStringLiteral("comparison"));
    comparison->setAccessibleName(QStringLiteral("เปรียบเทียบโครงการ"));
    // Together with the items' flags, which leave out ItemIsEditable, cells can be selected and
    // copied but not typed into.
    comparison->setEditTriggers(QAbstractItemView::NoEditTriggers);
    comparison->setWordWrap(true);
    comparison->setHorizontalHeaderLabels({QStringLiteral("โครงการที่ 1"), QStringLiteral("โครงการที่ 2")});
    QStringList captions;
    for (const FieldRow& f : fieldRows())
        captions << f.caption;
    comparison->setVerticalHeaderLabels(captions);
    comparison->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    comparison->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Stretch 1 gives the table all spare height; the note keeps its natural size.
    root->addWidget(comparison, 1);
}

ProjectComparisonWindow::~ProjectComparisonWindow() = default;

void ProjectComparisonWindow::setProjects(qint64 left, qint64 right)
{
    fillColumn(0, left);
    fillColumn(1, right);
}

void ProjectComparisonWindow::fillColumn(int column, qint64 projectId)
{
    // Closing first lets the new proj_id take effect on open, as the query is reused for both
    // columns.
    ProjectQr->close();
    ProjectQr->setParam(QStringLiteral("proj_id"), projectId);
    ProjectQr->open();
    // A missing project, for example one deleted meanwhile, leaves every cell of its column empty
    // rather than keeping the other project's values.
    const bool found = ProjectQr->rowCount() > 0;
    const QList<FieldRow>& rows = fieldRows();
    for (int row = 0; row < rows.size(); ++row) {
        QString text;
        if (found) {
            const QVariant v = ProjectQr->value(rows[row].field);
            // A NULL field, such as a subdistrict left out by the join, shows as an empty cell,
            // never as formatted zero.
            if (!v.isNull())
                text = rows[row].amount ? kit::formatCurrency(v) : v.toString();
        }
        auto* item = new QTableWidgetItem(text);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        if (rows[row].amount)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Each call replaces the column's items; the table owns the new ones.
        comparison->setItem(row, column, item);
    }
    // The dataset is left closed between calls, so it never holds either project's row.
    ProjectQr->close();
}

QString ProjectComparisonWindow::cellText(int row, int column) const
{
    const QTableWidgetItem* item = comparison->item(row, column);
    // No item yet (before setProjects) or an index outside the table gives an empty string.
    return item ? item->text() : QString();
}

int ProjectComparisonWindow::rowOfField(const QString& caption) const
{
    const QList<FieldRow>& rows = fieldRows();
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].caption == caption)
            return i;
    // -1 when no row has that caption; otherwise the first matching row.
    return -1;
}
