#pragma once
// The login window: connects with the stored settings, checks the user name and password against
// user_regist, fills the main window's user slots and applies the role profile.
#include "kit/ui/FormBase.h"

class QLineEdit;
class QPushButton;
namespace kit { class Dataset; }

class ConnectionSettingsWindow;

class LoginWindow : public kit::FormBase {
    Q_OBJECT
public:
    explicit LoginWindow(QWidget* owner = nullptr);
    ~LoginWindow() override;

    QLineEdit* userNameField;
    QLineEdit* passwordField;
    QPushButton* connectionButton;   // connection state; opens the settings window
    QPushButton* closeProgramButton; // "ปิดโปรแกรม"
    QPushButton* loginButton;        // "เข้าใช้งาน"
    QPushButton* autoConnectButton;  // "AutoConn", never visible
    kit::Dataset* loginQuery;

    void openConnectionSettings(); // manual connection: the settings window, modally
    // Shows on the connection button what each connection attempt of a settings window made.
    void followSettingsWindow(ConnectionSettingsWindow* settings);
    void closeProgram();         // ends the program
    void logIn();                // the login
    void connectAutomatically(); // automatic connection with the stored settings
    void userNameEntered();      // Enter
    void passwordEntered();      // Enter

    // The text of the failed-login message (ends with the support telephone number).
    static QString failureMessage();

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Rows of loginQuery whose user name is exactly the typed one and whose password verifies.
    QList<int> matchingRows(const QString& username, const QString& password) const;
    // Replaces clear-text passwords of the matched accounts by their hashes.
    void upgradeStoredPasswords(const QList<int>& rows, const QString& password);

    bool m_closingByProgram = false;
};

