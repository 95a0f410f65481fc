/*
 * Maintains the work groups of each organisation: the left grid lists every row of organize_list,
 * and the right side shows and edits the organize_sub_list rows whose org_id matches the
 * organisation current in that grid. The two datasets are linked as master and detail, so the
 * right side follows the left one. Clicking an organisation names it above the fields and opens
 * the command bar. From then on, a RecordEditor over SubQr decides which of add, edit and save can
 * be pressed, and it opens the fields only while a row is added or edited.
 */
#include "admin/WorkGroupsWindow.h"

#include "admin/FormParts.h"
#include "kit/ui/FormBuilders.h"
#include "kit/data/Dataset.h"
#include "kit/ui/DbEditors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Guard.h"
#include "kit/ui/RecordEditor.h"
#include "kit/ui/HeaderStrip.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>


namespace {
// Until an organisation is chosen, these two halves fill the short-name and full-name labels as a
// prompt; chooseOrganisation replaces both.
const QString kChooseFirst1 = QStringLiteral("กรุณาเลือก");
const QString kChooseFirst2 = QStringLiteral("องค์กรก่อน !!!");
// The two labels stay readable while their group is disabled: red while they ask for a choice,
// dark blue once they name the chosen organisation.
const QString kPromptStyle = QStringLiteral("QLabel { color: #c00000; font-weight: bold; }");
const QString kChosenStyle = QStringLiteral("QLabel { color: #12355b; font-weight: bold; }");
}

WorkGroupsWindow::WorkGroupsWindow(QWidget* owner)
    : kit::FormBase(owner)
{
    setObjectName(QStringLiteral("DepartFrm"));
    setCaption(QStringLiteral("ฟอร์มบันทึก กลุ่มงาน"));

    OrgQr = kit::makeDataset(this, QStringLiteral("OrgQr"), QStringLiteral("select * from organize_list"));

    // The :org_id parameter is filled from the master's current row through setMaster, so SubQr
    // holds the work groups of one organisation at a time.
    SubQr = kit::makeDataset(this, QStringLiteral("SubQr"),
                             QStringLiteral("select * from organize_sub_list where org_id = :org_id"));
    SubQr->setMaster(OrgQr, {{QStringLiteral("org_id"), QStringLiteral("org_id")}});

    // The widgets must exist before the grid is connected below and before the editor is given its
    // buttons, fields and focus targets.
    buildLayout();

    // Only a click opens the command bar and renames the labels; moving through the grid by
    // keyboard leaves both as they were.
    kit::on(organisationsGrid, &kit::DbGrid::cellClick, this, &WorkGroupsWindow::chooseOrganisation);
    // The commands' bar opens once an organisation is clicked; within it the commands follow the
    // work groups' state, and the fields take input only while a group is added or edited.
    m_editor = new kit::RecordEditor(SubQr, {addButton, editButton, nullptr, saveButton, nullptr}, this);
    m_editor->setEditors({fieldsGroup});
    m_editor->setFocusOnAdd(shortNameField);
    m_editor->setFocusOnEdit(fullNameField);
}

WorkGroupsWindow::~WorkGroupsWindow() = default;

void WorkGroupsWindow::buildLayout()
{
    auto* root = new QVBoxLayout(this);
    header = new kit::HeaderStrip(QStringLiteral("ฟอร์มบันทึก กลุ่มงาน"), this);
    root->addWidget(header);

    buttonBar = new QWidget(this);
    editButton = kit::makeButton(buttonBar, QString(), QStringLiteral("แก้ไข"), QStringLiteral("edit"), 0);
    addButton = kit::makeButton(buttonBar, QString(), QStringLiteral(" เพิ่ม"), QStringLiteral("add"), 0);
    saveButton = kit::makeButton(buttonBar, QString(), QStringLiteral(" บันทึก"), QStringLiteral("save"), 0);
    auto* bar = new QHBoxLayout(buttonBar);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(editButton);
    bar->addWidget(addButton);
    bar->addWidget(saveButton);
    bar->addStretch(1);
    // Kept disabled until chooseOrganisation has run, so add, edit and save cannot be reached
    // before an organisation is picked.
    buttonBar->setEnabled(false);
    root->addWidget(buttonBar);

    auto* split = new QSplitter(Qt::Horizontal, this);
    split->setChildrenCollapsible(false);
    root->addWidget(split, 1);

    // Organisations
    groupOrg = new QGroupBox(QStringLiteral("ข้อมูลองค์กร"), split);
    organisationsGrid = new kit::DbGrid(groupOrg);
    organisationsGrid->setObjectName(QStringLiteral("organisationsGrid"));
    organisationsGrid->setDataset(OrgQr);
    organisationsGrid->setLabelText(QStringLiteral("ข้อมูลองค์กร"));
    organisationsGrid->setGroupByBoxVisible(false);
    organisationsGrid->setColumns({
        {QStringLiteral(" "), QStringLiteral("org_id"), kit::ColumnKind::Text, {}, {}, 40},
        {QStringLiteral("ชื่อย่อ"), QStringLiteral("org_sort_name"), kit::ColumnKind::Text, {}, {}, 110},
        {QStringLiteral("ชื่อองค์กร"), QStringLiteral("org_full_name"), kit::ColumnKind::Text, {}, {}, 340},
    });
    organisationsGrid->setFillColumns({2}); // the name
    auto* orgBox = new QVBoxLayout(groupOrg);
    orgBox->addWidget(organisationsGrid);

    // Work groups of the chosen organisation
    groupDetail = new QGroupBox(QStringLiteral("รายละเอียด"), split);
    fieldsGroup = new QGroupBox(QStringLiteral("ข้อมูล"), groupDetail);
    chosenShortNameLabel = new QLabel(kChooseFirst1, fieldsGroup);
    chosenFullNameLabel = new QLabel(kChooseFirst2, fieldsGroup);
    chosenShortNameLabel->setObjectName(QStringLiteral("chosenShortNameLabel"));
    chosenFullNameLabel->setObjectName(QStringLiteral("chosenFullNameLabel"));
    chosenFullNameLabel->setWordWrap(true);
    chosenShortNameLabel->setStyleSheet(kPromptStyle);
    chosenFullNameLabel->setStyleSheet(kPromptStyle);
    shortNameField = kit::textField(SubQr, QStringLiteral("org_sub_sort_name"), QStringLiteral("กลุ่มงาน ชื่อย่อ"));
    fullNameField = kit::textField(SubQr, QStringLiteral("org_sub_full_name"), QStringLiteral("กลุ่มงาน ชื่อเต็ม"));
    auto* grid = new QGridLayout(fieldsGroup);
    auto* orgLabel = new QLabel(QStringLiteral("หน่วยงาน"), fieldsGroup);
    auto* subLabel = new QLabel(QStringLiteral("กลุ่มงาน"), fieldsGroup);
    subLabel->setBuddy(shortNameField);
    grid->addWidget(orgLabel, 0, 0);
    grid->addWidget(chosenShortNameLabel, 0, 1);
    grid->addWidget(chosenFullNameLabel, 0, 2);
    grid->addWidget(subLabel, 1, 0);
    grid->addWidget(shortNameField, 1, 1);
    grid->addWidget(fullNameField, 1, 2);
    grid->setColumnStretch(1, 1);
    // Spare width goes three parts to the full name for each part to the short name.
    grid->setColumnStretch(2, 3);
    // The group starts closed; the RecordEditor that is given this group opens it for an add or an
    // edit.
    fieldsGroup->setEnabled(false);

    workGroupsGrid = new kit::DbGrid(groupDetail);
    workGroupsGrid->setObjectName(QStringLiteral("workGroupsGrid"));
    workGroupsGrid->setDataset(SubQr);
    workGroupsGrid->setLabelText(QStringLiteral("กลุ่มงาน"));
    workGroupsGrid->setGroupByBoxVisible(false);
    workGroupsGrid->setColumns({
        {QStringLiteral("รหัส"), QStringLiteral("org_sub_id"), kit::ColumnKind::Text, {}, {}, 60},
        {QStringLiteral("ชื่อย่อ"), QStringLiteral("org_sub_sort_name"), kit::ColumnKind::Text, {}, {}, 110},
        {QStringLiteral("ชื่อกลุ่มงาน"), QStringLiteral("org_sub_full_name"), kit::ColumnKind::Text, {}, {}, 280},
    });
    workGroupsGrid->setFillColumns({2}); // the name

    auto* detailBox = new QVBoxLayout(groupDetail);
    detailBox->addWidget(fieldsGroup);
    detailBox->addWidget(workGroupsGrid, 1);

    split->addWidget(groupOrg);
    split->addWidget(groupDetail);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    // These are the initial pixel widths; after that, the equal stretch factors share any resize
    // between both sides.
    split->setSizes({520, 600});

    resize(1140, 620);
}

void WorkGroupsWindow::FormShow()
{
    // Closing before opening makes every showing re-run both queries. The organisations open first
    // because the work groups' org_id comes from OrgQr's current row.
    OrgQr->close();
    OrgQr->open();
    SubQr->close();
    SubQr->open();
    organisationsGrid->setFocus();
}

void WorkGroupsWindow::FormClose()
{
    // A work group still being added or edited is dropped, not written.
    SubQr->close();
    // The detail is closed before its master.
    OrgQr->close();
}

void WorkGroupsWindow::chooseOrganisation()
{
    // Reads the row that the click made current in OrgQr, which is the same row that feeds SubQr's
    // org_id.
    chosenShortNameLabel->setText(OrgQr->asString(QStringLiteral("org_sort_name")));
    chosenFullNameLabel->setText(OrgQr->asString(QStringLiteral("org_full_name")));
    chosenShortNameLabel->setStyleSheet(kChosenStyle);
    chosenFullNameLabel->setStyleSheet(kChosenStyle);
    buttonBar->setEnabled(true);
}

void WorkGroupsWindow::addWorkGroup()
{
    m_editor->add();   // the new group takes org_id from the current organisation
}

void WorkGroupsWindow::editWorkGroup()
{
    m_editor->edit();
}

void WorkGroupsWindow::saveWorkGroup()
{
    m_editor->save();
}
