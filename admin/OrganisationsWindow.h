#pragma once
// The organisations window: the agencies of organize_list, added and edited through a detail group.
#include "kit/ui/FormBase.h"

class QGroupBox;
class QPushButton;

namespace kit {
class Dataset;
class RecordEditor;
class DbEdit;
class DbComboBox;
class DbGrid;
class HeaderStrip;
}

class OrganisationsWindow : public kit::FormBase {
    Q_OBJECT
public:
    explicit OrganisationsWindow(QWidget* owner = nullptr);
    ~OrganisationsWindow() override;

    kit::Dataset* DataQr = nullptr;

    kit::HeaderStrip* header = nullptr;
    QPushButton* editButton = nullptr;
    QPushButton* addButton = nullptr;
    QPushButton* saveButton = nullptr;
    QGroupBox* detailsGroup = nullptr;
    kit::DbEdit* fullNameField = nullptr;     // org_full_name
    kit::DbEdit* shortNameField = nullptr;    // org_sort_name
    kit::DbComboBox* governmentBox = nullptr; // gov_status
    kit::DbGrid* organisationsGrid = nullptr;

    void FormShow() override;
    void FormClose() override;
    void addOrganisation();
    void editOrganisation();
    void saveOrganisation();

private:
    void buildLayout();
    // The add / edit / save commands: on as the rows' state allows, the fields with them.
    kit::RecordEditor* m_editor = nullptr;
};

