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
    m_editor = new kit::RecordEditor(UserQr, {nullptr, cxButton3, nullptr, cxButton4, nullptr}, this);
    m_editor->setEditors({txtFullName, txtMail, txtType, txtStatus, BT_Reset});
    resize(1150, 700);

    kit::on(cxButton1, &QPushButton::clicked, this, &WebAccountsWindow::cxButton1Click);
    kit::on(txtSearch, &QLineEdit::returnPressed, this, &WebAccountsWindow::txtSearchKeyDown);
    kit::on(cxGrid1, &kit::DbGrid::cellClick, this, &WebAccountsWindow::cxGrid1DBTableView1CellClick);
    kit::on(cxButton2, &QPushButton::clicked, this, &WebAccountsWindow::cxButton2Click);
    kit::on(BT_Reset, &QPushButton::clicked, this, &WebAccountsWindow::BT_ResetClick);
    kit::on(btn_print, &QPushButton::clicked, this, &WebAccountsWindow::btn_printClick);
    kit::on(txtStatus, &kit::DbLookupCombo::valueChanged, this, &WebAccountsWindow::txtStatusPropertiesEditValueChanged);
    // The type is an editable box: a change counts when it is chosen from the list or when the
    // typing is finished, so that one change gives one log row.
    kit::on(txtType->comboBox(), &QComboBox::activated, this, &WebAccountsWindow::txtTypePropertiesEditValueChanged);
    kit::on(txtType->comboBox()->lineEdit(), &QLineEdit::editingFinished, this,
            &WebAccountsWindow::txtTypePropertiesEditValueChanged);
    auto rememberType = [this] {
        m_loggedType = UserQr->active() && UserQr->currentRow() >= 0
                           ? UserQr->asString(QStringLiteral("user_admin_type"))
                           : QString();
    };
    kit::on(UserQr, &kit::Dataset::currentRowChanged, this, rememberType);
    kit::on(UserQr, &kit::Dataset::afterCancel, this, rememberType);
    kit::on(UserQr, &kit::Dataset::currentRowChanged, this, &WebAccountsWindow::UserQrRowChanged);
    // Not through the guard: a refusal here must reach post() and stop the write.
    connect(UserQr, &kit::Dataset::beforePost, this, &WebAccountsWindow::UserQrBeforePost);
}

WebAccountsWindow::~WebAccountsWindow() = default;

QGroupBox* WebAccountsWindow::createAccountsGroup()
{
    cxGroupBox1 = new QGroupBox(QStringLiteral("ข้อมูลสมาชิก"), this);
    txtSearch = new QLineEdit(cxGroupBox1);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setPlaceholderText(QStringLiteral("ค้นหา..."));
    txtSearch->setToolTip(QStringLiteral("ค้นหา..."));
    txtSearch->setAccessibleName(QStringLiteral("ค้นหา"));
    txtSearch->setStyleSheet(QStringLiteral("QLineEdit { color: red; }"));
    cxButton1 = kit::makeButton(cxGroupBox1, QStringLiteral("cxButton1"), QStringLiteral("ค้นหา"),
                                QStringLiteral("search"), 0);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(txtSearch, 1);
    searchRow->addWidget(cxButton1);

    cxGrid1 = new kit::DbGrid(cxGroupBox1);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setLabelText(QStringLiteral("ข้อมูลสมาชิก"));
    cxGrid1->setGroupByBoxVisible(false);
    cxGrid1->addColumn({QStringLiteral("UID"), QStringLiteral("user_id"), kit::ColumnKind::Text, {}, {}, 60});
    cxGrid1->addColumn({QStringLiteral("FULL NAME"), QStringLiteral("user_name"), kit::ColumnKind::Text, {}, {}, 230});
    cxGrid1->addColumn({QStringLiteral("TYPE"), QStringLiteral("user_admin_type"), kit::ColumnKind::Picture, {},
                        {{QStringLiteral("user"), kit::icon(QStringLiteral("user"))},
                         {QStringLiteral("admin"), kit::icon(QStringLiteral("admin"))}},
                        60});
    cxGrid1->addColumn({QStringLiteral("STATUS"), QStringLiteral("user_admin"), kit::ColumnKind::Picture, {},
                        {{QStringLiteral("1"), kit::icon(QStringLiteral("ok"))},
                         {QStringLiteral("98"), kit::icon(QStringLiteral("lock"))},
                         {QStringLiteral("99"), kit::icon(QStringLiteral("no"))}},
                        60});
    cxGrid1->setFillColumns({1});   // the name
    cxGrid1->setDataset(UserQr);

    auto* box = new QVBoxLayout(cxGroupBox1);
    box->addLayout(searchRow);
    box->addWidget(cxGrid1, 1);
    return cxGroupBox1;
}

QGroupBox* WebAccountsWindow::createDetailsGroup()
{
    cxGroupBox2 = new QGroupBox(QStringLiteral("รายละเอียด"), this);
    // Lengths of the users columns: longer input would be refused by the server at saving.
    txtID = accountField(UserQr, QStringLiteral("txtID"), QStringLiteral("user_id"), QStringLiteral("ID"), 0);
    txtCID2 = accountField(UserQr, QStringLiteral("txtCID2"), QStringLiteral("user_cid"),
                           QStringLiteral("เลขประจำตัวประชาชน"), 13);
    txtFullName = accountField(UserQr, QStringLiteral("txtFullName"), QStringLiteral("user_name"),
                               QStringLiteral("ชื่อ  - สกุล"), 100);
    txtMail = accountField(UserQr, QStringLiteral("txtMail"), QStringLiteral("user_email"),
                           QStringLiteral("ที่อยู่เมล์"), 100);
    // The account number and identity number are never edited here.
    txtID->setReadOnly(true);
    txtCID2->setReadOnly(true);

    txtType = admin::comboField(UserQr, QStringLiteral("user_admin_type"), QStringLiteral("ประเภท"),
                                {QStringLiteral("user"), QStringLiteral("admin")});
    txtType->setObjectName(QStringLiteral("txtType"));
    txtType->comboBox()->lineEdit()->setMaxLength(5);
    txtType->comboBox()->setValidator(new TypeValidator(txtType->comboBox()->lineEdit()));
    txtStatus = new kit::DbLookupCombo;
    txtStatus->setObjectName(QStringLiteral("txtStatus"));
    txtStatus->setLabelText(QStringLiteral("สถานะ"));
    txtStatus->setListSource(StatusQr, QStringLiteral("user_admin_id"), QStringLiteral("user_admin_name"));
    txtStatus->bind(UserQr, QStringLiteral("user_admin"));
    // Delete and Backspace do not empty it: an account always keeps a status.
    txtStatus->setEmptyAllowed(false);

    auto* form = new QFormLayout;
    kit::labelled(form, QStringLiteral("ID"), txtID);
    kit::labelled(form, QStringLiteral("เลขประจำตัวประชาชน"), txtCID2);
    kit::labelled(form, QStringLiteral("ชื่อ  - สกุล"), txtFullName);
    kit::labelled(form, QStringLiteral("ที่อยู่เมล์"), txtMail);
    kit::labelled(form, QStringLiteral("ประเภท"), txtType);
    kit::labelled(form, QStringLiteral("สถานะ"), txtStatus);

    BT_Reset = kit::makeButton(cxGroupBox2, QStringLiteral("BT_Reset"), QStringLiteral("Reset Password"),
                               QStringLiteral("key"));
    cxButton3 = kit::makeButton(cxGroupBox2, QStringLiteral("cxButton3"), QStringLiteral("  แก้ไข"),
                                QStringLiteral("edit"));
    cxButton4 = kit::makeButton(cxGroupBox2, QStringLiteral("cxButton4"), QStringLiteral("  บันทึก"),
                                QStringLiteral("save"));
    cxButton2 = kit::makeButton(cxGroupBox2, QStringLiteral("cxButton2"), QStringLiteral("  เพิ่ม"),
                                QStringLiteral("add"));
    btn_print = kit::makeButton(cxGroupBox2, QStringLiteral("btn_print"), QStringLiteral("พิมพ์รายงาน"),
                                QStringLiteral("print"));
    cxCheckBox1 = new QCheckBox(QStringLiteral("New All"), cxGroupBox2);
    cxCheckBox1->setObjectName(QStringLiteral("cxCheckBox1"));
    cxCheckBox1->setToolTip(QStringLiteral("พิมพ์ทุกบัญชีที่ยังใช้รหัสผ่านเริ่มต้น"));
    btn_print->setEnabled(false);
    cxCheckBox1->setEnabled(false);

    auto* commands = new QHBoxLayout;
    commands->addWidget(BT_Reset);
    commands->addStretch(1);
    commands->addWidget(cxButton3);
    commands->addWidget(cxButton4);
    commands->addWidget(cxButton2);
    auto* printing = new QHBoxLayout;
    printing->addStretch(1);
    printing->addWidget(cxCheckBox1);
    printing->addWidget(btn_print);

    cxGrid2 = new kit::DbGrid(cxGroupBox2);
    cxGrid2->setObjectName(QStringLiteral("cxGrid2"));
    cxGrid2->setLabelText(QStringLiteral("ประวัติการเปลี่ยนแปลง"));
    cxGrid2->setGroupByBoxVisible(false);
    cxGrid2->addColumn({QString(), QStringLiteral("vst_log"), kit::ColumnKind::Text, {}, {}, 150});
    cxGrid2->addColumn({QString(), QStringLiteral("action_list"), kit::ColumnKind::Text, {}, {}, 200});
    cxGrid2->addColumn({QString(), QStringLiteral("admin_cid"), kit::ColumnKind::Text, {}, {}, 120});
    cxGrid2->setFillColumns({1});   // what was done
    cxGrid2->setDataset(LogListQr);

    auto* box = new QVBoxLayout(cxGroupBox2);
    box->addLayout(form);
    box->addLayout(commands);
    box->addLayout(printing);
    box->addWidget(cxGrid2, 1);
    return cxGroupBox2;
}

QWidget* WebAccountsWindow::createAdminBar()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 0, 4, 0);
    txtCID = new QLabel(bar);
    txtCID->setObjectName(QStringLiteral("txtCID"));
    txtUser = new QLabel(bar);
    txtUser->setObjectName(QStringLiteral("txtUser"));
    // A screen reader reads the values these labels show; what they are goes to the description.
    txtCID->setAccessibleDescription(QStringLiteral("CID"));
    txtUser->setAccessibleDescription(QStringLiteral("admin"));
    row->addWidget(new QLabel(QStringLiteral("CID :"), bar));
    row->addWidget(txtCID);
    row->addSpacing(24);
    row->addWidget(new QLabel(QStringLiteral("admin :"), bar));
    row->addWidget(txtUser);
    row->addStretch(1);
    return bar;
}

void WebAccountsWindow::FormCreate()
{
    UserQr->open();
}

void WebAccountsWindow::FormShow()
{
    txtCID->setText(userSlotText(SlotCid));
    txtUser->setText(userSlotText(SlotFullName));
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

void WebAccountsWindow::cxButton1Click()
{
    // A changed account is saved before the list is read again; an untouched edit ends with the
    // close.
    if (UserQr->modified())
        UserQr->postIfEditing();
    // The search text is only ever a bound value; "%" and "_" in it act as LIKE patterns.
    UserQr->close();
    UserQr->setSql(kSearchSql);
    UserQr->setParam(QStringLiteral("t"), QString(QLatin1Char('%') + txtSearch->text() + QLatin1Char('%')));
    UserQr->open();
}

void WebAccountsWindow::txtSearchKeyDown()
{
    cxButton1Click();
}

void WebAccountsWindow::cxGrid1DBTableView1CellClick()
{
    // A click ends an edit with nothing typed yet (a click on another account has ended it
    // already); a changed account stays open.
    if (UserQr->state() == kit::Dataset::State::Edit && !UserQr->modified())
        m_editor->cancel();
    // A click on the account already shown reads its log and state again.
    UserQrRowChanged();
}

void WebAccountsWindow::UserQrRowChanged()
{
    reopenLog();
    checkPrintable();
}

void WebAccountsWindow::UserQrBeforePost()
{
    if (UserQr->state() != kit::Dataset::State::Insert)
        return;
    const QString problem = NewWebAccountWindow::takeIdentityNumber(UserQr);
    if (!problem.isEmpty())
        throw kit::Error(problem);
}

void WebAccountsWindow::cxButton3Click()
{
    m_editor->edit();
}

void WebAccountsWindow::cxButton4Click()
{
    m_editor->save();
}

void WebAccountsWindow::cxButton2Click()
{
    kit::showModal<NewWebAccountWindow>(this, [this](NewWebAccountWindow* w) { w->setAccounts(UserQr); });
}

void WebAccountsWindow::txtStatusPropertiesEditValueChanged()
{
    if (txtStatus->isNull())
        return;
    appendLog(txtStatus->displayText());
    reopenLog();
}

void WebAccountsWindow::txtTypePropertiesEditValueChanged()
{
    const QString type = txtType->text();
    if (!txtType->isEnabled() || type == m_loggedType || type.trimmed().isEmpty())
        return;
    m_loggedType = type;
    appendLog(type);
    reopenLog();
}

void WebAccountsWindow::BT_ResetClick()
{
    // The reset goes by identity number: without one it would reach every account that has none.
    const QString cid = txtCID2->text().trimmed();
    if (!UserQr->active() || UserQr->currentRow() < 0 || cid.isEmpty()) {
        kit::showMessage(QStringLiteral("บัญชีนี้ไม่มีเลขประจำตัวประชาชน จึงรีเซ็ตรหัสผ่านไม่ได้"));
        return;
    }
    const QString question = resetQuestion(txtCID2->text());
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
        UpdateQr->setParam(QStringLiteral("cid"), txtCID2->text());
        UpdateQr->execute();
        appendLog(QStringLiteral("reset password"));
    });
    reopenLog();
    kit::showMessage(QStringLiteral("Reset password Success. Password = ") + webaccounts::defaultPassword());
    cxButton4Click();
    // The account is now on the default password: its slip can be printed.
    checkPrintable();
}

void WebAccountsWindow::btn_printClick()
{
    ReportQr->close();
    if (cxCheckBox1->isChecked()) {
        ReportQr->setSql(kAllOnDefaultSql);
    } else {
        ReportQr->setSql(kOneOnDefaultSql);
        ReportQr->setParam(QStringLiteral("id"), txtID->text());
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
    LogQr->setParam(QStringLiteral("admin"), txtCID->text());
    LogQr->setParam(QStringLiteral("user"), txtCID2->text());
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
    btn_print->setEnabled(onDefault);
    cxCheckBox1->setEnabled(onDefault);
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
