#pragma once
// The earlier-year check: goes through the projects of regist_project, finds each one's entry
// in the five-year project list tmp_project_2565 by key words, records the decision, corrects
// name and location on the way, and carries the projects without an entry over into the list.
#include "kit/ui/FormBase.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace kit {
class Dataset;
class DbComboBox;
class DbEdit;
class DbGrid;
class DbLookupCombo;
class DbNumberEdit;
class HeaderStrip;
}

class EarlierYearCheckWindow : public kit::FormBase {
    Q_OBJECT
public:
    explicit EarlierYearCheckWindow(QWidget* owner = nullptr);
    ~EarlierYearCheckWindow() override;

    // Queries
    kit::Dataset* ProjectQr = nullptr;
    kit::Dataset* ListQr = nullptr;
    kit::Dataset* UpdateQr = nullptr;
    kit::Dataset* DelQr = nullptr;
    kit::Dataset* WaitingQr = nullptr;     // the projects waiting to be carried into the list
    kit::Dataset* CarryOverQr = nullptr;   // carries them
    kit::Dataset* MarkCarriedQr = nullptr; // marks them carried
    kit::Dataset* ChwQr = nullptr;
    kit::Dataset* AmpQr = nullptr;
    kit::Dataset* TmbQr = nullptr;

    // Header bar
    kit::HeaderStrip* countStrip = nullptr;  // the number of projects listed
    QPushButton* updateListButton = nullptr; // "อัพเดตข้อมูล 5 ปี"
    QCheckBox* AutoUpdate = nullptr;
    QPushButton* deleteProjectButton = nullptr; // "ลบข้อมูลโครงการ"
    QCheckBox* AutoImport = nullptr;

    // Key words
    std::array<kit::DbEdit*, 3> keyWordFields{}; // "คำค้นที่ 1" .. "คำค้นที่ 3"
    QPushButton* searchListButton = nullptr; // "ตรวจสอบข้อมูลโครงการฯ"

    // Projects
    kit::DbComboBox* txtYear = nullptr;
    QPushButton* listYearButton = nullptr; // "เลือกข้อมูล"
    kit::DbEdit* txtSearch = nullptr;
    QPushButton* searchProjectsButton = nullptr; // "ค้นหาโครงการ"
    kit::DbGrid* projectsGrid = nullptr;

    // The five-year list, edited in place
    kit::DbGrid* fiveYearGrid = nullptr;

    // The current project
    kit::DbEdit* txtID = nullptr;
    kit::DbEdit* txtProject = nullptr;
    kit::DbEdit* txtHome = nullptr;
    kit::DbEdit* txtMoo = nullptr;
    kit::DbLookupCombo* txtCHW = nullptr;
    kit::DbLookupCombo* txtAMP = nullptr;
    kit::DbLookupCombo* txtTMB = nullptr;
    kit::DbEdit* txtDetail = nullptr;
    kit::DbEdit* budgetSourceField = nullptr;         // shown only
    kit::DbEdit* executingUnitField = nullptr;        // shown only
    std::array<kit::DbNumberEdit*, 5> amountFields{}; // 2566 .. 2570 (year_1 .. year_5), shown only
    kit::DbComboBox* decisionBox = nullptr;           // the decision: YES / NO
    kit::DbEdit* txtMainID = nullptr;
    kit::DbEdit* decisionNoteField = nullptr;
    kit::DbEdit* txtImport = nullptr;  // hidden
    QPushButton* saveButton = nullptr; // "บันทึกข้อมูล"

    // Handlers
    void FormShow() override;
    void listProjectsOfYear();   // the undecided projects of the year chosen
    void searchProjects();       // the projects matching the search text
    void ProjectQrAfterOpen();
    void searchFiveYearList();   // the list's entries matching the key words
    void saveProject();
    void deleteProject();
    void updateFiveYearList();   // stores the list's row as typed
    void followAutoUpdate();     // the update button is on while the automatic update is off
    void decisionChanged();
    void projectClicked();
    void txtCHWPropertiesChange();
    void txtAMPPropertiesChange();
    // The district and subdistrict lists of the project shown (its fields changed with the row).
    void readLocationListsOfProject();

protected:
    // Closing with a decision chosen but not saved stores it as the save does.
    void savePendingChanges() override;

private:
    void buildQueries();
    QWidget* buildHeaderBar();
    QGroupBox* buildKeyWordGroup();
    QGroupBox* buildProjectGroup();
    QGroupBox* buildListGroup();
    QGroupBox* buildDetailGroup();
    void connectHandlers();
    void writeDecision(const QString& statement, const QString& district, const QString& subdistrict);
    bool decisionIsKnown();
    bool writeProject();
    void finishSave();
    bool hasUnsavedDecision() const;
    enum class Leaving { Go, Saved, Stay };
    Leaving settleUnsavedDecision();
    bool settleProjectBeforeReading();
    void askBeforeLeavingProject();
    void ProjectQrCurrentRowChanged();
    void lockCarriedDecision();
    void carryOver();
    void postListRow();
    void keepVillageOnPost();
    void keepDecisionOnPost();

    // A decision saved on leaving its project: the rest of the save runs once the row has moved.
    bool m_finishSaveOnArrival = false;
};

