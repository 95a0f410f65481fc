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
    header->setObjectName(QStringLiteral("JvgLabel1"));

    txtHIS = new QComboBox;
    txtHIS->setObjectName(QStringLiteral("txtHIS"));
    txtHIS->setEditable(true);
    txtHIS->addItem(QStringLiteral("VPN"));
    txtHIS->setStyleSheet(QStringLiteral("QComboBox, QComboBox QLineEdit { color: #d00000; }"));

    host1 = new QLineEdit;
    host1->setObjectName(QStringLiteral("host1"));
    user1 = new QLineEdit;
    user1->setObjectName(QStringLiteral("user1"));
    pass1 = new QLineEdit;
    pass1->setObjectName(QStringLiteral("pass1"));
    pass1->setEchoMode(QLineEdit::Password);
    db1 = new QLineEdit;
    db1->setObjectName(QStringLiteral("db1"));
    port1 = new QLineEdit;
    port1->setObjectName(QStringLiteral("port1"));

    cxButton1 = kit::makeButton(nullptr, QStringLiteral("cxButton1"), QStringLiteral("เชื่อมฐานข้อมูล"),
                                QString(), 0);

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    addRow(form, QStringLiteral("Security"), txtHIS);
    addRow(form, QStringLiteral("Server :"), host1);
    addRow(form, QStringLiteral("user :"), user1);
    addRow(form, QStringLiteral("pass :"), pass1);
    addRow(form, QStringLiteral("DB :"), db1);
    addRow(form, QStringLiteral("port :"), port1);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 12, 16, 16);
    body->setSpacing(10);
    body->addLayout(form);
    body->addWidget(cxButton1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addLayout(body);
    setMinimumWidth(360);

    kit::on(cxButton1, &QPushButton::clicked, this, &ConnectionSettingsWindow::cxButton1Click);

    // The values are read when the window is created.
    ensureCreated();
}

ConnectionSettingsWindow::~ConnectionSettingsWindow() = default;

bool ConnectionSettingsWindow::anyOpen()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(),
                       [](QWidget* w) { return qobject_cast<ConnectionSettingsWindow*>(w) != nullptr; });
}

void ConnectionSettingsWindow::FormCreate()
{
    const ConnectionSettings s = readConnectionSettings();
    host1->setText(s.server);
    user1->setText(s.username);
    pass1->setText(s.password);
    db1->setText(s.database);
    port1->setText(s.port);
    txtHIS->setCurrentText(s.his);
}

void ConnectionSettingsWindow::cxButton1Click()
{
    kit::Connection* connection = sharedConnection();
    if (!connection)
        throw kit::StateError(QStringLiteral("There is no database connection to set up."));

    // A port that is not a number, or a server name with blanks, stops here, before anything is
    // changed or attempted.
    const int port = portNumber(port1->text());
    checkServerName(host1->text());
    // The fallback list is not on this window; it is kept as the settings file has it.
    const QString fallbackServers = readConnectionSettings().fallbackServers;
    connection->setParams(connectionParams(host1->text(), port, db1->text(), user1->text(), pass1->text(),
                                           fallbackServers));
    const QString his = txtHIS->currentText();

    connection->open();

    if (!connection->connected()) {
        kit::showMessage(QStringLiteral("Connect False"));
        emit connectionTried(false, his);
        return;
    }

    emit connectionTried(true, his);
    writeConnectionSettings({host1->text(), user1->text(), pass1->text(), db1->text(), port1->text(), his,
                             fallbackServers});
    close();
}
