/*
 * Builds a statistics dashboard for one plan period, covering either one agency or all of them. A
 * left panel holds the lookups and a grid of project counts per agency and check status, six chart
 * tabs sit on the right, and four counters sit below. Every figure comes from processFigures. It
 * checks the choices, rebuilds each dataset's statement through prepare (period condition,
 * optional agency condition, tail) and opens it. The counters are the row counts of queries that
 * keep one row per project, and each chart is bound to its own dataset.
 */
#include "review/StatisticsDashboardWindow.h"

#include "kit/chart/DbChart.h"
#include "kit/data/Dataset.h"
#include "kit/ui/DbEditors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Dialogs.h"
#include "kit/ui/FormBuilders.h"
#include "kit/ui/Guard.h"
#include "kit/ui/Icons.h"
#include "kit/ui/Labelled.h"
#include "kit/ui/HeaderStrip.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>


namespace {

const QString kNoPeriod = QStringLiteral("กรุณาระบุข้อมูลปีที่ทบทวน!!!");
const QString kNoAgency = QStringLiteral("กรุณาระบุหน่วยงาน หรือเลือก \"ข้อมูลทั้งหมด\"!!!");

// kYearCondition opens the WHERE clause and kAgencyCondition only extends it. For that reason
// prepare puts the agency condition straight after a head that already has its WHERE, and every
// tail starts with AND or GROUP BY.
const QString kYearCondition = QStringLiteral(" WHERE main_year_id IN (:main_year_id)");
const QString kAgencyCondition = QStringLiteral(" AND org_id IN (:org_id)");

// Builds a bar chart labelled by the label field, with bars as high as the total column, placed in
// the order of the order field. That field need not be shown; the agency charts order by org_id.
kit::DbChart* barChart(QWidget* parent, const QString& name, kit::Dataset* ds, const QString& label,
                       const QString& order, kit::DbChart::Marks marks)
{
    auto* chart = new kit::DbChart(parent);
    chart->setObjectName(name);
    chart->setKind(kit::DbChart::Kind::Bars);
    chart->setFields(label, QStringLiteral("total"));
    chart->setOrderField(order);
    chart->setMarks(marks);
    chart->setDataset(ds);
    return chart;
}

// Pie slices follow in ascending order of their size.
kit::DbChart* pieChart(QWidget* parent, const QString& name, kit::Dataset* ds, const QString& label,
                       kit::DbChart::Marks marks, Qt::Alignment legend)
{
    auto* chart = new kit::DbChart(parent);
    chart->setObjectName(name);
    chart->setKind(kit::DbChart::Kind::Pie);
    chart->setFields(label, QStringLiteral("total"));
    chart->setOrderField(QStringLiteral("total"));
    chart->setMarks(marks);
    chart->setCalloutLength(20);
    chart->setLegendAlignment(legend);
    chart->setDataset(ds);
    return chart;
}

} // namespace

StatisticsDashboardWindow::StatisticsDashboardWindow(QWidget* owner)
    : kit::FormBase(owner)
{
    setObjectName(QStringLiteral("ChkProjFrm"));
    setCaption(QStringLiteral("ChkProjFrm"));
    setOpenMaximised(true);
    buildQueries();

    auto* root = new QVBoxLayout(this);
    header = new kit::HeaderStrip(QStringLiteral("ตรวจสอบโครงการฯ"), this);
    root->addWidget(header);
    splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("splitter"));
    splitter->addWidget(buildListPanel());
    splitter->addWidget(buildChartTabs());
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 2);
    // The initial widths are 520 and 840. Later resizing shares the change 1 to 2 by the stretch
    // factors, and neither side can be collapsed.
    splitter->setSizes({520, 840});
    splitter->setChildrenCollapsible(false);
    root->addWidget(splitter, 1);
    root->addLayout(buildCounterBar());
    connectHandlers();
}

StatisticsDashboardWindow::~StatisticsDashboardWindow() = default;

void StatisticsDashboardWindow::buildQueries()
{
    YearQr = kit::makeDataset(this, QStringLiteral("YearQr"), QStringLiteral("SELECT * FROM main_year"));
    OrgQr = kit::makeDataset(this, QStringLiteral("OrgQr"), QStringLiteral("SELECT * FROM organize_list"));
    // The others get their statements from the processing.
    ProjQr = kit::makeDataset(this, QStringLiteral("ProjQr"));
    totalQr = kit::makeDataset(this, QStringLiteral("totalQr"));
    AQr = kit::makeDataset(this, QStringLiteral("AQr"));
    BQr = kit::makeDataset(this, QStringLiteral("BQr"));
    CQr = kit::makeDataset(this, QStringLiteral("CQr"));
    projectsPerAgencyQr = kit::makeDataset(this, QStringLiteral("projectsPerAgencyQr"));
    budgetPerAgencyQr = kit::makeDataset(this, QStringLiteral("budgetPerAgencyQr"));
    projectsPerIssueQr = kit::makeDataset(this, QStringLiteral("projectsPerIssueQr"));
    projectsPerSubPlanQr = kit::makeDataset(this, QStringLiteral("projectsPerSubPlanQr"));
    budgetPerSourceQr = kit::makeDataset(this, QStringLiteral("budgetPerSourceQr"));
    budgetPerYearQr = kit::makeDataset(this, QStringLiteral("budgetPerYearQr"));
}

// The left panel: the two lookups one above the other with the check box below them and the
// button to their right, and the grid under them.
QGroupBox* StatisticsDashboardWindow::buildListPanel()
{
    projectsBox = new QGroupBox(QStringLiteral("รายการโครงการ"), this);
    txtYearID = kit::lookupBox(projectsBox, QStringLiteral("txtYearID"), YearQr, QStringLiteral("main_year_id"),
                               QStringLiteral("main_year"));
    txtOrg = kit::lookupBox(projectsBox, QStringLiteral("txtOrg"), OrgQr, QStringLiteral("org_id"),
                            QStringLiteral("org_full_name"));
    allAgenciesCheck = new QCheckBox(QStringLiteral("ข้อมูลทั้งหมด"), projectsBox);
    allAgenciesCheck->setObjectName(QStringLiteral("allAgenciesCheck"));
    // Checked at start, so processing covers every agency until the box is cleared and an agency
    // is chosen.
    allAgenciesCheck->setChecked(true);
    processButton = kit::makeButton(projectsBox, QStringLiteral("processButton"), QStringLiteral("ประมวลผล"),
                                QStringLiteral("chart"), 0);

    auto* choices = new QGridLayout;
    kit::labelled(choices, 0, 0, QStringLiteral("แผนพัฒนา"), txtYearID);
    kit::labelled(choices, 1, 0, QStringLiteral("หน่วยงาน"), txtOrg);
    choices->addWidget(allAgenciesCheck, 2, 1);
    // The button spans rows 0 to 2 of column 2 and, with its expanding size policy, fills their
    // height.
    choices->addWidget(processButton, 0, 2, 3, 1);
    choices->setColumnStretch(1, 1);
    processButton->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);

    agencyGrid = new kit::DbGrid(projectsBox);
    agencyGrid->setObjectName(QStringLiteral("agencyGrid"));
    agencyGrid->setLabelText(QStringLiteral("รายการโครงการ"));
    // Fed by ProjQr, which is grouped by agency and check status, so an agency has one line per
    // status it holds. Only the status value "5" is mapped to a picture.
    agencyGrid->setColumns({
        {QString(), QString(), kit::ColumnKind::RowNumber, QStringLiteral("#,##0"), {}, 50, false,
         QStringLiteral("agencyGridRowNumber")},
        {QStringLiteral("หน่วยงาน"), QStringLiteral("org_full_name"), kit::ColumnKind::Text, {}, {}, 300},
        {QStringLiteral("จำนวน"), QStringLiteral("total"), kit::ColumnKind::Number, QStringLiteral("#,##0"), {}, 70},
        {QStringLiteral("สถานะ"), QStringLiteral("proj_admin_chk_id"), kit::ColumnKind::Picture, {},
         {{QStringLiteral("5"), kit::icon(QStringLiteral("ok"))}}, 60},
    });
    agencyGrid->setDataset(ProjQr);

    auto* panel = new QVBoxLayout(projectsBox);
    panel->addLayout(choices);
    panel->addWidget(agencyGrid, 1);
    return projectsBox;
}

QTabWidget* StatisticsDashboardWindow::buildChartTabs()
{
    using Marks = kit::DbChart::Marks;
    chartTabs = new QTabWidget(this);
    chartTabs->setObjectName(QStringLiteral("chartTabs"));
    // Agencies in the order of their number; chart 2's bars are as high as the agency's budget.
    projectsPerAgencyChart = barChart(chartTabs, QStringLiteral("projectsPerAgencyChart"), projectsPerAgencyQr, QStringLiteral("org_sort_name"),
                        QStringLiteral("org_id"), Marks::LabelAndValue);
    budgetPerAgencyChart = barChart(chartTabs, QStringLiteral("budgetPerAgencyChart"), budgetPerAgencyQr, QStringLiteral("org_sort_name"),
                        QStringLiteral("org_id"), Marks::Value);
    projectsPerIssueChart = pieChart(chartTabs, QStringLiteral("projectsPerIssueChart"), projectsPerIssueQr, QStringLiteral("proj_numb_name"),
                        Marks::LabelAndShare, Qt::AlignRight);
    projectsPerSubPlanChart = pieChart(chartTabs, QStringLiteral("projectsPerSubPlanChart"), projectsPerSubPlanQr, QStringLiteral("proj_numb_sub_name"),
                        Marks::Share, Qt::AlignBottom);
    budgetPerSourceChart = pieChart(chartTabs, QStringLiteral("budgetPerSourceChart"), budgetPerSourceQr, QStringLiteral("money_name"),
                        Marks::Share, Qt::AlignRight);
    // Periods in ascending order of their budget.
    budgetPerYearChart = barChart(chartTabs, QStringLiteral("budgetPerYearChart"), budgetPerYearQr, QStringLiteral("main_year"),
                        QStringLiteral("total"), Marks::Value);

    // Each chart's caption serves as its accessible name, its picture name and its tab title. The
    // order of this list is the tab order.
    const QList<QPair<kit::DbChart*, QString>> tabs{
        {projectsPerAgencyChart, QStringLiteral("กราฟแสดงจำนวนโครงการ")},
        {budgetPerAgencyChart, QStringLiteral("กราฟสรุปงบประมาณ")},
        {projectsPerIssueChart, QStringLiteral("กราฟสรุปแยกตามประเด็นการพัฒนา")},
        {projectsPerSubPlanChart, QStringLiteral("กราฟสรุปแยกโครงการหลัก")},
        {budgetPerSourceChart, QStringLiteral("กราฟสรุปแยกตามแหล่งงบประมาณ")},
        {budgetPerYearChart, QStringLiteral("สรุปงบประมาณในปี")},
    };
    for (const auto& [chart, caption] : tabs) {
        chart->setAccessibleName(caption);
        chart->setPictureName(caption);
        chartTabs->addTab(chart, caption);
    }
    chartTabs->setCurrentIndex(0);
    return chartTabs;
}

QLayout* StatisticsDashboardWindow::buildCounterBar()
{
    auto* bar = new QHBoxLayout;
    // Each counter shows ":" until processFigures sets its text. The four labels share the bar's
    // width equally, and their text can be selected with the mouse.
    auto counter = [this, bar](const char* name) {
        auto* label = new QLabel(QStringLiteral(":"), this);
        label->setObjectName(QLatin1String(name));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        bar->addWidget(label, 1);
        return label;
    };
    txtTotal = counter("txtTotal");
    txtA = counter("txtA");
    txtB = counter("txtB");
    txtC = counter("txtC");
    return bar;
}

void StatisticsDashboardWindow::connectHandlers()
{
    kit::on(allAgenciesCheck, &QCheckBox::toggled, this, &StatisticsDashboardWindow::allAgenciesToggled);
    kit::on(processButton, &QPushButton::clicked, this, &StatisticsDashboardWindow::processFigures);
}

void StatisticsDashboardWindow::FormShow()
{
    // Both lookups are reloaded on every show, so periods or agencies added meanwhile are offered.
    YearQr->close();
    YearQr->open();
    OrgQr->close();
    OrgQr->open();
}

void StatisticsDashboardWindow::allAgenciesToggled()
{
    // Checking empties the agency lookup. Unchecking leaves it as it is, to be filled in before
    // processing.
    if (allAgenciesCheck->isChecked())
        txtOrg->clear();
}

void StatisticsDashboardWindow::prepare(kit::Dataset* ds, const QString& head, const QString& tail, bool oneAgency)
{
    ds->close();
    ds->setSql(head + (oneAgency ? kAgencyCondition : QString()) + tail);
    ds->setParam(QStringLiteral("main_year_id"), txtYearID->value().toLongLong());
    if (oneAgency)
        ds->setParam(QStringLiteral("org_id"), txtOrg->value().toLongLong());
}

void StatisticsDashboardWindow::processFigures()
{
    // The period is checked by its shown text. Both checks run before the first dataset is closed.
    if (txtYearID->displayText().isEmpty()) {
        kit::showMessage(kNoPeriod);
        return;
    }
    const bool oneAgency = !allAgenciesCheck->isChecked();
    // Asked for one agency without naming it: say so before anything changes.
    if (oneAgency && txtOrg->value().isNull()) {
        kit::showMessage(kNoAgency);
        return;
    }

    // data_project holds a project once per master plan: every count is of distinct projects and
    // every sum runs over one row per project.
    const QString rows = QStringLiteral("SELECT * FROM data_project") + kYearCondition;
    const QString oneRowEach = QStringLiteral(" GROUP BY proj_id");
    // One row per agency and check status, with the count of distinct projects in total.
    prepare(ProjQr, QStringLiteral("SELECT *,COUNT(DISTINCT proj_id) as total FROM data_project") + kYearCondition,
            QStringLiteral(" GROUP BY org_id, proj_admin_chk_id"), oneAgency);
    ProjQr->open();
    // totalQr, AQr, BQr and CQr keep one row per project, so their row counts are project counts.
    // AQr, BQr and CQr add check status 1, 2 or 3 to the conditions.
    prepare(totalQr, rows, oneRowEach, oneAgency);
    totalQr->open();
    prepare(AQr, rows, QStringLiteral(" AND proj_admin_chk_id=1") + oneRowEach, oneAgency);
    AQr->open();
    prepare(BQr, rows, QStringLiteral(" AND proj_admin_chk_id=2") + oneRowEach, oneAgency);
    BQr->open();
    prepare(CQr, rows, QStringLiteral(" AND proj_admin_chk_id=3") + oneRowEach, oneAgency);
    CQr->open();

    // For example, five data_project rows of three projects give totalQr three rows, and the text
    // shows 3.
    const QString total = QString::number(totalQr->rowCount());
    txtTotal->setText(oneAgency ? QStringLiteral("โครงการ : ") + total + QStringLiteral(" โครงการ")
                                : QStringLiteral("โครงการทั้งหมด : ") + total + QStringLiteral(" โครงการ"));
    txtA->setText(QStringLiteral("อยู่ระหว่างตรวจสอบโครงการ : ") + QString::number(AQr->rowCount()));
    txtB->setText(QStringLiteral("ส่งกลับ เพื่อแก้ไขเพิ่มเติม : ") + QString::number(BQr->rowCount()));
    txtC->setText(QStringLiteral("ตรวจสอบโครงการสำเร็จ : ") + QString::number(CQr->rowCount()));

    // The budget charts sum one row per project of the period (and agency).
    const QString projects = QStringLiteral(" FROM (SELECT * FROM data_project") + kYearCondition;
    const QString projectsTail = oneRowEach + QStringLiteral(") p");
    prepare(projectsPerAgencyQr, QStringLiteral("SELECT org_id,org_sort_name,COUNT(DISTINCT proj_id) as total FROM data_project")
                       + kYearCondition,
            QStringLiteral(" GROUP BY org_id"), oneAgency);
    prepare(budgetPerAgencyQr, QStringLiteral("SELECT org_id,org_sort_name,SUM(money_proj) as total") + projects,
            projectsTail + QStringLiteral(" GROUP BY org_id"), oneAgency);
    prepare(projectsPerIssueQr, QStringLiteral("SELECT org_id,proj_numb_name,COUNT(DISTINCT proj_id) as total FROM data_project")
                       + kYearCondition,
            QStringLiteral(" GROUP BY proj_numb_name"), oneAgency);
    // Only projects of source 1 are counted here, with one slice per numb_sub.
    prepare(projectsPerSubPlanQr, QStringLiteral("SELECT numb_sub,proj_numb_sub_name,COUNT(DISTINCT proj_id) as total FROM data_project")
                       + kYearCondition + QStringLiteral(" AND money_id=1"),
            QStringLiteral(" GROUP BY numb_sub"), oneAgency);
    prepare(budgetPerSourceQr, QStringLiteral("SELECT money_id,money_name,SUM(money_proj) as total") + projects,
            projectsTail + QStringLiteral(" GROUP BY money_id"), oneAgency);
    // Every period of every agency, whatever is chosen.
    budgetPerYearQr->close();
    // Takes no parameters and does not pass through prepare. The inner grouping by main_year_id
    // and proj_id keeps one row per project in each period it appears in.
    budgetPerYearQr->setSql(QStringLiteral(
        "SELECT main_year_id,main_year,SUM(money_proj) as total FROM "
        "(SELECT * FROM data_project GROUP BY main_year_id, proj_id) p GROUP BY main_year_id"));

    // The chart queries open only once all six statements are set. The counters above were already
    // read from their own queries.
    for (kit::Dataset* chartQuery : {projectsPerAgencyQr, budgetPerAgencyQr, projectsPerIssueQr, projectsPerSubPlanQr, budgetPerSourceQr, budgetPerYearQr})
        chartQuery->open();
}
