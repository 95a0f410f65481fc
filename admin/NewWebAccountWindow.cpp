#include "admin/NewWebAccountWindow.h"

#include "admin/WebAccountsWindow.h"
#include "kit/data/Dataset.h"
#include "kit/data/Errors.h"
#include "kit/ui/DbEditors.h"
#include "kit/ui/Dialogs.h"
#include "kit/ui/FormBuilders.h"
#include "kit/ui/Guard.h"
#include "kit/ui/Labelled.h"
#include "kit/ui/HeaderStrip.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>


namespace {

kit::DbEdit* accountField(const QString& name, const QString& field, const QString& label,
                          int maxLength)
{
    kit::DbEdit* e = kit::textField(nullptr, field, label);
    e->setObjectName(name);
    e->lineEdit()->setMaxLength(maxLength);
    return e;
}

// The digits of an identity number as a user may type it: spaces and dashes between the groups
// ("1-2345-67890-12-1") are left out, Thai digits count as digits. Empty when anything else is in it.
QString identityDigits(const QString& typed)
{
    QString digits;
    for (const QChar c : typed) {
        if (c == u' ' || c == u'-')
            continue;
        if (c >= u'0' && c <= u'9')
            digits += c;
        else if (c >= QChar(0x0E50) && c <= QChar(0x0E59))   // ๐ to ๙
            digits += QChar(u'0' + (c.unicode() - 0x0E50));
        else
            return QString();
    }
    return digits;
}

// The last of the 13 digits is (11 - (d1*13 + d2*12 + ... + d12*2) mod 11) mod 10.
bool checkDigitMatches(const QString& digits)
{
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += digits.at(i).digitValue() * (13 - i);
    return (11 - sum % 11) % 10 == digits.at(12).digitValue();
}


} // namespace

NewWebAccountWindow::NewWebAccountWindow(QWidget* owner)
    : kit::FormBase(owner)
{
    setObjectName(QStringLiteral("AddFrm"));
    setCaption(QStringLiteral("ฟอร์มเพิ่มเจ้าหน้าที่"));
    auto* root = new QVBoxLayout(this);
    header = new kit::HeaderStrip(QStringLiteral("ฟอร์มเพิ่มเจ้าหน้าที่"), this);
    root->addWidget(header);

    cxGroupBox1 = new QGroupBox(QStringLiteral("รายละเอียด"), this);
    // Bound to the account window's list in setAccounts. Lengths of the users columns; the identity
    // number has room for its groups and dashes (1-2345-67890-12-1), and is stored as its 13 digits.
    cxDBTextEdit1 = accountField(QStringLiteral("cxDBTextEdit1"), QStringLiteral("user_cid"),
                                 QStringLiteral("เลขบัตรประชาชน"), 17);
    cxDBTextEdit2 = accountField(QStringLiteral("cxDBTextEdit2"), QStringLiteral("user_name"),
                                 QStringLiteral("ชื่อ - สกุล"), 100);
    cxDBTextEdit3 = accountField(QStringLiteral("cxDBTextEdit3"), QStringLiteral("user_email"),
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

    kit::on(cxButton1, &QPushButton::clicked, this, &NewWebAccountWindow::cxButton1Click);
    kit::on(cxButton2, &QPushButton::clicked, this, &NewWebAccountWindow::cxButton2Click);
}

NewWebAccountWindow::~NewWebAccountWindow() = default;

void NewWebAccountWindow::setAccounts(kit::Dataset* accounts)
{
    m_accounts = accounts;
    cxDBTextEdit1->bind(accounts, QStringLiteral("user_cid"));
    cxDBTextEdit2->bind(accounts, QStringLiteral("user_name"));
    cxDBTextEdit3->bind(accounts, QStringLiteral("user_email"));
}

kit::Dataset* NewWebAccountWindow::accounts() const
{
    if (!m_accounts)
        throw kit::Error(QStringLiteral("The account window is not open."));
    return m_accounts;
}

void NewWebAccountWindow::FormShow()
{
    accounts()->append();
    cxDBTextEdit1->setFocus();
}

QString NewWebAccountWindow::takeIdentityNumber(kit::Dataset* users)
{
    // The identity number is the account's login name on the web system.
    const QString typed = users->asString(QStringLiteral("user_cid"));
    if (typed.trimmed().isEmpty())
        return QStringLiteral("กรุณากรอกเลขบัตรประชาชน");
    const QString digits = identityDigits(typed);
    if (digits.size() != 13)
        return QStringLiteral("เลขบัตรประชาชนต้องเป็นตัวเลข 13 หลัก กรุณาตรวจสอบอีกครั้ง");
    if (!checkDigitMatches(digits))
        return QStringLiteral("เลขบัตรประชาชนไม่ถูกต้อง (หลักสุดท้ายไม่ตรงกับเลขตรวจสอบ) กรุณาตรวจสอบอีกครั้ง");

    // Accounts stored earlier may hold the number written in its groups.
    kit::Dataset used;
    used.setSql(QStringLiteral("SELECT user_id, user_name FROM users "
                               "WHERE REPLACE(REPLACE(user_cid, '-', ''), ' ', '') = :cid ORDER BY user_id"));
    used.setParam(QStringLiteral("cid"), digits);
    used.open();
    if (!used.isEmpty())
        return QStringLiteral("เลขบัตรประชาชนนี้มีบัญชีอยู่แล้ว (UID %1 : %2)")
            .arg(used.asString(QStringLiteral("user_id")), used.asString(QStringLiteral("user_name")));

    if (typed != digits)
        users->setValue(QStringLiteral("user_cid"), digits);
    return QString();
}

void NewWebAccountWindow::cxButton2Click()
{
    kit::Dataset* users = accounts();
    const QString problem = takeIdentityNumber(users);
    if (!problem.isEmpty()) {
        kit::showMessage(problem);
        cxDBTextEdit1->setFocus();
        cxDBTextEdit1->lineEdit()->selectAll();
        return;
    }
    users->post();
    // The list is read again and shows the new account.
    const QVariant added = users->value(QStringLiteral("user_id"));
    users->close();
    users->open();
    for (int row = 0; row < users->rowCount(); ++row) {
        if (kit::DbEditor::sameValue(users->valueAt(row, QStringLiteral("user_id")), added)) {
            users->moveTo(row);
            break;
        }
    }
    accept();
}

void NewWebAccountWindow::cxButton1Click()
{
    kit::Dataset* users = accounts();
    if (users->state() == kit::Dataset::State::Insert)
        users->cancel();
    reject();
}
