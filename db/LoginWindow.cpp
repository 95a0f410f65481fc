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
    header->setObjectName(QStringLiteral("header"));

    userNameField = new QLineEdit;
    userNameField->setObjectName(QStringLiteral("userNameField"));
    passwordField = new QLineEdit;
    passwordField->setObjectName(QStringLiteral("passwordField"));
    passwordField->setEchoMode(QLineEdit::Password);
    passwordField->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }")); // '*'

    connectionButton = makeButton(QStringLiteral("connectionButton"), QStringLiteral("Not connect!!"));
    QFont bold = connectionButton->font();
    bold.setBold(true);
    connectionButton->setFont(bold);
    connectionButton->setStyleSheet(QStringLiteral("QPushButton { color: #d00000; font-weight: bold; }"));
    closeProgramButton = makeButton(QStringLiteral("closeProgramButton"), QStringLiteral("ปิดโปรแกรม"));
    loginButton = makeButton(QStringLiteral("loginButton"), QStringLiteral("เข้าใช้งาน"));
    autoConnectButton = makeButton(QStringLiteral("autoConnectButton"), QStringLiteral("AutoConn"));
    autoConnectButton->setVisible(false);

    loginQuery = kit::makeDataset(this, QStringLiteral("loginQuery"));

    auto* form = new QFormLayout;
    auto* userLabel = new QLabel(QStringLiteral("Username"));
    userLabel->setBuddy(userNameField);
    userNameField->setAccessibleName(QStringLiteral("Username"));
    auto* passLabel = new QLabel(QStringLiteral("Password"));
    passLabel->setBuddy(passwordField);
    passwordField->setAccessibleName(QStringLiteral("Password"));
    form->addRow(userLabel, userNameField);
    form->addRow(passLabel, passwordField);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(closeProgramButton);
    buttons->addStretch(1);
    buttons->addWidget(loginButton);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(20, 14, 20, 16);
    body->setSpacing(10);
    body->addLayout(form);
    body->addLayout(buttons);
    body->addWidget(connectionButton);
    body->addWidget(autoConnectButton);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addLayout(body);
    setMinimumWidth(380);

    kit::on(connectionButton, &QPushButton::clicked, this, &LoginWindow::openConnectionSettings);
    kit::on(closeProgramButton, &QPushButton::clicked, this, &LoginWindow::closeProgram);
    kit::on(loginButton, &QPushButton::clicked, this, &LoginWindow::logIn);
    kit::on(autoConnectButton, &QPushButton::clicked, this, &LoginWindow::connectAutomatically);
    kit::on(userNameField, &QLineEdit::returnPressed, this, &LoginWindow::userNameEntered);
    kit::on(passwordField, &QLineEdit::returnPressed, this, &LoginWindow::passwordEntered);
}

LoginWindow::~LoginWindow() = default;

void LoginWindow::followSettingsWindow(ConnectionSettingsWindow* settings)
{
    connect(settings, &ConnectionSettingsWindow::connectionTried, this, [this](bool connected, const QString& his) {
        connectionButton->setText(connected ? his + QStringLiteral(".connect") : QStringLiteral("Not connect!!"));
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
            connectionButton->setText(readConnectionSettings().his + QStringLiteral(".connect"));
    } else {
        // A failed connection is reported, and the window stays for the user to fix the settings.
        kit::guard([this] { connectAutomatically(); });
    }
    userNameField->setFocus();
}

void LoginWindow::connectAutomatically()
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

void LoginWindow::openConnectionSettings()
{
    kit::showModal<ConnectionSettingsWindow>(this, [this](ConnectionSettingsWindow* w) { followSettingsWindow(w); });
}

void LoginWindow::closeProgram()
{
    terminateProgram();
    m_closingByProgram = true;
    reject();
}

void LoginWindow::userNameEntered()
{
    passwordField->setFocus();
}

void LoginWindow::passwordEntered()
{
    logIn();
}

QList<int> LoginWindow::matchingRows(const QString& username, const QString& password) const
{
    // The statement finds the candidates (the server compares names loosely: trailing blanks);
    // the name must be exactly the typed one and the password must verify against what is stored.
    QList<int> rows;
    QHash<QString, bool> verified;   // a role repeats the account's row; verify each value once
    bool hashChecked = false;
    for (int row = 0; row < loginQuery->rowCount(); ++row) {
        if (loginQuery->valueAt(row, QStringLiteral("username")).toString() != username)
            continue;
        // An account without a stored password (NULL) has no password that could match.
        if (loginQuery->valueAt(row, QStringLiteral("password")).isNull())
            continue;
        const QString stored = loginQuery->valueAt(row, QStringLiteral("password")).toString();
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

void LoginWindow::logIn()
{
    connectAutomatically();
    kit::Connection* connection = sharedConnection();
    if (!connection || !connection->connected()) {
        openConnectionSettings();
        return;
    }
    // A database of another schema version would fail in the windows: say what to install or run.
    SchemaVersion::ensureCompatible(connection);

    const QString username = userNameField->text();
    const QString password = passwordField->text();
    loginQuery->close();
    loginQuery->setSql(QString::fromLatin1(kLoginSql));
    loginQuery->setParam(QStringLiteral("username"), username);
    loginQuery->open();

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
            const QVariant value = loginQuery->valueAt(first, field);
            holder->setSlotText(panel, value.isNull() ? QString() : value.toString());
        }
    }
    // The database's change history records who made each change through this program; the
    // connection sets these again after every reconnection.
    connection->setSessionVariable(QStringLiteral("velmora_member_id"),
                                   loginQuery->valueAt(first, QStringLiteral("user_cid")));
    connection->setSessionVariable(QStringLiteral("velmora_member_name"),
                                   loginQuery->valueAt(first, QStringLiteral("user_fullname")));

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
        const QString stored = loginQuery->valueAt(row, QStringLiteral("password")).toString();
        const qint64 key = loginQuery->valueAt(row, QStringLiteral("user_regist_id")).toLongLong();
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
