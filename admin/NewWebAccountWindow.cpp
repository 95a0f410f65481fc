/*
 * A dialog that adds a web account to the list handed over by setAccounts, which must be called
 * before the dialog is shown. Showing it appends a row that its fields edit. Saving checks the
 * identity number: digits only, 13 of them, a matching check digit, and not yet used in users. It
 * then stores the number as bare digits, posts, reads the list again and moves to the new account.
 * Closing cancels the row if it is still being inserted.
 */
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
    // Created unbound; setAccounts binds it.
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
        // Separators are dropped wherever they are, so "1-2345-67890-12-1" gives "1234567890121".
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
    // Needs at least 13 digits, and takeIdentityNumber calls it only after checking the size is
    // 13. For 1234567890121 the weighted sum is 352, 352 mod 11 is 0, and (11 - 0) mod 10 is 1;
    // the last digit is 1, so it matches.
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

    detailsGroup = new QGroupBox(QStringLiteral("รายละเอียด"), this);
    // Bound to the account window's list in setAccounts. Lengths of the users columns; the identity
    // number has room for its groups and dashes (1-2345-67890-12-1), and is stored as its 13 digits.
    identityNumberField = accountField(QStringLiteral("identityNumberField"), QStringLiteral("user_cid"),
                                       QStringLiteral("เลขบัตรประชาชน"), 17);
    fullNameField =
        accountField(QStringLiteral("fullNameField"), QStringLiteral("user_name"), QStringLiteral("ชื่อ - สกุล"), 100);
    emailField =
        accountField(QStringLiteral("emailField"), QStringLiteral("user_email"), QStringLiteral("ที่อยู่เมล์"), 100);
    auto* form = new QFormLayout(detailsGroup);
    kit::labelled(form, QStringLiteral("เลขบัตรประชาชน"), identityNumberField);
    kit::labelled(form, QStringLiteral("ชื่อ - สกุล"), fullNameField);
    kit::labelled(form, QStringLiteral("ที่อยู่เมล์"), emailField);
    root->addWidget(detailsGroup, 1);

    closeButton =
        kit::makeButton(this, QStringLiteral("closeButton"), QStringLiteral("ปิดฟอร์ม"), QStringLiteral("close"));
    saveButton = kit::makeButton(this, QStringLiteral("saveButton"), QStringLiteral("บันทึก"), QStringLiteral("save"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(saveButton);
    buttons->addWidget(closeButton);
    root->addLayout(buttons);
    resize(480, 220);

    kit::on(closeButton, &QPushButton::clicked, this, &NewWebAccountWindow::closeWithoutSaving);
    kit::on(saveButton, &QPushButton::clicked, this, &NewWebAccountWindow::saveAccount);
}

NewWebAccountWindow::~NewWebAccountWindow() = default;

void NewWebAccountWindow::setAccounts(kit::Dataset* accounts)
{
    // Kept for accounts(); the three editors then edit the current row of this dataset.
    m_accounts = accounts;
    identityNumberField->bind(accounts, QStringLiteral("user_cid"));
    fullNameField->bind(accounts, QStringLiteral("user_name"));
    emailField->bind(accounts, QStringLiteral("user_email"));
}

kit::Dataset* NewWebAccountWindow::accounts() const
{
    // Throws while no list was given, so FormShow, save and close stop with an error.
    if (!m_accounts)
        throw kit::Error(QStringLiteral("The account window is not open."));
    return m_accounts;
}

void NewWebAccountWindow::FormShow()
{
    // Every showing starts a new row for the fields to fill.
    accounts()->append();
    identityNumberField->setFocus();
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
    // With several matches, the lowest user_id is reported.
    if (!used.isEmpty())
        return QStringLiteral("เลขบัตรประชาชนนี้มีบัญชีอยู่แล้ว (UID %1 : %2)")
            .arg(used.asString(QStringLiteral("user_id")), used.asString(QStringLiteral("user_name")));

    // The row keeps the number as bare digits, so the post stores 13 digits.
    if (typed != digits)
        users->setValue(QStringLiteral("user_cid"), digits);
    return QString();
}

void NewWebAccountWindow::saveAccount()
{
    kit::Dataset* users = accounts();
    const QString problem = takeIdentityNumber(users);
    if (!problem.isEmpty()) {
        kit::showMessage(problem);
        identityNumberField->setFocus();
        identityNumberField->lineEdit()->selectAll();
        return;
    }
    users->post();
    // The list is read again and shows the new account.
    const QVariant added = users->value(QStringLiteral("user_id"));
    users->close();
    users->open();
    // If no row has that user_id, the list stays where opening left it.
    for (int row = 0; row < users->rowCount(); ++row) {
        if (kit::DbEditor::sameValue(users->valueAt(row, QStringLiteral("user_id")), added)) {
            users->moveTo(row);
            break;
        }
    }
    accept();
}

void NewWebAccountWindow::closeWithoutSaving()
{
    kit::Dataset* users = accounts();
    // Only an inserted row is cancelled; any other state is left as it is.
    if (users->state() == kit::Dataset::State::Insert)
        users->cancel();
    reject();
}
