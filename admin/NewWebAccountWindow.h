#pragma once
// The small window that adds a web account: identity number, name and e-mail, entered into a new
// row of the account window's list, which the account window hands it (setAccounts).
#include "kit/ui/FormBase.h"

class QGroupBox;
class QPushButton;

namespace kit {
class Dataset;
class DbEdit;
class HeaderStrip;
}

class NewWebAccountWindow : public kit::FormBase {
    Q_OBJECT
public:
    explicit NewWebAccountWindow(QWidget* owner = nullptr);
    // The account window's list, into a new row of which the account is entered; before showing.
    void setAccounts(kit::Dataset* accounts);
    ~NewWebAccountWindow() override;

    kit::HeaderStrip* header = nullptr;
    QGroupBox* detailsGroup = nullptr;          // "รายละเอียด"
    kit::DbEdit* identityNumberField = nullptr; // user_cid
    kit::DbEdit* fullNameField = nullptr;       // user_name
    kit::DbEdit* emailField = nullptr;          // user_email
    QPushButton* closeButton = nullptr;         // "ปิดฟอร์ม"
    QPushButton* saveButton = nullptr;          // "บันทึก"

    void FormShow() override;
    void closeWithoutSaving();
    void saveAccount();

    // Checks the identity number of the new account being added to users (the current row):
    // a Thai national identity number (13 digits, the last one the check digit), typed with or
    // without spaces and dashes, that no other account uses. When it will do, the row gets it as
    // its 13 digits and the result is empty; otherwise the result says what is wrong, for the user.
    static QString takeIdentityNumber(kit::Dataset* users);

private:
    kit::Dataset* accounts() const;
    kit::Dataset* m_accounts = nullptr;
};

