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

    QLineEdit* txtUsername;
    QLineEdit* txtPassword;
    QPushButton* cxButton1;   // connection state; opens the settings window
    QPushButton* cxButton2;   // "ปิดโปรแกรม"
    QPushButton* cxButton3;   // "เข้าใช้งาน"
    QPushButton* cxButton4;   // "AutoConn", never visible
    kit::Dataset* MyQuery;

    void cxButton1Click();    // manual connection: the settings window, modally
    // Shows on the connection button what each connection attempt of a settings window made.
    void followSettingsWindow(ConnectionSettingsWindow* settings);
    void cxButton2Click();    // ends the program
    void cxButton3Click();    // the login
    void cxButton4Click();    // automatic connection with the stored settings
    void txtUsernameKeyDown(); // Enter
    void txtPasswordKeyDown(); // Enter

    // The text of the failed-login message (ends with the support telephone number).
    static QString failureMessage();

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Rows of MyQuery whose user name is exactly the typed one and whose password verifies.
    QList<int> matchingRows(const QString& username, const QString& password) const;
    // Replaces clear-text passwords of the matched accounts by their hashes.
    void upgradeStoredPasswords(const QList<int>& rows, const QString& password);

    bool m_closingByProgram = false;
};

