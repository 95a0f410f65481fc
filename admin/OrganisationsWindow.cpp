/*
 * Keeps organize_list in a grid with a detail group for the full name, short name and government
 * status, all bound to DataQr. DataQr is made before buildLayout because the fields and the grid
 * bind to it there, and buildLayout runs before the RecordEditor is built because the editor takes
 * its buttons and detailsGroup. The add, edit and save commands go only through that editor, which
 * decides when the details take input. Each showing runs the select again, and closing the window
 * drops any unsaved row.
 */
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

    // The dataset must exist before buildLayout, since textField, comboField and setDataset all
    // take DataQr; created later they would be bound to a null dataset.
    DataQr = kit::makeDataset(this, QStringLiteral("DataQr"), QStringLiteral("select * from organize_list"));

    buildLayout();

    // The details take input only while an organisation is added or edited; a row whose post
    // was refused (also by a click on another row) stays open for correcting it.
    m_editor = new kit::RecordEditor(DataQr, {addButton, editButton, nullptr, saveButton, nullptr}, this);
    m_editor->setEditors({detailsGroup});
    m_editor->setFocusOnAdd(fullNameField);
    m_editor->setFocusOnEdit(fullNameField);
}

OrganisationsWindow::~OrganisationsWindow() = default;

void OrganisationsWindow::buildLayout()
{
    auto* root = new QVBoxLayout(this);
    header = new kit::HeaderStrip(QStringLiteral("ฟอร์มบันทึก องค์กร"), this);
    root->addWidget(header);

    editButton = kit::makeButton(this, QString(), QStringLiteral("แก้ไข"), QStringLiteral("edit"), 0);
    addButton = kit::makeButton(this, QString(), QStringLiteral(" เพิ่ม"), QStringLiteral("add"), 0);
    saveButton = kit::makeButton(this, QString(), QStringLiteral(" บันทึก"), QStringLiteral("save"), 0);
    auto* bar = new QHBoxLayout;
    bar->addWidget(editButton);
    bar->addWidget(addButton);
    bar->addWidget(saveButton);
    bar->addStretch(1);
    root->addLayout(bar);

    detailsGroup = new QGroupBox(QStringLiteral("รายละเอียด"), this);
    fullNameField = kit::textField(DataQr, QStringLiteral("org_full_name"), QStringLiteral("ชื่อองค์กร"));
    shortNameField = kit::textField(DataQr, QStringLiteral("org_sort_name"), QStringLiteral("ชื่อย่อ"));
    // gov_status is offered as Y or N only; the grid shows the stored letter as text.
    governmentBox = admin::comboField(DataQr, QStringLiteral("gov_status"), QStringLiteral("ส่วนราชการ"),
                                      {QStringLiteral("Y"), QStringLiteral("N")});
    auto* form = new QFormLayout(detailsGroup);
    kit::labelled(form, QStringLiteral("ชื่อองค์กร"), fullNameField);
    kit::labelled(form, QStringLiteral("ชื่อย่อ"), shortNameField);
    kit::labelled(form, QStringLiteral("ส่วนราชการ"), governmentBox);
    // The group starts disabled so typing into the shown row cannot change it before an add or
    // edit begins.
    detailsGroup->setEnabled(false);
    root->addWidget(detailsGroup);

    organisationsGrid = new kit::DbGrid(this);
    organisationsGrid->setObjectName(QStringLiteral("organisationsGrid"));
    organisationsGrid->setDataset(DataQr);
    organisationsGrid->setLabelText(QStringLiteral("องค์กร"));
    organisationsGrid->setGroupByBoxVisible(false);
    organisationsGrid->setColumns({
        {QStringLiteral("#"), QStringLiteral("org_id"), kit::ColumnKind::Text, {}, {}, 60},
        {QStringLiteral("ชื่อองค์กร"), QStringLiteral("org_full_name"), kit::ColumnKind::Text, {}, {}, 320},
        {QStringLiteral("ชื่อย่อ"), QStringLiteral("org_sort_name"), kit::ColumnKind::Text, {}, {}, 120},
        {QStringLiteral("ส่วนราชการ"), QStringLiteral("gov_status"), kit::ColumnKind::Text, {}, {}, 90},
    });
    // Only the name column stretches, so the fixed widths of the id, short name and status columns
    // are kept when the window is resized.
    organisationsGrid->setFillColumns({1}); // the name
    root->addWidget(organisationsGrid, 1);

    resize(720, 560);
}

void OrganisationsWindow::FormShow()
{
    // Closing first makes open run the select again, so rows changed elsewhere since the last
    // showing appear.
    DataQr->close();
    DataQr->open();
}

void OrganisationsWindow::FormClose()
{
    // A row still being added or edited is dropped, not written.
    DataQr->close();
}

// These handlers only pass the command to the record editor, which keeps the buttons and the
// detail group in step with the dataset's state.
void OrganisationsWindow::addOrganisation()
{
    m_editor->add();
}

void OrganisationsWindow::editOrganisation()
{
    m_editor->edit();
}

void OrganisationsWindow::saveOrganisation()
{
    m_editor->save();
}
