#include "admin/WebAccountsWindow.h"

#include "admin/AccountSlip.h"
#include "admin/NewWebAccountWindow.h"
#include "admin/FormParts.h"
#include "admin/WebAccounts.h"
#include "kit/data/Connection.h"
#include "kit/data/Dataset.h"
#include "kit/data/Errors.h"
#include "kit/data/TransactionRetry.h"
#include "db/UserSlots.h"
#include "kit/ui/DbEditors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Dialogs.h"
#include "kit/ui/FormBuilders.h"
#include "kit/ui/Guard.h"
#include "kit/ui/Icons.h"
#include "kit/ui/Labelled.h"
#include "kit/ui/Modal.h"
#include "kit/ui/HeaderStrip.h"
#include "kit/ui/RecordEditor.h"
#include "kit/ui/SettleBeforeReload.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>


namespace {

const QString kSearchSql = QStringLiteral(
    "select * from users WHERE (user_name LIKE :t OR user_cid LIKE :t OR user_email LIKE :t)");
const QString kLogListSql = QStringLiteral(
    "select * from chang_log where user_cid = :cid order by vst_log DESC");
const QString kLogInsertSql = QStringLiteral(
    "INSERT INTO chang_log(admin_cid,user_cid,action_list,vst_log) VALUES(:admin,:user,:action,NOW())");
const QString kResetSql = QStringLiteral(
    "UPDATE users SET user_password=(SELECT df_password FROM df_pwd WHERE id=1) WHERE user_cid = :cid");
const QString kChkPrintSql = QStringLiteral(
    "SELECT * FROM users WHERE (user_id = :user_id AND user_password = :default_hash)");
const QString kAllOnDefaultSql = QStringLiteral("SELECT * FROM users WHERE user_password = :default_hash");
const QString kOneOnDefaultSql = QStringLiteral(
    "SELECT * FROM users WHERE user_id = :id AND user_password = :default_hash");
const QString kResetListSql = QStringLiteral(
    "SELECT user_id, user_name FROM users WHERE user_cid = :cid ORDER BY user_id");

// The reset question lists at most this many accounts by name; more are counted.
constexpr int kResetNamesShown = 10;

// The type box stores its text: it may be typed or chosen, but never left empty (an empty type
// would be logged as a change with no action and stored as no type at all).
class TypeValidator : public kit::PlainTypographyValidator {
public:
    using kit::PlainTypographyValidator::PlainTypographyValidator;
    State validate(QString& input, int& pos) const override
    {
        if (input.trimmed().isEmpty())
            return Invalid;
        return kit::PlainTypographyValidator::validate(input, pos);
    }
};

kit::DbEdit* accountField(kit::Dataset* ds, const QString& name, const QString& field, const QString& label,
                          int maxLength)
{
    kit::DbEdit* e = kit::textField(ds, field, label);
    e->setObjectName(name);
    if (maxLength > 0)
        e->lineEdit()->setMaxLength(maxLength);
    return e;
}

} // namespace

WebAccountsWindow::WebAccountsWindow(QWidget* owner)
    : kit::FormBase(owner)
{
    setObjectName(QStringLiteral("MemberFrm"));
    setCaption(QStringLiteral("จัดการสมาชิก"));

    UserQr = kit::makeDataset(this, QStringLiteral("UserQr"), QStringLiteral("select * from users"));
    StatusQr = kit::makeDataset(this, QStringLiteral("StatusQr"),
                                QStringLiteral("select * from user_admin where user_admin_status='Y'"));
    LogListQr = kit::makeDataset(this, QStringLiteral("LogListQr"), QStringLiteral("select * from chang_log"));
    LogQr = kit::makeDataset(this, QStringLiteral("LogQr"), kLogInsertSql);
    UpdateQr = kit::makeDataset(this, QStringLiteral("UpdateQr"), kResetSql);
    ChkPrintQr = kit::makeDataset(this, QStringLiteral("ChkPrintQr"), kChkPrintSql);
    ReportQr = kit::makeDataset(this, QStringLiteral("ReportQr"), kAllOnDefaultSql);
    ResetListQr = kit::makeDataset(this, QStringLiteral("ResetListQr"), kResetListSql);

    auto* root = new QVBoxLayout(this);
    header = new kit::HeaderStrip(QStringLiteral("จัดการสมาชิก"), this);
    root->addWidget(header);
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->setChildrenCollapsible(false);
    split->addWidget(createAccountsGroup());
    split->addWidget(createDetailsGroup());
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    root->addWidget(split, 1);
    root->addWidget(createAdminBar());
    m_editor = new kit::RecordEditor(UserQr, {nullptr, editButton, nullptr, saveButton, nullptr}, this);
    m_editor->setEditors({fullNameField, emailField, typeBox, statusBox, resetPasswordButton});
    resize(1150, 700);

    kit::on(searchButton, &QPushButton::clicked, this, &WebAccountsWindow::searchAccounts);
    kit::on(searchField, &QLineEdit::returnPressed, this, &WebAccountsWindow::searchOnReturn);
    kit::on(accountsGrid, &kit::DbGrid::cellClick, this, &WebAccountsWindow::accountClicked);
    kit::on(addButton, &QPushButton::clicked, this, &WebAccountsWindow::addAccount);
    kit::on(resetPasswordButton, &QPushButton::clicked, this, &WebAccountsWindow::resetPassword);
    kit::on(printButton, &QPushButton::clicked, this, &WebAccountsWindow::printSlips);
    kit::on(statusBox, &kit::DbLookupCombo::valueChanged, this, &WebAccountsWindow::logStatusChange);
    // The type is an editable box: a change counts when it is chosen from the list or when the
    // typing is finished, so that one change gives one log row.
    kit::on(typeBox->comboBox(), &QComboBox::activated, this, &WebAccountsWindow::logTypeChange);
    kit::on(typeBox->comboBox()->lineEdit(), &QLineEdit::editingFinished, this, &WebAccountsWindow::logTypeChange);
    auto rememberType = [this] {
        m_loggedType = UserQr->active() && UserQr->currentRow() >= 0
                           ? UserQr->asString(QStringLiteral("user_admin_type"))
                           : QString();
    };
    kit::on(UserQr, &kit::Dataset::currentRowChanged, this, rememberType);
    kit::on(UserQr, &kit::Dataset::afterCancel, this, rememberType);
    kit::on(UserQr, &kit::Dataset::currentRowChanged, this, &WebAccountsWindow::followShownAccount);
    // Not through the guard: a refusal here must reach post() and stop the write.
    connect(UserQr, &kit::Dataset::beforePost, this, &WebAccountsWindow::checkNewIdentityNumber);
}

WebAccountsWindow::~WebAccountsWindow() = default;

QGroupBox* WebAccountsWindow::createAccountsGroup()
{
    accountsGroup = new QGroupBox(QStringLiteral("ข้อมูลสมาชิก"), this);
    searchField = new QLineEdit(accountsGroup);
    searchField->setObjectName(QStringLiteral("searchField"));
    searchField->setPlaceholderText(QStringLiteral("ค้นหา..."));
    searchField->setToolTip(QStringLiteral("ค้นหา..."));
    searchField->setAccessibleName(QStringLiteral("ค้นหา"));
    searchField->setStyleSheet(QStringLiteral("QLineEdit { color: red; }"));
    searchButton = kit::makeButton(accountsGroup, QStringLiteral("searchButton"), QStringLiteral("ค้นหา"),
                                   QStringLiteral("search"), 0);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(searchField, 1);
    searchRow->addWidget(searchButton);

    accountsGrid = new kit::DbGrid(accountsGroup);
    accountsGrid->setObjectName(QStringLiteral("accountsGrid"));
    accountsGrid->setLabelText(QStringLiteral("ข้อมูลสมาชิก"));
    accountsGrid->setGroupByBoxVisible(false);
    accountsGrid->addColumn({QStringLiteral("UID"), QStringLiteral("user_id"), kit::ColumnKind::Text, {}, {}, 60});
    accountsGrid->addColumn(
        {QStringLiteral("FULL NAME"), QStringLiteral("user_name"), kit::ColumnKind::Text, {}, {}, 230});
    accountsGrid->addColumn({QStringLiteral("TYPE"),
                             QStringLiteral("user_admin_type"),
                             kit::ColumnKind::Picture,
                             {},
                             {{QStringLiteral("user"), kit::icon(QStringLiteral("user"))},
                              {QStringLiteral("admin"), kit::icon(QStringLiteral("admin"))}},
                             60});
    accountsGrid->addColumn({QStringLiteral("STATUS"),
                             QStringLiteral("user_admin"),
                             kit::ColumnKind::Picture,
                             {},
                             {{QStringLiteral("1"), kit::icon(QStringLiteral("ok"))},
                              {QStringLiteral("98"), kit::icon(QStringLiteral("lock"))},
                              {QStringLiteral("99"), kit::icon(QStringLiteral("no"))}},
                             60});
    accountsGrid->setFillColumns({1}); // the name
    accountsGrid->setDataset(UserQr);

    auto* box = new QVBoxLayout(accountsGroup);
    box->addLayout(searchRow);
    box->addWidget(accountsGrid, 1);
    return accountsGroup;
}

QGroupBox* WebAccountsWindow::createDetailsGroup()
{
    detailsGroup = new QGroupBox(QStringLiteral("รายละเอียด"), this);
    // Lengths of the users columns: longer input would be refused by the server at saving.
    accountIdField =
        accountField(UserQr, QStringLiteral("accountIdField"), QStringLiteral("user_id"), QStringLiteral("ID"), 0);
    identityNumberField = accountField(UserQr, QStringLiteral("identityNumberField"), QStringLiteral("user_cid"),
                                       QStringLiteral("เลขประจำตัวประชาชน"), 13);
    fullNameField = accountField(UserQr, QStringLiteral("fullNameField"), QStringLiteral("user_name"),
                                 QStringLiteral("ชื่อ  - สกุล"), 100);
    emailField =
        accountField(UserQr, QStringLiteral("emailField"), QStringLiteral("user_email"), QStringLiteral("ที่อยู่เมล์"), 100);
    // The account number and identity number are never edited here.
    accountIdField->setReadOnly(true);
    identityNumberField->setReadOnly(true);

    typeBox = admin::comboField(UserQr, QStringLiteral("user_admin_type"), QStringLiteral("ประเภท"),
                                {QStringLiteral("user"), QStringLiteral("admin")});
    typeBox->setObjectName(QStringLiteral("typeBox"));
    typeBox->comboBox()->lineEdit()->setMaxLength(5);
    typeBox->comboBox()->setValidator(new TypeValidator(typeBox->comboBox()->lineEdit()));
    statusBox = new kit::DbLookupCombo;
    statusBox->setObjectName(QStringLiteral("statusBox"));
    statusBox->setLabelText(QStringLiteral("สถานะ"));
    statusBox->setListSource(StatusQr, QStringLiteral("user_admin_id"), QStringLiteral("user_admin_name"));
    statusBox->bind(UserQr, QStringLiteral("user_admin"));
    // Delete and Backspace do not empty it: an account always keeps a status.
    statusBox->setEmptyAllowed(false);

    auto* form = new QFormLayout;
    kit::labelled(form, QStringLiteral("ID"), accountIdField);
    kit::labelled(form, QStringLiteral("เลขประจำตัวประชาชน"), identityNumberField);
    kit::labelled(form, QStringLiteral("ชื่อ  - สกุล"), fullNameField);
    kit::labelled(form, QStringLiteral("ที่อยู่เมล์"), emailField);
    kit::labelled(form, QStringLiteral("ประเภท"), typeBox);
    kit::labelled(form, QStringLiteral("สถานะ"), statusBox);

    resetPasswordButton = kit::makeButton(detailsGroup, QStringLiteral("resetPasswordButton"),
                                          QStringLiteral("Reset Password"), QStringLiteral("key"));
    editButton =
        kit::makeButton(detailsGroup, QStringLiteral("editButton"), QStringLiteral("  แก้ไข"), QStringLiteral("edit"));
    saveButton =
        kit::makeButton(detailsGroup, QStringLiteral("saveButton"), QStringLiteral("  บันทึก"), QStringLiteral("save"));
    addButton =
        kit::makeButton(detailsGroup, QStringLiteral("addButton"), QStringLiteral("  เพิ่ม"), QStringLiteral("add"));
    printButton = kit::makeButton(detailsGroup, QStringLiteral("printButton"), QStringLiteral("พิมพ์รายงาน"),
                                  QStringLiteral("print"));
    printAllCheck = new QCheckBox(QStringLiteral("New All"), detailsGroup);
    printAllCheck->setObjectName(QStringLiteral("printAllCheck"));
    printAllCheck->setToolTip(QStringLiteral("พิมพ์ทุกบัญชีที่ยังใช้รหัสผ่านเริ่มต้น"));
    printButton->setEnabled(false);
    printAllCheck->setEnabled(false);

    auto* commands = new QHBoxLayout;
    commands->addWidget(resetPasswordButton);
    commands->addStretch(1);
    commands->addWidget(editButton);
    commands->addWidget(saveButton);
    commands->addWidget(addButton);
    auto* printing = new QHBoxLayout;
    printing->addStretch(1);
    printing->addWidget(printAllCheck);
    printing->addWidget(printButton);

    changeLogGrid = new kit::DbGrid(detailsGroup);
    changeLogGrid->setObjectName(QStringLiteral("changeLogGrid"));
    changeLogGrid->setLabelText(QStringLiteral("ประวัติการเปลี่ยนแปลง"));
    changeLogGrid->setGroupByBoxVisible(false);
    changeLogGrid->addColumn({QString(), QStringLiteral("vst_log"), kit::ColumnKind::Text, {}, {}, 150});
    changeLogGrid->addColumn({QString(), QStringLiteral("action_list"), kit::ColumnKind::Text, {}, {}, 200});
    changeLogGrid->addColumn({QString(), QStringLiteral("admin_cid"), kit::ColumnKind::Text, {}, {}, 120});
    changeLogGrid->setFillColumns({1}); // what was done
    changeLogGrid->setDataset(LogListQr);

    auto* box = new QVBoxLayout(detailsGroup);
    box->addLayout(form);
    box->addLayout(commands);
    box->addLayout(printing);
    box->addWidget(changeLogGrid, 1);
    return detailsGroup;
}

QWidget* WebAccountsWindow::createAdminBar()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 0, 4, 0);
    adminCidLabel = new QLabel(bar);
    adminCidLabel->setObjectName(QStringLiteral("adminCidLabel"));
    adminNameLabel = new QLabel(bar);
    adminNameLabel->setObjectName(QStringLiteral("adminNameLabel"));
    // A screen reader reads the values these labels show; what they are goes to the description.
    adminCidLabel->setAccessibleDescription(QStringLiteral("CID"));
    adminNameLabel->setAccessibleDescription(QStringLiteral("admin"));
    row->addWidget(new QLabel(QStringLiteral("CID :"), bar));
    row->addWidget(adminCidLabel);
    row->addSpacing(24);
    row->addWidget(new QLabel(QStringLiteral("admin :"), bar));
    row->addWidget(adminNameLabel);
    row->addStretch(1);
    return bar;
}

void WebAccountsWindow::FormCreate()
{
    UserQr->open();
}

void WebAccountsWindow::FormShow()
{
    adminCidLabel->setText(userSlotText(SlotCid));
    adminNameLabel->setText(userSlotText(SlotFullName));
    StatusQr->close();
    StatusQr->open();
}

void WebAccountsWindow::FormClose()
{
    // A change not saved yet was the user's to keep or drop when the window was asked to close
    // (FormBase); what is left pending now is dropped.
    for (kit::Dataset* q : {UserQr, StatusQr, LogListQr, ChkPrintQr, ReportQr})
        q->close();
}

void WebAccountsWindow::searchAccounts()
{
    // A changed account is the user's to save, drop or keep editing before the list is read again.
    if (!kit::settleBeforeReload(*m_editor))
        return;
    // The search text is only ever a bound value; "%" and "_" in it act as LIKE patterns.
    UserQr->close();
    UserQr->setSql(kSearchSql);
    UserQr->setParam(QStringLiteral("t"), QString(QLatin1Char('%') + searchField->text() + QLatin1Char('%')));
    UserQr->open();
}

void WebAccountsWindow::searchOnReturn()
{
    searchAccounts();
}

void WebAccountsWindow::accountClicked()
{
    // A click ends an edit with nothing typed yet (a click on another account has ended it
    // already); a changed account stays open.
    if (UserQr->state() == kit::Dataset::State::Edit && !UserQr->modified())
        m_editor->cancel();
    // A click on the account already shown reads its log and state again.
    followShownAccount();
}

void WebAccountsWindow::followShownAccount()
{
    reopenLog();
    checkPrintable();
}

void WebAccountsWindow::checkNewIdentityNumber()
{
    if (UserQr->state() != kit::Dataset::State::Insert)
        return;
    const QString problem = NewWebAccountWindow::takeIdentityNumber(UserQr);
    if (!problem.isEmpty())
        throw kit::Error(problem);
}

void WebAccountsWindow::editAccount()
{
    m_editor->edit();
}

void WebAccountsWindow::saveAccount()
{
    m_editor->save();
}

void WebAccountsWindow::addAccount()
{
    kit::showModal<NewWebAccountWindow>(this, [this](NewWebAccountWindow* w) { w->setAccounts(UserQr); });
}

void WebAccountsWindow::logStatusChange()
{
    if (statusBox->isNull())
        return;
    appendLog(statusBox->displayText());
    reopenLog();
}

void WebAccountsWindow::logTypeChange()
{
    const QString type = typeBox->text();
    if (!typeBox->isEnabled() || type == m_loggedType || type.trimmed().isEmpty())
        return;
    m_loggedType = type;
    appendLog(type);
    reopenLog();
}

void WebAccountsWindow::resetPassword()
{
    // The reset goes by identity number: without one it would reach every account that has none.
    const QString cid = identityNumberField->text().trimmed();
    if (!UserQr->active() || UserQr->currentRow() < 0 || cid.isEmpty()) {
        kit::showMessage(QStringLiteral("บัญชีนี้ไม่มีเลขประจำตัวประชาชน จึงรีเซ็ตรหัสผ่านไม่ได้"));
        return;
    }
    const QString question = resetQuestion(identityNumberField->text());
    if (question.isEmpty()) {
        kit::showMessage(QStringLiteral("ไม่พบบัญชีที่ใช้เลขประจำตัวประชาชนนี้ จึงรีเซ็ตรหัสผ่านไม่ได้"));
        return;
    }
    if (!kit::confirm(question))
        return;
    // Without the stored default the statement would clear the passwords.
    webaccounts::defaultHash();

    // The new password and its log row are stored together or not at all (and run once more when
    // another user's write at the same moment won).
    kit::runTransaction(UserQr->connection(), [this] {
        UpdateQr->close();
        UpdateQr->setSql(kResetSql);
        UpdateQr->setParam(QStringLiteral("cid"), identityNumberField->text());
        UpdateQr->execute();
        appendLog(QStringLiteral("reset password"));
    });
    reopenLog();
    kit::showMessage(QStringLiteral("Reset password Success. Password = ") + webaccounts::defaultPassword());
    saveAccount();
    // The account is now on the default password: its slip can be printed.
    checkPrintable();
}

void WebAccountsWindow::printSlips()
{
    ReportQr->close();
    if (printAllCheck->isChecked()) {
        ReportQr->setSql(kAllOnDefaultSql);
    } else {
        ReportQr->setSql(kOneOnDefaultSql);
        ReportQr->setParam(QStringLiteral("id"), accountIdField->text());
    }
    ReportQr->setParam(QStringLiteral("default_hash"), webaccounts::defaultHash());
    ReportQr->open();
    if (ReportQr->isEmpty()) {
        kit::showMessage(QStringLiteral("ไม่มีบัญชีที่ยังใช้รหัสผ่านเริ่มต้น"));
        return;
    }
    admin::previewAccountSlips(ReportQr, this);
}

void WebAccountsWindow::appendLog(const QString& action)
{
    LogQr->close();
    LogQr->setSql(kLogInsertSql);
    LogQr->setParam(QStringLiteral("admin"), adminCidLabel->text());
    LogQr->setParam(QStringLiteral("user"), identityNumberField->text());
    LogQr->setParam(QStringLiteral("action"), action);
    LogQr->execute();
}

// The log of the account shown; none while no account is shown. A new account not saved yet has
// no identity number (NULL matches no log row).
void WebAccountsWindow::reopenLog()
{
    LogListQr->close();
    if (!UserQr->active() || UserQr->currentRow() < 0)
        return;
    LogListQr->setSql(kLogListSql);
    LogListQr->setParam(QStringLiteral("cid"), UserQr->value(QStringLiteral("user_cid")));
    LogListQr->open();
}

// The slip of the account shown can be printed while it is still on the default password.
void WebAccountsWindow::checkPrintable()
{
    bool onDefault = false;
    ChkPrintQr->close();
    if (UserQr->active() && UserQr->currentRow() >= 0 && !UserQr->isNull(QStringLiteral("user_id"))) {
        // Without a stored default no account is on it; the reset and the printout say why.
        QString hash;
        try {
            hash = webaccounts::defaultHash();
        } catch (const kit::DbError&) {
            throw;
        } catch (const kit::Error&) {
        }
        if (!hash.isEmpty()) {
            ChkPrintQr->setSql(kChkPrintSql);
            ChkPrintQr->setParam(QStringLiteral("user_id"), UserQr->value(QStringLiteral("user_id")));
            ChkPrintQr->setParam(QStringLiteral("default_hash"), hash);
            ChkPrintQr->open();
            onDefault = !ChkPrintQr->isEmpty();
        }
    }
    printButton->setEnabled(onDefault);
    printAllCheck->setEnabled(onDefault);
}

// The confirmation of a reset: every account with the identity number is reset, so the question
// names them (UID and full name) and says how many they are. Empty when there is none.
QString WebAccountsWindow::resetQuestion(const QString& cid)
{
    ResetListQr->close();
    ResetListQr->setSql(kResetListSql);
    ResetListQr->setParam(QStringLiteral("cid"), cid);
    ResetListQr->open();
    const int count = ResetListQr->rowCount();
    if (count == 0)
        return QString();
    QStringList lines{QStringLiteral("Confirm Reset Password!!!"), QString(),
                      QStringLiteral("จะรีเซ็ตรหัสผ่าน %1 บัญชี ของชื่อผู้ใช้งาน (เลขประจำตัวประชาชน) %2")
                          .arg(count)
                          .arg(cid)};
    for (int r = 0; r < count && r < kResetNamesShown; ++r)
        lines << QStringLiteral("- UID %1 : %2")
                     .arg(ResetListQr->valueAt(r, QStringLiteral("user_id")).toString(),
                          ResetListQr->valueAt(r, QStringLiteral("user_name")).toString());
    if (count > kResetNamesShown)
        lines << QStringLiteral("และอีก %1 บัญชี").arg(count - kResetNamesShown);
    ResetListQr->close();
    return lines.join(QLatin1Char('\n'));
}
