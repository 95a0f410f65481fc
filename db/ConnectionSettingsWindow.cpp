/*
 * Shows the per-user connection values, read over the installation defaults when the window is
 * created. The connect action validates the port and server name, sets the shared connection's
 * parameters and opens it. It stores the values and closes the window only when the connection
 * opened. Each attempt that gets past opening is reported through connectionTried, which lets the
 * login window follow the result.
 */
#include "db/ConnectionSettingsWindow.h"

#include "db/ConnectionSettings.h"
#include "db/ProgramDatabase.h"

#include "kit/data/Connection.h"
#include "kit/data/Errors.h"
#include "kit/ui/FormBuilders.h"
#include "kit/ui/Dialogs.h"
#include "kit/ui/Guard.h"
#include "kit/ui/HeaderStrip.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>


namespace {

// A field with its label; the label's text is also the field's accessible name.
template <class Field>
Field* addRow(QFormLayout* form, const QString& label, Field* field)
{
    // The buddy lets the label's mnemonic move focus to the field, and the accessible name lets
    // screen readers announce it.
    auto* caption = new QLabel(label);
    caption->setBuddy(field);
    field->setAccessibleName(label);
    form->addRow(caption, field);
    return field;
}

} // namespace

ConnectionSettingsWindow::ConnectionSettingsWindow(QWidget* owner) : kit::FormBase(owner)
{
    setObjectName(QStringLiteral("Connect2Frm"));
    setCaption(QStringLiteral("Connect2Frm"));

    auto* header = new kit::HeaderStrip(QStringLiteral("Connect DB"));
    header->setObjectName(QStringLiteral("header"));

    connectionKindBox = new QComboBox;
    connectionKindBox->setObjectName(QStringLiteral("connectionKindBox"));
    // Editable so that any label can be typed. FormCreate's setCurrentText shows a stored label
    // even when it is not in the list.
    connectionKindBox->setEditable(true);
    connectionKindBox->addItem(QStringLiteral("VPN"));
    connectionKindBox->setStyleSheet(QStringLiteral("QComboBox, QComboBox QLineEdit { color: #d00000; }"));

    hostField = new QLineEdit;
    hostField->setObjectName(QStringLiteral("hostField"));
    userField = new QLineEdit;
    userField->setObjectName(QStringLiteral("userField"));
    passwordField = new QLineEdit;
    passwordField->setObjectName(QStringLiteral("passwordField"));
    passwordField->setEchoMode(QLineEdit::Password);
    databaseField = new QLineEdit;
    databaseField->setObjectName(QStringLiteral("databaseField"));
    portField = new QLineEdit;
    portField->setObjectName(QStringLiteral("portField"));

    connectButton =
        kit::makeButton(nullptr, QStringLiteral("connectButton"), QStringLiteral("เชื่อมฐานข้อมูล"), QString(), 0);

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    addRow(form, QStringLiteral("Security"), connectionKindBox);
    addRow(form, QStringLiteral("Server :"), hostField);
    addRow(form, QStringLiteral("user :"), userField);
    addRow(form, QStringLiteral("pass :"), passwordField);
    addRow(form, QStringLiteral("DB :"), databaseField);
    addRow(form, QStringLiteral("port :"), portField);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 12, 16, 16);
    body->setSpacing(10);
    body->addLayout(form);
    body->addWidget(connectButton);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addLayout(body);
    setMinimumWidth(360);

    kit::on(connectButton, &QPushButton::clicked, this, &ConnectionSettingsWindow::connectToDatabase);

    // The values are read when the window is created.
    ensureCreated();
}

ConnectionSettingsWindow::~ConnectionSettingsWindow() = default;

bool ConnectionSettingsWindow::anyOpen()
{
    // Any top-level widget of this class counts, including hidden ones.
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(),
                       [](QWidget* w) { return qobject_cast<ConnectionSettingsWindow*>(w) != nullptr; });
}

void ConnectionSettingsWindow::FormCreate()
{
    // Missing per-user keys show the installation defaults.
    const ConnectionSettings s = readConnectionSettings();
    hostField->setText(s.server);
    userField->setText(s.username);
    passwordField->setText(s.password);
    databaseField->setText(s.database);
    portField->setText(s.port);
    connectionKindBox->setCurrentText(s.his);
}

void ConnectionSettingsWindow::connectToDatabase()
{
    kit::Connection* connection = sharedConnection();
    if (!connection)
        throw kit::StateError(QStringLiteral("There is no database connection to set up."));

    // A port that is not a number, or a server name with blanks, stops here, before anything is
    // changed or attempted.
    const int port = portNumber(portField->text());
    checkServerName(hostField->text());
    // The fallback list is not on this window; it is kept as the settings file has it.
    const QString fallbackServers = readConnectionSettings().fallbackServers;
    // The new parameters are set before opening, so they stay on the shared connection even when
    // opening fails.
    connection->setParams(connectionParams(hostField->text(), port, databaseField->text(), userField->text(),
                                           passwordField->text(), fallbackServers));
    const QString his = connectionKindBox->currentText();

    // If open throws, the exception leaves here: no connectionTried is emitted and nothing is
    // written.
    connection->open();

    if (!connection->connected()) {
        kit::showMessage(QStringLiteral("Connect False"));
        emit connectionTried(false, his);
        return;
    }

    // Success is signalled before the file is written. If writing throws, the window stays open
    // while the connection is already open.
    emit connectionTried(true, his);
    writeConnectionSettings({hostField->text(), userField->text(), passwordField->text(), databaseField->text(),
                             portField->text(), his, fallbackServers});
    // The window closes only after the file was written.
    close();
}
