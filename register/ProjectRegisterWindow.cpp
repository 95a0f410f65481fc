#include "register/ProjectRegisterWindow.h"

#include "reports/ProjectForm.h"
#include "kit/ui/RecordEditor.h"

#include "db/UserSlots.h"
#include "register/CommentsWindow.h" // comment window
#include "register/ChangeHistoryWindow.h" // change history window
#include "register/ChangesSinceSendBackView.h"

#include "kit/data/Connection.h"
#include "kit/data/Dataset.h"
#include "kit/data/Errors.h"
#include "kit/ui/DbEditors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Dialogs.h"
#include "kit/ui/Guard.h"
#include "kit/ui/Modal.h" // comment window

#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <utility>


namespace {

const QString kAdmin = QStringLiteral("admin");
const QString kStaff = QStringLiteral("staff");
const QString kUser = QStringLiteral("user");

const QString kListHead = QStringLiteral(
    "SELECT r.*,o.org_full_name,o.org_sort_name,l.org_sub_full_name,l.org_sub_sort_name ,"
    "if(r.money_id=1,'P',IF(r.money_id=2,'F',IF(r.money_id=3,'A','M-Null'))) as m_type "
    "FROM regist_project_new r "
    "LEFT JOIN organize_list o ON o.org_id=r.c_org_id "
    "LEFT JOIN organize_sub_list l ON l.org_sub_id=r.c_org_sub_id");

// A condition that lists nothing: what a role outside the three known ones sees.
const QString kNothing = QStringLiteral("WHERE 1 = 0");

const QString kSaveSheet1First =
    QStringLiteral("กรุณาบันทึกข้อมูล ส่วนที่ 1 (บันทึก/ถัดไป) ก่อน  เพื่อให้โครงการได้รับรหัสโครงการ");
const QString kPeriodRequired =
    QStringLiteral("โครงการนี้บันทึกแผนพัฒนาไว้แล้ว  กรุณาเลือกแผนพัฒนาก่อนบันทึก");
const QString kReviewCodeRequired = QStringLiteral("กรุณาเลือกสถานะการตรวจสอบโครงการก่อนบันทึก");
const QString kSubActivityName = QStringLiteral("กรุณาระบุชื่อกิจกรรม!!!");

const QString kLockedNotice =
    QStringLiteral("โครงการฯ ได้รับการตรวจสอบแล้ว  +หากต้องการแก้ไข กรุณาติดต่อผู้ดูแลระบบ");
const QString kProjectGone =
    QStringLiteral("ไม่พบโครงการนี้ในฐานข้อมูล (อาจถูกลบโดยผู้ใช้อื่น)  กรุณาค้นหารายการใหม่");

// Review code 5: checked and taken into the budget-year data set, locked in the register.
bool isImportedCode(const QVariant& code)
{
    return !code.isNull() && code.toString().trimmed() == QStringLiteral("5");
}

// What a stored project must meet on the server for a save to change it: not imported. A save
// of a project that was imported when it was read (an administrator setting its review status)
// is not bound by it.
const QString kNotImported = QStringLiteral("NOT (proj_admin_chk_id <=> 5)");

bool isBudgetSourceOne(const QVariant& value)
{
    return !value.isNull() && value.toString().trimmed() == QStringLiteral("1");
}

} // namespace

// ---- construction ---------------------------------------------------------------------------

ProjectRegisterWindow::ProjectRegisterWindow(QWidget* owner) : kit::FormBase(owner)
{
    setObjectName(QStringLiteral("InputFrm"));
    setCaption(QStringLiteral("แบบฟอร์มนำเข้าข้อมูลพื้นฐานโครงการของจังหวัด (ระดับกิจกรรมย่อย)"));
    setOpenMaximised(true);
    createQueries();
    buildLayout();
    connectHandlers();
    connectDetailHandlers();
    // After the sub-lists' link to the list (connectDetailHandlers): they have followed the row
    // already when the window shows it.
    connect(ProjectListQr, &kit::Dataset::currentRowChanged, this, [this] {
        if (m_followRows)
            kit::guard([this] { followCurrentRow(false); });
    });
}

ProjectRegisterWindow::~ProjectRegisterWindow() = default;

void ProjectRegisterWindow::createQueries()
{
    ProjectListQr = kit::makeDataset(this, QStringLiteral("ProjectListQr"));
    ProjectListQr->setUpdateTable(QStringLiteral("regist_project_new"));
    // The review-code-4 withdrawal is written by the post's before-post handler: one transaction.
    ProjectListQr->setPostInTransaction(true);
    Plan5Qr = kit::makeDataset(this, QStringLiteral("Plan5Qr"),
                               QStringLiteral("SELECT * FROM main_year WHERE main_year_status = 'YES'"));
    MoneyQr = kit::makeDataset(this, QStringLiteral("MoneyQr"), QStringLiteral("select * from proj_money"));
    ChwQr = kit::makeDataset(this, QStringLiteral("ChwQr"),
                             QStringLiteral("SELECT * FROM show_address WHERE amppart='00' and tmbpart='00'"));
    AmpQr = kit::makeDataset(this, QStringLiteral("AmpQr"),
                             QStringLiteral("SELECT * FROM thaiaddress where chwpart=:chw_id AND codetype=2 "
                                            "AND tmbpart=00"));
    TmbQr = kit::makeDataset(this, QStringLiteral("TmbQr"),
                             QStringLiteral("SELECT * FROM thaiaddress WHERE chwpart=:chw_id AND codetype=3 "
                                            "AND amppart=:amp_id"));
    DotQr = kit::makeDataset(this, QStringLiteral("DotQr"), QStringLiteral("SELECT * FROM proj_dot"));
    M23Qr = kit::makeDataset(this, QStringLiteral("M23Qr"), QStringLiteral("SELECT * FROM proj_m23"));
    PlanWorkQr = kit::makeDataset(this, QStringLiteral("PlanWorkQr"), QStringLiteral("SELECT * FROM plan_work"));
    OrgQr = kit::makeDataset(this, QStringLiteral("OrgQr"), QStringLiteral("select * from organize_list"));
    LevelQr = kit::makeDataset(this, QStringLiteral("LevelQr"), QStringLiteral("select* from proj_level"));
    StatusQr = kit::makeDataset(this, QStringLiteral("StatusQr"), QStringLiteral("SELECT * FROM proj_status"));
    StatusChkQr = kit::makeDataset(this, QStringLiteral("StatusChkQr"), QStringLiteral("SELECT * FROM proj_admin_chk"));
    NumbQr = kit::makeDataset(this, QStringLiteral("NumbQr"),
                              QStringLiteral("SELECT * FROM proj_numb WHERE main_year_id = :main_id"));
    NumbSubQr = kit::makeDataset(this, QStringLiteral("NumbSubQr"),
                                 QStringLiteral("SELECT * FROM proj_numb_sub WHERE main_year_id = :main_id "
                                                "AND proj_numb_id = :numb_id"));
    const QString moneyStatus = QStringLiteral("SELECT * FROM proj_money_status");
    Status1Qr = kit::makeDataset(this, QStringLiteral("Status1Qr"), moneyStatus);
    Status2Qr = kit::makeDataset(this, QStringLiteral("Status2Qr"), moneyStatus);
    Status3Qr = kit::makeDataset(this, QStringLiteral("Status3Qr"), moneyStatus);
    Status4Qr = kit::makeDataset(this, QStringLiteral("Status4Qr"), moneyStatus);
    Status5Qr = kit::makeDataset(this, QStringLiteral("Status5Qr"), moneyStatus);
    M23ListQr = kit::makeDataset(this, QStringLiteral("M23ListQr"),
                                 QStringLiteral("SELECT m.*,p.m23_name FROM m23_list m LEFT JOIN proj_m23 p "
                                                "ON p.m23_id=m.m23_id WHERE main_year_id= :main_year_id "
                                                "AND proj_id= :proj_id"));
    PlanQr = kit::makeDataset(this, QStringLiteral("PlanQr"),
                              QStringLiteral("SELECT * FROM proj_plan_3m WHERE proj_id= :proj_id "
                                             "AND main_year_id= :main_year_id"));
    SuccessQr = kit::makeDataset(this, QStringLiteral("SuccessQr"),
                                 QStringLiteral("SELECT * FROM proj_success where proj_id = :proj_id "
                                                "and main_year_id = :main_year_id"));
    CommentQr = kit::makeDataset(this, QStringLiteral("CommentQr"),
                                 QStringLiteral("SELECT * FROM proj_comment where proj_id= :proj_id "
                                                "and main_year_id= :main_year_id"));
    UpdateQr = kit::makeDataset(this, QStringLiteral("UpdateQr"));
    ResetQr = kit::makeDataset(this, QStringLiteral("ResetQr"));
    LogQr = kit::makeDataset(this, QStringLiteral("LogQr"),
                             QStringLiteral("INSERT log_chk_proj VALUES (NULL, :cid, :main_year_id, :proj_id, "
                                            "DATE(NOW()))"));
    DataProjectQr = kit::makeDataset(this, QStringLiteral("DataProjectQr"),
                                     QStringLiteral("DELETE FROM data_project WHERE proj_id = :proj_id"));
    ReviewCodeQr = kit::makeDataset(this, QStringLiteral("ReviewCodeQr"),
                                    QStringLiteral("SELECT proj_admin_chk_id FROM regist_project_new "
                                                   "WHERE proj_id = :proj_id"));
}

void ProjectRegisterWindow::connectHandlers()
{
    kit::on(searchButton, &QPushButton::clicked, this, &ProjectRegisterWindow::searchProjects);
    kit::on(ProjectListQr, &kit::Dataset::afterOpen, this, &ProjectRegisterWindow::ProjectListQrAfterOpen);
    kit::on(projectsGrid, &kit::DbGrid::cellClick, this, &ProjectRegisterWindow::projectRowChosen);
    kit::on(btn_add, &QPushButton::clicked, this, &ProjectRegisterWindow::btn_addClick);
    kit::on(btn_edit, &QPushButton::clicked, this, &ProjectRegisterWindow::btn_editClick);
    kit::on(btn_cancel, &QPushButton::clicked, this, &ProjectRegisterWindow::btn_cancelClick);
    kit::on(btn_save, &QPushButton::clicked, this, &ProjectRegisterWindow::saveFromCommandStrip);
    kit::on(btn_del, &QPushButton::clicked, this, &ProjectRegisterWindow::btn_delClick);
    kit::on(tidyUpButton, &QPushButton::clicked, this, &ProjectRegisterWindow::tidyUpList);
    kit::on(btn_comment, &QPushButton::clicked, this, &ProjectRegisterWindow::btn_commentClick);
    kit::on(btn_history, &QPushButton::clicked, this, &ProjectRegisterWindow::btn_historyClick);
    kit::on(btn_printForm, &QPushButton::clicked, this, &ProjectRegisterWindow::btn_printFormClick);
    kit::on(reviewStatusCombo, &kit::DbEditor::valueChanged, this,
            &ProjectRegisterWindow::reviewStatusChosen);

    kit::on(txtMainID, &kit::DbEditor::valueChanged, this,
            &ProjectRegisterWindow::planPeriodChosen);
    kit::on(txtNumb, &kit::DbEditor::valueChanged, this, &ProjectRegisterWindow::txtNumbPropertiesEditValueChanged);
    kit::on(txtNumbSub, &kit::DbEditor::valueChanged, this,
            &ProjectRegisterWindow::txtNumbSubPropertiesEditValueChanged);
    kit::on(budgetSourceCombo, &kit::DbEditor::valueChanged, this,
            &ProjectRegisterWindow::budgetSourceChosen);

    // The review-code-4 withdrawal belongs to whichever post stores that row: "บันทึก", a
    // save-and-next, or the post made by moving to another row.
    connect(ProjectListQr, &kit::Dataset::beforePost, this, &ProjectRegisterWindow::onProjectBeforePost);
    connect(ProjectListQr, &kit::Dataset::afterPost, this, &ProjectRegisterWindow::onProjectAfterPost);
    connect(PlanQr, &kit::Dataset::beforePost, this, &ProjectRegisterWindow::onSubActivityBeforePost);
    // The choice of code 4 holds for its row until that row is left (a refused or rolled-back
    // post keeps it for the next attempt).
    connect(ProjectListQr, &kit::Dataset::currentRowChanged, this, [this] {
        m_withdrawOnPost = false;
        m_similarKey = ProjectListQr->currentRow() >= 0 ? similarityKey() : QString();
    });
    // A cancelled row shows its stored district, subdistrict, issue and sub-plan: their lists
    // follow the restored values ("ยกเลิก", and the discard on closing).
    kit::on(ProjectListQr, &kit::Dataset::afterCancel, this, [this] {
        if (ProjectListQr->active() && ProjectListQr->currentRow() >= 0)
            showRowDetails();
    });
}

// ---- show, list and search ----------------------------------------------------------------------

QString ProjectRegisterWindow::showCondition(const QString& role) const
{
    if (role == kAdmin)
        return QStringLiteral("WHERE r.proj_admin_chk_id NOT IN (5)");
    if (role == kStaff)
        return QStringLiteral("WHERE r.c_org_id = :org_id AND r.proj_admin_chk_id NOT IN (5)");
    if (role == kUser)
        return QStringLiteral("WHERE r.c_org_id = :org_id AND r.c_org_sub_id= :org_sub_id "
                              "AND r.proj_admin_chk_id NOT IN (5)");
    return QString();
}

QString ProjectRegisterWindow::searchCondition(const QString& role, bool showAll) const
{
    const QString match =
        QStringLiteral("(r.proj_name_full LIKE :pattern OR r.proj_id LIKE :pattern)");
    const QString notImported = showAll ? QString() : QStringLiteral("r.proj_admin_chk_id <> 5 AND ");
    if (role == kAdmin)
        return QStringLiteral("WHERE ") + notImported + match;
    if (role == kStaff)
        return QStringLiteral("WHERE r.c_org_id = :org_id AND ") + notImported + match;
    if (role == kUser)
        return QStringLiteral("WHERE r.c_org_id = :org_id AND r.c_org_sub_id = :org_sub_id AND ")
               + notImported + match;
    return QString();
}

void ProjectRegisterWindow::openProjectList(const QString& condition, bool withPattern)
{
    ProjectListQr->close();
    ProjectListQr->setSql(kListHead + QLatin1Char(' ') + condition);
    ProjectListQr->clearParams();
    const QStringList names = ProjectListQr->paramNames();
    auto bindIfUsed = [&](const QString& name, const QVariant& value) {
        if (names.contains(name, Qt::CaseInsensitive))
            ProjectListQr->setParam(name, value);
    };
    bindIfUsed(QStringLiteral("org_id"), txtOrg_id->text());
    bindIfUsed(QStringLiteral("org_sub_id"), txtSubOrg->text());
    if (withPattern) {
        // The typed text is found anywhere in the name or the id. A backslash is the escape
        // character of LIKE, so it is doubled to stand for itself; % and _ stay wildcards.
        QString typed = txtSearch->text();
        typed.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        bindIfUsed(QStringLiteral("pattern"), QString(QLatin1Char('%') + typed + QLatin1Char('%')));
    }
    ProjectListQr->open();
}

void ProjectRegisterWindow::FormShow()
{
    txtOrg_id->setText(userSlotText(SlotOrg));
    txtType->setText(userSlotText(SlotRole));
    txtCID->setText(userSlotText(SlotCid));
    txtSubOrg->setText(userSlotText(SlotOrgSub));

    const QString condition = showCondition(txtType->text());
    // A role outside the three known ones sees no projects.
    openProjectList(condition.isEmpty() ? kNothing : condition, false);

    for (kit::Dataset* q : {Plan5Qr, MoneyQr, ChwQr, DotQr, M23Qr, PlanWorkQr, OrgQr, LevelQr,
                            StatusQr, StatusChkQr, AmpQr, TmbQr})
        q->open();

    sheetTabs->setCurrentWidget(projectSheet);
    if (ProjectListQr->active())
        ProjectListQr->first();
    markSimilarProjects();
    // From now on the window follows the list's current row (until a row is chosen the window
    // stays in its initial state, without a current project).
    m_followRows = true;
}

void ProjectRegisterWindow::searchProjects()
{
    const QString condition = searchCondition(txtType->text(), cxCheckBox1->isChecked());
    if (condition.isEmpty())
        return;
    settlePendingRows();
    openProjectList(condition, true);
}

void ProjectRegisterWindow::settlePendingRows()
{
    if (!ProjectListQr->active())
        return;
    bool hadPending = false;
    for (kit::Dataset* list : {M23ListQr, PlanQr, SuccessQr}) {
        if (!list->isEditing())
            continue;
        hadPending = true;
        if (list->modified())
            list->post(); // checked as its "บันทึก" checks it
        else
            list->cancel();
    }
    if (ProjectListQr->isEditing()) {
        if (ProjectListQr->modified()) {
            hadPending = true;
            postProjectRow();
        } else {
            // nothing typed: an edit simply ends; a new row is dropped, and the row shown instead
            // is browsed (the list's row change has set that)
            hadPending = hadPending || ProjectListQr->state() == kit::Dataset::State::Edit;
            ProjectListQr->cancel();
        }
    }
    if (!hadPending)
        return;
    // as after "บันทึก": the user selects a row again to edit it
    setRowEditable(false);
    setEditingEnabled(false);
    setCommands(true, false, false, false, false);
}

void ProjectRegisterWindow::txtSearchKeyDown(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        searchProjects();
}

void ProjectRegisterWindow::ProjectListQrAfterOpen()
{
    txtTotal->setText(QStringLiteral("จำนวน : ") + QString::number(ProjectListQr->rowCount())
                      + QStringLiteral(" โครงการ"));
}

// ---- row selection -----------------------------------------------------------------------------

// The lists behind the classification and location selectors, for the selected project, so
// that its issue, sub-plan, district and subdistrict show their names. Only the lists are
// loaded: the row and its review state stay as they are.
// They are reference data: a list already read for the same period, issue, province or district
// (the next project of the same area) is kept, not read again at every row selection; its rows
// are read anew when the selection needs another period, issue, province or district.
void ProjectRegisterWindow::loadProjectLists()
{
    const QString period = ProjectListQr->asString(QStringLiteral("main_year_id"));
    const QString province = ProjectListQr->asString(QStringLiteral("chw"));
    NumbQr->setParam(QStringLiteral("main_id"), period);
    NumbQr->openOrKeep();

    NumbSubQr->setParam(QStringLiteral("main_id"), period);
    NumbSubQr->setParam(QStringLiteral("numb_id"), ProjectListQr->asString(QStringLiteral("numb")));
    NumbSubQr->openOrKeep();

    AmpQr->setParam(QStringLiteral("chw_id"), province);
    AmpQr->openOrKeep();

    TmbQr->setParam(QStringLiteral("chw_id"), province);
    TmbQr->setParam(QStringLiteral("amp_id"), ProjectListQr->asString(QStringLiteral("amp")));
    TmbQr->openOrKeep();
}

void ProjectRegisterWindow::projectRowChosen()
{
    if (!ProjectListQr->active() || ProjectListQr->currentRow() < 0)
        return;
    followCurrentRow(true);
}

void ProjectRegisterWindow::followCurrentRow(bool clicked)
{
    const bool listed = ProjectListQr->active();
    const bool hasRow = listed && ProjectListQr->currentRow() >= 0;

    const bool admin = txtType->text() == kAdmin;
    btn_comment->setVisible(admin);
    reviewStatusCombo->setVisible(admin);
    reviewStatusCombo->setEnabled(admin && hasRow);
    Label55->setVisible(admin);

    takeCurrentProject();
    // Administrators read what the agency changed since the project was sent back (a failure to
    // read it is told and does not stop the row's selection).
    changesSinceSendBack->clear();
    if (admin)
        kit::guard([this] { changesSinceSendBack->showProject(m_projectId); });

    // The project's sub-lists: opened by the first row shown, from then on they follow the current
    // project through their link to the project list (connectDetailHandlers), which has re-read
    // them for this row already.
    if (listed)
        for (kit::Dataset* list : {M23ListQr, PlanQr, SuccessQr, CommentQr})
            list->open(); // does nothing when open

    showRowDetails();

    if (hasRow && !clicked && ProjectListQr->state() == kit::Dataset::State::Insert)
        return; // the new row of "เพิ่ม", which sets the adding state itself

    // browse: the project can be read, not changed, until "แก้ไข"; the sheet control keeps its
    // state. Without a row only "เพิ่ม" has something to act on.
    m_refreshOnCancel = false;
    setRowEditable(false);
    cxGroupBox1->setEnabled(false);
    setCommands(true, hasRow, false, false, hasRow);
}

void ProjectRegisterWindow::takeCurrentProject()
{
    const bool stored = ProjectListQr->active() && ProjectListQr->currentRow() >= 0
                        && ProjectListQr->state() != kit::Dataset::State::Insert
                        && !ProjectListQr->isNull(QStringLiteral("proj_id"));
    m_projectId.reset();
    m_periodId.reset();
    if (stored) {
        m_projectId = ProjectListQr->asInteger(QStringLiteral("proj_id"));
        if (!ProjectListQr->isNull(QStringLiteral("main_year_id")))
            m_periodId = ProjectListQr->asInteger(QStringLiteral("main_year_id"));
    }
    txtProj_id->setText(m_projectId ? QString::number(*m_projectId) : QString());
    txtMain_year_id->setText(m_periodId ? QString::number(*m_periodId) : QString());
}

void ProjectRegisterWindow::showRowDetails()
{
    if (!ProjectListQr->active() || ProjectListQr->currentRow() < 0) {
        // nothing listed: no heading, no cost-estimate forms, the years of no period
        Label6->setText(QStringLiteral("โครงการหลัก :"));
        btn_pr45->setVisible(false);
        showYearCaptions();
        return;
    }
    loadProjectLists();
    applyBudgetSourceRule(true);
    showYearCaptions();
}

// ---- record commands ---------------------------------------------------------------------------

void ProjectRegisterWindow::setCommands(bool add, bool edit, bool cancel, bool save, bool del)
{
    btn_add->setEnabled(add);
    btn_edit->setEnabled(edit);
    btn_cancel->setEnabled(cancel);
    btn_save->setEnabled(save);
    btn_del->setEnabled(del);
}

void ProjectRegisterWindow::setEditingEnabled(bool enabled)
{
    cxGroupBox1->setEnabled(enabled);
    sheetTabs->setEnabled(enabled);
}

bool ProjectRegisterWindow::classificationEnabled() const
{
    return cxGroupBox1->isEnabled();
}

bool ProjectRegisterWindow::sheetsEnabled() const
{
    return sheetTabs->isEnabled();
}

void ProjectRegisterWindow::setSheetEnabled(QWidget* sheet, bool enabled)
{
    const int index = sheetTabs->indexOf(sheet);
    if (index >= 0)
        sheetTabs->setTabEnabled(index, enabled);
}

bool ProjectRegisterWindow::sheetEnabled(QWidget* sheet) const
{
    const int index = sheetTabs->indexOf(sheet);
    return index >= 0 && sheetTabs->isTabEnabled(index);
}

void ProjectRegisterWindow::setRowEditable(bool editable)
{
    m_rowEditable = editable;
    if (m_sheetEditors.isEmpty()) // the sheets are complete once the window is built
        m_sheetEditors = sheetTabs->findChildren<kit::DbEditor*>();
    for (kit::DbEditor* editor : std::as_const(m_sheetEditors))
        editor->setReadOnly(!editable);
    // the commands on the sheets that write (the cost-estimate forms only open their window)
    for (QPushButton* b : {sheet1NextButton, sheet2NextButton, sheet3NextButton, sheet4NextButton, sheet5NextButton, sheet6NextButton, sheet7NextButton,
                           sheet8NextButton, sheet9ConfirmButton, clearProvinceButton, clearDistrictButton, clearSubdistrictButton, Update2Qr})
        b->setEnabled(editable);
    // the sub-lists start over from their browse state: only "เพิ่ม" (nothing that writes
    // unless the row may be changed), their editors off unless a row is being added or edited
    for (kit::RecordEditor* editor : {m_masterPlanEditor, m_subActivityEditor, m_pastResultEditor})
        if (editor)
            editor->clearPickedRow();
}

bool ProjectRegisterWindow::requireStoredProject()
{
    const bool stored = m_projectId.has_value();
    if (!stored)
        kit::showMessage(kSaveSheet1First);
    return stored;
}

void ProjectRegisterWindow::btn_addClick()
{
    setEditingEnabled(true);
    ProjectListQr->append();
    // The values a new project starts with are stored with it, but are nothing the user typed: a
    // new row holding only them is dropped by a search or a row move, and closing does not ask.
    ProjectListQr->setDefaultValue(QStringLiteral("vstdate"), QDate::currentDate());
    // A user slot left empty (no agency or work group) is stored as no value.
    auto slotValue = [](const QLabel* label) {
        return label->text().isEmpty() ? QVariant() : QVariant(label->text());
    };
    ProjectListQr->setDefaultValue(QStringLiteral("org_id"), slotValue(txtOrg_id));
    ProjectListQr->setDefaultValue(QStringLiteral("c_org_id"), slotValue(txtOrg_id));
    ProjectListQr->setDefaultValue(QStringLiteral("c_org_sub_id"), slotValue(txtSubOrg));
    ProjectListQr->setDefaultValue(QStringLiteral("c_cid"), slotValue(txtCID));
    setRowEditable(true);
    setCommands(false, false, true, true, false);
}

std::optional<QVariant> ProjectRegisterWindow::reviewCodeOnServer()
{
    ReviewCodeQr->close();
    ReviewCodeQr->setParam(QStringLiteral("proj_id"), ProjectListQr->value(QStringLiteral("proj_id")));
    ReviewCodeQr->open();
    std::optional<QVariant> code;
    if (ReviewCodeQr->rowCount() > 0)
        code = ReviewCodeQr->value(QStringLiteral("proj_admin_chk_id"));
    ReviewCodeQr->close();
    return code;
}

void ProjectRegisterWindow::btn_editClick()
{
    if (!ProjectListQr->active() || ProjectListQr->currentRow() < 0)
        return;
    m_similarKey = similarityKey();
    // The lock is the project's state on the server now, not as the list read it: it may have
    // been imported (or sent back) since. An empty review code (a row listed through
    // "แสดงทั้งหมด") counts as not locked.
    QVariant code = ProjectListQr->value(QStringLiteral("proj_admin_chk_id"));
    if (ProjectListQr->state() != kit::Dataset::State::Insert && !ProjectListQr->isNull(QStringLiteral("proj_id"))) {
        const std::optional<QVariant> stored = reviewCodeOnServer();
        if (!stored) {
            kit::showMessage(kProjectGone);
            return;
        }
        // The list row shows the code as stored (a row with a pending change keeps what was chosen).
        if (!ProjectListQr->isEditing() && !kit::DbEditor::sameValue(*stored, code))
            ProjectListQr->refreshRecord();
        code = *stored;
    }
    const bool locked = isImportedCode(code);
    if (locked) {
        kit::showMessage(kLockedNotice);
        setEditingEnabled(false);
    } else {
        setEditingEnabled(true);
    }
    setRowEditable(!locked);
    setCommands(false, false, true, true, false);
}

void ProjectRegisterWindow::btn_cancelClick()
{
    m_withdrawOnPost = false;
    for (kit::Dataset* list : {M23ListQr, PlanQr, SuccessQr})
        if (list->active())
            list->cancel();
    if (ProjectListQr->active())
        ProjectListQr->cancel();
    // a project imported meanwhile shows its state as stored now
    if (std::exchange(m_refreshOnCancel, false) && m_projectId && ProjectListQr->active()
        && ProjectListQr->currentRow() >= 0)
        ProjectListQr->refreshRecord();
    setRowEditable(false);
    setEditingEnabled(false);
    // "แก้ไข" and "ลบข้อมูล" need a row to act on
    const bool hasRow = ProjectListQr->active() && ProjectListQr->currentRow() >= 0;
    setCommands(true, hasRow, false, false, hasRow);
}

void ProjectRegisterWindow::postProjectRow()
{
    if (ProjectListQr->state() != kit::Dataset::State::Insert
        && ProjectListQr->state() != kit::Dataset::State::Edit)
        ProjectListQr->edit();
    try {
        ProjectListQr->post(); // a refusal rolls back the withdrawal too: the data set keeps the project
    } catch (const kit::UpdateRefusedError&) {
        lockAfterRefusedSave();
        throw;
    } catch (...) {
        // A run rolled back after its after-post handler took the row's id: the row is pending
        // as typed again, and so is the project the commands act on.
        takeCurrentProject();
        throw;
    }
}

void ProjectRegisterWindow::lockAfterRefusedSave()
{
    // What was typed stays on screen (read-only) until "ยกเลิก", which shows the stored project.
    setRowEditable(false);
    setEditingEnabled(false);
    setCommands(false, false, true, false, false);
    m_refreshOnCancel = true;
}

void ProjectRegisterWindow::btn_saveClick()
{
    // An administrator's save leaves its log row, written by the after-post handler in the
    // post's transaction: the row and its log row are stored together or not at all.
    {
        const QScopedValueRollback logging(m_logOnPost, txtType->text() == kAdmin);
        postProjectRow();
    }
    if (txtType->text() == kAdmin) // the decision just stored
        kit::guard([this] { changesSinceSendBack->showProject(m_projectId); });

    setRowEditable(false);
    setEditingEnabled(false);
    setCommands(true, false, false, false, false);
}

// "บันทึก" of the command strip: a new project, or a name or place changed since the row was
// taken into editing, is compared with the register as sheet 1's "บันทึก/ถัดไป" compares it.
void ProjectRegisterWindow::saveFromCommandStrip()
{
    const bool newProject = ProjectListQr->state() == kit::Dataset::State::Insert;
    btn_saveClick(); // a refused save throws: nothing is looked up
    if (newProject || similarityKey() != m_similarKey)
        showSimilarProjectsOfRow();
}

void ProjectRegisterWindow::btn_delClick()
{
    if (!ProjectListQr->active() || ProjectListQr->currentRow() < 0)
        return;
    if (!kit::confirm(QStringLiteral("ต้องการลบข้อมูลใช่หรือไม่?")))
        return;
    if (ProjectListQr->state() == kit::Dataset::State::Insert) {
        // a new project that was never stored: it is only dropped
        ProjectListQr->cancel();
        kit::showMessage(QStringLiteral("ยกเลิกรายการใหม่แล้ว (ยังไม่ได้บันทึกข้อมูลลงฐานข้อมูล)"));
        return;
    }
    ProjectListQr->deleteRow();
    kit::showMessage(QStringLiteral("ลบข้อมูลสำเร็จ"));
}

// ---- review status ----------------------------------------------------------------------------

void ProjectRegisterWindow::reviewStatusChosen()
{
    const QString code = reviewStatusCombo->value().toString().trimmed();
    if (code == QStringLiteral("2"))
        ProjectListQr->setValue(QStringLiteral("proj_status_id"), 3);
    else if (code == QStringLiteral("3"))
        ProjectListQr->setValue(QStringLiteral("proj_status_id"), 2);
    else if (code == QStringLiteral("4"))
        ProjectListQr->setValue(QStringLiteral("proj_status_id"), 3);
    // Code 4 takes the project out of the budget-year data set when the row is stored (with
    // the same transaction), so that "ยกเลิก" leaves both as they were.
    m_withdrawOnPost = code == QStringLiteral("4");
    btn_save->setEnabled(true);
}

// Runs inside the post's transaction (the project list posts in one): the withdrawal is stored
// with the row, and a refused write or COMMIT undoes it.
void ProjectRegisterWindow::onProjectBeforePost()
{
    // A project that was not imported when it was read is saved only while it is still not
    // imported: checked by the UPDATE itself, so that an import between the check and the write
    // cannot slip through.
    const bool importedWhenRead = isImportedCode(ProjectListQr->storedValue(QStringLiteral("proj_admin_chk_id")));
    ProjectListQr->setUpdateCondition(importedWhenRead ? QString() : kNotImported, kLockedNotice);
    // Only budget source 1 has a sub-plan: one left from an earlier source is emptied with the save.
    if (!importedWhenRead && !isBudgetSourceOne(ProjectListQr->value(QStringLiteral("money_id")))
        && !ProjectListQr->isNull(QStringLiteral("numb_sub"))) {
        ProjectListQr->setValue(QStringLiteral("numb_sub"), QVariant());
        applyBudgetSourceRule(true); // the heading names the budget source again
    }
    // A stored project keeps its plan period and review code: emptying them would make it an
    // unfinished registration that the tidy-up removes.
    if (ProjectListQr->state() == kit::Dataset::State::Edit) {
        if (ProjectListQr->isNull(QStringLiteral("main_year_id"))
            && !ProjectListQr->storedValue(QStringLiteral("main_year_id")).isNull())
            throw kit::Error(kPeriodRequired);
        if (ProjectListQr->isNull(QStringLiteral("proj_admin_chk_id"))
            && !ProjectListQr->storedValue(QStringLiteral("proj_admin_chk_id")).isNull())
            throw kit::Error(kReviewCodeRequired);
    }
    if (!m_withdrawOnPost || ProjectListQr->isNull(QStringLiteral("proj_id"))
        || ProjectListQr->asString(QStringLiteral("proj_admin_chk_id")).trimmed() != QStringLiteral("4"))
        return;
    DataProjectQr->setParam(QStringLiteral("proj_id"), ProjectListQr->value(QStringLiteral("proj_id")));
    DataProjectQr->execute();
}

void ProjectRegisterWindow::onProjectAfterPost()
{
    // a new project has its id now (and a stored one perhaps another period): the commands keyed
    // by the current project use them
    takeCurrentProject();
    if (m_logOnPost) {
        LogQr->setParam(QStringLiteral("cid"), txtCID->text());
        LogQr->setParam(QStringLiteral("main_year_id"), txtMainID->value());
        LogQr->setParam(QStringLiteral("proj_id"), ProjectListQr->value(QStringLiteral("proj_id")));
        LogQr->execute();
    }
}

void ProjectRegisterWindow::onSubActivityBeforePost()
{
    if (PlanQr->asString(QStringLiteral("project_sub_plan")).trimmed().isEmpty())
        throw kit::Error(kSubActivityName);
}

void ProjectRegisterWindow::savePendingChanges()
{
    for (kit::Dataset* list : {M23ListQr, PlanQr, SuccessQr})
        if (list->isEditing() && list->modified())
            list->post();
    if (ProjectListQr->isEditing() && ProjectListQr->modified())
        btn_saveClick();
}

// ---- tidy-up -------------------------------------------------------------------------------------

void ProjectRegisterWindow::tidyUpList()
{
    // A project being typed is stored first, so that it is counted as the user sees it.
    settlePendingRows();
    // Unfinished registrations (no plan period) are removed within the user's own scope only,
    // after the user has seen how many.
    const QString role = txtType->text();
    QString scope = QStringLiteral("FROM regist_project_new WHERE main_year_id IS NULL");
    if (role == kStaff)
        scope += QStringLiteral(" AND c_org_id = :org_id");
    else if (role == kUser)
        scope += QStringLiteral(" AND c_org_id = :org_id AND c_org_sub_id = :org_sub_id");
    if (role == kAdmin || role == kStaff || role == kUser) {
        auto bindScope = [&] {
            if (role != kAdmin)
                ResetQr->setParam(QStringLiteral("org_id"), txtOrg_id->text());
            if (role == kUser)
                ResetQr->setParam(QStringLiteral("org_sub_id"), txtSubOrg->text());
        };
        ResetQr->setSql(QStringLiteral("SELECT COUNT(*) AS unfinished ") + scope);
        bindScope();
        ResetQr->open();
        const qint64 unfinished = ResetQr->asInteger(QStringLiteral("unfinished"));
        ResetQr->close();
        if (unfinished > 0) {
            const QString question =
                QStringLiteral("ปรับปรุงรายการจะลบโครงการที่ยังไม่ได้เลือกแผนพัฒนา จำนวน %1 โครงการ\n"
                               "ต้องการลบใช่หรือไม่?")
                    .arg(unfinished);
            if (!kit::confirm(question))
                return;
            ResetQr->setSql(QStringLiteral("DELETE ") + scope);
            bindScope();
            ResetQr->execute();
        }
    }
    searchProjects();
    kit::showMessage(QStringLiteral("ปรับปรุงรายการสำเร็จ"));
}

// ---- comment window (CommentU) -----------------------------------------------------------------
void ProjectRegisterWindow::btn_commentClick()
{
    if (!requireStoredProject())
        return;
    const qint64 project = *m_projectId;
    const std::optional<qint64> period = m_periodId;
    const QString admin = txtCID->text();
    kit::showModal<CommentsWindow>(this, [&](CommentsWindow* w) { w->setProject(project, period, admin); });
    // Sheet "ข้อแก้ไข" shows the comments as they are stored now.
    CommentQr->close();
    CommentQr->open();
}
// ---- end of comment window -------------------------------------------------------------------

// ---- change history window (HistoryU) ----------------------------------------------------------
void ProjectRegisterWindow::btn_historyClick()
{
    // The current project's changes, under the name the list shows for it.
    QString name;
    if (m_projectId) {
        name = ProjectListQr->asString(QStringLiteral("proj_name_full"));
        if (name.trimmed().isEmpty())
            name = ProjectListQr->asString(QStringLiteral("proj_name"));
    }
    const std::optional<qint64> project = m_projectId;
    kit::showModal<ChangeHistoryWindow>(this, [&](ChangeHistoryWindow* w) { w->setProject(project, name); });
}
// ---- end of change history window --------------------------------------------------------------

// The form prints the project as it is stored: changes not saved yet would be missing from it.
void ProjectRegisterWindow::btn_printFormClick()
{
    if (!m_projectId || !m_periodId) {
        kit::showMessage(QStringLiteral("กรุณาเลือกโครงการที่บันทึกแล้วก่อนพิมพ์แบบฟอร์มโครงการ"));
        return;
    }
    if (ProjectListQr->isEditing() && ProjectListQr->modified()) {
        kit::showMessage(QStringLiteral("กรุณาบันทึกข้อมูลก่อนพิมพ์แบบฟอร์มโครงการ"));
        return;
    }
    reports::showProjectForm(*m_projectId, *m_periodId, this);
}
