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
const QString kLayoutFile = QStringLiteral("Report-3.json");

const QString kProcessFirst = QStringLiteral("กรุณากด \"ประมวลผลข้อมูล\" ของแผนพัฒนาที่เลือก ก่อนส่งออกข้อมูล !!!");

// The indexes of the five year columns of cxGrid3 (after the six leading columns).
constexpr int kGrid3FirstYear = 6;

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
    kit::GridColumn c(QStringLiteral("รหัสโครงการ"), QStringLiteral("proj_id"), kit::ColumnKind::Number, QStringLiteral("0"));
    c.width = 90;
    return c;
}

// The number of projects in a list that holds a project once per master plan.
int projectCount(const kit::Dataset* ds)
{
    if (!ds->active())
        return 0;
    QSet<qint64> projects;
    for (int r = 0; r < ds->rowCount(); ++r)
        projects.insert(ds->valueAt(r, QStringLiteral("proj_id")).toLongLong());
    return int(projects.size());
}

} // namespace

AnnualReportWindow::AnnualReportWindow(QWidget* owner) : kit::FormBase(owner)
{
    setObjectName(QStringLiteral("ProjExportNewFrm"));
    setCaption(QStringLiteral("ProjExportNewFrm"));
    setOpenMaximised(true);
    buildQueries();
    buildLayout();
    declareColumns();
    connectHandlers();
}

AnnualReportWindow::~AnnualReportWindow() = default;

// ---- construction ---------------------------------------------------------------------------

void AnnualReportWindow::buildQueries()
{
    YearQr = kit::makeDataset(this, QStringLiteral("YearQr"), QStringLiteral("SELECT * FROM main_year"));
    ListQr = kit::makeDataset(this, QStringLiteral("ListQr"));
    MoneyQr = kit::makeDataset(this, QStringLiteral("MoneyQr"));
    ReportQr = kit::makeDataset(this, QStringLiteral("ReportQr"));
    Report1Qr = kit::makeDataset(this, QStringLiteral("Report1Qr"));
}

void AnnualReportWindow::buildLayout()
{
    auto* root = new QVBoxLayout(this);
    header = new kit::HeaderStrip(QStringLiteral("ฟอร์มรายงาน/การส่งออกข้อมูล"), this);
    root->addWidget(header);
    root->addWidget(buildDetailsGroup());
    root->addWidget(buildTabs(), 1);
    root->addWidget(buildStatusBar());

    txtOrg_id = kit::hiddenLabel(this, QStringLiteral("txtOrg_id"));
    txtType = kit::hiddenLabel(this, QStringLiteral("txtType"));
    txtCID = kit::hiddenLabel(this, QStringLiteral("txtCID"));
    txtSubOrg = kit::hiddenLabel(this, QStringLiteral("txtSubOrg"));
}

QWidget* AnnualReportWindow::buildDetailsGroup()
{
    cxGroupBox1 = new QGroupBox(QStringLiteral("รายละเอียด"), this);
    auto* row = new QHBoxLayout(cxGroupBox1);
    txtChkYear = kit::lookupBox(this, QStringLiteral("txtChkYear"), YearQr, QStringLiteral("main_year_id"),
                                QStringLiteral("main_year"), {.minimumWidth = 320, .clearButton = false});
    kit::labelled(row, QStringLiteral("ระบุปีงบประมาณ"), txtChkYear, 0);
    txtYearID = kit::hiddenLabel(cxGroupBox1, QStringLiteral("txtYearID"));
    row->addWidget(txtYearID);
    cxButton1 = kit::makeButton(this, QStringLiteral("cxButton1"), QStringLiteral("ประมวลผลข้อมูล"), QStringLiteral("search"));
    cxButton5 = kit::makeButton(this, QStringLiteral("cxButton5"), QStringLiteral("ส่งออกข้อมูลโครงการฯ"), QStringLiteral("excel"));
    cxButton2 = kit::makeButton(this, QStringLiteral("cxButton2"), QStringLiteral("ส่งออกข้อมูลสรุปงบประมาณ"), QStringLiteral("excel"));
    cxButton3 = kit::makeButton(this, QStringLiteral("cxButton3"), QStringLiteral("ข้อมูลส่งสำนักงานจังหวัด"), QStringLiteral("excel"));
    for (QPushButton* b : {cxButton1, cxButton5, cxButton2, cxButton3})
        row->addWidget(b);
    row->addStretch(1);
    return cxGroupBox1;
}

QWidget* AnnualReportWindow::buildTabs()
{
    cxPageControl1 = new QTabWidget(this);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));

    auto makeGrid = [this](const QString& name, const QString& label, kit::Dataset* ds) {
        auto* grid = new kit::DbGrid(this);
        grid->setObjectName(name);
        grid->setLabelText(label);
        grid->setDataset(ds);
        return grid;
    };

    cxTabSheet1 = new QWidget;
    cxTabSheet1->setObjectName(QStringLiteral("cxTabSheet1"));
    auto* details = new QGroupBox(QStringLiteral("รายละเอียดโครงการ"), cxTabSheet1);
    cxGrid1 = makeGrid(QStringLiteral("cxGrid1"), QStringLiteral("รายละเอียดโครงการ"), ListQr);
    (new QVBoxLayout(details))->addWidget(cxGrid1);
    (new QVBoxLayout(cxTabSheet1))->addWidget(details);

    cxTabSheet2 = new QWidget;
    cxTabSheet2->setObjectName(QStringLiteral("cxTabSheet2"));
    cxGrid2 = makeGrid(QStringLiteral("cxGrid2"), QStringLiteral("สรุปข้อมูลงบประมาณฯ"), MoneyQr);
    (new QVBoxLayout(cxTabSheet2))->addWidget(cxGrid2);

    cxTabSheet3 = new QWidget;
    cxTabSheet3->setObjectName(QStringLiteral("cxTabSheet3"));
    cxGrid3 = makeGrid(QStringLiteral("cxGrid3"), QStringLiteral("รายงานสรุปส่งสำนักงานจังหวัด"), ReportQr);
    (new QVBoxLayout(cxTabSheet3))->addWidget(cxGrid3);

    cxPageControl1->addTab(cxTabSheet1, QStringLiteral("รายงานข้อมูลโครงการฯ ที่ดำเนินการในปีงบประมาณ"));
    cxPageControl1->addTab(cxTabSheet2, QStringLiteral("สรุปข้อมูลงบประมาณฯ"));
    cxPageControl1->addTab(cxTabSheet3, QStringLiteral("รายงานสรุปส่งสำนักงานจังหวัด"));
    cxPageControl1->setCurrentWidget(cxTabSheet3);
    return cxPageControl1;
}

QWidget* AnnualReportWindow::buildStatusBar()
{
    JvNavPanelHeader2 = new QFrame(this);
    JvNavPanelHeader2->setObjectName(QStringLiteral("JvNavPanelHeader2"));
    JvNavPanelHeader2->setFrameShape(QFrame::StyledPanel);
    auto* bar = new QHBoxLayout(JvNavPanelHeader2);
    statusText = new QLabel(QStringLiteral("จำนวนโครงการฯ ทั้งหมด : - โครงการ"), JvNavPanelHeader2);
    statusText->setObjectName(QStringLiteral("statusText"));
    QFont bold = statusText->font();
    bold.setBold(true);
    statusText->setFont(bold);
    bar->addWidget(statusText, 1);
    cxButton4 = kit::makeButton(this, QStringLiteral("cxButton4"), QStringLiteral("พิมพ์รายงาน"), QStringLiteral("print"));
    cxButton4->setEnabled(false);
    bar->addWidget(cxButton4);
    return JvNavPanelHeader2;
}

void AnnualReportWindow::declareColumns()
{
    using K = kit::ColumnKind;
    const QString plan = QStringLiteral("แผนพัฒนาจังหวัด");
    const QString issue = QStringLiteral("ประเด็นการพัฒนา");
    const QString subPlan = QStringLiteral("โครงการหลัก");
    const QString source = QStringLiteral("แหล่งงบประมาณ");
    const QString budget = QStringLiteral("งบประมาณ");

    cxGrid1->setColumns({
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
    cxGrid2->setColumns(money);

    QList<kit::GridColumn> office{
        projectId(),
        column(plan, QStringLiteral("main_year"), K::Text, 200),
        column(issue, QStringLiteral("proj_numb_name"), K::Text, 240),
        column(subPlan, QStringLiteral("proj_numb_sub_name"), K::Text, 240),
        column(source, QStringLiteral("money_name"), K::Text, 140),
        column(QStringLiteral("ชื่อกิจกรรม-เต็ม"), QStringLiteral("proj_name"), K::Text, 280),
    };
    for (int i = 1; i <= 5; ++i)
        office << column(QString(), QStringLiteral("year_%1").arg(i), K::Currency, 120,
                         QStringLiteral("cxGridDBColumn%1").arg(19 + 2 * i));
    office << column(budget, QStringLiteral("money_proj"), K::Currency, 130)
           << column(QStringLiteral("MAIN"), QStringLiteral("org_sort_name"), K::Text, 110)
           << column(QStringLiteral("ORG"), QStringLiteral("org_sub_full_name"), K::Text, 220);
    cxGrid3->setColumns(office);
}

void AnnualReportWindow::connectHandlers()
{
    kit::on(txtChkYear, &kit::DbEditor::valueChanged, this, &AnnualReportWindow::txtChkYearPropertiesEditValueChanged);
    kit::on(cxButton1, &QPushButton::clicked, this, &AnnualReportWindow::cxButton1Click);
    kit::on(cxButton4, &QPushButton::clicked, this, &AnnualReportWindow::cxButton4Click);
    kit::on(cxButton5, &QPushButton::clicked, this, &AnnualReportWindow::cxButton5Click);
    kit::on(cxButton2, &QPushButton::clicked, this, &AnnualReportWindow::cxButton2Click);
    kit::on(cxButton3, &QPushButton::clicked, this, &AnnualReportWindow::cxButton3Click);
}

// ---- handlers ---------------------------------------------------------------------------------

void AnnualReportWindow::FormCreate()
{
    YearQr->open();
}

void AnnualReportWindow::FormShow()
{
    if (!YearQr->active())
        YearQr->open();
    txtOrg_id->setText(userSlotText(SlotOrg));
    txtType->setText(userSlotText(SlotRole));
    txtCID->setText(userSlotText(SlotCid));
    txtSubOrg->setText(userSlotText(SlotOrgSub));
}

void AnnualReportWindow::txtChkYearPropertiesEditValueChanged()
{
    const QVariant key = txtChkYear->value();
    txtYearID->setText(key.isNull() ? QString() : key.toString());
}

void AnnualReportWindow::cxButton1Click()
{
    // Without a period every list would come out empty without a word; say what is missing.
    if (txtYearID->text().trimmed().isEmpty()) {
        kit::showMessage(kNoPeriod);
        return;
    }

    const QString role = txtType->text();
    QString fragmentA, fragmentB;
    bool byOrg = false, byWorkGroup = false;
    if (role == QLatin1String("staff")) {
        fragmentA = QStringLiteral(" AND org_id = :org_id ");
        fragmentB = QStringLiteral(" AND d.org_id = :org_id ");
        byOrg = true;
    } else if (role == QLatin1String("user")) {
        fragmentA = QStringLiteral(" AND org_id = :org_id AND c_org_sub_id = :org_sub_id ");
        fragmentB = QStringLiteral(" AND d.org_id = :org_id AND d.c_org_sub_id = :org_sub_id ");
        byOrg = byWorkGroup = true;
    }

    if (role == QLatin1String("admin") || role == QLatin1String("staff") || role == QLatin1String("user")) {
        auto reopen = [&](kit::Dataset* q, const QString& sql) {
            q->close();
            q->setSql(sql);
            q->setParam(QStringLiteral("year_id"), txtYearID->text());
            if (byOrg)
                q->setParam(QStringLiteral("org_id"), txtOrg_id->text());
            if (byWorkGroup)
                q->setParam(QStringLiteral("org_sub_id"), txtSubOrg->text());
            q->open();
        };
        reopen(ListQr, QStringLiteral("SELECT * FROM data_project WHERE main_year_id = :year_id ") + fragmentA
                           + QStringLiteral(" ORDER BY money_id ASC, numb ASC, numb_sub ASC, proj_id ASC"));
        reopen(ReportQr,
               QStringLiteral("SELECT d.* ,s.org_sub_sort_name,s.org_sub_full_name FROM data_project d "
                              "LEFT JOIN organize_sub_list s ON s.org_id=d.c_org_id AND s.org_sub_id=c_org_sub_id "
                              "WHERE d.main_year_id = :year_id ")
                   + fragmentB
                   + QStringLiteral(" GROUP BY d.proj_id order by d.money_id ASC, d.numb ASC, d.numb_sub ASC, d.proj_id ASC"));
        reopen(Report1Qr,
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

    setYearHeaders();
    statusText->setText(QStringLiteral("จำนวนโครงการฯ ทั้งหมด : %1 โครงการ").arg(projectCount(ListQr)));
    cxButton4->setEnabled(true);
    // The lists now hold this period's rows (none for a role that sees nothing).
    m_processedYearId = txtYearID->text();
    m_processedPeriod = txtChkYear->displayText();
}

// The five year columns of the office list take the chosen period's budget years as headers.
void AnnualReportWindow::setYearHeaders()
{
    QVariantList years;
    for (int r = 0; r < YearQr->rowCount(); ++r)
        if (YearQr->valueAt(r, QStringLiteral("main_year_id")).toString() == txtYearID->text()) {
            for (int i = 1; i <= 5; ++i)
                years << YearQr->valueAt(r, QStringLiteral("y%1").arg(i));
            break;
        }
    if (years.isEmpty())
        return;
    QList<kit::GridColumn> columns = cxGrid3->columns();
    for (int i = 0; i < 5; ++i)
        columns[kGrid3FirstYear + i].caption = years[i].toString();
    cxGrid3->setColumns(columns);
}

void AnnualReportWindow::cxButton4Click()
{
    // The office list is read again with the statement of the last processing.
    if (ReportQr->sql().isEmpty()) {
        kit::showMessage(kNoData);
        return;
    }
    ReportQr->close();
    ReportQr->open();
    if (ReportQr->isEmpty()) {
        kit::showMessage(kNoData);
        return;
    }
    kit::report::showReport(kit::report::reportFilePath(kLayoutFile),
                            std::make_shared<kit::report::DatasetRows>(Report1Qr), this);
}

// The lists hold the rows of the last processing: they are written under that processing's
// period, and only while the box still shows it; otherwise the user is asked to process first.
void AnnualReportWindow::exportList(const QString& prefix, kit::DbGrid* grid)
{
    if (m_processedYearId.isEmpty() || txtYearID->text() != m_processedYearId) {
        kit::showMessage(kProcessFirst);
        return;
    }
    kit::exportGridToXls(kit::exportFileName(prefix, m_processedPeriod), grid);
}

void AnnualReportWindow::cxButton5Click()
{
    exportList(QStringLiteral("โครงการปีงบประมาณ"), cxGrid1);
}

void AnnualReportWindow::cxButton2Click()
{
    exportList(QStringLiteral("สรุปงบประมาณ"), cxGrid2);
}

void AnnualReportWindow::cxButton3Click()
{
    exportList(QStringLiteral("ส่งสำนักงานจังหวัด"), cxGrid3);
}
