#pragma once
// The member window: the accounts of this program (user_regist), searched, added and edited.
#include "kit/ui/FormBase.h"

class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace kit {
class Dataset;
class RecordEditor;
class DbEdit;
class DbComboBox;
class DbLookupCombo;
class DbImage;
class DbGrid;
class HeaderStrip;
}

class MembersWindow : public kit::FormBase {
    Q_OBJECT
public:
    explicit MembersWindow(QWidget* owner = nullptr);
    ~MembersWindow() override;

    kit::Dataset* UserQr = nullptr;
    kit::Dataset* OrgQr = nullptr;
    kit::Dataset* SubQr = nullptr;
    kit::Dataset* TypeQr = nullptr;
    kit::Dataset* MnQr = nullptr;

    kit::HeaderStrip* header = nullptr;

    // "ข้อมูลสมาชิก"
    QGroupBox* groupMembers = nullptr;
    QLineEdit* searchField = nullptr;
    QPushButton* searchButton = nullptr; // "ค้นหา"
    kit::DbGrid* membersGrid = nullptr;

    QPushButton* editButton = nullptr;
    QPushButton* addButton = nullptr;
    QPushButton* saveButton = nullptr;

    // "รายละเอียด"
    QGroupBox* detailsGroup = nullptr;
    kit::DbLookupCombo* agencyBox = nullptr;       // org_id
    kit::DbLookupCombo* workGroupBox = nullptr;    // org_sub_id
    kit::DbEdit* identityNumberField = nullptr;    // user_cid
    kit::DbEdit* fullNameField = nullptr;          // user_fullname
    kit::DbEdit* positionField = nullptr;          // position_name
    kit::DbLookupCombo* positionTypeBox = nullptr; // position_type
    kit::DbEdit* emailField = nullptr;             // email
    kit::DbEdit* telephoneField = nullptr;         // telephone
    kit::DbComboBox* rightsBox = nullptr;          // user_chk
    kit::DbImage* portrait = nullptr;              // user_img (PNG)
    QToolButton* loadPictureButton = nullptr;
    QToolButton* pastePictureButton = nullptr;
    kit::DbComboBox* allowedBox = nullptr; // user_status
    kit::DbEdit* userNameField = nullptr;  // username
    // The password is never shown: this field starts empty on every row, and what is typed into
    // it is stored as a hash when the row is posted. Empty keeps the stored password.
    QLineEdit* passwordField = nullptr;
    kit::DbLookupCombo* secretaryBox = nullptr; // m_id, not visible

    void FormShow() override;
    void FormClose() override;
    void addMember();
    void editMember();
    void saveMember();
    void searchMembers();
    void offerAgencyWorkGroups();
    void loadPicture();
    void pastePicture();
    void passwordTyped();
    void hashTypedPassword();
    void clearPasswordField();
    void showPasswordHint();

protected:
    // The picture field's own commands (double-click, context menu) go through the same PNG
    // handling as the buttons beside it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showPictureMenu(const QPoint& globalPos);
    void buildLayout();
    QGroupBox* createMembersGroupBox(QWidget* parent);
    QHBoxLayout* createCommandBar(QWidget* parent);
    QGroupBox* createDetailsGroupBox(QWidget* parent);
    void createMemberEditors();
    QWidget* createPicturePanel();

    // The add / edit / save commands: on as the rows' state allows, the fields with them.
    kit::RecordEditor* m_editor = nullptr;
};

