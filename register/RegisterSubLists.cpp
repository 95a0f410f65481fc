// Handlers of the detail sheets: the save-and-next commands of the nine sheets, the location
// selectors with their clear commands, the five-year amounts, the three sub-lists (master plans,
// sub-activities, past results) and the cost-estimate forms button.
#include "register/ProjectRegisterWindow.h"
#include "register/CostEstimateFormsWindow.h" // cost-estimate forms window

#include "kit/data/Dataset.h"
#include "kit/ui/DbEditors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Dialogs.h"
#include "kit/ui/Guard.h"
#include "kit/ui/Modal.h" // cost-estimate forms window
#include "kit/ui/RecordEditor.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

const QString kAskDelete = QStringLiteral("ต้องการลบข้อมูลใช่หรือไม่?");

// Whether the project row exists in the database (it has been posted once and has its id).
bool projectStored(const kit::Dataset* list)
{
    return list->active() && list->currentRow() >= 0 && list->state() != kit::Dataset::State::Insert
           && !list->isNull(QStringLiteral("proj_id"));
}

// Empties editors of the project row (those that hold a value), as the user would.
void emptyEditors(std::initializer_list<kit::DbEditor*> editors)
{
    for (kit::DbEditor* e : editors)
        if (!e->isNull())
            e->clear();
}

} // namespace

void ProjectRegisterWindow::connectDetailHandlers()
{
    // The project's sub-lists (master plans, sub-activities, past results, review comments) follow
    // the current project through their link to the project list, and only through it: once open
    // (at the first row selection) the dataset re-reads them when the current row changes (a
    // click, a key, a search) and when a stored row gets a new key or period; a pending sub-list
    // row is stored before the project row is left, and a new one takes the project's id and
    // period from the link. Row selection does not read them again. (The save-and-next of sheets
    // 1 and 5 refreshes its list for the same project, to show rows others added meanwhile.)
    const QList<QPair<QString, QString>> projectLink = {
        {QStringLiteral("proj_id"), QStringLiteral("proj_id")},
        {QStringLiteral("main_year_id"), QStringLiteral("main_year_id")}};
    for (kit::Dataset* list : {M23ListQr, PlanQr, SuccessQr, CommentQr})
        list->setMaster(ProjectListQr, projectLink);

    YearQr = kit::makeDataset(this, QStringLiteral("YearQr"),
                              QStringLiteral("SELECT * FROM main_year WHERE main_year_id = :main_year_id"));

    kit::on(sheet1NextButton, &QPushButton::clicked, this, &ProjectRegisterWindow::saveSheet1AndNext);
    kit::on(sheet2NextButton, &QPushButton::clicked, this, &ProjectRegisterWindow::saveSheet2AndNext);
    kit::on(sheet3NextButton, &QPushButton::clicked, this, &ProjectRegisterWindow::saveSheet3AndNext);
    kit::on(sheet4NextButton, &QPushButton::clicked, this, &ProjectRegisterWindow::saveSheet4AndNext);
    kit::on(sheet5NextButton, &QPushButton::clicked, this, &ProjectRegisterWindow::saveSheet5AndNext);
    kit::on(sheet6NextButton, &QPushButton::clicked, this, &ProjectRegisterWindow::saveSheet6AndNext);
    kit::on(sheet7NextButton, &QPushButton::clicked, this, &ProjectRegisterWindow::saveSheet7AndNext);
    kit::on(sheet8NextButton, &QPushButton::clicked, this, &ProjectRegisterWindow::saveLateSheetAndNext);
    kit::on(sheet9ConfirmButton, &QPushButton::clicked, this, &ProjectRegisterWindow::saveLateSheetAndNext);

    kit::on(txtCHW, &kit::DbEditor::valueChanged, this, &ProjectRegisterWindow::txtCHWPropertiesEditValueChanged);
    kit::on(txtAMP, &kit::DbEditor::valueChanged, this, &ProjectRegisterWindow::txtAMPPropertiesEditValueChanged);
    kit::on(clearProvinceButton, &QPushButton::clicked, this, &ProjectRegisterWindow::bt_chw);
    kit::on(clearDistrictButton, &QPushButton::clicked, this, &ProjectRegisterWindow::bt_amp);
    kit::on(clearSubdistrictButton, &QPushButton::clicked, this, &ProjectRegisterWindow::bt_tmb);

    kit::on(Update2Qr, &QPushButton::clicked, this, &ProjectRegisterWindow::Update2QrClick);

    // the sub-lists' buttons are run by their record editors
    createSubListEditors();
    kit::on(masterPlansGrid, &kit::DbGrid::cellClick, this, &ProjectRegisterWindow::masterPlanRowChosen);
    kit::on(subActivitiesGrid, &kit::DbGrid::cellClick, this, &ProjectRegisterWindow::subActivityRowChosen);
    kit::on(pastResultsGrid, &kit::DbGrid::cellClick, this, &ProjectRegisterWindow::pastResultRowChosen);

    kit::on(btn_pr45, &QPushButton::clicked, this, &ProjectRegisterWindow::btn_pr45Click);
}

// ---- save-and-next -------------------------------------------------------------------------------

namespace {

// Stores the project row and opens the next sheet, which stays enabled from now on. A failed
// post ends here (the guard shows the server's message): the sheet stays, the row in editing.
void saveAndNext(ProjectRegisterWindow* w, QWidget* next)
{
    w->postProjectRow();
    w->setSheetEnabled(next, true);
    w->sheetTabs->setCurrentWidget(next);
}

} // namespace

// Sheet 1: also makes the row the current project, shows its master plans as stored now and
// records who stored sheet 1 last.
void ProjectRegisterWindow::saveSheet1AndNext()
{
    saveAndNext(this, strategySheet);

    takeCurrentProject();
    M23ListQr->openOrRefresh();
    txtM23Proj->setText(txtProj_id->text());
    txtM23Year->setText(txtMain_year_id->text());

    UpdateQr->setSql(QStringLiteral("UPDATE regist_project_new SET cid=:cid WHERE proj_id=:proj_id "
                                    "AND main_year_id=:main_year_id"));
    UpdateQr->setParam(QStringLiteral("cid"), txtCID->text());
    UpdateQr->setParam(QStringLiteral("proj_id"), ProjectListQr->value(QStringLiteral("proj_id")));
    UpdateQr->setParam(QStringLiteral("main_year_id"), ProjectListQr->value(QStringLiteral("main_year_id")));
    UpdateQr->execute();

    showSimilarProjectsOfRow();
}

void ProjectRegisterWindow::saveSheet2AndNext()
{
    saveAndNext(this, rationaleSheet);
}

void ProjectRegisterWindow::saveSheet3AndNext()
{
    saveAndNext(this, objectivesSheet);
}

void ProjectRegisterWindow::saveSheet4AndNext()
{
    saveAndNext(this, targetsSheet);
}

// Sheet 5: also shows the project's sub-activities as stored now.
void ProjectRegisterWindow::saveSheet5AndNext()
{
    saveAndNext(this, activitiesSheet);
    PlanQr->openOrRefresh();
}

// Sheet 6: also sets the captions of the five years and opens the status lists. The captions
// come from the project's own plan period (several periods may be open at a time).
void ProjectRegisterWindow::saveSheet6AndNext()
{
    saveAndNext(this, budgetSheet);
    loadYearCaptions();
}

void ProjectRegisterWindow::loadYearCaptions()
{
    showYearCaptions();
    for (kit::Dataset* list : {Status1Qr, Status2Qr, Status3Qr, Status4Qr, Status5Qr}) {
        list->close();
        list->open();
    }
}

// The captions of the five years belong to the plan period of the project shown; they follow
// the current row and the period chosen on it, so that amounts are never typed under another
// period's years. A row without a period shows the years by number, as the window opens. The
// period's row is reference data: read again only for another period than the last.
void ProjectRegisterWindow::showYearCaptions()
{
    const bool hasRow = ProjectListQr->active() && ProjectListQr->currentRow() >= 0;
    YearQr->setParam(QStringLiteral("main_year_id"),
                     hasRow ? ProjectListQr->value(QStringLiteral("main_year_id")) : QVariant());
    YearQr->openOrKeep();
    const bool known = YearQr->rowCount() > 0;
    QLabel* captions[] = {txtYear1, txtYear2, txtYear3, txtYear4, txtYear6};
    kit::DbEditor* amounts[] = {txtAmount1, txtAmount2, txtAmount3, txtAmount4, txtAmount5};
    kit::DbEditor* statuses[] = {txtAmountStatus1, txtAmountStatus2, txtAmountStatus3, txtAmountStatus4,
                                 txtAmountStatus5};
    for (int y = 0; y < 5; ++y) {
        const QString label = known ? YearQr->asString(QStringLiteral("y%1").arg(y + 1))
                                    : QStringLiteral("ปี %1").arg(y + 1);
        captions[y]->setText(label);
        amounts[y]->setLabelText(QStringLiteral("งบ/ปี ") + label);
        statuses[y]->setLabelText(QStringLiteral("สถานะ ") + label);
    }
}

// Sheet 7 (button sheet7NextButton).
void ProjectRegisterWindow::saveSheet7AndNext()
{
    saveAndNext(this, localMissionSheet);
}

// Sheet 8 ("บันทึก/ถัดไป") and sheet 9 ("บันทึก/ยืนยันข้อมูล", which stays on sheet 9).
void ProjectRegisterWindow::saveLateSheetAndNext()
{
    saveAndNext(this, readinessSheet);
}

// ---- location ----------------------------------------------------------------------------------

void ProjectRegisterWindow::txtCHWPropertiesEditValueChanged()
{
    AmpQr->close();
    AmpQr->setParam(QStringLiteral("chw_id"), txtCHW->value().toString());
    AmpQr->open();
}

void ProjectRegisterWindow::txtAMPPropertiesEditValueChanged()
{
    TmbQr->close();
    TmbQr->setParam(QStringLiteral("chw_id"), txtCHW->value().toString());
    TmbQr->setParam(QStringLiteral("amp_id"), txtAMP->value().toString());
    TmbQr->open();
}

namespace {

// A clear command. A project not stored yet has no id: only its row is emptied. For a stored
// project the pending row (what the user typed on any sheet) is stored first, as it was read,
// so that the statement and the row agree: the statement then empties the columns of the stored
// row, and the re-read shows them empty with nothing left pending that still expects the old
// values. A row another user changed meanwhile is refused by that post, before anything is
// cleared.
void clearColumns(ProjectRegisterWindow* w, std::initializer_list<kit::DbEditor*> editors, const QString& sql)
{
    kit::Dataset* list = w->ProjectListQr;
    if (!list->active() || list->currentRow() < 0)
        return;
    if (!projectStored(list)) {
        emptyEditors(editors);
        return;
    }
    if (list->isEditing() && list->modified())
        w->postProjectRow();
    w->UpdateQr->setSql(sql);
    w->UpdateQr->setParam(QStringLiteral("proj_id"), list->value(QStringLiteral("proj_id")));
    w->UpdateQr->execute();
    list->refreshRecord();
}

} // namespace

void ProjectRegisterWindow::bt_chw()
{
    clearColumns(this, {txtTMB, txtAMP, txtCHW},
                 QStringLiteral("UPDATE regist_project_new SET chw = NULL,amp = NULL, tmb = NULL "
                                "WHERE proj_id=:proj_id"));
}

void ProjectRegisterWindow::bt_amp()
{
    clearColumns(this, {txtTMB, txtAMP},
                 QStringLiteral("UPDATE regist_project_new SET amp = NULL, tmb = NULL WHERE proj_id=:proj_id"));
}

void ProjectRegisterWindow::bt_tmb()
{
    clearColumns(this, {txtTMB},
                 QStringLiteral("UPDATE regist_project_new SET tmb = NULL WHERE proj_id=:proj_id"));
}

// ---- five-year amounts -----------------------------------------------------------------------

void ProjectRegisterWindow::Update2QrClick()
{
    clearColumns(this,
                 {txtAmount1, txtAmountStatus1, txtAmount2, txtAmountStatus2, txtAmount3, txtAmountStatus3,
                  txtAmount4, txtAmountStatus4, txtAmount5, txtAmountStatus5},
                 QStringLiteral("UPDATE regist_project_new SET year_1 = NULL, year_1_status = NULL, "
                                "year_2 = NULL, year_2_status = NULL, year_3 = NULL, year_3_status = NULL, "
                                "year_4 = NULL, year_4_status = NULL, year_5 = NULL, year_5_status = NULL "
                                "WHERE proj_id=:proj_id"));
}

// ---- sub-lists ---------------------------------------------------------------------------------

namespace {

// A new sub-list row belongs to the current (stored) project and its plan period: the list's
// link to the project row gives it both. Nothing the user typed yet, so a row move drops it.
void appendForProject(kit::Dataset* list)
{
    list->open(); // when closed: reads the current project's rows through the link
    list->append();
}

} // namespace

// The three sub-lists share one record editor each: the commands follow the list's state and
// the project row's editability; edit and delete act on the row clicked in the list.
void ProjectRegisterWindow::createSubListEditors()
{
    auto makeEditor = [this](kit::Dataset* list, const kit::RecordEditor::Buttons& buttons,
                             const QList<QWidget*>& editors, const QString& deleted) {
        auto* editor = new kit::RecordEditor(list, buttons, this);
        editor->setEditors(editors);
        editor->setMayWrite([this] { return m_rowEditable; });
        editor->setNeedsPickedRow(true);
        editor->setBeforeAdd([this] { return requireStoredProject(); });
        editor->setAddRow([list] { appendForProject(list); });
        editor->setDeleteTexts(kAskDelete, deleted);
        return editor;
    };

    // Master plans; the list is read again after a save, so that the grid shows the plan's name.
    m_masterPlanEditor = makeEditor(M23ListQr, {addMasterPlanButton, editMasterPlanButton, cancelMasterPlanButton, saveMasterPlanButton, deleteMasterPlanButton},
                                    {masterPlanCombo}, QStringLiteral("ลบข้อมูลแผ่นแม่บทสำเร็จ"));
    m_masterPlanEditor->setAfterSave([this] {
        M23ListQr->close();
        M23ListQr->open();
    });

    // Sub-activities: one needs a name; without one nothing is stored and the user is sent back
    // to it, with the row as typed.
    m_subActivityEditor = makeEditor(PlanQr, {addSubActivityButton, editSubActivityButton, cancelSubActivityButton, saveSubActivityButton, deleteSubActivityButton},
                                     {txtPlanSub, quarter1Check, quarter2Check, quarter3Check, quarter4Check},
                                     QStringLiteral("ลบข้อกิจกรรมสำเร็จ"));
    m_subActivityEditor->setSaveCheck([this] {
        if (!txtPlanSub->text().trimmed().isEmpty())
            return true;
        kit::showMessage(QStringLiteral("กรุณาระบุชื่อกิจกรรม!!!"));
        txtPlanSub->setFocus();
        return false;
    });

    // Past results
    m_pastResultEditor = makeEditor(SuccessQr, {addPastResultButton, editPastResultButton, cancelPastResultButton, savePastResultButton, deletePastResultButton},
                                    {pastResultDateField, pastResultField}, QStringLiteral("ลบข้อกิจกรรมสำเร็จ"));
    m_pastResultEditor->setFocusOnAdd(pastResultDateField);
}

// Master plans

void ProjectRegisterWindow::masterPlanRowChosen()
{
    m_masterPlanEditor->pickRow();
}

void ProjectRegisterWindow::addMasterPlan()
{
    m_masterPlanEditor->add();
}

void ProjectRegisterWindow::editMasterPlan()
{
    m_masterPlanEditor->edit();
}

void ProjectRegisterWindow::cancelMasterPlanEdit()
{
    m_masterPlanEditor->cancel();
}

void ProjectRegisterWindow::saveMasterPlan()
{
    m_masterPlanEditor->save();
}

void ProjectRegisterWindow::deleteMasterPlan()
{
    m_masterPlanEditor->remove();
}

// Sub-activities

void ProjectRegisterWindow::subActivityRowChosen()
{
    m_subActivityEditor->pickRow();
}

void ProjectRegisterWindow::addSubActivity()
{
    m_subActivityEditor->add();
}

void ProjectRegisterWindow::editSubActivity()
{
    m_subActivityEditor->edit();
}

void ProjectRegisterWindow::cancelSubActivityEdit()
{
    m_subActivityEditor->cancel();
}

void ProjectRegisterWindow::saveSubActivity()
{
    m_subActivityEditor->save();
}

void ProjectRegisterWindow::deleteSubListRow(QPushButton* sender)
{
    (sender == deletePastResultButton ? m_pastResultEditor : m_subActivityEditor)->remove();
}

// Past results

void ProjectRegisterWindow::pastResultRowChosen()
{
    m_pastResultEditor->pickRow();
}

void ProjectRegisterWindow::addPastResult()
{
    m_pastResultEditor->add();
}

void ProjectRegisterWindow::editPastResult()
{
    m_pastResultEditor->edit();
}

void ProjectRegisterWindow::cancelPastResultEdit()
{
    m_pastResultEditor->cancel();
}

void ProjectRegisterWindow::savePastResult()
{
    m_pastResultEditor->save();
}

// ---- cost-estimate forms window (PR4_5U) -----------------------------------------------------
void ProjectRegisterWindow::btn_pr45Click()
{
    if (!requireStoredProject())
        return;
    const qint64 project = *m_projectId;
    const std::optional<qint64> period = m_periodId;
    kit::showModal<CostEstimateFormsWindow>(this, [&](CostEstimateFormsWindow* w) { w->setProject(project, period); });
}
// ---- end of cost-estimate forms window -------------------------------------------------------
