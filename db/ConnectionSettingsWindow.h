#pragma once
// The connection settings window: the six values of the settings file, and the connect action
// that reconnects the shared connection with them and stores them once the connection is open.
#include "kit/ui/FormBase.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class ConnectionSettingsWindow : public kit::FormBase {
    Q_OBJECT
public:
    explicit ConnectionSettingsWindow(QWidget* owner = nullptr);
    ~ConnectionSettingsWindow() override;

    QComboBox* connectionKindBox; // label of the connection profile ("VPN")
    QLineEdit* hostField;
    QLineEdit* userField;
    QLineEdit* passwordField; // shown masked
    QLineEdit* databaseField;
    QLineEdit* portField;
    QPushButton* connectButton; // "เชื่อมฐานข้อมูล"

    // The connect action. Throws kit::ConversionError (port), kit::DbError (server), kit::Error (file).
    void connectToDatabase();

    // Whether a settings window exists now (the connection recovery offers no second one).
    static bool anyOpen();

signals:
    // After each attempt of connectToDatabase: whether it connected, and the connection kind chosen.
    void connectionTried(bool connected, const QString& his);

protected:
    // Reads the settings file (over the installation defaults) into the six fields.
    void FormCreate() override;
};

