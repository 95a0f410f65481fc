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
    QPushButton* btnEdit = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnSave = nullptr;
    QGroupBox* cxGroupBox1 = nullptr;
    kit::DbEdit* cxDBTextEdit1 = nullptr;     // org_full_name
    kit::DbEdit* cxDBTextEdit2 = nullptr;     // org_sort_name
    kit::DbComboBox* cxDBComboBox1 = nullptr; // gov_status
    kit::DbGrid* cxGrid1 = nullptr;

    void FormShow() override;
    void FormClose() override;
    void btnAddClick();
    void btnEditClick();
    void btnSaveClick();

private:
    void buildLayout();
    // The add / edit / save commands: on as the rows' state allows, the fields with them.
    kit::RecordEditor* m_editor = nullptr;
};

