/*
 * Builds a three-pane editor for a plan register held in three linked tables: plans in main_year,
 * issues in proj_numb, and sub-plans in proj_numb_sub. Each lower query is parameterised by the
 * keys of the pane to its left. Each pane has a field form and a list, and its add, cancel and
 * save buttons are driven by its own RecordEditor; an issue or sub-plan can only be added under a
 * master row that is already stored. Clicking a row in the plan or issue list reopens the query
 * one level down so it reads that row's children. The queries must be built before the layout,
 * because the editors bind to them.
 */
#include "dataset/PlanRegisterWindow.h"

#include "kit/data/Dataset.h"
#include "kit/data/Errors.h"
#include "kit/ui/DbEditors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/FormBuilders.h"
#include "kit/ui/Dialogs.h"
#include "kit/ui/Guard.h"
#include "kit/ui/Labelled.h"
#include "kit/ui/Icons.h"
#include "kit/ui/HeaderStrip.h"
#include "kit/ui/RecordEditor.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>


namespace {

// The add, cancel and save buttons carry pictures only; the hint (and the accessible name) says
// what they do.
QToolButton* pictureButton(QWidget* parent, const QString& iconName, const QString& hint)
{
    // The button shows only a 24×24 icon, and auto-raise keeps it flat until the pointer is over
    // it.
    auto* b = new QToolButton(parent);
    b->setIcon(kit::icon(iconName));
    b->setIconSize(QSize(24, 24));
    b->setToolTip(hint);
    b->setAccessibleName(hint);
    b->setAutoRaise(true);
    return b;
}

// A detail row copies its link fields from the master's current row; a master row that is new
// and not yet saved has no key, so the detail row would belong to nothing. Refuse that instead.
void requireSavedMaster(kit::Dataset* master, const QString& keyField, const QString& message)
{
    // Any one of four cases throws: the master is closed, it has no rows, its current row is still
    // being inserted, or the link key is null. For example, pressing add on issues while a new
    // plan is unsaved hits the Insert case and raises the message.
    if (!master->active() || master->isEmpty() || master->state() == kit::Dataset::State::Insert
        || master->isNull(keyField))
        throw kit::Error(message);
}

// The issue and sub-plan lists fit their columns to the grid's width: the key keeps its width, the
// text takes the rest and wraps, rows growing with it.
void fitColumnsToWidth(kit::DbGrid* grid)
{
    // Each row's height follows its wrapped text, so a long name grows its row instead of being
    // cut off.
    grid->setAutoRowHeight(true);
    // Index 1 is the second column, the name, which takes whatever width the key column leaves.
    grid->setFillColumns({1});
}

QHBoxLayout* buttonRow(QToolButton* add, QToolButton* cancel, QToolButton* save)
{
    // Trailing stretch packs the three buttons to the left edge, whatever the group's width.
    auto* row = new QHBoxLayout;
    row->addWidget(add);
    row->addWidget(cancel);
    row->addWidget(save);
    row->addStretch(1);
    return row;
}

QFormLayout* oneFieldForm(const QString& label, QWidget* editor)
{
    auto* form = new QFormLayout;
    // The caption and the editor are placed through kit::labelled, the same call that builds the
    // larger plan form.
    kit::labelled(form, label, editor);
    return form;
}

// A list of the window, without the group-by panel.
kit::DbGrid* listGrid(QWidget* parent, const QString& name, kit::Dataset* ds, const QString& label)
{
    auto* grid = new kit::DbGrid(parent);
    grid->setObjectName(name);
    grid->setDataset(ds);
    grid->setLabelText(label);
    // Group-by panel hidden, so each list shows its flat rows only.
    grid->setGroupByBoxVisible(false);
    return grid;
}

// A group box of the window, top to bottom: its commands, its fields, its list.
void stackGroup(QGroupBox* group, QHBoxLayout* commands, QFormLayout* fields, kit::DbGrid* list)
{
    auto* box = new QVBoxLayout(group);
    box->addLayout(commands);
    box->addLayout(fields);
    // Stretch 1 gives the list all spare height; the button row and form stay at their natural
    // size.
    box->addWidget(list, 1);
}

} // namespace

PlanRegisterWindow::PlanRegisterWindow(QWidget* owner)
    : kit::FormBase(owner)
{
    // Order matters: the controls bind to the dataset pointers made in buildQueries, and
    // connectHandlers needs the buttons and grids created by buildLayout.
    setObjectName(QStringLiteral("PlanFrm"));
    setCaption(QStringLiteral("ฟอร์บันทึกแผนพัฒนาจังหวัด"));
    setOpenMaximised(true);
    buildQueries();
    buildLayout();
    connectHandlers();
}

PlanRegisterWindow::~PlanRegisterWindow() = default;

void PlanRegisterWindow::buildQueries()
{
    // The plan list is unfiltered and serves as the root master of the other two queries.
    PlanQr = kit::makeDataset(this, QStringLiteral("PlanQr"), QStringLiteral("select * from main_year"));

    PlanNumbQr = kit::makeDataset(this, QStringLiteral("PlanNumbQr"),
                                  QStringLiteral("select * from proj_numb where main_year_id = :main_year_id"));
    // Pairs the :main_year_id parameter with the plan row's field of the same name, so only the
    // issues of the current plan are read.
    PlanNumbQr->setMaster(PlanQr, {{QStringLiteral("main_year_id"), QStringLiteral("main_year_id")}});

    PlanNumbSubQr = kit::makeDataset(
        this, QStringLiteral("PlanNumbSubQr"),
        QStringLiteral(
            "select * from proj_numb_sub where proj_numb_id = :proj_numb_id and main_year_id = :main_year_id"));
    // The sub-plan query needs both keys, issue and plan, so both are paired with the issue row's
    // fields.
    PlanNumbSubQr->setMaster(PlanNumbQr, {{QStringLiteral("proj_numb_id"), QStringLiteral("proj_numb_id")},
                                          {QStringLiteral("main_year_id"), QStringLiteral("main_year_id")}});
}

void PlanRegisterWindow::buildLayout()
{
    auto* root = new QVBoxLayout(this);
    header = new kit::HeaderStrip(QStringLiteral("ฟอร์บันทึกแผนพัฒนาจังหวัด"), this);
    root->addWidget(header);

    // The three lists side by side, each the detail of the one on its left.
    splitter = new QSplitter(Qt::Horizontal, this);
    // No pane can be dragged down to zero width, so all three lists stay reachable.
    splitter->setChildrenCollapsible(false);
    root->addWidget(splitter, 1);
    // The group boxes are parented to splitter, so it must exist before these three calls.
    splitter->addWidget(createPlanGroupBox());
    splitter->addWidget(createIssueGroupBox());
    splitter->addWidget(createSubPlanGroupBox());
    // Equal stretch factors share any extra width evenly across the three panes.
    for (int i = 0; i < splitter->count(); ++i)
        splitter->setStretchFactor(i, 1);
}

QGroupBox* PlanRegisterWindow::createPlanGroupBox()
{
    groupPlan = new QGroupBox(QStringLiteral("แผนพัฒนาจังหวัด"), splitter);
    btn_add = pictureButton(groupPlan, QStringLiteral("add"), QStringLiteral("เพิ่มแผนพัฒนา"));
    btn_cancel = pictureButton(groupPlan, QStringLiteral("cancel"), QStringLiteral("ยกเลิก"));
    btn_save = pictureButton(groupPlan, QStringLiteral("save"), QStringLiteral("บันทึกแผนพัฒนา"));
    planNameField = kit::textField(PlanQr, QStringLiteral("main_year"), QStringLiteral("แผนพัฒนา"));
    planStatusBox = new kit::DbComboBox;
    planStatusBox->setLabelText(QStringLiteral("สถานะ"));
    // The status choices are the two stored values that the list's picture column maps to icons.
    planStatusBox->addItems({QStringLiteral("YES"), QStringLiteral("NO")});
    planStatusBox->bind(PlanQr, QStringLiteral("main_year_status"));
    // Fields are named y1, y2 and so on from the index; for i = 0 the field is "y1" and its label
    // number is 1.
    for (int i = 0; i < int(yearFields.size()); ++i)
        yearFields[i] = kit::textField(PlanQr, QStringLiteral("y%1").arg(i + 1), QStringLiteral("ปีที่ %1").arg(i + 1));

    auto* planForm = new QFormLayout;
    kit::labelled(planForm, QStringLiteral("แผนพัฒนา"), planNameField);
    kit::labelled(planForm, QStringLiteral("สถานะ"), planStatusBox);
    for (int i = 0; i < int(yearFields.size()); ++i)
        kit::labelled(planForm, QStringLiteral("ปีที่ %1").arg(i + 1), yearFields[i]);

    plansGrid = listGrid(groupPlan, QStringLiteral("plansGrid"), PlanQr, QStringLiteral("แผนพัฒนาจังหวัด"));
    // Maps each stored status value to the icon the status column draws in place of the text.
    const QMap<QString, QIcon> inUse = {{QStringLiteral("YES"), kit::icon(QStringLiteral("ok"))},
                                        {QStringLiteral("NO"), kit::icon(QStringLiteral("no"))}};
    plansGrid->setColumns({
        {QStringLiteral("รหัส"), QStringLiteral("main_year_id")},
        {QStringLiteral("แผนพัฒนาจังหวัด"), QStringLiteral("main_year")},
        {QStringLiteral("สถานะ"), QStringLiteral("main_year_status"), kit::ColumnKind::Picture, {}, inUse},
    });
    // Column 1, the plan name, absorbs the spare width.
    plansGrid->setFillColumns({1});

    stackGroup(groupPlan, buttonRow(btn_add, btn_cancel, btn_save), planForm, plansGrid);
    return groupPlan;
}

QGroupBox* PlanRegisterWindow::createIssueGroupBox()
{
    groupNumb = new QGroupBox(QStringLiteral("ประเด็นการพัฒนา"), splitter);
    addIssueButton = pictureButton(groupNumb, QStringLiteral("add"), QStringLiteral("เพิ่มประเด็นการพัฒนา"));
    cancelIssueButton = pictureButton(groupNumb, QStringLiteral("cancel"), QStringLiteral("ยกเลิก"));
    saveIssueButton = pictureButton(groupNumb, QStringLiteral("save"), QStringLiteral("บันทึกประเด็นการพัฒนา"));
    issueNameField = kit::textField(PlanNumbQr, QStringLiteral("proj_numb_name"), QStringLiteral("ประเด็นการพัฒนา"));
    QFormLayout* numbForm = oneFieldForm(QStringLiteral("ประเด็นการพัฒนา"), issueNameField);

    issuesGrid = listGrid(groupNumb, QStringLiteral("issuesGrid"), PlanNumbQr, QStringLiteral("ประเด็นการพัฒนา"));
    issuesGrid->setColumns({
        {QStringLiteral("รหัส"), QStringLiteral("proj_numb_id"), kit::ColumnKind::Text, {}, {}, 56},
        {QStringLiteral("ประเด็นการพัฒนา"), QStringLiteral("proj_numb_name"), kit::ColumnKind::Text, {}, {}, 200, true},
    });
    fitColumnsToWidth(issuesGrid);

    stackGroup(groupNumb, buttonRow(addIssueButton, cancelIssueButton, saveIssueButton), numbForm, issuesGrid);
    return groupNumb;
}

QGroupBox* PlanRegisterWindow::createSubPlanGroupBox()
{
    groupSub = new QGroupBox(QStringLiteral("โครงการหลัก"), splitter);
    addSubPlanButton = pictureButton(groupSub, QStringLiteral("add"), QStringLiteral("เพิ่มโครงการหลัก"));
    cancelSubPlanButton = pictureButton(groupSub, QStringLiteral("cancel"), QStringLiteral("ยกเลิก"));
    saveSubPlanButton = pictureButton(groupSub, QStringLiteral("save"), QStringLiteral("บันทึกโครงการหลัก"));
    subPlanNameField =
        kit::textField(PlanNumbSubQr, QStringLiteral("proj_numb_sub_name"), QStringLiteral("โครงการหลัก"));
    QFormLayout* subForm = oneFieldForm(QStringLiteral("โครงการหลัก"), subPlanNameField);

    subPlansGrid = listGrid(groupSub, QStringLiteral("subPlansGrid"), PlanNumbSubQr, QStringLiteral("โครงการหลัก"));
    subPlansGrid->setColumns({
        {QStringLiteral("รหัส"), QStringLiteral("proj_numb_sub_id"), kit::ColumnKind::Text, {}, {}, 56},
        {QStringLiteral("โครงการหลัก"), QStringLiteral("proj_numb_sub_name"), kit::ColumnKind::Text, {}, {}, 200, true},
    });
    fitColumnsToWidth(subPlansGrid);

    stackGroup(groupSub, buttonRow(addSubPlanButton, cancelSubPlanButton, saveSubPlanButton), subForm, subPlansGrid);
    return groupSub;
}

void PlanRegisterWindow::connectHandlers()
{
    // Each level's commands follow its list; the fields take input at any time (typing edits).
    // An issue needs a stored period to belong to, a sub-plan a stored issue.
    auto makeEditor = [this](kit::Dataset* list, QToolButton* add, QToolButton* cancel, QToolButton* save,
                             QWidget* focus, const QString& saved) {
        // The editor takes a five-slot button list; only the add, cancel and save slots are filled
        // here.
        auto* editor = new kit::RecordEditor(list, {add, nullptr, cancel, save, nullptr}, this);
        editor->setFocusOnAdd(focus);
        // saved is captured by value, so the message outlives this lambda's caller.
        editor->setAfterSave([saved] { kit::showMessage(saved); });
        return editor;
    };
    m_planEditor = makeEditor(PlanQr, btn_add, btn_cancel, btn_save, planNameField, QStringLiteral("บันทึกแผนพัฒนาสำเร็จ"));
    m_issueEditor = makeEditor(PlanNumbQr, addIssueButton, cancelIssueButton, saveIssueButton, issueNameField,
                               QStringLiteral("บันทึกประเด็นพัฒนาสำเร็จ"));
    // The hook runs before add; requireSavedMaster throws when no stored plan is current, so true
    // is returned only when the add may go on.
    m_issueEditor->setBeforeAdd([this] {
        requireSavedMaster(PlanQr, QStringLiteral("main_year_id"),
                           QStringLiteral("กรุณาเลือกหรือบันทึกแผนพัฒนาก่อนเพิ่มประเด็นการพัฒนา"));
        return true;
    });
    m_subPlanEditor = makeEditor(PlanNumbSubQr, addSubPlanButton, cancelSubPlanButton, saveSubPlanButton,
                                 subPlanNameField, QStringLiteral("บันทึกโครงการหลักงสำเร็จ"));
    // Same guard one level down: a sub-plan needs a stored issue to supply proj_numb_id.
    m_subPlanEditor->setBeforeAdd([this] {
        requireSavedMaster(PlanNumbQr, QStringLiteral("proj_numb_id"),
                           QStringLiteral("กรุณาเลือกหรือบันทึกประเด็นการพัฒนาก่อนเพิ่มโครงการหลัก"));
        return true;
    });
    // A click in the plan list refreshes its issues, and a click in the issue list refreshes its
    // sub-plans; the plan click does not reread sub-plans.
    kit::on(plansGrid, &kit::DbGrid::cellClick, this, &PlanRegisterWindow::readIssuesOfPlan);
    kit::on(issuesGrid, &kit::DbGrid::cellClick, this, &PlanRegisterWindow::readSubPlansOfIssue);
}

void PlanRegisterWindow::FormShow()
{
    // Masters open first, so each detail's parameters can come from an open master's current row.
    PlanQr->open();
    PlanNumbQr->open();
    PlanNumbSubQr->open();
}

void PlanRegisterWindow::FormClose()
{
    // Closing drops any pending addition or change without writing it; details first.
    PlanNumbSubQr->close();
    // Closed detail first and master last, the reverse of the opening order.
    PlanNumbQr->close();
    PlanQr->close();
}

void PlanRegisterWindow::btn_addClick()
{
    // Each button handler only forwards to its level's RecordEditor, which does the work for that
    // dataset.
    m_planEditor->add();
}

void PlanRegisterWindow::btn_cancelClick()
{
    m_planEditor->cancel();
}

void PlanRegisterWindow::btn_saveClick()
{
    m_planEditor->save();
}

void PlanRegisterWindow::addIssue()
{
    // Goes through the before-add guard, so it throws when no stored plan is current.
    m_issueEditor->add();
}

void PlanRegisterWindow::cancelIssue()
{
    m_issueEditor->cancel();
}

void PlanRegisterWindow::saveIssue()
{
    m_issueEditor->save();
}

void PlanRegisterWindow::addSubPlan()
{
    // Goes through the before-add guard, so it throws when no stored issue is current.
    m_subPlanEditor->add();
}

void PlanRegisterWindow::cancelSubPlan()
{
    m_subPlanEditor->cancel();
}

void PlanRegisterWindow::saveSubPlan()
{
    m_subPlanEditor->save();
}

void PlanRegisterWindow::readIssuesOfPlan()
{
    // The issues of the clicked period (a pending issue is dropped, not written).
    PlanNumbQr->close();
    // Reopening re-runs the query with the newly current plan's main_year_id.
    PlanNumbQr->open();
}

void PlanRegisterWindow::readSubPlansOfIssue()
{
    // Closing first drops any pending sub-plan row; reopening reads the children of the current
    // issue and plan keys.
    PlanNumbSubQr->close();
    PlanNumbSubQr->open();
}
