// Handlers of the detail sheets: the save-and-next of sheet 1, the location selectors with their
// clear commands, and the cost-estimate forms button.
#include "InputU.h"

#include "data/Dataset.h"
#include "ui/DbEditors.h"
#include "ui/Guard.h"

#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

// Wires the sheet-1 save button, the province and district editors that refill the lists below
// them, the three clear buttons and the cost-estimate button.
void TInputFrm::connectDetailHandlers()
{
    kit::on(cxButton7, &QPushButton::clicked, this, &TInputFrm::cxButton7Click);
    kit::on(txtCHW, &kit::DbEditor::valueChanged, this, &TInputFrm::txtCHWPropertiesEditValueChanged);
    kit::on(txtAMP, &kit::DbEditor::valueChanged, this, &TInputFrm::txtAMPPropertiesEditValueChanged);
    kit::on(cxButton31, &QPushButton::clicked, this, &TInputFrm::bt_chw);
    kit::on(cxButton17, &QPushButton::clicked, this, &TInputFrm::bt_amp);
    kit::on(cxButton30, &QPushButton::clicked, this, &TInputFrm::bt_tmb);
    kit::on(btn_pr45, &QPushButton::clicked, this, &TInputFrm::btn_pr45Click);
}

// Sheet 1 "บันทึก/ถัดไป": stores the row, opens sheet 2 and makes the row the current project.
void TInputFrm::cxButton7Click()
{
    // post() needs the insert or edit state, so a browsing row is put into edit first; this lets
    // the button store an unchanged row too.
    if (ProjectListQr->state() != kit::Dataset::State::Insert
        && ProjectListQr->state() != kit::Dataset::State::Edit)
        ProjectListQr->edit();
    ProjectListQr->post();
    setSheetEnabled(cxTabSheet2, true);
    cxPageControl1->setCurrentWidget(cxTabSheet2);

    // The posted row's key is copied into the window's key fields before the master-plan list is
    // reloaded.
    txtProj_id->setText(ProjectListQr->asString(QStringLiteral("proj_id")));
    txtMain_year_id->setText(ProjectListQr->asString(QStringLiteral("main_year_id")));
    reloadSubList(M23ListQr);

    // Records the user in txtCID as the sheet-1 recorder (cid, "ผู้บันทึกส่วนที่ 1" in the history
    // catalogue) on the row just stored, matching both key columns.
    UpdateQr->setSql(QStringLiteral("UPDATE regist_project_new SET cid=:cid WHERE proj_id=:proj_id "
                                    "AND main_year_id=:main_year_id"));
    UpdateQr->setParam(QStringLiteral("cid"), txtCID->text());
    UpdateQr->setParam(QStringLiteral("proj_id"), ProjectListQr->value(QStringLiteral("proj_id")));
    UpdateQr->setParam(QStringLiteral("main_year_id"), ProjectListQr->value(QStringLiteral("main_year_id")));
    UpdateQr->execute();
}

void TInputFrm::txtCHWPropertiesEditValueChanged()
{
    // The district list depends on the province. Closing first lets open() run with the new
    // parameter.
    AmpQr->close();
    AmpQr->setParam(QStringLiteral("chw_id"), txtCHW->value().toString());
    AmpQr->open();
}

void TInputFrm::txtAMPPropertiesEditValueChanged()
{
    TmbQr->close();
    // Sub-districts are filtered by both province and district.
    TmbQr->setParam(QStringLiteral("chw_id"), txtCHW->value().toString());
    TmbQr->setParam(QStringLiteral("amp_id"), txtAMP->value().toString());
    TmbQr->open();
}

namespace {
// Runs the given update for the current row's proj_id, then refreshes that row so that the editors
// show the cleared columns.
void clearLocation(kit::Dataset* update, kit::Dataset* list, const QString& sql)
{
    update->setSql(sql);
    update->setParam(QStringLiteral("proj_id"), list->value(QStringLiteral("proj_id")));
    update->execute();
    list->refreshRecord();
}
} // namespace

void TInputFrm::bt_chw()
{
    // Clearing the province also clears the district and sub-district that depend on it, while
    // bt_amp keeps the province.
    clearLocation(UpdateQr, ProjectListQr,
                  QStringLiteral("UPDATE regist_project_new SET chw = NULL,amp = NULL, tmb = NULL "
                                 "WHERE proj_id=:proj_id"));
}

void TInputFrm::bt_amp()
{
    clearLocation(UpdateQr, ProjectListQr,
                  QStringLiteral("UPDATE regist_project_new SET amp = NULL, tmb = NULL WHERE proj_id=:proj_id"));
}

void TInputFrm::bt_tmb()
{
    clearLocation(UpdateQr, ProjectListQr,
                  QStringLiteral("UPDATE regist_project_new SET tmb = NULL WHERE proj_id=:proj_id"));
}

void TInputFrm::btn_pr45Click()
{
    // Opens the cost-estimate forms window once that window exists.
}
