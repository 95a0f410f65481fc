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

const QString kYearCondition = QStringLiteral(" WHERE main_year_id IN (:main_year_id)");
const QString kAgencyCondition = QStringLiteral(" AND org_id IN (:org_id)");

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
    cxSplitter1 = new QSplitter(Qt::Horizontal, this);
    cxSplitter1->setObjectName(QStringLiteral("cxSplitter1"));
    cxSplitter1->addWidget(buildListPanel());
    cxSplitter1->addWidget(buildChartTabs());
    cxSplitter1->setStretchFactor(0, 1);
    cxSplitter1->setStretchFactor(1, 2);
    cxSplitter1->setSizes({520, 840});
    cxSplitter1->setChildrenCollapsible(false);
    root->addWidget(cxSplitter1, 1);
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
    Proj2Qr = kit::makeDataset(this, QStringLiteral("Proj2Qr"));
    AQr = kit::makeDataset(this, QStringLiteral("AQr"));
    BQr = kit::makeDataset(this, QStringLiteral("BQr"));
    CQr = kit::makeDataset(this, QStringLiteral("CQr"));
    GF1Qr = kit::makeDataset(this, QStringLiteral("GF1Qr"));
    GF2Qr = kit::makeDataset(this, QStringLiteral("GF2Qr"));
    GF3Qr = kit::makeDataset(this, QStringLiteral("GF3Qr"));
    GF4Qr = kit::makeDataset(this, QStringLiteral("GF4Qr"));
    GF5Qr = kit::makeDataset(this, QStringLiteral("GF5Qr"));
    GF6Qr = kit::makeDataset(this, QStringLiteral("GF6Qr"));
}

// The left panel: the two lookups one above the other with the check box below them and the
// button to their right, and the grid under them.
QGroupBox* StatisticsDashboardWindow::buildListPanel()
{
    cxGroupBox1 = new QGroupBox(QStringLiteral("รายการโครงการ"), this);
    txtYearID = kit::lookupBox(cxGroupBox1, QStringLiteral("txtYearID"), YearQr, QStringLiteral("main_year_id"),
                               QStringLiteral("main_year"));
    txtOrg = kit::lookupBox(cxGroupBox1, QStringLiteral("txtOrg"), OrgQr, QStringLiteral("org_id"),
                            QStringLiteral("org_full_name"));
    cxCheckBox1 = new QCheckBox(QStringLiteral("ข้อมูลทั้งหมด"), cxGroupBox1);
    cxCheckBox1->setObjectName(QStringLiteral("cxCheckBox1"));
    cxCheckBox1->setChecked(true);
    cxButton1 = kit::makeButton(cxGroupBox1, QStringLiteral("cxButton1"), QStringLiteral("ประมวลผล"),
                                QStringLiteral("chart"), 0);

    auto* choices = new QGridLayout;
    kit::labelled(choices, 0, 0, QStringLiteral("แผนพัฒนา"), txtYearID);
    kit::labelled(choices, 1, 0, QStringLiteral("หน่วยงาน"), txtOrg);
    choices->addWidget(cxCheckBox1, 2, 1);
    choices->addWidget(cxButton1, 0, 2, 3, 1);
    choices->setColumnStretch(1, 1);
    cxButton1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);

    cxGrid1DBTableView1 = new kit::DbGrid(cxGroupBox1);
    cxGrid1DBTableView1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1DBTableView1->setLabelText(QStringLiteral("รายการโครงการ"));
    cxGrid1DBTableView1->setColumns({
        {QString(), QString(), kit::ColumnKind::RowNumber, QStringLiteral("#,##0"), {}, 50, false,
         QStringLiteral("cxGrid1DBTableView1Column1")},
        {QStringLiteral("หน่วยงาน"), QStringLiteral("org_full_name"), kit::ColumnKind::Text, {}, {}, 300},
        {QStringLiteral("จำนวน"), QStringLiteral("total"), kit::ColumnKind::Number, QStringLiteral("#,##0"), {}, 70},
        {QStringLiteral("สถานะ"), QStringLiteral("proj_admin_chk_id"), kit::ColumnKind::Picture, {},
         {{QStringLiteral("5"), kit::icon(QStringLiteral("ok"))}}, 60},
    });
    cxGrid1DBTableView1->setDataset(ProjQr);

    auto* panel = new QVBoxLayout(cxGroupBox1);
    panel->addLayout(choices);
    panel->addWidget(cxGrid1DBTableView1, 1);
    return cxGroupBox1;
}

QTabWidget* StatisticsDashboardWindow::buildChartTabs()
{
    using Marks = kit::DbChart::Marks;
    cxPageControl1 = new QTabWidget(this);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    // Agencies in the order of their number; chart 2's bars are as high as the agency's budget.
    DBChart1 = barChart(cxPageControl1, QStringLiteral("DBChart1"), GF1Qr, QStringLiteral("org_sort_name"),
                        QStringLiteral("org_id"), Marks::LabelAndValue);
    DBChart2 = barChart(cxPageControl1, QStringLiteral("DBChart2"), GF2Qr, QStringLiteral("org_sort_name"),
                        QStringLiteral("org_id"), Marks::Value);
    DBChart3 = pieChart(cxPageControl1, QStringLiteral("DBChart3"), GF3Qr, QStringLiteral("proj_numb_name"),
                        Marks::LabelAndShare, Qt::AlignRight);
    DBChart4 = pieChart(cxPageControl1, QStringLiteral("DBChart4"), GF4Qr, QStringLiteral("proj_numb_sub_name"),
                        Marks::Share, Qt::AlignBottom);
    DBChart5 = pieChart(cxPageControl1, QStringLiteral("DBChart5"), GF5Qr, QStringLiteral("money_name"),
                        Marks::Share, Qt::AlignRight);
    // Periods in ascending order of their budget.
    DBChart6 = barChart(cxPageControl1, QStringLiteral("DBChart6"), GF6Qr, QStringLiteral("main_year"),
                        QStringLiteral("total"), Marks::Value);

    const QList<QPair<kit::DbChart*, QString>> tabs{
        {DBChart1, QStringLiteral("กราฟแสดงจำนวนโครงการ")},
        {DBChart2, QStringLiteral("กราฟสรุปงบประมาณ")},
        {DBChart3, QStringLiteral("กราฟสรุปแยกตามประเด็นการพัฒนา")},
        {DBChart4, QStringLiteral("กราฟสรุปแยกโครงการหลัก")},
        {DBChart5, QStringLiteral("กราฟสรุปแยกตามแหล่งงบประมาณ")},
        {DBChart6, QStringLiteral("สรุปงบประมาณในปี")},
    };
    for (const auto& [chart, caption] : tabs) {
        chart->setAccessibleName(caption);
        chart->setPictureName(caption);
        cxPageControl1->addTab(chart, caption);
    }
    cxPageControl1->setCurrentIndex(0);
    return cxPageControl1;
}

QLayout* StatisticsDashboardWindow::buildCounterBar()
{
    auto* bar = new QHBoxLayout;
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
    kit::on(cxCheckBox1, &QCheckBox::toggled, this, &StatisticsDashboardWindow::cxCheckBox1PropertiesChange);
    kit::on(cxButton1, &QPushButton::clicked, this, &StatisticsDashboardWindow::cxButton1Click);
}

void StatisticsDashboardWindow::FormShow()
{
    YearQr->close();
    YearQr->open();
    OrgQr->close();
    OrgQr->open();
}

void StatisticsDashboardWindow::cxCheckBox1PropertiesChange()
{
    if (cxCheckBox1->isChecked())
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

void StatisticsDashboardWindow::cxButton1Click()
{
    if (txtYearID->displayText().isEmpty()) {
        kit::showMessage(kNoPeriod);
        return;
    }
    const bool oneAgency = !cxCheckBox1->isChecked();
    // Asked for one agency without naming it: say so before anything changes.
    if (oneAgency && txtOrg->value().isNull()) {
        kit::showMessage(kNoAgency);
        return;
    }

    // data_project holds a project once per master plan: every count is of distinct projects and
    // every sum runs over one row per project.
    const QString rows = QStringLiteral("SELECT * FROM data_project") + kYearCondition;
    const QString oneRowEach = QStringLiteral(" GROUP BY proj_id");
    prepare(ProjQr, QStringLiteral("SELECT *,COUNT(DISTINCT proj_id) as total FROM data_project") + kYearCondition,
            QStringLiteral(" GROUP BY org_id, proj_admin_chk_id"), oneAgency);
    ProjQr->open();
    prepare(Proj2Qr, rows, oneRowEach, oneAgency);
    Proj2Qr->open();
    prepare(AQr, rows, QStringLiteral(" AND proj_admin_chk_id=1") + oneRowEach, oneAgency);
    AQr->open();
    prepare(BQr, rows, QStringLiteral(" AND proj_admin_chk_id=2") + oneRowEach, oneAgency);
    BQr->open();
    prepare(CQr, rows, QStringLiteral(" AND proj_admin_chk_id=3") + oneRowEach, oneAgency);
    CQr->open();

    const QString total = QString::number(Proj2Qr->rowCount());
    txtTotal->setText(oneAgency ? QStringLiteral("โครงการ : ") + total + QStringLiteral(" โครงการ")
                                : QStringLiteral("โครงการทั้งหมด : ") + total + QStringLiteral(" โครงการ"));
    txtA->setText(QStringLiteral("อยู่ระหว่างตรวจสอบโครงการ : ") + QString::number(AQr->rowCount()));
    txtB->setText(QStringLiteral("ส่งกลับ เพื่อแก้ไขเพิ่มเติม : ") + QString::number(BQr->rowCount()));
    txtC->setText(QStringLiteral("ตรวจสอบโครงการสำเร็จ : ") + QString::number(CQr->rowCount()));

    // The budget charts sum one row per project of the period (and agency).
    const QString projects = QStringLiteral(" FROM (SELECT * FROM data_project") + kYearCondition;
    const QString projectsTail = oneRowEach + QStringLiteral(") p");
    prepare(GF1Qr, QStringLiteral("SELECT org_id,org_sort_name,COUNT(DISTINCT proj_id) as total FROM data_project")
                       + kYearCondition,
            QStringLiteral(" GROUP BY org_id"), oneAgency);
    prepare(GF2Qr, QStringLiteral("SELECT org_id,org_sort_name,SUM(money_proj) as total") + projects,
            projectsTail + QStringLiteral(" GROUP BY org_id"), oneAgency);
    prepare(GF3Qr, QStringLiteral("SELECT org_id,proj_numb_name,COUNT(DISTINCT proj_id) as total FROM data_project")
                       + kYearCondition,
            QStringLiteral(" GROUP BY proj_numb_name"), oneAgency);
    prepare(GF4Qr, QStringLiteral("SELECT numb_sub,proj_numb_sub_name,COUNT(DISTINCT proj_id) as total FROM data_project")
                       + kYearCondition + QStringLiteral(" AND money_id=1"),
            QStringLiteral(" GROUP BY numb_sub"), oneAgency);
    prepare(GF5Qr, QStringLiteral("SELECT money_id,money_name,SUM(money_proj) as total") + projects,
            projectsTail + QStringLiteral(" GROUP BY money_id"), oneAgency);
    // Every period of every agency, whatever is chosen.
    GF6Qr->close();
    GF6Qr->setSql(QStringLiteral(
        "SELECT main_year_id,main_year,SUM(money_proj) as total FROM "
        "(SELECT * FROM data_project GROUP BY main_year_id, proj_id) p GROUP BY main_year_id"));

    for (kit::Dataset* chartQuery : {GF1Qr, GF2Qr, GF3Qr, GF4Qr, GF5Qr, GF6Qr})
        chartQuery->open();
}
