// The plan classification of a project: plan period, issue, sub-plan and budget source, with the
// cascade of their lists and the budget-source rule.
#include "register/ProjectRegisterWindow.h"

#include "kit/data/Dataset.h"
#include "kit/ui/DbEditors.h"

#include <QLabel>
#include <QPushButton>

namespace {
const QString kOtherSource = QStringLiteral("เป็นโครงการที่ขอใช้งบประมาณจาก : ");

bool isSourceOne(const QVariant& value)
{
    return !value.isNull() && value.toString().trimmed() == QStringLiteral("1");
}
} // namespace

void ProjectRegisterWindow::planPeriodChosen()
{
    NumbQr->close();
    NumbQr->setParam(QStringLiteral("main_id"), txtMainID->value().toString());
    NumbQr->open();
    // Choosing the plan period puts the project (back) under review.
    ProjectListQr->setValue(QStringLiteral("proj_status_id"), 3);
    ProjectListQr->setValue(QStringLiteral("proj_admin_chk_id"), 1);
    // the amounts are asked for the years of the period chosen
    showYearCaptions();
}

void ProjectRegisterWindow::txtNumbPropertiesEditValueChanged()
{
    NumbSubQr->close();
    NumbSubQr->setParam(QStringLiteral("main_id"), txtMainID->value().toString());
    NumbSubQr->setParam(QStringLiteral("numb_id"), txtNumb->value().toString());
    NumbSubQr->open();
}

void ProjectRegisterWindow::txtNumbSubPropertiesEditValueChanged()
{
    Label6->setText(txtNumbSub->displayText());
}

void ProjectRegisterWindow::budgetSourceChanged()
{
    applyBudgetSourceRule(false);
}

void ProjectRegisterWindow::budgetSourceChosen()
{
    applyBudgetSourceRule(false);
}

// Only budget source 1 carries a sub-plan and the cost-estimate forms. At row selection the rule
// only shows this (the row is left as stored, so browsing never writes); a change of the source
// by the user also empties the row's sub-plan.
void ProjectRegisterWindow::applyBudgetSourceRule(bool atRowSelection)
{
    const bool sourceOne = isSourceOne(budgetSourceCombo->value());
    if (!sourceOne) {
        if (atRowSelection)
            NumbSubQr->close(); // the selector shows nothing, the row keeps its value
        else if (!txtNumbSub->isNull())
            txtNumbSub->clear();
        txtNumbSub->setEnabled(false);
        Label6->setText(kOtherSource + budgetSourceCombo->displayText());
    } else {
        txtNumbSub->setEnabled(true);
        if (!atRowSelection && !NumbSubQr->active() && !txtNumb->isNull()) {
            // Back from another source: offer the sub-plans of the chosen issue again.
            NumbSubQr->setParam(QStringLiteral("main_id"), txtMainID->value().toString());
            NumbSubQr->setParam(QStringLiteral("numb_id"), txtNumb->value().toString());
            NumbSubQr->open();
        }
        Label6->setText(txtNumbSub->displayText());
    }
    btn_pr45->setVisible(sourceOne);
}
