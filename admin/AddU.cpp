/*
 * A dialog that adds one account to the UserQr list of the open MemberFrm. Showing it appends a
 * row and its fields edit that row. Saving requires an identity number, then posts and reads the
 * list again, and closing cancels the row if it is still being inserted. Each step goes through
 * accountList, so MemberFrm must be open both when the dialog is built and whenever it is used.
 */
#include "admin/AddU.h"

#include "admin/MemberU.h"
#include "data/Dataset.h"
#include "data/Errors.h"
#include "ui/DbEditors.h"
#include "ui/Dialogs.h"
#include "ui/FormBuilders.h"
#include "ui/Guard.h"
#include "ui/Labelled.h"
#include "ui/HeaderStrip.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TAddFrm* AddFrm = nullptr;

namespace {

// A text editor bound to the dataset's field, found by its object name, holding at most maxLength
// characters.
kit::DbEdit* accountField(kit::Dataset* ds, const QString& name, const QString& field, const QString& label,
                          int maxLength)
{
    kit::DbEdit* e = kit::textField(ds, field, label);
    e->setObjectName(name);
    e->lineEdit()->setMaxLength(maxLength);
    return e;
}

// Throws rather than returning null, so the constructor, FormShow and both buttons stop with an
// error while MemberFrm is not set.
kit::Dataset* accountList()
{
    if (!MemberFrm)
        throw kit::Error(QStringLiteral("The account window is not open."));
    return MemberFrm->UserQr;
}

} // namespace

TAddFrm::TAddFrm(QWidget* owner)
    : kit::FormBase(owner)
{
    setObjectName(QStringLiteral("AddFrm"));
    setCaption(QStringLiteral("ฟอร์มเพิ่มเจ้าหน้าที่"));
    kit::Dataset* users = accountList();

    auto* root = new QVBoxLayout(this);
    header = new kit::HeaderStrip(QStringLiteral("ฟอร์มเพิ่มเจ้าหน้าที่"), this);
    root->addWidget(header);

    cxGroupBox1 = new QGroupBox(QStringLiteral("รายละเอียด"), this);
    // Lengths of the users columns.
    cxDBTextEdit1 = accountField(users, QStringLiteral("cxDBTextEdit1"), QStringLiteral("user_cid"),
                                 QStringLiteral("เลขบัตรประชาชน"), 13);
    cxDBTextEdit2 = accountField(users, QStringLiteral("cxDBTextEdit2"), QStringLiteral("user_name"),
                                 QStringLiteral("ชื่อ - สกุล"), 100);
    cxDBTextEdit3 = accountField(users, QStringLiteral("cxDBTextEdit3"), QStringLiteral("user_email"),
                                 QStringLiteral("ที่อยู่เมล์"), 100);
    auto* form = new QFormLayout(cxGroupBox1);
    kit::labelled(form, QStringLiteral("เลขบัตรประชาชน"), cxDBTextEdit1);
    kit::labelled(form, QStringLiteral("ชื่อ - สกุล"), cxDBTextEdit2);
    kit::labelled(form, QStringLiteral("ที่อยู่เมล์"), cxDBTextEdit3);
    root->addWidget(cxGroupBox1, 1);

    cxButton1 = kit::makeButton(this, QStringLiteral("cxButton1"), QStringLiteral("ปิดฟอร์ม"), QStringLiteral("close"));
    cxButton2 = kit::makeButton(this, QStringLiteral("cxButton2"), QStringLiteral("บันทึก"), QStringLiteral("save"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cxButton2);
    buttons->addWidget(cxButton1);
    root->addLayout(buttons);
    resize(480, 220);

    kit::on(cxButton1, &QPushButton::clicked, this, &TAddFrm::cxButton1Click);
    kit::on(cxButton2, &QPushButton::clicked, this, &TAddFrm::cxButton2Click);
}

TAddFrm::~TAddFrm() = default;

void TAddFrm::FormShow()
{
    // Every showing starts a new row, and the editors bound in the constructor show and fill it.
    accountList()->append();
    cxDBTextEdit1->setFocus();
}

void TAddFrm::cxButton2Click()
{
    kit::Dataset* users = accountList();
    // The identity number is the account's login name on the web system.
    if (cxDBTextEdit1->text().trimmed().isEmpty()) {
        // Nothing is posted and the row stays in insert, so the user can fill in the number and
        // save again.
        kit::showMessage(QStringLiteral("กรุณากรอกเลขบัตรประชาชน"));
        cxDBTextEdit1->setFocus();
        return;
    }
    users->post();
    // Closing and opening reads the list again from the database after the write.
    users->close();
    users->open();
    accept();
}

void TAddFrm::cxButton1Click()
{
    kit::Dataset* users = accountList();
    // Only an inserted row is cancelled; a row in another state is left as it is.
    if (users->state() == kit::Dataset::State::Insert)
        users->cancel();
    reject();
}
