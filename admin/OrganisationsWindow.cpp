#include "admin/OrganisationsWindow.h"

#include "admin/FormParts.h"
#include "kit/ui/FormBuilders.h"
#include "kit/data/Dataset.h"
#include "kit/ui/DbEditors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Guard.h"
#include "kit/ui/Labelled.h"
#include "kit/ui/HeaderStrip.h"
#include "kit/ui/RecordEditor.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>


OrganisationsWindow::OrganisationsWindow(QWidget* owner)
    : kit::FormBase(owner)
{
    setObjectName(QStringLiteral("OrganizeFrm"));
    setCaption(QStringLiteral("ฟอร์มบันทึก องค์กร"));

    DataQr = kit::makeDataset(this, QStringLiteral("DataQr"), QStringLiteral("select * from organize_list"));

    buildLayout();

    // The details take input only while an organisation is added or edited; a row whose post
    // was refused (also by a click on another row) stays open for correcting it.
    m_editor = new kit::RecordEditor(DataQr, {btnAdd, btnEdit, nullptr, btnSave, nullptr}, this);
    m_editor->setEditors({cxGroupBox1});
    m_editor->setFocusOnAdd(cxDBTextEdit1);
    m_editor->setFocusOnEdit(cxDBTextEdit1);
}

OrganisationsWindow::~OrganisationsWindow() = default;

void OrganisationsWindow::buildLayout()
{
    auto* root = new QVBoxLayout(this);
    header = new kit::HeaderStrip(QStringLiteral("ฟอร์มบันทึก องค์กร"), this);
    root->addWidget(header);

    btnEdit = kit::makeButton(this, QString(), QStringLiteral("แก้ไข"), QStringLiteral("edit"), 0);
    btnAdd = kit::makeButton(this, QString(), QStringLiteral(" เพิ่ม"), QStringLiteral("add"), 0);
    btnSave = kit::makeButton(this, QString(), QStringLiteral(" บันทึก"), QStringLiteral("save"), 0);
    auto* bar = new QHBoxLayout;
    bar->addWidget(btnEdit);
    bar->addWidget(btnAdd);
    bar->addWidget(btnSave);
    bar->addStretch(1);
    root->addLayout(bar);

    cxGroupBox1 = new QGroupBox(QStringLiteral("รายละเอียด"), this);
    cxDBTextEdit1 = kit::textField(DataQr, QStringLiteral("org_full_name"), QStringLiteral("ชื่อองค์กร"));
    cxDBTextEdit2 = kit::textField(DataQr, QStringLiteral("org_sort_name"), QStringLiteral("ชื่อย่อ"));
    cxDBComboBox1 = admin::comboField(DataQr, QStringLiteral("gov_status"), QStringLiteral("ส่วนราชการ"),
                                      {QStringLiteral("Y"), QStringLiteral("N")});
    auto* form = new QFormLayout(cxGroupBox1);
    kit::labelled(form, QStringLiteral("ชื่อองค์กร"), cxDBTextEdit1);
    kit::labelled(form, QStringLiteral("ชื่อย่อ"), cxDBTextEdit2);
    kit::labelled(form, QStringLiteral("ส่วนราชการ"), cxDBComboBox1);
    cxGroupBox1->setEnabled(false);
    root->addWidget(cxGroupBox1);

    cxGrid1 = new kit::DbGrid(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setDataset(DataQr);
    cxGrid1->setLabelText(QStringLiteral("องค์กร"));
    cxGrid1->setGroupByBoxVisible(false);
    cxGrid1->setColumns({
        {QStringLiteral("#"), QStringLiteral("org_id"), kit::ColumnKind::Text, {}, {}, 60},
        {QStringLiteral("ชื่อองค์กร"), QStringLiteral("org_full_name"), kit::ColumnKind::Text, {}, {}, 320},
        {QStringLiteral("ชื่อย่อ"), QStringLiteral("org_sort_name"), kit::ColumnKind::Text, {}, {}, 120},
        {QStringLiteral("ส่วนราชการ"), QStringLiteral("gov_status"), kit::ColumnKind::Text, {}, {}, 90},
    });
    cxGrid1->setFillColumns({1});   // the name
    root->addWidget(cxGrid1, 1);

    resize(720, 560);
}

void OrganisationsWindow::FormShow()
{
    DataQr->close();
    DataQr->open();
}

void OrganisationsWindow::FormClose()
{
    // A row still being added or edited is dropped, not written.
    DataQr->close();
}

void OrganisationsWindow::btnAddClick()
{
    m_editor->add();
}

void OrganisationsWindow::btnEditClick()
{
    m_editor->edit();
}

void OrganisationsWindow::btnSaveClick()
{
    m_editor->save();
}
