#include "db/LoginWindow.h"

#include "db/ConnectionSettingsWindow.h"
#include "db/ConnectionSettings.h"
#include "db/ProgramDatabase.h"
#include "db/Passwords.h"
#include "db/ProgramExit.h"
#include "db/SchemaVersion.h"
#include "db/UserSlots.h"

#include "kit/data/Connection.h"
#include "kit/data/Dataset.h"
#include "kit/ui/FormBuilders.h"
#include "kit/ui/Dialogs.h"
#include "kit/ui/Guard.h"
#include "kit/ui/Modal.h"
#include "kit/ui/HeaderStrip.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

#include <memory>


namespace {

QPushButton* makeButton(const QString& name, const QString& caption)
{
    // Enter in the fields has its own meaning; no button takes it.
    return kit::makeButton(nullptr, name, caption, QString(), 0);
}

const char* const kLoginSql =
    "SELECT u.* FROM user_regist u LEFT JOIN log_chk l ON l.type=u.user_chk "
    "WHERE (u.username=:username AND u.user_chk is not null AND u.user_status='Y')";

} // namespace

LoginWindow::LoginWindow(QWidget* owner) : kit::FormBase(owner)
{
    setObjectName(QStringLiteral("LoginFrm"));
    setCaption(QStringLiteral("LoginFrm"));
    // No buttons in the title bar: the window ends by logging in or by closing the program.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* header = new kit::HeaderStrip(QStringLiteral("บริหารสำนักงาน"));
    header->setObjectName(QStringLiteral("JvgLabel1"));

    txtUsername = new QLineEdit;
    txtUsername->setObjectName(QStringLiteral("txtUsername"));
    txtPassword = new QLineEdit;
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));   // '*'

    cxButton1 = makeButton(QStringLiteral("cxButton1"), QStringLiteral("Not connect!!"));
    QFont bold = cxButton1->font();
    bold.setBold(true);
    cxButton1->setFont(bold);
    cxButton1->setStyleSheet(QStringLiteral("QPushButton { color: #d00000; font-weight: bold; }"));
    cxButton2 = makeButton(QStringLiteral("cxButton2"), QStringLiteral("ปิดโปรแกรม"));
    cxButton3 = makeButton(QStringLiteral("cxButton3"), QStringLiteral("เข้าใช้งาน"));
    cxButton4 = makeButton(QStringLiteral("cxButton4"), QStringLiteral("AutoConn"));
    cxButton4->setVisible(false);

    MyQuery = kit::makeDataset(this, QStringLiteral("MyQuery"));

    auto* form = new QFormLayout;
    auto* userLabel = new QLabel(QStringLiteral("Username"));
    userLabel->setBuddy(txtUsername);
    txtUsername->setAccessibleName(QStringLiteral("Username"));
    auto* passLabel = new QLabel(QStringLiteral("Password"));
    passLabel->setBuddy(txtPassword);
    txtPassword->setAccessibleName(QStringLiteral("Password"));
    form->addRow(userLabel, txtUsername);
    form->addRow(passLabel, txtPassword);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cxButton2);
    buttons->addStretch(1);
    buttons->addWidget(cxButton3);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(20, 14, 20, 16);
    body->setSpacing(10);
    body->addLayout(form);
    body->addLayout(buttons);
    body->addWidget(cxButton1);
    body->addWidget(cxButton4);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addLayout(body);
    setMinimumWidth(380);

    kit::on(cxButton1, &QPushButton::clicked, this, &LoginWindow::cxButton1Click);
    kit::on(cxButton2, &QPushButton::clicked, this, &LoginWindow::cxButton2Click);
    kit::on(cxButton3, &QPushButton::clicked, this, &LoginWindow::cxButton3Click);
    kit::on(cxButton4, &QPushButton::clicked, this, &LoginWindow::cxButton4Click);
    kit::on(txtUsername, &QLineEdit::returnPressed, this, &LoginWindow::txtUsernameKeyDown);
    kit::on(txtPassword, &QLineEdit::returnPressed, this, &LoginWindow::txtPasswordKeyDown);
}

LoginWindow::~LoginWindow() = default;

void LoginWindow::followSettingsWindow(ConnectionSettingsWindow* settings)
{
    connect(settings, &ConnectionSettingsWindow::connectionTried, this, [this](bool connected, const QString& his) {
        cxButton1->setText(connected ? his + QStringLiteral(".connect") : QStringLiteral("Not connect!!"));
    });
}

QString LoginWindow::failureMessage()
{
    return QStringLiteral("Username หรือ Password ไม่ถูกต้อง !!!  กรุณาติดต่อ  ผู้พัฒนาระบบ โทร. ")
        + loadInstallDefaults().supportPhone;
}

void LoginWindow::FormShow()
{
    if (DataModule1 && DataModule1->triedAtStart()) {
        // The start connected already (or reported why not): no second attempt and no second wait.
        if (DataModule1->slip->connected())
            cxButton1->setText(readConnectionSettings().his + QStringLiteral(".connect"));
    } else {
        // A failed connection is reported, and the window stays for the user to fix the settings.
        kit::guard([this] { cxButton4Click(); });
    }
    txtUsername->setFocus();
}

void LoginWindow::cxButton4Click()
{
    // A settings file that reads only in part is not used behind the user's back: it is reported
    // (the login then opens the settings window), and only a connection the user makes there
    // replaces it. A connection that is open already (made there) is kept.
    const QString fault = connectionSettingsFault();
    if (!fault.isEmpty()) {
        kit::Connection* connection = sharedConnection();
        if (!connection || !connection->connected())
            kit::showError(fault);
        return;
    }
    // The settings window reads the file when it is created; it is shown while it connects and
    // destroyed afterwards, also when connecting failed.
    const std::unique_ptr<ConnectionSettingsWindow> settings = std::make_unique<ConnectionSettingsWindow>(this);
    followSettingsWindow(settings.get());
    settings->show();
    settings->connectToDatabase();
    settings->close();
}

void LoginWindow::cxButton1Click()
{
    kit::showModal<ConnectionSettingsWindow>(this, [this](ConnectionSettingsWindow* w) { followSettingsWindow(w); });
}

void LoginWindow::cxButton2Click()
{
    terminateProgram();
    m_closingByProgram = true;
    reject();
}

void LoginWindow::txtUsernameKeyDown()
{
    txtPassword->setFocus();
}

void LoginWindow::txtPasswordKeyDown()
{
    cxButton3Click();
}

QList<int> LoginWindow::matchingRows(const QString& username, const QString& password) const
{
    // The statement finds the candidates (the server compares names loosely: trailing blanks);
    // the name must be exactly the typed one and the password must verify against what is stored.
    QList<int> rows;
    QHash<QString, bool> verified;   // a role repeats the account's row; verify each value once
    bool hashChecked = false;
    for (int row = 0; row < MyQuery->rowCount(); ++row) {
        if (MyQuery->valueAt(row, QStringLiteral("username")).toString() != username)
            continue;
        // An account without a stored password (NULL) has no password that could match.
        if (MyQuery->valueAt(row, QStringLiteral("password")).isNull())
            continue;
        const QString stored = MyQuery->valueAt(row, QStringLiteral("password")).toString();
        auto it = verified.find(stored);
        if (it == verified.end()) {
            it = verified.insert(stored, Passwords::verify(password, stored));
            hashChecked = hashChecked || Passwords::isHash(stored);
        }
        if (it.value())
            rows.append(row);
    }
    // No account's hash was checked (an unknown name): take as long as if one had been, so that
    // the time of a refusal does not tell which names exist.
    if (!hashChecked)
        Passwords::spendVerifyTime(password);
    return rows;
}

void LoginWindow::cxButton3Click()
{
    cxButton4Click();
    kit::Connection* connection = sharedConnection();
    if (!connection || !connection->connected()) {
        cxButton1Click();
        return;
    }
    // A database of another schema version would fail in the windows: say what to install or run.
    SchemaVersion::ensureCompatible(connection);

    const QString username = txtUsername->text();
    const QString password = txtPassword->text();
    MyQuery->close();
    MyQuery->setSql(QString::fromLatin1(kLoginSql));
    MyQuery->setParam(QStringLiteral("username"), username);
    MyQuery->open();

    const QList<int> rows = matchingRows(username, password);
    if (rows.isEmpty()) {
        kit::showMessage(failureMessage());
        return;
    }

    const int first = rows.first();
    if (UserSlotHolder* holder = userSlotHolder()) {
        const QList<QPair<UserSlot, QString>> slotFields = {
            {SlotCid, QStringLiteral("user_cid")}, {SlotFullName, QStringLiteral("user_fullname")},
            {SlotRole, QStringLiteral("user_chk")}, {SlotOrg, QStringLiteral("org_id")},
            {SlotSecretary, QStringLiteral("m_id")}, {SlotOrgSub, QStringLiteral("org_sub_id")},
        };
        for (const auto& [panel, field] : slotFields) {
            const QVariant value = MyQuery->valueAt(first, field);
            holder->setSlotText(panel, value.isNull() ? QString() : value.toString());
        }
    }
    // The database's change history records who made each change through this program; the
    // connection sets these again after every reconnection.
    connection->setSessionVariable(QStringLiteral("velmora_member_id"),
                                   MyQuery->valueAt(first, QStringLiteral("user_cid")));
    connection->setSessionVariable(QStringLiteral("velmora_member_name"),
                                   MyQuery->valueAt(first, QStringLiteral("user_fullname")));

    m_closingByProgram = true;
    accept();

    if (UserSlotHolder* holder = userSlotHolder())
        holder->applyRoleProfile(int(rows.size()));

    upgradeStoredPasswords(rows, password);
}

void LoginWindow::upgradeStoredPasswords(const QList<int>& rows, const QString& password)
{
    QSet<qint64> done;
    QString hash;
    for (const int row : rows) {
        const QString stored = MyQuery->valueAt(row, QStringLiteral("password")).toString();
        const qint64 key = MyQuery->valueAt(row, QStringLiteral("user_regist_id")).toLongLong();
        if (Passwords::isHash(stored) || done.contains(key))
            continue;
        done.insert(key);
        if (hash.isEmpty())
            hash = Passwords::hashPassword(password);
        // Only if nobody changed the password since it was read.
        kit::Dataset update;
        update.setSql(QStringLiteral("UPDATE user_regist SET password=:hash "
                                     "WHERE user_regist_id=:user_regist_id AND password=:old"));
        update.setParam(QStringLiteral("hash"), hash);
        update.setParam(QStringLiteral("user_regist_id"), key);
        update.setParam(QStringLiteral("old"), stored);
        update.execute();
    }
}

void LoginWindow::keyPressEvent(QKeyEvent* event)
{
    // Escape would close the window without a login.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    kit::FormBase::keyPressEvent(event);
}

void LoginWindow::closeEvent(QCloseEvent* event)
{
    if (!m_closingByProgram) {
        event->ignore();
        return;
    }
    kit::FormBase::closeEvent(event);
}
