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
    QPushButton* editButton = nullptr;
    QPushButton* addButton = nullptr;
    QPushButton* saveButton = nullptr;
    QGroupBox* groupOrg = nullptr;   // "ข้อมูลองค์กร"
    kit::DbGrid* organisationsGrid = nullptr;
    QGroupBox* groupDetail = nullptr; // "รายละเอียด"
    QGroupBox* fieldsGroup = nullptr; // "ข้อมูล"
    QLabel* chosenShortNameLabel = nullptr;
    QLabel* chosenFullNameLabel = nullptr;
    kit::DbEdit* shortNameField = nullptr; // org_sub_sort_name
    kit::DbEdit* fullNameField = nullptr;  // org_sub_full_name
    kit::DbGrid* workGroupsGrid = nullptr;

    void FormShow() override;
    void FormClose() override;
    void chooseOrganisation();
    void addWorkGroup();
    void editWorkGroup();
    void saveWorkGroup();

private:
    void buildLayout();
    // The add / edit / save commands of the work groups: on as the rows' state allows, the fields with them.
    kit::RecordEditor* m_editor = nullptr;
};

