#pragma once
// The web-account window: the accounts of the companion salary-slip web system (users), searched,
// added, edited, reset to the default password with a change log (chang_log), and printed as
// account slips while they are still on the default password.
#include "kit/ui/FormBase.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kit {
class Dataset;
class RecordEditor;
class DbComboBox;
class DbEdit;
class DbGrid;
class DbLookupCombo;
class HeaderStrip;
}

class WebAccountsWindow : public kit::FormBase {
    Q_OBJECT
public:
    explicit WebAccountsWindow(QWidget* owner = nullptr);
    ~WebAccountsWindow() override;

    kit::Dataset* UserQr = nullptr;      // the accounts; also the dataset of the new-account window
    kit::Dataset* StatusQr = nullptr;    // the account statuses offered
    kit::Dataset* LogListQr = nullptr;   // the current account's change log
    kit::Dataset* LogQr = nullptr;       // appends to chang_log
    kit::Dataset* UpdateQr = nullptr;    // the password reset
    kit::Dataset* ChkPrintQr = nullptr;  // is the current account still on the default password?
    kit::Dataset* ReportQr = nullptr;    // rows of the account slip
    kit::Dataset* ResetListQr = nullptr; // the accounts a password reset reaches, named in its question

    kit::HeaderStrip* header = nullptr;

    // Bottom bar: the logged-in administrator.
    QLabel* adminCidLabel = nullptr;
    QLabel* adminNameLabel = nullptr;

    // "ข้อมูลสมาชิก"
    QGroupBox* accountsGroup = nullptr;
    QLineEdit* searchField = nullptr;
    QPushButton* searchButton = nullptr; // "ค้นหา"
    kit::DbGrid* accountsGrid = nullptr;

    // "รายละเอียด"
    QGroupBox* detailsGroup = nullptr;
    kit::DbEdit* accountIdField = nullptr;      // user_id
    kit::DbEdit* identityNumberField = nullptr; // user_cid
    kit::DbEdit* fullNameField = nullptr;       // user_name
    kit::DbEdit* emailField = nullptr;          // user_email
    kit::DbComboBox* typeBox = nullptr;         // user_admin_type
    kit::DbLookupCombo* statusBox = nullptr;    // user_admin
    QPushButton* resetPasswordButton = nullptr; // "Reset Password"
    QPushButton* editButton = nullptr;          // "  แก้ไข"
    QPushButton* saveButton = nullptr;          // "  บันทึก"
    QPushButton* addButton = nullptr;           // "  เพิ่ม"
    QPushButton* printButton = nullptr;         // "พิมพ์รายงาน"
    QCheckBox* printAllCheck = nullptr;         // "New All"

    kit::DbGrid* changeLogGrid = nullptr; // the change log

    void FormCreate() override;
    void FormShow() override;
    void FormClose() override;
    void searchAccounts();
    void searchOnReturn();
    void accountClicked();
    void editAccount();
    void saveAccount();
    void addAccount();
    void logStatusChange();
    void logTypeChange();
    void resetPassword();
    void printSlips();
    // The change log and the print commands follow the account shown, however it was reached
    // (click, arrow keys, search, a new account).
    void followShownAccount();
    // A new account is stored only with a valid identity number of its own.
    void checkNewIdentityNumber();

private:
    QGroupBox* createAccountsGroup();
    QGroupBox* createDetailsGroup();
    QWidget* createAdminBar();
    void appendLog(const QString& action);
    void reopenLog();
    void checkPrintable();
    QString resetQuestion(const QString& cid);

    // The type last written to the log or loaded with the row: a type is logged once per change,
    // when the user has chosen or finished typing it, not at every key.
    QString m_loggedType;
    // Edit and save of the account shown; the details (and the reset) are open only while it is
    // edited. New accounts are made in their own window (AddU).
    kit::RecordEditor* m_editor = nullptr;
};

