/*
 * Builds the earlier-year report window: a year box with process and export buttons above two
 * tabs, each holding a grid bound to one query. Choosing a year closes both queries and binds its
 * text as :year_id, and only pressing process reopens them, fills the grids and writes the project
 * count into the status bar. Processing sets a flag and the processed year text, and a year change
 * clears them. Both exports check these, so a file is named after the year whose rows were
 * processed.
 */
#include "reports/EarlierYearReportWindow.h"

#include "kit/data/Dataset.h"
#include "kit/ui/DbEditors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Dialogs.h"
#include "kit/ui/FormBuilders.h"
#include "kit/ui/Guard.h"
#include "kit/ui/Labelled.h"
#include "kit/ui/HeaderStrip.h"
#include "kit/ui/PanelStatusBar.h"
#include "kit/xls/GridExport.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>


namespace {

// Placeholder for the count panel, with a dash where processYear writes the number; it is shown at
// start and again whenever the year changes.
const QString kNoCount = QStringLiteral("จำนวนโครงการฯ ทั้งหมด : - โครงการ");
// Shown by exportList instead of writing a file when the grids hold no processed rows for the year
// now in the box.
const QString kProcessFirst = QStringLiteral("กรุณากด \"ประมวลผลข้อมูล\" ของปีงบประมาณที่เลือก ก่อนส่งออกข้อมูล !!!");

// Builds one grid under parent and binds it to ds, so the grid shows whatever rows that dataset
// holds after each open.
kit::DbGrid* makeGrid(QWidget* parent, const QString& name, const QString& label, kit::Dataset* ds,
                      const QList<kit::GridColumn>& columns)
{
    auto* grid = new kit::DbGrid(parent);
    grid->setObjectName(name);
    grid->setLabelText(label);
    grid->setColumns(columns);
    grid->setDataset(ds);
    return grid;
}

} // namespace

EarlierYearReportWindow::EarlierYearReportWindow(QWidget* owner) : kit::FormBase(owner)
{
    setObjectName(QStringLiteral("ProjExportFrm"));
    setCaption(QStringLiteral("ProjExportFrm"));
    setOpenMaximised(true);
    // The queries come first because buildTabs hands ListQr and MoneyQr to the grids, which would
    // otherwise be bound to null pointers.
    buildQueries();

    auto* root = new QVBoxLayout(this);
    header = new kit::HeaderStrip(QStringLiteral("ฟอร์มรายงาน/การส่งออกข้อมูล"), this);
    root->addWidget(header);
    root->addWidget(buildYearGroup());
    root->addWidget(buildTabs(), 1);
    // One panel, 400 pixels wide, holds the project count; it starts with the placeholder because
    // nothing has been processed yet.
    statusBar = new kit::PanelStatusBar(this);
    statusBar->setObjectName(QStringLiteral("statusBar"));
    statusBar->setPanelCount(1);
    statusBar->setPanelWidth(0, 400);
    statusBar->setPanelText(0, kNoCount);
    root->addWidget(statusBar);
    // Wired last, once the year box and every button exist.
    connectHandlers();
    resize(1280, 800);
}

EarlierYearReportWindow::~EarlierYearReportWindow() = default;

void EarlierYearReportWindow::buildQueries()
{
    // One row per project: the project name and its house, village, full-address and site texts,
    // each NULL replaced by a space, run together into proj_full. If the view gives a project
    // several rows, GROUP_CONCAT joins their texts. Rows are ordered by numb, then by numb_sub.
    ListQr = kit::makeDataset(
        this, QStringLiteral("ListQr"),
        QStringLiteral("SELECT tmp.*, GROUP_CONCAT(tmp.proj_name, IF(tmp.h_name IS NULL,' ',tmp.h_name), "
                       "IF(tmp.m_name IS NULL,' ',tmp.m_name), IF(tmp.full_name IS NULL,' ',tmp.full_name), "
                       "IF(tmp.site IS NULL,' ',tmp.site) ) proj_full FROM (SELECT * FROM show_project_data) tmp "
                       "WHERE proj_year=:year_id GROUP BY tmp.proj_id ORDER BY tmp.numb ASC, tmp.numb_sub ASC"));
    // year_1 to year_5 are summed into y2566 to y2570, the field names the summary grid reads.
    // Projects without a proj_numb_name are left out of the summary.
    MoneyQr = kit::makeDataset(
        this, QStringLiteral("MoneyQr"),
        // Counted and summed over one row per project, also where the view gives a project
        // several rows (one per place).
        QStringLiteral("SELECT proj_numb_name,money,COUNT(DISTINCT proj_id) total,SUM(year_1) y2566,SUM(year_2) y2567,"
                       "SUM(year_3) y2568,SUM(year_4) y2569,SUM(year_5) y2570,SUM(year_total) y_total "
                       "FROM (SELECT * FROM show_project_data WHERE proj_numb_name IS NOT NULL AND proj_year=:year_id "
                       "GROUP BY proj_id) p "
                       "GROUP BY proj_numb_name, money ORDER BY proj_numb_name ASC, money ASC"));
}

QGroupBox* EarlierYearReportWindow::buildYearGroup()
{
    yearGroup = new QGroupBox(QStringLiteral("รายละเอียด"), this);
    auto* row = new QHBoxLayout(yearGroup);
    txtYear = new kit::DbComboBox(yearGroup);
    txtYear->setObjectName(QStringLiteral("txtYear"));
    txtYear->addItems({QStringLiteral("2566"), QStringLiteral("2567"), QStringLiteral("2568"),
                       QStringLiteral("2569"), QStringLiteral("2570")});
    // Clears the text after filling the list, so no year is chosen until the user picks one and
    // the valueChanged handler binds it.
    txtYear->setText(QString());
    txtYear->setMinimumWidth(120);
    kit::labelled(row, QStringLiteral("ระบุปีงบประมาณ"), txtYear, 0);
    processButton = kit::makeButton(yearGroup, QStringLiteral("processButton"), QStringLiteral("ประมวลผลข้อมูล"),
                                    QStringLiteral("search"));
    exportProjectsButton = kit::makeButton(yearGroup, QStringLiteral("exportProjectsButton"),
                                           QStringLiteral("ส่งออกข้อมูลโครงการฯ"), QStringLiteral("excel"));
    exportSummaryButton = kit::makeButton(yearGroup, QStringLiteral("exportSummaryButton"),
                                          QStringLiteral("ส่งออกข้อมูลสรุปงบประมาณ"), QStringLiteral("excel"));
    row->addWidget(processButton);
    row->addWidget(exportProjectsButton);
    row->addWidget(exportSummaryButton);
    row->addStretch(1);
    return yearGroup;
}

QTabWidget* EarlierYearReportWindow::buildTabs()
{
    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabs"));
    const auto text = kit::ColumnKind::Text;
    const auto number = kit::ColumnKind::Number;

    auto* projects = new QWidget(tabs);
    auto* projectsBox = new QVBoxLayout(projects);
    auto* detailGroup = new QGroupBox(QStringLiteral("รายละเอียดโครงการ"), projects);
    auto* detailBox = new QVBoxLayout(detailGroup);
    // Each field name is read from ListQr's rows; proj_full is the joined text built in the query,
    // and main_id has no caption.
    projectsGrid = makeGrid(detailGroup, QStringLiteral("projectsGrid"), QStringLiteral("รายละเอียดโครงการ"), ListQr, {
        {QStringLiteral("รหัสโครงการ"), QStringLiteral("proj_id"), number, QStringLiteral("0"), {}, 80},
        {QStringLiteral("โครงการปีงบฯ"), QStringLiteral("proj_year"), text, {}, {}, 80},
        {QStringLiteral("ประเด็นการพัฒนา"), QStringLiteral("proj_numb_name"), text, {}, {}, 220},
        {QStringLiteral("โครงการหลัก"), QStringLiteral("proj_numb_sub_name"), text, {}, {}, 220},
        {QStringLiteral("บ้าน"), QStringLiteral("h_name"), text, {}, {}, 100},
        {QStringLiteral("หมู่"), QStringLiteral("m_name"), text, {}, {}, 50},
        {QStringLiteral("ตำบล"), QStringLiteral("tmb"), text, {}, {}, 50},
        {QStringLiteral("อำเภอ"), QStringLiteral("amp"), text, {}, {}, 50},
        {QStringLiteral("จังหวัด"), QStringLiteral("chw"), text, {}, {}, 50},
        {QStringLiteral("full_address"), QStringLiteral("full_name"), text, {}, {}, 220},
        {QStringLiteral("โครงการ"), QStringLiteral("proj_full"), text, {}, {}, 360},
        {QStringLiteral("ยถทธศาสตร์ชาติ"), QStringLiteral("nation"), text, {}, {}, 200},
        {QStringLiteral("แหล่งงบประมาณ"), QStringLiteral("money"), text, {}, {}, 140},
        {QStringLiteral("หน่วยดำเนินการ"), QStringLiteral("ogr_work"), text, {}, {}, 180},
        {QStringLiteral("2566"), QStringLiteral("year_1"), number, {}, {}, 100},
        {QStringLiteral("2567"), QStringLiteral("year_2"), number, {}, {}, 100},
        {QStringLiteral("2568"), QStringLiteral("year_3"), number, {}, {}, 100},
        {QStringLiteral("2569"), QStringLiteral("year_4"), number, {}, {}, 100},
        {QStringLiteral("2570"), QStringLiteral("year_5"), number, {}, {}, 100},
        {QStringLiteral("รวมงบประมาณ"), QStringLiteral("year_total"), number, {}, {}, 110},
        {QStringLiteral("โครงการเดิม"), QStringLiteral("chk_2566"), text, {}, {}, 70},
        {QString(), QStringLiteral("main_id"), text, {}, {}, 80},
        {QStringLiteral("รายละเอียด"), QStringLiteral("chk_detail"), text, {}, {}, 200},
    });
    detailBox->addWidget(projectsGrid);
    projectsBox->addWidget(detailGroup);
    tabs->addTab(projects, QStringLiteral("รายงานข้อมูลโครงการฯ ที่ดำเนินการในปีงบประมาณ"));

    auto* summary = new QWidget(tabs);
    auto* summaryBox = new QVBoxLayout(summary);
    // Each row of MoneyQr is one pair of proj_numb_name and money, and total counts the distinct
    // projects in it.
    summaryGrid = makeGrid(summary, QStringLiteral("summaryGrid"), QStringLiteral("สรุปข้อมูลงบประมาณฯ"), MoneyQr, {
        {QStringLiteral("ประเด็นการพัฒนา"), QStringLiteral("proj_numb_name"), text, {}, {}, 320},
        {QStringLiteral("แหล่งงบประประมาณ"), QStringLiteral("money"), text, {}, {}, 180},
        {QStringLiteral("จำนวนโครงการ"), QStringLiteral("total"), number, {}, {}, 100},
        {QStringLiteral("พ.ศ 2566"), QStringLiteral("y2566"), number, {}, {}, 110},
        {QStringLiteral("พ.ศ 2567"), QStringLiteral("y2567"), number, {}, {}, 110},
        {QStringLiteral("พ.ศ. 2568"), QStringLiteral("y2568"), number, {}, {}, 110},
        {QStringLiteral("พ.ศ. 2569"), QStringLiteral("y2569"), number, {}, {}, 110},
        {QStringLiteral("พ.ศ. 2570"), QStringLiteral("y2570"), number, {}, {}, 110},
        {QStringLiteral("สรุปงบประมาณ"), QStringLiteral("y_total"), number, {}, {}, 120},
    });
    summaryBox->addWidget(summaryGrid);
    tabs->addTab(summary, QStringLiteral("สรุปข้อมูลงบประมาณฯ"));
    // The project list is the tab shown first.
    tabs->setCurrentIndex(0);
    return tabs;
}

void EarlierYearReportWindow::connectHandlers()
{
    // A year change resets both lists and the exports' state; each button runs exactly one
    // handler.
    kit::on(txtYear, &kit::DbEditor::valueChanged, this, &EarlierYearReportWindow::txtYearPropertiesChange);
    kit::on(processButton, &QPushButton::clicked, this, &EarlierYearReportWindow::processYear);
    kit::on(exportProjectsButton, &QPushButton::clicked, this, &EarlierYearReportWindow::exportProjects);
    kit::on(exportSummaryButton, &QPushButton::clicked, this, &EarlierYearReportWindow::exportSummary);
}

void EarlierYearReportWindow::FormCreate()
{
    // Open from the start with no year bound: an empty summary.
    MoneyQr->open();
}

void EarlierYearReportWindow::txtYearPropertiesChange()
{
    // Closing before binding empties both grids, so they stop showing the previous year's rows
    // under the new year's text; processYear reopens them with this parameter.
    ListQr->close();
    ListQr->setParam(QStringLiteral("year_id"), txtYear->text());
    MoneyQr->close();
    MoneyQr->setParam(QStringLiteral("year_id"), txtYear->text());
    // The lists are empty now: the count no longer describes them.
    m_processed = false;
    m_processedYear.clear();
    statusBar->setPanelText(0, kNoCount);
}

void EarlierYearReportWindow::processYear()
{
    // Closing and then opening re-runs both statements with the year bound by the last change,
    // also when the same year is processed twice.
    ListQr->close();
    ListQr->open();
    MoneyQr->close();
    MoneyQr->open();
    // ListQr groups by proj_id, so its row count is the project count; for example, 12 rows give
    // the text with 12 in place of the dash.
    statusBar->setPanelText(0, QStringLiteral("จำนวนโครงการฯ ทั้งหมด : ") + QString::number(ListQr->rowCount())
                                      + QStringLiteral(" โครงการ"));
    // Records which year the grids now hold, for exportList to check.
    m_processed = true;
    m_processedYear = txtYear->text();
}

void EarlierYearReportWindow::exportList(const QString& prefix, kit::DbGrid* grid)
{
    // Two conditions must hold: something has been processed, and it was the year now in the box.
    // For example, 2567 processed with the box still at 2567 passes, and the file name is built
    // from the prefix and 2567.
    if (!m_processed || txtYear->text() != m_processedYear) {
        kit::showMessage(kProcessFirst);
        return;
    }
    kit::exportGridToXls(kit::exportFileName(prefix, m_processedYear), grid);
}

void EarlierYearReportWindow::exportProjects()
{
    // The prefix begins the file name for the project list.
    exportList(QStringLiteral("โครงการปีงบประมาณ"), projectsGrid);
}

void EarlierYearReportWindow::exportSummary()
{
    // The prefix begins the file name for the budget summary.
    exportList(QStringLiteral("สรุปงบประมาณ"), summaryGrid);
}
