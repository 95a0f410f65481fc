#include "legacy/EarlierYearCheckWindow.h"

#include "legacy/AddressLookups.h"

#include "kit/data/Connection.h"
#include "kit/data/Dataset.h"
#include "kit/data/Errors.h"
#include "kit/data/TransactionRetry.h"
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
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>


namespace {

// The waiting projects that have no entry in the list yet, one line each: the texts of a
// project's view rows joined with commas. A project whose entry is there already is never
// carried a second time, whatever its mark says.
const QString kWaitingProjects = QStringLiteral(
    "SELECT '' AS main_id,tmp.proj_id, tmp.proj_numb_name,tmp.proj_year,tmp.numb_sub, "
    "GROUP_CONCAT(tmp.proj_name, IF(tmp.h_name IS NULL,' ',tmp.h_name), IF(tmp.m_name IS NULL,' ',tmp.m_name), "
    "IF(tmp.full_name IS NULL,' ',tmp.full_name), IF(tmp.site IS NULL,' ',tmp.site) ) proj_full, "
    "tmp.nation,tmp.money,tmp.ogr_work, tmp.year_1,tmp.year_2,tmp.year_3,tmp.year_4,tmp.year_5 "
    "FROM (SELECT * FROM show_project_data) tmp "
    "WHERE tmp.chk_2566 = 'NO' AND (tmp.main_id IS NULL OR tmp.main_id='') AND tmp.data_imp ='Y' "
    "AND NOT EXISTS (SELECT 1 FROM tmp_project_2565 e WHERE e.id = tmp.proj_id) "
    "GROUP BY tmp.proj_id");

// Marks the waiting projects that have their entry now.
const QString kMarkCarried = QStringLiteral(
    "UPDATE regist_project SET data_imp='OK' WHERE chk_2566 = 'NO' AND (main_id IS NULL OR main_id='') "
    "AND data_imp ='Y' AND EXISTS (SELECT 1 FROM tmp_project_2565 e WHERE e.id = regist_project.proj_id)");

// A project carried over already keeps its decision and its mark ("OK") whatever is saved: it
// has its entry in the list, and taking the mark away would carry it a second time. data_imp is
// set last, so the conditions before it read the stored mark.
const QString kDecisionSql = QStringLiteral(
    "UPDATE regist_project SET chk_2566 = IF(data_imp = 'OK', chk_2566, :status), proj_name = :proj_name, "
    "site = :site, chk_detail = :chk_detail, main_id = IF(data_imp = 'OK', main_id, :main_id), "
    "house_name = :house_name, moo = :moo, chw = :chw, amp = :amp, tmb = :tmb, "
    "data_imp = IF(data_imp = 'OK', 'OK', '%1') WHERE proj_id = :proj_id");
const QString kCorrectionSql = QStringLiteral(
    "UPDATE regist_project SET proj_name = :proj_name, site = :site, chk_detail = :chk_detail, "
    "house_name = :house_name, moo = :moo, chw = :chw, amp = :amp, tmb = :tmb WHERE proj_id = :proj_id");

const QString kNeedMainId = QStringLiteral("กรุณาระบุ Main_id ด้วยครับ !!!");
const QString kNeedDecision = QStringLiteral("กรุณาระบุสถานะโครงการด้วยครับ !!!");
const QString kUnknownDecision = QStringLiteral("สถานะโครงการต้องเป็น YES หรือ NO เท่านั้นครับ !!!");
const QString kSaveBeforeLeaving
    = QStringLiteral("สถานะโครงการที่เลือกไว้ยังไม่ได้บันทึก\nต้องการบันทึกข้อมูลโครงการนี้ก่อนหรือไม่?");
const QString kNothingDeleted = QStringLiteral("ไม่พบโครงการนี้ในฐานข้อมูลแล้ว ไม่มีข้อมูลถูกลบ");

const QStringList kDecisionFields{QStringLiteral("chk_2566"), QStringLiteral("main_id"), QStringLiteral("data_imp")};

kit::DbEdit* searchField(QWidget* parent, const QString& name, const QString& hint)
{
    auto* e = new kit::DbEdit(parent);
    e->setObjectName(name);
    e->setPlaceholderText(hint);
    e->setLabelText(hint);
    return e;
}

template <class Editor>
Editor* shownOnly(QWidget* parent, const QString& name, kit::Dataset* ds, const QString& field)
{
    auto* e = kit::boundEditor<Editor>(parent, name, ds, field);
    e->setReadOnly(true);
    return e;
}

} // namespace

EarlierYearCheckWindow::EarlierYearCheckWindow(QWidget* owner) : kit::FormBase(owner)
{
    setObjectName(QStringLiteral("SearchProjFrm"));
    setCaption(QStringLiteral("SearchProjFrm"));
    setOpenMaximised(true);
    buildQueries();

    auto* root = new QVBoxLayout(this);
    root->addWidget(new kit::HeaderStrip(QStringLiteral("แบบฟอร์มตรวจสอบข้อมูลโครงการฯ"), this));
    root->addWidget(buildHeaderBar());

    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(buildProjectGroup(), 1);
    body->addLayout(left, 2);
    auto* right = new QVBoxLayout;
    right->addWidget(buildKeyWordGroup());
    right->addWidget(buildListGroup(), 1);
    right->addWidget(buildDetailGroup());
    body->addLayout(right, 5);
    root->addLayout(body, 1);

    connectHandlers();
    resize(1280, 860);
}

EarlierYearCheckWindow::~EarlierYearCheckWindow() = default;

void EarlierYearCheckWindow::buildQueries()
{
    ProjectQr = kit::makeDataset(this, QStringLiteral("ProjectQr"));
    // Corrections typed into the project's fields and left by moving to another project are
    // stored in the register itself, not in the view the list reads.
    ProjectQr->setUpdateTable(QStringLiteral("regist_project"));
    // The list's key is an invisible column (the carry-over inserts by position), so it is named.
    ListQr = kit::makeDataset(this, QStringLiteral("ListQr"));
    UpdateQr = kit::makeDataset(this, QStringLiteral("UpdateQr"));
    DelQr = kit::makeDataset(this, QStringLiteral("DelQr"),
                             QStringLiteral("DELETE FROM regist_project WHERE proj_id = :proj_id"));
    WaitingQr = kit::makeDataset(this, QStringLiteral("WaitingQr"), kWaitingProjects);
    CarryOverQr
        = kit::makeDataset(this, QStringLiteral("CarryOverQr"),
                           QStringLiteral("INSERT INTO tmp_project_2565 (") + kWaitingProjects + QStringLiteral(")"));
    MarkCarriedQr = kit::makeDataset(this, QStringLiteral("MarkCarriedQr"), kMarkCarried);
    ChwQr = legacy::provinceQuery(this);
    AmpQr = legacy::districtQuery(this);
    TmbQr = legacy::subdistrictQuery(this);
}

QWidget* EarlierYearCheckWindow::buildHeaderBar()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    countStrip = new kit::HeaderStrip(QString(), bar);
    countStrip->setObjectName(QStringLiteral("countStrip"));
    row->addWidget(countStrip, 1);
    updateListButton = kit::makeButton(bar, QStringLiteral("updateListButton"), QStringLiteral("อัพเดตข้อมูล 5 ปี"),
                                       QStringLiteral("save"));
    updateListButton->setEnabled(false);
    AutoUpdate = new QCheckBox(QStringLiteral("อัพเดตบัญชีโครงการอัตโนมัติ"), bar);
    AutoUpdate->setObjectName(QStringLiteral("AutoUpdate"));
    AutoUpdate->setChecked(true);
    deleteProjectButton = kit::makeButton(bar, QStringLiteral("deleteProjectButton"), QStringLiteral("ลบข้อมูลโครงการ"),
                                          QStringLiteral("delete"));
    deleteProjectButton->setEnabled(false);
    AutoImport = new QCheckBox(QStringLiteral("นำเข้าบัญชีโครงการอัตโนมัติ"), bar);
    AutoImport->setObjectName(QStringLiteral("AutoImport"));
    AutoImport->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{updateListButton, AutoUpdate, deleteProjectButton, AutoImport}) {
        w->setMinimumWidth(w->sizeHint().width() + 16); // captions are never cut
        row->addWidget(w);
    }
    return bar;
}

QGroupBox* EarlierYearCheckWindow::buildKeyWordGroup()
{
    auto* group = new QGroupBox(QStringLiteral("เงื่อนไข"), this);
    auto* row = new QHBoxLayout(group);
    for (int i = 0; i < int(keyWordFields.size()); ++i)
        keyWordFields[i] = searchField(group, QStringLiteral("keyWord%1Field").arg(i + 1),
                                       QStringLiteral("คำค้นที่ %1").arg(i + 1));
    auto* label = kit::makeLabel(QStringLiteral("ชื่อโครงการ"), keyWordFields[0], group);
    row->addWidget(label);
    for (kit::DbEdit* e : keyWordFields)
        row->addWidget(e, 1);
    searchListButton = kit::makeButton(group, QStringLiteral("searchListButton"), QStringLiteral("ตรวจสอบข้อมูลโครงการฯ"),
                                       QStringLiteral("search"));
    searchListButton->setMinimumWidth(searchListButton->sizeHint().width() + 16);
    row->addWidget(searchListButton);
    return group;
}

QGroupBox* EarlierYearCheckWindow::buildProjectGroup()
{
    auto* group = new QGroupBox(QStringLiteral("ข้อมูลปีงบฯ"), this);
    auto* box = new QVBoxLayout(group);
    auto* yearRow = new QHBoxLayout;
    txtYear = new kit::DbComboBox(group);
    txtYear->setObjectName(QStringLiteral("txtYear"));
    txtYear->addItems({QStringLiteral("2567"), QStringLiteral("2568"), QStringLiteral("2569"), QStringLiteral("2570")});
    txtYear->setPlaceholderText(QStringLiteral("ระบุปีงบฯ"));
    txtYear->setLabelText(QStringLiteral("ระบุปีงบฯ"));
    txtYear->setText(QString());
    listYearButton =
        kit::makeButton(group, QStringLiteral("listYearButton"), QStringLiteral("เลือกข้อมูล"), QStringLiteral("check"));
    yearRow->addWidget(txtYear, 1);
    yearRow->addWidget(listYearButton);
    box->addLayout(yearRow);
    auto* searchRow = new QHBoxLayout;
    txtSearch = searchField(group, QStringLiteral("txtSearch"), QStringLiteral("ค้นหา.."));
    searchProjectsButton = kit::makeButton(group, QStringLiteral("searchProjectsButton"), QStringLiteral("ค้นหาโครงการ"),
                                           QStringLiteral("search"));
    searchRow->addWidget(txtSearch, 1);
    searchRow->addWidget(searchProjectsButton);
    box->addLayout(searchRow);

    projectsGrid = new kit::DbGrid(group);
    projectsGrid->setObjectName(QStringLiteral("projectsGrid"));
    projectsGrid->setLabelText(QStringLiteral("ข้อมูลปีงบฯ"));
    const auto picture = kit::ColumnKind::Picture;
    projectsGrid->setColumns({
        {QStringLiteral("รหัส"), QStringLiteral("proj_id"), kit::ColumnKind::Number, QStringLiteral("0"), {}, 60},
        {QStringLiteral("หน่วยดำเนินการ"), QStringLiteral("ogr_work"), kit::ColumnKind::Text, {}, {}, 200},
        {QStringLiteral("5 ปี"), QStringLiteral("chk_2566"), picture, {},
         {{QString(), kit::icon(QStringLiteral("warning"))},
          {QStringLiteral("NO"), kit::icon(QStringLiteral("no"))},
          {QStringLiteral("YES"), kit::icon(QStringLiteral("yes"))}},
         50},
        {QStringLiteral("imp"), QStringLiteral("data_imp"), picture, {},
         {{QString(), kit::icon(QStringLiteral("empty"))},
          {QStringLiteral("N"), kit::icon(QStringLiteral("cancel"))},
          {QStringLiteral("Y"), kit::icon(QStringLiteral("import"))},
          {QStringLiteral("OK"), kit::icon(QStringLiteral("ok"))}},
         50},
    });
    projectsGrid->setDataset(ProjectQr);
    box->addWidget(projectsGrid, 1);
    return group;
}

QGroupBox* EarlierYearCheckWindow::buildListGroup()
{
    auto* group = new QGroupBox(QStringLiteral("รายละเอียด"), this);
    auto* box = new QVBoxLayout(group);
    fiveYearGrid = new kit::DbGrid(group);
    fiveYearGrid->setObjectName(QStringLiteral("fiveYearGrid"));
    fiveYearGrid->setLabelText(QStringLiteral("บัญชีโครงการ 5 ปี"));
    const auto number = kit::ColumnKind::Number;
    fiveYearGrid->setColumns({
        {QString(), QStringLiteral("main_id"), kit::ColumnKind::Text, {}, {}, 90},
        {QString(), QStringLiteral("id"), number, QStringLiteral("0"), {}, 60},
        {QStringLiteral("ชื่อโครงการ"), QStringLiteral("pj_name"), kit::ColumnKind::Text, {}, {}, 380, true},
        {QStringLiteral("หน่วยดำเนินการ"), QStringLiteral("org"), kit::ColumnKind::Text, {}, {}, 180, true},
        {QStringLiteral("2566"), QStringLiteral("m1"), number, {}, {}, 90},
        {QStringLiteral("2567"), QStringLiteral("m2"), number, {}, {}, 90},
        {QStringLiteral("2568"), QStringLiteral("m3"), number, {}, {}, 90},
        {QStringLiteral("2569"), QStringLiteral("m4"), number, {}, {}, 90},
        {QStringLiteral("2570"), QStringLiteral("m5"), number, {}, {}, 90},
    });
    fiveYearGrid->setDataset(ListQr);
    fiveYearGrid->setEditable(true);
    fiveYearGrid->setAutoRowHeight(true);
    box->addWidget(fiveYearGrid);
    return group;
}

QGroupBox* EarlierYearCheckWindow::buildDetailGroup()
{
    auto* group = new QGroupBox(QStringLiteral("เงื่อนไข"), this);
    auto* grid = new QGridLayout(group);
    txtID = shownOnly<kit::DbEdit>(group, QStringLiteral("txtID"), ProjectQr, QStringLiteral("proj_id"));
    txtID->setMaximumWidth(90);
    txtProject = kit::boundEditor<kit::DbEdit>(group, QStringLiteral("txtProject"), ProjectQr, QStringLiteral("proj_name"));
    txtHome = kit::boundEditor<kit::DbEdit>(group, QStringLiteral("txtHome"), ProjectQr, QStringLiteral("h_name"));
    txtMoo = kit::boundEditor<kit::DbEdit>(group, QStringLiteral("txtMoo"), ProjectQr, QStringLiteral("m_name"));
    const legacy::AddressBoxes address = legacy::addressBoxes(ProjectQr, ChwQr, AmpQr, TmbQr);
    txtCHW = address.province;
    txtAMP = address.district;
    txtTMB = address.subdistrict;
    txtDetail = kit::boundEditor<kit::DbEdit>(group, QStringLiteral("txtDetail"), ProjectQr, QStringLiteral("site"));
    // Shown for reference: the save does not write them.
    budgetSourceField =
        shownOnly<kit::DbEdit>(group, QStringLiteral("budgetSourceField"), ProjectQr, QStringLiteral("money"));
    executingUnitField =
        shownOnly<kit::DbEdit>(group, QStringLiteral("executingUnitField"), ProjectQr, QStringLiteral("ogr_work"));
    for (int i = 0; i < int(amountFields.size()); ++i) {
        const QString field = QStringLiteral("year_%1").arg(i + 1);
        amountFields[i] = shownOnly<kit::DbNumberEdit>(group, field + QStringLiteral("Field"), ProjectQr, field);
    }
    decisionBox =
        kit::boundEditor<kit::DbComboBox>(group, QStringLiteral("decisionBox"), ProjectQr, QStringLiteral("chk_2566"));
    decisionBox->addItems({QStringLiteral("YES"), QStringLiteral("NO")});
    txtMainID = kit::boundEditor<kit::DbEdit>(group, QStringLiteral("txtMainID"), ProjectQr, QStringLiteral("main_id"));
    decisionNoteField = kit::boundEditor<kit::DbEdit>(group, QStringLiteral("decisionNoteField"), ProjectQr,
                                                      QStringLiteral("chk_detail"));
    txtImport = kit::boundEditor<kit::DbEdit>(group, QStringLiteral("txtImport"), ProjectQr, QStringLiteral("data_imp"));
    txtImport->setLabelText(QStringLiteral("data_imp"));
    txtImport->setVisible(false);
    saveButton =
        kit::makeButton(group, QStringLiteral("saveButton"), QStringLiteral("บันทึกข้อมูล"), QStringLiteral("save"));

    kit::labelled(grid, 0, 0, QStringLiteral("ชื่อโครงการ"), txtID);
    grid->addWidget(txtProject, 0, 2, 1, 7);
    txtProject->setLabelText(QStringLiteral("ชื่อโครงการ"));
    kit::labelled(grid, 1, 0, QStringLiteral("บ้าน"), txtHome, 2);
    kit::labelled(grid, 1, 3, QStringLiteral("หมู่บ้าน"), txtMoo);
    kit::labelled(grid, 1, 5, QStringLiteral("จังหวัด"), txtCHW);
    kit::labelled(grid, 2, 0, QStringLiteral("อำเภอ"), txtAMP, 2);
    kit::labelled(grid, 2, 3, QStringLiteral("ตำบล"), txtTMB);
    kit::labelled(grid, 3, 0, QStringLiteral("รายละเอียด"), txtDetail, 8);
    kit::labelled(grid, 4, 0, QStringLiteral("แหล่งงบประมาณ"), budgetSourceField, 2);
    kit::labelled(grid, 4, 3, QStringLiteral("หน่วยดำเนินการ"), executingUnitField, 5);
    auto* years = new QHBoxLayout;
    for (int i = 0; i < int(amountFields.size()); ++i)
        kit::labelled(years, QString::number(2566 + i), amountFields[i]);
    grid->addLayout(years, 5, 0, 1, 9);
    kit::labelled(grid, 6, 0, QStringLiteral("โครงการเดิม "), decisionBox, 2);
    kit::labelled(grid, 6, 3, QStringLiteral("main_id"), txtMainID);
    kit::labelled(grid, 6, 5, QStringLiteral("รายละเอียด"), decisionNoteField, 3);
    grid->addWidget(txtImport, 7, 0);
    grid->addWidget(saveButton, 7, 7, 1, 2);
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(4, 1);
    grid->setColumnStretch(6, 1);
    return group;
}

void EarlierYearCheckWindow::connectHandlers()
{
    kit::on(listYearButton, &QPushButton::clicked, this, &EarlierYearCheckWindow::listProjectsOfYear);
    kit::on(searchProjectsButton, &QPushButton::clicked, this, &EarlierYearCheckWindow::searchProjects);
    kit::on(ProjectQr, &kit::Dataset::afterOpen, this, &EarlierYearCheckWindow::ProjectQrAfterOpen);
    kit::on(searchListButton, &QPushButton::clicked, this, &EarlierYearCheckWindow::searchFiveYearList);
    kit::on(saveButton, &QPushButton::clicked, this, &EarlierYearCheckWindow::saveProject);
    kit::on(deleteProjectButton, &QPushButton::clicked, this, &EarlierYearCheckWindow::deleteProject);
    kit::on(updateListButton, &QPushButton::clicked, this, &EarlierYearCheckWindow::updateFiveYearList);
    kit::on(AutoUpdate, &QCheckBox::toggled, this, &EarlierYearCheckWindow::followAutoUpdate);
    kit::on(AutoImport, &QCheckBox::toggled, this, &EarlierYearCheckWindow::followAutoUpdate);
    kit::on(decisionBox, &kit::DbEditor::valueChanged, this, &EarlierYearCheckWindow::decisionChanged);
    kit::on(projectsGrid, &kit::DbGrid::cellClick, this, &EarlierYearCheckWindow::projectClicked);
    // Leaving a project (a click, a key, a new list) with a decision not saved asks first; staying
    // refuses the move, so this runs outside the guard.
    connect(ProjectQr, &kit::Dataset::beforeRowChange, this, &EarlierYearCheckWindow::askBeforeLeavingProject);
    kit::on(txtCHW, &kit::DbEditor::valueChanged, this, &EarlierYearCheckWindow::txtCHWPropertiesChange);
    kit::on(txtAMP, &kit::DbEditor::valueChanged, this, &EarlierYearCheckWindow::txtAMPPropertiesChange);
    // The location fields change with every project shown, and their lists follow them; so does
    // the lock of a carried project's decision.
    kit::on(ProjectQr, &kit::Dataset::currentRowChanged, this, &EarlierYearCheckWindow::ProjectQrCurrentRowChanged);
    kit::on(ProjectQr, &kit::Dataset::afterCancel, this, &EarlierYearCheckWindow::readLocationListsOfProject);
    // The view shows the village name and number under names of its own; what is typed there
    // belongs in the register's columns.
    connect(ProjectQr, &kit::Dataset::beforePost, this, &EarlierYearCheckWindow::keepVillageOnPost);
    // Corrections left by moving on are stored that way; the decision only by the save.
    connect(ProjectQr, &kit::Dataset::beforePost, this, &EarlierYearCheckWindow::keepDecisionOnPost);
}

void EarlierYearCheckWindow::FormShow()
{
    ChwQr->open();
    AmpQr->open();
    TmbQr->open();
}

void EarlierYearCheckWindow::keepVillageOnPost()
{
    if (!ProjectQr->hasField(QStringLiteral("house_name")) || !ProjectQr->hasField(QStringLiteral("moo")))
        return;
    ProjectQr->setValue(QStringLiteral("house_name"), ProjectQr->value(QStringLiteral("h_name")));
    ProjectQr->setValue(QStringLiteral("moo"), ProjectQr->value(QStringLiteral("m_name")));
}

void EarlierYearCheckWindow::keepDecisionOnPost()
{
    for (const QString& field : kDecisionFields) {
        if (!ProjectQr->hasField(field))
            continue;
        const QVariant stored = ProjectQr->storedValue(field);
        if (!kit::DbEditor::sameValue(ProjectQr->value(field), stored))
            ProjectQr->setValue(field, stored);
    }
}

// --- leaving a project -------------------------------------------------------------------------------

bool EarlierYearCheckWindow::hasUnsavedDecision() const
{
    if (!ProjectQr->active() || !ProjectQr->isEditing())
        return false;
    // NULL and an emptied box are the same "not decided yet".
    for (const QString& field : kDecisionFields)
        if (ProjectQr->hasField(field)
            && ProjectQr->asString(field) != ProjectQr->storedValue(field).toString())
            return true;
    return false;
}

// Asks what becomes of a decision chosen but not saved. Go: there was none, or it was dropped
// with the rest of the row. Saved: the project was written as the save writes it and the row
// holds nothing pending; the caller finishes the save. Stay: the user stays, or the save was
// refused (its reason shown), with everything as typed.
EarlierYearCheckWindow::Leaving EarlierYearCheckWindow::settleUnsavedDecision()
{
    if (!hasUnsavedDecision())
        return Leaving::Go;
    switch (kit::dialogs().askUnsavedChanges(kSaveBeforeLeaving)) {
    case kit::UnsavedChoice::Stay:
        return Leaving::Stay;
    case kit::UnsavedChoice::Discard:
        ProjectQr->cancel();
        return Leaving::Go;
    case kit::UnsavedChoice::Save:
        break;
    }
    if (!decisionIsKnown() || !writeProject())
        return Leaving::Stay;
    ProjectQr->cancel();
    return Leaving::Saved;
}

void EarlierYearCheckWindow::askBeforeLeavingProject()
{
    m_finishSaveOnArrival = false;
    const Leaving leaving = settleUnsavedDecision();
    if (leaving == Leaving::Stay)
        throw kit::Abort();
    m_finishSaveOnArrival = leaving == Leaving::Saved;
}

// Before the project list is read again: a decision asks as leaving the project does, other
// corrections are stored as a move stores them. False when the user stays.
bool EarlierYearCheckWindow::settleProjectBeforeReading()
{
    if (!ProjectQr->active() || !ProjectQr->isEditing())
        return true;
    switch (settleUnsavedDecision()) {
    case Leaving::Stay:
        return false;
    case Leaving::Saved:
        finishSave();
        return true;
    case Leaving::Go:
        break;
    }
    if (!ProjectQr->isEditing())
        return true;
    if (ProjectQr->modified())
        ProjectQr->post();
    else
        ProjectQr->cancel();
    return true;
}

void EarlierYearCheckWindow::ProjectQrCurrentRowChanged()
{
    lockCarriedDecision();
    readLocationListsOfProject();
    if (!m_finishSaveOnArrival)
        return;
    m_finishSaveOnArrival = false;
    // The rest of the save reads the list again, which is not done while the grid is still
    // moving to this row: right after. The user then stays on the project they went to, when
    // it is still listed.
    const QString target
        = ProjectQr->active() && !ProjectQr->isEmpty() ? ProjectQr->asString(QStringLiteral("proj_id")) : QString();
    QTimer::singleShot(0, this, [this, target] {
        kit::guard([&] {
            finishSave();
            for (int r = 0; !target.isEmpty() && r < ProjectQr->rowCount(); ++r) {
                if (ProjectQr->valueAt(r, QStringLiteral("proj_id")).toString() == target) {
                    ProjectQr->moveTo(r);
                    break;
                }
            }
        });
    });
}

void EarlierYearCheckWindow::savePendingChanges()
{
    if (hasUnsavedDecision()) {
        if (!decisionIsKnown() || !writeProject())
            return; // refused: the window stays with the project as typed
        ProjectQr->cancel();
        finishSave();
    }
    kit::FormBase::savePendingChanges();
}

// --- the project list ---------------------------------------------------------------------------

void EarlierYearCheckWindow::listProjectsOfYear()
{
    if (!settleProjectBeforeReading())
        return;
    ProjectQr->close();
    ProjectQr->setSql(QStringLiteral(
        "SELECT * FROM show_project_data WHERE proj_year = :year AND chk_2566 IS NULL ORDER BY proj_id ASC"));
    ProjectQr->setParam(QStringLiteral("year"), txtYear->text());
    ProjectQr->open();
    deleteProjectButton->setEnabled(ProjectQr->rowCount() > 0);
    kit::showMessage(QStringLiteral("ข้อมูลโครงการพร้อมใช้งานแล้วครับ"));
}

void EarlierYearCheckWindow::searchProjects()
{
    if (!settleProjectBeforeReading())
        return;
    ProjectQr->close();
    ProjectQr->setSql(QStringLiteral(
        "SELECT * FROM show_project_data WHERE proj_id like :pattern OR proj_name like :pattern OR "
        "full_name like :pattern OR site like :pattern OR money like :pattern OR ogr_work like :pattern "
        "ORDER BY proj_id ASC"));
    ProjectQr->setParam(QStringLiteral("pattern"), QStringLiteral("%") + txtSearch->text() + QStringLiteral("%"));
    ProjectQr->open();
}

void EarlierYearCheckWindow::ProjectQrAfterOpen()
{
    const int count = ProjectQr->rowCount();
    countStrip->setCaption(QStringLiteral("จำนวนโครงการฯ : ") + QString::number(count) + QStringLiteral(" โครงการ"));
    deleteProjectButton->setEnabled(count > 0);
}

void EarlierYearCheckWindow::projectClicked()
{
    lockCarriedDecision();
}

// A carried project's decision can no longer change. Applied to every project shown, however it
// came to be shown (a click, a key, a list read again).
void EarlierYearCheckWindow::lockCarriedDecision()
{
    const bool carried = ProjectQr->active() && !ProjectQr->isEmpty()
                         && ProjectQr->storedValue(QStringLiteral("data_imp")).toString() == QStringLiteral("OK");
    decisionBox->setEnabled(!carried);
    txtMainID->setEnabled(!carried);
}

void EarlierYearCheckWindow::deleteProject()
{
    if (!kit::confirm(QStringLiteral("ต้องการลบข้อมูลใช่หรือไม่?")))
        return;
    DelQr->setParam(QStringLiteral("proj_id"), txtID->text());
    if (DelQr->execute() == 0) {
        // Deleted by someone else meanwhile: the list shows what the register holds now.
        kit::showMessage(kNothingDeleted);
        ProjectQr->close();
        ProjectQr->open();
        return;
    }
    kit::showMessage(QStringLiteral("ลบข้อมูลสำเร็จ"));
}

// --- the five-year list ----------------------------------------------------------------------------

void EarlierYearCheckWindow::searchFiveYearList()
{
    ListQr->close();
    ListQr->setSql(QStringLiteral(
        "SELECT entry_id, tmp_project_2565.* FROM tmp_project_2565 "
        "WHERE (pj_name LIKE :word1 AND pj_name LIKE :word2 AND pj_name LIKE :word3)"));
    const QString percent = QStringLiteral("%");
    for (int i = 0; i < int(keyWordFields.size()); ++i)
        ListQr->setParam(QStringLiteral("word%1").arg(i + 1), percent + keyWordFields[i]->text() + percent);
    ListQr->open();
    if (ListQr->rowCount() == 0) {
        kit::showMessage(QStringLiteral("ไม่พบข้อมูลที่ต้องการค้นหา  กรุณาลองให่อีกครั้ง!!!"));
        // Chosen only: the save writes it. A carried project's decision stays as it is.
        if (ProjectQr->active() && !ProjectQr->isEmpty() && decisionBox->isEnabled())
            decisionBox->setValue(QStringLiteral("NO"));
    }
}

void EarlierYearCheckWindow::postListRow()
{
    ListQr->edit();
    ListQr->post();
}

void EarlierYearCheckWindow::updateFiveYearList()
{
    postListRow();
}

void EarlierYearCheckWindow::followAutoUpdate()
{
    updateListButton->setEnabled(!AutoUpdate->isChecked());
}

void EarlierYearCheckWindow::decisionChanged()
{
    if (decisionBox->text() == QStringLiteral("YES")) {
        txtMainID->setEnabled(true);
    } else {
        if (!txtMainID->text().isEmpty())
            txtMainID->clear();
        txtMainID->setEnabled(false);
    }
}

void EarlierYearCheckWindow::readLocationListsOfProject()
{
    if (!ProjectQr->active() || ProjectQr->isEmpty())
        return;
    const QString province = ProjectQr->asString(QStringLiteral("chw"));
    legacy::readDistricts(AmpQr, province);
    legacy::readSubdistricts(TmbQr, province, ProjectQr->asString(QStringLiteral("amp")));
}

void EarlierYearCheckWindow::txtCHWPropertiesChange()
{
    legacy::readDistricts(AmpQr, txtCHW->value().toString());
}

void EarlierYearCheckWindow::txtAMPPropertiesChange()
{
    legacy::readSubdistricts(TmbQr, txtCHW->value().toString(), txtAMP->value().toString());
}

// --- the save ----------------------------------------------------------------------------------------

void EarlierYearCheckWindow::writeDecision(const QString& statement, const QString& district, const QString& subdistrict)
{
    if (txtCHW->isNull())
        throw kit::ConversionError(QStringLiteral("กรุณาระบุจังหวัดของโครงการก่อนบันทึกข้อมูล"));
    UpdateQr->close();
    UpdateQr->setSql(statement);
    UpdateQr->setParam(QStringLiteral("proj_id"), txtID->text());
    UpdateQr->setParam(QStringLiteral("proj_name"), txtProject->text());
    UpdateQr->setParam(QStringLiteral("site"), txtDetail->text());
    UpdateQr->setParam(QStringLiteral("chk_detail"), decisionNoteField->text());
    UpdateQr->setParam(QStringLiteral("main_id"), txtMainID->text());
    UpdateQr->setParam(QStringLiteral("house_name"), txtHome->text());
    UpdateQr->setParam(QStringLiteral("moo"), txtMoo->text());
    UpdateQr->setParam(QStringLiteral("chw"), txtCHW->value().toString());
    UpdateQr->setParam(QStringLiteral("amp"), district);
    UpdateQr->setParam(QStringLiteral("tmb"), subdistrict);
    UpdateQr->setParam(QStringLiteral("status"), decisionBox->text());
    UpdateQr->execute();
}

// The decision box takes "YES", "NO" or nothing; any other text is refused before anything is
// written, and the project stays as typed so that the user can mend it.
bool EarlierYearCheckWindow::decisionIsKnown()
{
    const QString status = decisionBox->text();
    if (status.isEmpty() || status == QStringLiteral("YES") || status == QStringLiteral("NO"))
        return true;
    kit::showMessage(kUnknownDecision);
    decisionBox->setFocus();
    return false;
}

// Steps 1 and 2 of the save: the project's corrections and its decision. False when "YES" has no
// identifier (said so, nothing written); a missing province throws before anything is written.
bool EarlierYearCheckWindow::writeProject()
{
    // 1. No district or subdistrict shown: "00", none. Only what is written says so: should the
    // save fail, the project's fields stay as they were.
    const QString district = txtAMP->displayText().isEmpty() ? QStringLiteral("00") : txtAMP->value().toString();
    const QString subdistrict = txtTMB->displayText().isEmpty() ? QStringLiteral("00") : txtTMB->value().toString();

    // 2. The decision.
    const QString status = decisionBox->text();
    if (status == QStringLiteral("NO")) {
        if (!txtMainID->text().isEmpty())
            txtMainID->clear();
        writeDecision(kDecisionSql.arg(QStringLiteral("Y")), district, subdistrict);
    } else if (status == QStringLiteral("YES")) {
        if (txtMainID->text().isEmpty()) {
            kit::showMessage(kNeedMainId);
            return false;
        }
        writeDecision(kDecisionSql.arg(QStringLiteral("N")), district, subdistrict);
    } else {
        writeDecision(kCorrectionSql, district, subdistrict);
        kit::showMessage(kNeedDecision);
    }
    return true;
}

// Steps 3 to 6 of the save.
void EarlierYearCheckWindow::finishSave()
{
    // 3. The list again: a decided project leaves a list of undecided ones. What was typed is
    // in the register now (or was refused), so the pending row is dropped.
    ProjectQr->close();
    ProjectQr->open();

    // 4. The five-year list's row as typed.
    if (AutoUpdate->isChecked() && ListQr->active() && ListQr->rowCount() > 0)
        postListRow();

    // 5. The carry-over.
    if (AutoImport->isChecked())
        carryOver();

    // 6.
    for (kit::DbEdit* e : keyWordFields)
        e->clear();
}

void EarlierYearCheckWindow::carryOver()
{
    // Carrying and marking together or not at all: a project is never carried twice nor marked
    // as carried without its entry. A waiting project whose entry is in the list already is
    // marked without being inserted again. A run that lost against another user's write at the
    // same moment looks again from the start.
    kit::runTransaction(nullptr, [this] {
        WaitingQr->close();
        WaitingQr->open();
        if (WaitingQr->rowCount() > 0)
            CarryOverQr->execute();
        MarkCarriedQr->execute();
    });
    WaitingQr->close();
}

void EarlierYearCheckWindow::saveProject()
{
    if (!ProjectQr->active() || ProjectQr->isEmpty())
        return; // no project chosen: nothing to save
    if (!decisionIsKnown())
        return;
    writeProject(); // a refused "YES" still ends with the list read again
    finishSave();
}
