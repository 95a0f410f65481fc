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

    choiceBox = new QGroupBox(QStringLiteral("ข้อมูลการตรวจโครงการ"), this);
    txtYear = kit::lookupBox(choiceBox, QStringLiteral("txtYear"), YearQr, QStringLiteral("main_year_id"),
                             QStringLiteral("main_year"), {.minimumWidth = 320});
    processButton = kit::makeButton(choiceBox, QStringLiteral("processButton"), QStringLiteral("ประมวลผล"),
                                QStringLiteral("chart"));
    auto* choice = new QHBoxLayout(choiceBox);
    yearLabel = kit::labelled(choice, QStringLiteral("ข้อมูลปีงบประมาณ"), txtYear, 0);
    choice->addWidget(processButton);
    choice->addStretch(1);

    // One bar per administrator in the order the view gives them, shaded, each marked with its
    // share of all reviews; the legend names them.
    reviewsChart = new kit::DbChart(this);
    reviewsChart->setObjectName(QStringLiteral("reviewsChart"));
    reviewsChart->setAccessibleName(QStringLiteral("ผลการตรวจโครงการ"));
    reviewsChart->setPictureName(QStringLiteral("ผลการตรวจโครงการ"));
    reviewsChart->setKind(kit::DbChart::Kind::Bars);
    reviewsChart->setFields(QStringLiteral("user_fullname"), QStringLiteral("total"));
    reviewsChart->setMarks(kit::DbChart::Marks::Share);
    reviewsChart->setRoundedMarks(true);
    reviewsChart->setShaded(true);
    reviewsChart->setLegendAlignment(Qt::AlignRight);
    reviewsChart->setZoomAndScroll(true);
    reviewsChart->setDataset(DataQr);

    auto* root = new QVBoxLayout(this);
    root->addWidget(choiceBox);
    root->addWidget(reviewsChart, 1);

    kit::on(txtYear, &kit::DbEditor::valueChanged, this, &ReviewHistoryWindow::txtYearPropertiesEditValueChanged);
    kit::on(processButton, &QPushButton::clicked, this, &ReviewHistoryWindow::drawReviews);
}

ReviewHistoryWindow::~ReviewHistoryWindow() = default;

void ReviewHistoryWindow::FormCreate()
{
    YearQr->close();
    YearQr->open();
}

void ReviewHistoryWindow::drawReviews()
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
