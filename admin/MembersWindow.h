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
    QLineEdit* txtSearch = nullptr;
    QPushButton* cxButton1 = nullptr;   // "ค้นหา"
    kit::DbGrid* cxGrid1 = nullptr;

    QPushButton* btnEdit = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnSave = nullptr;

    // "รายละเอียด"
    QGroupBox* cxGroupBox2 = nullptr;
    kit::DbLookupCombo* cxDBLookupComboBox1 = nullptr; // org_id
    kit::DbLookupCombo* cxDBLookupComboBox2 = nullptr; // org_sub_id
    kit::DbEdit* cxDBTextEdit1 = nullptr;              // user_cid
    kit::DbEdit* cxDBTextEdit2 = nullptr;              // user_fullname
    kit::DbEdit* cxDBTextEdit3 = nullptr;              // position_name
    kit::DbLookupCombo* cxDBLookupComboBox3 = nullptr; // position_type
    kit::DbEdit* cxDBTextEdit4 = nullptr;              // email
    kit::DbEdit* cxDBTextEdit5 = nullptr;              // telephone
    kit::DbComboBox* cxDBComboBox1 = nullptr;          // user_chk
    kit::DbImage* cxDBImage1 = nullptr;                // user_img (PNG)
    QToolButton* btnLoadImage = nullptr;
    QToolButton* btnPasteImage = nullptr;
    kit::DbComboBox* cxDBComboBox2 = nullptr;          // user_status
    kit::DbEdit* cxDBTextEdit6 = nullptr;              // username
    // The password is never shown: this field starts empty on every row, and what is typed into
    // it is stored as a hash when the row is posted. Empty keeps the stored password.
    QLineEdit* cxDBTextEdit7 = nullptr;
    kit::DbLookupCombo* cxDBLookupComboBox4 = nullptr; // m_id, not visible

    void FormShow() override;
    void FormClose() override;
    void btnAddClick();
    void btnEditClick();
    void btnSaveClick();
    void cxButton1Click();
    void cxDBLookupComboBox1PropertiesEditValueChanged();
    void btnLoadImageClick();
    void btnPasteImageClick();
    void cxDBTextEdit7Edited();
    void UserQrBeforePost();
    void UserQrRowChanged();
    void UserQrStateChanged();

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

