#pragma once
// The work-groups window: the work groups (organize_sub_list) of the organisation chosen on the left.
#include "kit/ui/FormBase.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

namespace kit {
class Dataset;
class RecordEditor;
class DbEdit;
class DbGrid;
class HeaderStrip;
}

class WorkGroupsWindow : public kit::FormBase {
    Q_OBJECT
public:
    explicit WorkGroupsWindow(QWidget* owner = nullptr);
    ~WorkGroupsWindow() override;

    kit::Dataset* OrgQr = nullptr;
    kit::Dataset* SubQr = nullptr;   // detail of OrgQr by org_id

    kit::HeaderStrip* header = nullptr;
    QWidget* buttonBar = nullptr;    // disabled until an organisation is clicked
    QPushButton* btnEdit = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnSave = nullptr;
    QGroupBox* groupOrg = nullptr;   // "ข้อมูลองค์กร"
    kit::DbGrid* cxGrid1 = nullptr;
    QGroupBox* groupDetail = nullptr; // "รายละเอียด"
    QGroupBox* cxGroupBox3 = nullptr; // "ข้อมูล"
    QLabel* txtText1 = nullptr;
    QLabel* txtText2 = nullptr;
    kit::DbEdit* cxDBTextEdit3 = nullptr; // org_sub_sort_name
    kit::DbEdit* cxDBTextEdit4 = nullptr; // org_sub_full_name
    kit::DbGrid* cxGrid2 = nullptr;

    void FormShow() override;
    void FormClose() override;
    void cxGrid1DBTableView1CellClick();
    void btnAddClick();
    void btnEditClick();
    void btnSaveClick();

private:
    void buildLayout();
    // The add / edit / save commands of the work groups: on as the rows' state allows, the fields with them.
    kit::RecordEditor* m_editor = nullptr;
};

