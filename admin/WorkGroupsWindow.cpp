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

    SubQr = kit::makeDataset(this, QStringLiteral("SubQr"),
                             QStringLiteral("select * from organize_sub_list where org_id = :org_id"));
    SubQr->setMaster(OrgQr, {{QStringLiteral("org_id"), QStringLiteral("org_id")}});

    buildLayout();

    kit::on(cxGrid1, &kit::DbGrid::cellClick, this, &WorkGroupsWindow::cxGrid1DBTableView1CellClick);
    // The commands' bar opens once an organisation is clicked; within it the commands follow the
    // work groups' state, and the fields take input only while a group is added or edited.
    m_editor = new kit::RecordEditor(SubQr, {btnAdd, btnEdit, nullptr, btnSave, nullptr}, this);
    m_editor->setEditors({cxGroupBox3});
    m_editor->setFocusOnAdd(cxDBTextEdit3);
    m_editor->setFocusOnEdit(cxDBTextEdit4);
}

WorkGroupsWindow::~WorkGroupsWindow() = default;

void WorkGroupsWindow::buildLayout()
{
    auto* root = new QVBoxLayout(this);
    header = new kit::HeaderStrip(QStringLiteral("ฟอร์มบันทึก กลุ่มงาน"), this);
    root->addWidget(header);

    buttonBar = new QWidget(this);
    btnEdit = kit::makeButton(buttonBar, QString(), QStringLiteral("แก้ไข"), QStringLiteral("edit"), 0);
    btnAdd = kit::makeButton(buttonBar, QString(), QStringLiteral(" เพิ่ม"), QStringLiteral("add"), 0);
    btnSave = kit::makeButton(buttonBar, QString(), QStringLiteral(" บันทึก"), QStringLiteral("save"), 0);
    auto* bar = new QHBoxLayout(buttonBar);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(btnEdit);
    bar->addWidget(btnAdd);
    bar->addWidget(btnSave);
    bar->addStretch(1);
    buttonBar->setEnabled(false);
    root->addWidget(buttonBar);

    auto* split = new QSplitter(Qt::Horizontal, this);
    split->setChildrenCollapsible(false);
    root->addWidget(split, 1);

    // Organisations
    groupOrg = new QGroupBox(QStringLiteral("ข้อมูลองค์กร"), split);
    cxGrid1 = new kit::DbGrid(groupOrg);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setDataset(OrgQr);
    cxGrid1->setLabelText(QStringLiteral("ข้อมูลองค์กร"));
    cxGrid1->setGroupByBoxVisible(false);
    cxGrid1->setColumns({
        {QStringLiteral(" "), QStringLiteral("org_id"), kit::ColumnKind::Text, {}, {}, 40},
        {QStringLiteral("ชื่อย่อ"), QStringLiteral("org_sort_name"), kit::ColumnKind::Text, {}, {}, 110},
        {QStringLiteral("ชื่อองค์กร"), QStringLiteral("org_full_name"), kit::ColumnKind::Text, {}, {}, 340},
    });
    cxGrid1->setFillColumns({2});   // the name
    auto* orgBox = new QVBoxLayout(groupOrg);
    orgBox->addWidget(cxGrid1);

    // Work groups of the chosen organisation
    groupDetail = new QGroupBox(QStringLiteral("รายละเอียด"), split);
    cxGroupBox3 = new QGroupBox(QStringLiteral("ข้อมูล"), groupDetail);
    txtText1 = new QLabel(kChooseFirst1, cxGroupBox3);
    txtText2 = new QLabel(kChooseFirst2, cxGroupBox3);
    txtText1->setObjectName(QStringLiteral("txtText1"));
    txtText2->setObjectName(QStringLiteral("txtText2"));
    txtText2->setWordWrap(true);
    txtText1->setStyleSheet(kPromptStyle);
    txtText2->setStyleSheet(kPromptStyle);
    cxDBTextEdit3 = kit::textField(SubQr, QStringLiteral("org_sub_sort_name"), QStringLiteral("กลุ่มงาน ชื่อย่อ"));
    cxDBTextEdit4 = kit::textField(SubQr, QStringLiteral("org_sub_full_name"), QStringLiteral("กลุ่มงาน ชื่อเต็ม"));
    auto* grid = new QGridLayout(cxGroupBox3);
    auto* orgLabel = new QLabel(QStringLiteral("หน่วยงาน"), cxGroupBox3);
    auto* subLabel = new QLabel(QStringLiteral("กลุ่มงาน"), cxGroupBox3);
    subLabel->setBuddy(cxDBTextEdit3);
    grid->addWidget(orgLabel, 0, 0);
    grid->addWidget(txtText1, 0, 1);
    grid->addWidget(txtText2, 0, 2);
    grid->addWidget(subLabel, 1, 0);
    grid->addWidget(cxDBTextEdit3, 1, 1);
    grid->addWidget(cxDBTextEdit4, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 3);
    cxGroupBox3->setEnabled(false);

    cxGrid2 = new kit::DbGrid(groupDetail);
    cxGrid2->setObjectName(QStringLiteral("cxGrid2"));
    cxGrid2->setDataset(SubQr);
    cxGrid2->setLabelText(QStringLiteral("กลุ่มงาน"));
    cxGrid2->setGroupByBoxVisible(false);
    cxGrid2->setColumns({
        {QStringLiteral("รหัส"), QStringLiteral("org_sub_id"), kit::ColumnKind::Text, {}, {}, 60},
        {QStringLiteral("ชื่อย่อ"), QStringLiteral("org_sub_sort_name"), kit::ColumnKind::Text, {}, {}, 110},
        {QStringLiteral("ชื่อกลุ่มงาน"), QStringLiteral("org_sub_full_name"), kit::ColumnKind::Text, {}, {}, 280},
    });
    cxGrid2->setFillColumns({2});   // the name

    auto* detailBox = new QVBoxLayout(groupDetail);
    detailBox->addWidget(cxGroupBox3);
    detailBox->addWidget(cxGrid2, 1);

    split->addWidget(groupOrg);
    split->addWidget(groupDetail);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    split->setSizes({520, 600});

    resize(1140, 620);
}

void WorkGroupsWindow::FormShow()
{
    OrgQr->close();
    OrgQr->open();
    SubQr->close();
    SubQr->open();
    cxGrid1->setFocus();
}

void WorkGroupsWindow::FormClose()
{
    // A work group still being added or edited is dropped, not written.
    SubQr->close();
    OrgQr->close();
}

void WorkGroupsWindow::cxGrid1DBTableView1CellClick()
{
    txtText1->setText(OrgQr->asString(QStringLiteral("org_sort_name")));
    txtText2->setText(OrgQr->asString(QStringLiteral("org_full_name")));
    txtText1->setStyleSheet(kChosenStyle);
    txtText2->setStyleSheet(kChosenStyle);
    buttonBar->setEnabled(true);
}

void WorkGroupsWindow::btnAddClick()
{
    m_editor->add();   // the new group takes org_id from the current organisation
}

void WorkGroupsWindow::btnEditClick()
{
    m_editor->edit();
}

void WorkGroupsWindow::btnSaveClick()
{
    m_editor->save();
}
