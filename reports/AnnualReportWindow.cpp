/*
 * Builds the annual report window: a period box, a process button, three grids over three datasets
 * (project list, budget summary, office list), Excel exports of each grid and a printed report
 * over a fourth dataset. FormShow reads the user's role and organisation keys from the user slots;
 * choosing a period stores its key; processPeriod then gives the four datasets their statements
 * for that period, narrowed by the role, sets the office grid's year captions, counts the projects
 * and enables printing. The exports first check that the grids still hold the rows of the period
 * shown in the box; printing re-reads the office list and shows the layout over PrintQr.
 */
#include "reports/AnnualReportWindow.h"

#include "kit/data/Dataset.h"
#include "db/UserSlots.h"
#include "kit/report/ReportLayout.h"
#include "kit/report/ReportPreview.h"
#include "kit/report/ReportRows.h"
#include "kit/ui/DbEditors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Dialogs.h"
#include "kit/ui/FormBuilders.h"
#include "kit/ui/Guard.h"
#include "kit/ui/Labelled.h"
#include "kit/ui/HeaderStrip.h"
#include "kit/xls/GridExport.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QVBoxLayout>


namespace {

const QString kNoData = QStringLiteral("ไม่มีข้อมูล!!!");
const QString kNoPeriod = QStringLiteral("กรุณาระบุปีงบประมาณ ก่อน !!!");
// The report layout that printReport opens through reportFilePath.
const QString kLayoutFile = QStringLiteral("Report-3.json");

const QString kProcessFirst = QStringLiteral("กรุณากด \"ประมวลผลข้อมูล\" ของแผนพัฒนาที่เลือก ก่อนส่งออกข้อมูล !!!");

// The index of the first of the five year columns of the office list (after six leading columns).
constexpr int kOfficeFirstYearColumn = 6;

// Builds a grid column with no width and no name by default; a Number column gets thousands
// separators, so 1234567 shows as 1,234,567, while the other kinds keep their default format.
kit::GridColumn column(const QString& caption, const QString& field, kit::ColumnKind kind = kit::ColumnKind::Text,
                       int width = 0, const QString& name = QString())
{
    kit::GridColumn c(caption, field, kind);
    c.width = width;
    c.name = name;
    if (kind == kit::ColumnKind::Number)
        c.format = QStringLiteral("#,##0");
    return c;
}

// The project number: a number without separators.
kit::GridColumn projectId()
{
    // Built directly, not through column(), so the Number column takes the format "0" and a
    // project id such as 12345 shows without a separator.
    kit::GridColumn c(QStringLiteral("รหัสโครงการ"), QStringLiteral("proj_id"), kit::ColumnKind::Number, QStringLiteral("0"));
    c.width = 90;
    return c;
}

// The number of projects in a list that holds a project once per master plan.
int projectCount(const kit::Dataset* ds)
{
    // A closed dataset counts as no projects.
    if (!ds->active())
        return 0;
    // The set keeps each proj_id once: three rows of project 7 (one per master plan) and one row
    // of project 9 give 2.
    QSet<qint64> projects;
    for (int r = 0; r < ds->rowCount(); ++r)
        projects.insert(ds->valueAt(r, QStringLiteral("proj_id")).toLongLong());
    return int(projects.size());
}

// A key held as text (a user slot): none when it is not a number.
std::optional<qint64> keyOf(const QString& text)
{
    // The text is trimmed before parsing, so " 42 " gives 42; text that is not a whole number,
    // such as "abc", gives none.
    bool isNumber = false;
    const qint64 key = text.trimmed().toLongLong(&isNumber);
    return isNumber ? std::optional<qint64>(key) : std::nullopt;
}

// A key as a statement's value: NULL (which matches no row) when there is none.
QVariant keyValue(const std::optional<qint64>& key)
{
    // The null value keeps the qint64 type, so the bound parameter stays typed as a number even
    // when it holds NULL.
    return key ? QVariant(*key) : QVariant(QMetaType::fromType<qint64>());
}

} // namespace

AnnualReportWindow::AnnualReportWindow(QWidget* owner) : kit::FormBase(owner)
{
    // The object name and the caption are set to the same text.
    setObjectName(QStringLiteral("ProjExportNewFrm"));
    setCaption(QStringLiteral("ProjExportNewFrm"));
    setOpenMaximised(true);
    // Order matters: the queries come first because the period box and the grids are bound to
    // these datasets, and the layout comes before declareColumns, which sets the columns of grids
    // that buildTabs creates.
    buildQueries();
    buildLayout();
    declareColumns();
    connectHandlers();
}

AnnualReportWindow::~AnnualReportWindow() = default;

// ---- construction ---------------------------------------------------------------------------

void AnnualReportWindow::buildQueries()
{
    // YearQr reads every period: the box lists them and setYearHeaders scans them for the chosen
    // one.
    YearQr = kit::makeDataset(this, QStringLiteral("YearQr"), QStringLiteral("SELECT * FROM main_year"));
    // These four have no statement until processPeriod gives them one; printReport relies on
    // ReportQr's empty statement to tell that nothing was processed yet.
    ListQr = kit::makeDataset(this, QStringLiteral("ListQr"));
    MoneyQr = kit::makeDataset(this, QStringLiteral("MoneyQr"));
    ReportQr = kit::makeDataset(this, QStringLiteral("ReportQr"));
    PrintQr = kit::makeDataset(this, QStringLiteral("PrintQr"));
}

void AnnualReportWindow::buildLayout()
{
    auto* root = new QVBoxLayout(this);
    header = new kit::HeaderStrip(QStringLiteral("ฟอร์มรายงาน/การส่งออกข้อมูล"), this);
    root->addWidget(header);
    root->addWidget(buildDetailsGroup());
    root->addWidget(buildTabs(), 1);
    root->addWidget(buildStatusBar());
}

QWidget* AnnualReportWindow::buildDetailsGroup()
{
    detailsGroup = new QGroupBox(QStringLiteral("รายละเอียด"), this);
    auto* row = new QHBoxLayout(detailsGroup);
    // The box lists the periods of YearQr, keeps main_year_id as its value and shows main_year; it
    // has no clear button.
    txtChkYear = kit::lookupBox(this, QStringLiteral("txtChkYear"), YearQr, QStringLiteral("main_year_id"),
                                QStringLiteral("main_year"), {.minimumWidth = 320, .clearButton = false});
    kit::labelled(row, QStringLiteral("ระบุปีงบประมาณ"), txtChkYear, 0);
    processButton = kit::makeButton(this, QStringLiteral("processButton"), QStringLiteral("ประมวลผลข้อมูล"),
                                    QStringLiteral("search"));
    exportProjectsButton = kit::makeButton(this, QStringLiteral("exportProjectsButton"),
                                           QStringLiteral("ส่งออกข้อมูลโครงการฯ"), QStringLiteral("excel"));
    exportSummaryButton = kit::makeButton(this, QStringLiteral("exportSummaryButton"),
                                          QStringLiteral("ส่งออกข้อมูลสรุปงบประมาณ"), QStringLiteral("excel"));
    exportOfficeButton = kit::makeButton(this, QStringLiteral("exportOfficeButton"),
                                         QStringLiteral("ข้อมูลส่งสำนักงานจังหวัด"), QStringLiteral("excel"));
    for (QPushButton* b : {processButton, exportProjectsButton, exportSummaryButton, exportOfficeButton})
        row->addWidget(b);
    row->addStretch(1);
    return detailsGroup;
}

QWidget* AnnualReportWindow::buildTabs()
{
    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabs"));

    auto makeGrid = [this](const QString& name, const QString& label, kit::Dataset* ds) {
        auto* grid = new kit::DbGrid(this);
        grid->setObjectName(name);
        grid->setLabelText(label);
        grid->setDataset(ds);
        return grid;
    };

    projectsPage = new QWidget;
    projectsPage->setObjectName(QStringLiteral("projectsPage"));
    auto* details = new QGroupBox(QStringLiteral("รายละเอียดโครงการ"), projectsPage);
    projectsGrid = makeGrid(QStringLiteral("projectsGrid"), QStringLiteral("รายละเอียดโครงการ"), ListQr);
    (new QVBoxLayout(details))->addWidget(projectsGrid);
    (new QVBoxLayout(projectsPage))->addWidget(details);

    summaryPage = new QWidget;
    summaryPage->setObjectName(QStringLiteral("summaryPage"));
    summaryGrid = makeGrid(QStringLiteral("summaryGrid"), QStringLiteral("สรุปข้อมูลงบประมาณฯ"), MoneyQr);
    (new QVBoxLayout(summaryPage))->addWidget(summaryGrid);

    officePage = new QWidget;
    officePage->setObjectName(QStringLiteral("officePage"));
    officeGrid = makeGrid(QStringLiteral("officeGrid"), QStringLiteral("รายงานสรุปส่งสำนักงานจังหวัด"), ReportQr);
    (new QVBoxLayout(officePage))->addWidget(officeGrid);

    tabs->addTab(projectsPage, QStringLiteral("รายงานข้อมูลโครงการฯ ที่ดำเนินการในปีงบประมาณ"));
    tabs->addTab(summaryPage, QStringLiteral("สรุปข้อมูลงบประมาณฯ"));
    tabs->addTab(officePage, QStringLiteral("รายงานสรุปส่งสำนักงานจังหวัด"));
    // The office list is the tab shown when the window opens.
    tabs->setCurrentWidget(officePage);
    return tabs;
}

QWidget* AnnualReportWindow::buildStatusBar()
{
    statusBar = new QFrame(this);
    statusBar->setObjectName(QStringLiteral("statusBar"));
    statusBar->setFrameShape(QFrame::StyledPanel);
    auto* bar = new QHBoxLayout(statusBar);
    statusText = new QLabel(QStringLiteral("จำนวนโครงการฯ ทั้งหมด : - โครงการ"), statusBar);
    statusText->setObjectName(QStringLiteral("statusText"));
    QFont bold = statusText->font();
    bold.setBold(true);
    statusText->setFont(bold);
    bar->addWidget(statusText, 1);
    printButton =
        kit::makeButton(this, QStringLiteral("printButton"), QStringLiteral("พิมพ์รายงาน"), QStringLiteral("print"));
    // Printing stays disabled until the first processing.
    printButton->setEnabled(false);
    bar->addWidget(printButton);
    return statusBar;
}

void AnnualReportWindow::declareColumns()
{
    using K = kit::ColumnKind;
    const QString plan = QStringLiteral("แผนพัฒนาจังหวัด");
    const QString issue = QStringLiteral("ประเด็นการพัฒนา");
    const QString subPlan = QStringLiteral("โครงการหลัก");
    const QString source = QStringLiteral("แหล่งงบประมาณ");
    const QString budget = QStringLiteral("งบประมาณ");

    // Project list columns; the year and status columns have empty captions.
    projectsGrid->setColumns({
        projectId(),
        column(plan, QStringLiteral("main_year"), K::Text, 200),
        column(issue, QStringLiteral("proj_numb_name"), K::Text, 240),
        column(subPlan, QStringLiteral("proj_numb_sub_name"), K::Text, 240),
        column(source, QStringLiteral("money_name"), K::Text, 140),
        column(QStringLiteral("ชื่อกิจกรรม-เต็ม"), QStringLiteral("proj_name"), K::Text, 260),
        column(QStringLiteral("ชื่อ-กิจกรรม"), QStringLiteral("proj_name_full"), K::Text, 260),
        column(QStringLiteral("แผนงาน"), QStringLiteral("plan_work_name"), K::Text, 140),
        column(QStringLiteral("บ้าน"), QStringLiteral("house_name"), K::Text, 120),
        column(QStringLiteral("หมู่ที่"), QStringLiteral("moo"), K::Text, 60),
        column(QStringLiteral("รหัสตำบล"), QStringLiteral("tmb"), K::Text, 70),
        column(QStringLiteral("รหัสอำเภอ"), QStringLiteral("amp"), K::Text, 70),
        column(QStringLiteral("รหัสจังหวัด"), QStringLiteral("chw"), K::Text, 70),
        column(QStringLiteral("รหัสไปรษณีย์"), QStringLiteral("c_code"), K::Text, 80),
        column(QStringLiteral("ที่อยู่-เต็ม"), QStringLiteral("full_name"), K::Text, 240),
        column(QStringLiteral("ยุทธศาสตร์ชาติ"), QStringLiteral("dat_name"), K::Text, 200),
        column(QStringLiteral("รหัสแผ่นแม่บท"), QStringLiteral("m23"), K::Text, 90),
        column(QStringLiteral("แผ่นแม่บท"), QStringLiteral("p23"), K::Text, 200),
        column(QStringLiteral("วิธีดำเนินการ"), QStringLiteral("d1_name"), K::Text, 110),
        column(budget, QStringLiteral("money_proj"), K::Number, 110),
        column(QString(), QStringLiteral("year_1"), K::Number, 100),
        column(QString(), QStringLiteral("mn_st_m1"), K::Text, 140),
        column(QString(), QStringLiteral("year_2"), K::Number, 100),
        column(QString(), QStringLiteral("mn_st_m2"), K::Text, 140),
        column(QString(), QStringLiteral("year_3"), K::Number, 100),
        column(QString(), QStringLiteral("mn_st_m3"), K::Text, 140),
        column(QString(), QStringLiteral("year_4"), K::Number, 100),
        column(QString(), QStringLiteral("mn_st_m4"), K::Text, 140),
        column(QString(), QStringLiteral("year_5"), K::Number, 100),
        column(QString(), QStringLiteral("mn_st_m5"), K::Text, 140),
        column(QString(), QStringLiteral("proj_mn_fullname"), K::Text, 160),
        column(QString(), QStringLiteral("org_full_name"), K::Text, 200),
        column(QString(), QStringLiteral("org_sub_sort_name"), K::Text, 100),
        column(QStringLiteral("สถานะโครงการ"), QStringLiteral("proj_status"), K::Text, 130),
        column(QStringLiteral("สถานะการตรวจสอบ"), QStringLiteral("proj_admin_chk"), K::Text, 160),
    });

    // The summary has four leading columns followed by a year and status pair for each of the five
    // years, 14 columns in all.
    QList<kit::GridColumn> money{
        column(plan, QStringLiteral("main_year"), K::Text, 200),
        column(issue, QStringLiteral("proj_numb_name"), K::Text, 260),
        column(source, QStringLiteral("money_name"), K::Text, 150),
        column(budget, QStringLiteral("money_proj"), K::Number, 120),
    };
    for (int i = 1; i <= 5; ++i) {
        money << column(QString(), QStringLiteral("year_%1").arg(i), K::Number, 110);
        money << column(QStringLiteral("สถานะ"), QStringLiteral("mn_st_m%1").arg(i), K::Text, 150);
    }
    summaryGrid->setColumns(money);

    QList<kit::GridColumn> office{
        projectId(),
        column(plan, QStringLiteral("main_year"), K::Text, 200),
        column(issue, QStringLiteral("proj_numb_name"), K::Text, 240),
        column(subPlan, QStringLiteral("proj_numb_sub_name"), K::Text, 240),
        column(source, QStringLiteral("money_name"), K::Text, 140),
        column(QStringLiteral("ชื่อกิจกรรม-เต็ม"), QStringLiteral("proj_name"), K::Text, 280),
    };
    // The five year columns follow the six leading ones (id plus five), so they start at index 6
    // as kOfficeFirstYearColumn expects; each gets a name such as officeYear1Column.
    for (int i = 1; i <= 5; ++i)
        office << column(QString(), QStringLiteral("year_%1").arg(i), K::Currency, 120,
                         QStringLiteral("officeYear%1Column").arg(i));
    office << column(budget, QStringLiteral("money_proj"), K::Currency, 130)
           << column(QStringLiteral("MAIN"), QStringLiteral("org_sort_name"), K::Text, 110)
           << column(QStringLiteral("ORG"), QStringLiteral("org_sub_full_name"), K::Text, 220);
    officeGrid->setColumns(office);
}

void AnnualReportWindow::connectHandlers()
{
    // The period box only records the chosen key; nothing is read until the process button.
    kit::on(txtChkYear, &kit::DbEditor::valueChanged, this, &AnnualReportWindow::periodChosen);
    kit::on(processButton, &QPushButton::clicked, this, &AnnualReportWindow::processPeriod);
    kit::on(printButton, &QPushButton::clicked, this, &AnnualReportWindow::printReport);
    kit::on(exportProjectsButton, &QPushButton::clicked, this, &AnnualReportWindow::exportProjects);
    kit::on(exportSummaryButton, &QPushButton::clicked, this, &AnnualReportWindow::exportSummary);
    kit::on(exportOfficeButton, &QPushButton::clicked, this, &AnnualReportWindow::exportOfficeList);
}

// ---- handlers ---------------------------------------------------------------------------------

void AnnualReportWindow::FormCreate()
{
    // The period list is read once, when the window is created.
    YearQr->open();
}

void AnnualReportWindow::FormShow()
{
    // Opened here only when it is not open yet, so the period list is not read again at each show.
    if (!YearQr->active())
        YearQr->open();
    // The user's role and keys are read again at every show, so a processing uses the values of
    // the latest show.
    m_user.role = userSlotText(SlotRole);
    m_user.orgId = keyOf(userSlotText(SlotOrg));
    m_user.orgSubId = keyOf(userSlotText(SlotOrgSub));
    m_user.cid = userSlotText(SlotCid);
}

void AnnualReportWindow::periodChosen()
{
    // A null value clears the period; a value whose text is not a number also leaves no period.
    const QVariant key = txtChkYear->value();
    m_periodId = key.isNull() ? std::nullopt : keyOf(key.toString());
}

void AnnualReportWindow::processPeriod()
{
    // Without a period every list would come out empty without a word; say what is missing.
    if (!m_periodId) {
        kit::showMessage(kNoPeriod);
        return;
    }

    // The role decides the narrowing: staff see their organisation, user sees their organisation
    // and work group, admin sees the whole period.
    const QString role = m_user.role;
    QString fragmentA, fragmentB;
    bool byOrg = false, byWorkGroup = false;
    if (role == QLatin1String("staff")) {
        // The first fragment serves the statements over data_project without an alias (ListQr,
        // MoneyQr), the second the joined ones where the table is d.
        fragmentA = QStringLiteral(" AND org_id = :org_id ");
        fragmentB = QStringLiteral(" AND d.org_id = :org_id ");
        byOrg = true;
    } else if (role == QLatin1String("user")) {
        fragmentA = QStringLiteral(" AND org_id = :org_id AND c_org_sub_id = :org_sub_id ");
        fragmentB = QStringLiteral(" AND d.org_id = :org_id AND d.c_org_sub_id = :org_sub_id ");
        byOrg = byWorkGroup = true;
    }

    // The four datasets get new statements only for these three roles.
    if (role == QLatin1String("admin") || role == QLatin1String("staff") || role == QLatin1String("user")) {
        // Each dataset is closed before its statement changes; the period is always bound, the
        // organisation keys only when the fragment names them, and a missing key binds NULL, so no
        // row matches.
        auto reopen = [&](kit::Dataset* q, const QString& sql) {
            q->close();
            q->setSql(sql);
            q->setParam(QStringLiteral("year_id"), *m_periodId);
            if (byOrg)
                q->setParam(QStringLiteral("org_id"), keyValue(m_user.orgId));
            if (byWorkGroup)
                q->setParam(QStringLiteral("org_sub_id"), keyValue(m_user.orgSubId));
            q->open();
        };
        // The project list keeps one row per project and master plan, ordered by money source,
        // issue number, sub-number and project id.
        reopen(ListQr, QStringLiteral("SELECT * FROM data_project WHERE main_year_id = :year_id ") + fragmentA
                           + QStringLiteral(" ORDER BY money_id ASC, numb ASC, numb_sub ASC, proj_id ASC"));
        // The office list adds the work group's short and full names; grouping by d.proj_id leaves
        // one row per project.
        reopen(ReportQr,
               QStringLiteral("SELECT d.* ,s.org_sub_sort_name,s.org_sub_full_name FROM data_project d "
                              "LEFT JOIN organize_sub_list s ON s.org_id=d.c_org_id AND s.org_sub_id=c_org_sub_id "
                              "WHERE d.main_year_id = :year_id ")
                   + fragmentB
                   + QStringLiteral(" GROUP BY d.proj_id order by d.money_id ASC, d.numb ASC, d.numb_sub ASC, d.proj_id ASC"));
        // The print list adds the period's year captions y1 to y5 to each project row, one row per
        // project.
        reopen(PrintQr,
               QStringLiteral("SELECT d.* ,m.y1,m.y2,m.y3,m.y4,m.y5 FROM data_project d "
                              "LEFT JOIN main_year m ON m.main_year_id=d.main_year_id WHERE d.main_year_id = :year_id ")
                   + fragmentB
                   + QStringLiteral(" GROUP BY d.proj_id order by d.money_id ASC, d.numb ASC, d.numb_sub ASC, d.proj_id ASC"));
        // data_project holds a project once per master plan: the sums run over one row per project.
        reopen(MoneyQr,
               QStringLiteral("SELECT main_year,proj_numb_name,money_name, SUM(money_proj) as money_proj, "
                              "SUM(year_1) as year_1,mn_st_m1, SUM(year_2) as year_2,mn_st_m2, "
                              "SUM(year_3) as year_3,mn_st_m3, SUM(year_4) as year_4,mn_st_m4, "
                              "SUM(year_5) as year_5,mn_st_m5 FROM (SELECT * FROM data_project WHERE main_year_id = :year_id ")
                   + fragmentA
                   + QStringLiteral(" GROUP BY proj_id) p"
                                    " GROUP BY proj_numb_name,money_id,year_1_status,year_2_status,year_3_status,"
                                    "year_4_status,year_5_status"));
    }

    // The office grid's year captions follow the processed period.
    setYearHeaders();
    // The count is of distinct projects, since ListQr can hold a project once per master plan.
    statusText->setText(QStringLiteral("จำนวนโครงการฯ ทั้งหมด : %1 โครงการ").arg(projectCount(ListQr)));
    // From now on printing is allowed; printReport still checks for rows.
    printButton->setEnabled(true);
    // The lists now hold this period's rows (none for a role that sees nothing).
    m_processedPeriodId = m_periodId;
    // The box's display text is kept to name the export files of this processing.
    m_processedPeriod = txtChkYear->displayText();
}

// The five year columns of the office list take the chosen period's budget years as headers.
void AnnualReportWindow::setYearHeaders()
{
    // Finds the chosen period's row in YearQr and takes its five year values, y1 to y5.
    QVariantList years;
    for (int r = 0; r < YearQr->rowCount(); ++r)
        if (YearQr->valueAt(r, QStringLiteral("main_year_id")).toLongLong() == *m_periodId) {
            for (int i = 1; i <= 5; ++i)
                years << YearQr->valueAt(r, QStringLiteral("y%1").arg(i));
            break;
        }
    // A period not found in YearQr leaves the captions as they were.
    if (years.isEmpty())
        return;
    // The grid's columns are copied, captions 6 to 10 changed, and the list set back; for a period
    // whose y1 is 2566, the column at index 6 is captioned 2566.
    QList<kit::GridColumn> columns = officeGrid->columns();
    for (int i = 0; i < 5; ++i)
        columns[kOfficeFirstYearColumn + i].caption = years[i].toString();
    officeGrid->setColumns(columns);
}

void AnnualReportWindow::printReport()
{
    // The office list is read again with the statement of the last processing.
    if (ReportQr->sql().isEmpty()) {
        // No statement yet means no processing has run.
        kit::showMessage(kNoData);
        return;
    }
    // Closing and opening again re-reads the office list, so rows changed since processing are
    // seen.
    ReportQr->close();
    ReportQr->open();
    // An office list with no rows gives the message and no report.
    if (ReportQr->isEmpty()) {
        kit::showMessage(kNoData);
        return;
    }
    // The report is fed from PrintQr, which keeps the rows of the last processing; only ReportQr
    // is read again here.
    kit::report::showReport(kit::report::reportFilePath(kLayoutFile),
                            std::make_shared<kit::report::DatasetRows>(PrintQr), this);
}

// The lists hold the rows of the last processing: they are written under that processing's
// period, and only while the box still shows it; otherwise the user is asked to process first.
void AnnualReportWindow::exportList(const QString& prefix, kit::DbGrid* grid)
{
    // Refused when nothing was processed or the box now shows another period: processed period 3
    // with period 4 chosen, or the box cleared, asks for processing first.
    if (!m_processedPeriodId || m_periodId != m_processedPeriodId) {
        kit::showMessage(kProcessFirst);
        return;
    }
    // The file name joins the prefix and the processed period's text; the grid is written as it
    // shows.
    kit::exportGridToXls(kit::exportFileName(prefix, m_processedPeriod), grid);
}

void AnnualReportWindow::exportProjects()
{
    // Exports the project list grid.
    exportList(QStringLiteral("โครงการปีงบประมาณ"), projectsGrid);
}

void AnnualReportWindow::exportSummary()
{
    // Exports the budget summary grid.
    exportList(QStringLiteral("สรุปงบประมาณ"), summaryGrid);
}

void AnnualReportWindow::exportOfficeList()
{
    // Exports the office list grid.
    exportList(QStringLiteral("ส่งสำนักงานจังหวัด"), officeGrid);
}
