#include "review/ReviewHistoryWindow.h"

#include "kit/chart/DbChart.h"
#include "kit/data/Dataset.h"
#include "kit/ui/DbEditors.h"
#include "kit/ui/Dialogs.h"
#include "kit/ui/FormBuilders.h"
#include "kit/ui/Guard.h"
#include "kit/ui/Labelled.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kNoPeriod = QStringLiteral("กรุณาเลือกข้อมูลปีงบประมาณก่อนประมวลผล!!!");
}

ReviewHistoryWindow::ReviewHistoryWindow(QWidget* owner)
    : kit::FormBase(owner)
{
    setObjectName(QStringLiteral("WorkFrm"));
    setCaption(QStringLiteral("WorkFrm"));
    setOpenMaximised(true);

    YearQr = kit::makeDataset(this, QStringLiteral("YearQr"), QStringLiteral("SELECT * FROM main_year"));
    DataQr = kit::makeDataset(this, QStringLiteral("DataQr"));

    cxGroupBox1 = new QGroupBox(QStringLiteral("ข้อมูลการตรวจโครงการ"), this);
    txtYear = kit::lookupBox(cxGroupBox1, QStringLiteral("txtYear"), YearQr, QStringLiteral("main_year_id"),
                             QStringLiteral("main_year"), {.minimumWidth = 320});
    cxButton1 = kit::makeButton(cxGroupBox1, QStringLiteral("cxButton1"), QStringLiteral("ประมวลผล"),
                                QStringLiteral("chart"));
    auto* choice = new QHBoxLayout(cxGroupBox1);
    cxLabel1 = kit::labelled(choice, QStringLiteral("ข้อมูลปีงบประมาณ"), txtYear, 0);
    choice->addWidget(cxButton1);
    choice->addStretch(1);

    // One bar per administrator in the order the view gives them, shaded, each marked with its
    // share of all reviews; the legend names them.
    DBChart1 = new kit::DbChart(this);
    DBChart1->setObjectName(QStringLiteral("DBChart1"));
    DBChart1->setAccessibleName(QStringLiteral("ผลการตรวจโครงการ"));
    DBChart1->setPictureName(QStringLiteral("ผลการตรวจโครงการ"));
    DBChart1->setKind(kit::DbChart::Kind::Bars);
    DBChart1->setFields(QStringLiteral("user_fullname"), QStringLiteral("total"));
    DBChart1->setMarks(kit::DbChart::Marks::Share);
    DBChart1->setRoundedMarks(true);
    DBChart1->setShaded(true);
    DBChart1->setLegendAlignment(Qt::AlignRight);
    DBChart1->setZoomAndScroll(true);
    DBChart1->setDataset(DataQr);

    auto* root = new QVBoxLayout(this);
    root->addWidget(cxGroupBox1);
    root->addWidget(DBChart1, 1);

    kit::on(txtYear, &kit::DbEditor::valueChanged, this, &ReviewHistoryWindow::txtYearPropertiesEditValueChanged);
    kit::on(cxButton1, &QPushButton::clicked, this, &ReviewHistoryWindow::cxButton1Click);
}

ReviewHistoryWindow::~ReviewHistoryWindow() = default;

void ReviewHistoryWindow::FormCreate()
{
    YearQr->close();
    YearQr->open();
}

void ReviewHistoryWindow::cxButton1Click()
{
    // Without a period there is nothing to count: say so, the chart stays as it is.
    if (txtYear->value().isNull()) {
        kit::showMessage(kNoPeriod);
        return;
    }
    DataQr->close();
    DataQr->setSql(QStringLiteral("SELECT * FROM log_admin_chk WHERE main_year = :main_year"));
    DataQr->setParam(QStringLiteral("main_year"), txtYear->value().toLongLong());
    DataQr->open();
}

// Another period waits for the next processing; an emptied box names no period at all, so the
// chart of the last one goes with it.
void ReviewHistoryWindow::txtYearPropertiesEditValueChanged()
{
    if (txtYear->value().isNull())
        DataQr->close();
}
