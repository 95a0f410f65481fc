#pragma once
// The earlier-year check: goes through the projects of regist_project, finds each one's entry
// in the five-year project list tmp_project_2565 by key words, records the decision, corrects
// name and location on the way, and carries the projects without an entry over into the list.
#include "kit/ui/FormBase.h"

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
    kit::Dataset* Chk1Qr = nullptr;
    kit::Dataset* Import2Qr = nullptr;
    kit::Dataset* Update2Qr = nullptr;
    kit::Dataset* ChwQr = nullptr;
    kit::Dataset* AmpQr = nullptr;
    kit::Dataset* TmbQr = nullptr;

    // Header bar
    kit::HeaderStrip* JvNavPanelHeader2 = nullptr;
    QPushButton* cxButton4 = nullptr;        // "อัพเดตข้อมูล 5 ปี"
    QCheckBox* AutoUpdate = nullptr;
    QPushButton* cxButton6 = nullptr;        // "ลบข้อมูลโครงการ"
    QCheckBox* AutoImport = nullptr;

    // Key words
    kit::DbEdit* txtSearch1 = nullptr;
    kit::DbEdit* txtSearch2 = nullptr;
    kit::DbEdit* txtSearch3 = nullptr;
    QPushButton* cxButton1 = nullptr;        // "ตรวจสอบข้อมูลโครงการฯ"

    // Projects
    kit::DbComboBox* txtYear = nullptr;
    QPushButton* cxButton3 = nullptr;        // "เลือกข้อมูล"
    kit::DbEdit* txtSearch = nullptr;
    QPushButton* cxButton5 = nullptr;        // "ค้นหาโครงการ"
    kit::DbGrid* cxGrid2 = nullptr;

    // The five-year list, edited in place
    kit::DbGrid* cxGrid1 = nullptr;

    // The current project
    kit::DbEdit* txtID = nullptr;
    kit::DbEdit* txtProject = nullptr;
    kit::DbEdit* txtHome = nullptr;
    kit::DbEdit* txtMoo = nullptr;
    kit::DbLookupCombo* txtCHW = nullptr;
    kit::DbLookupCombo* txtAMP = nullptr;
    kit::DbLookupCombo* txtTMB = nullptr;
    kit::DbEdit* txtDetail = nullptr;
    kit::DbEdit* cxDBTextEdit2 = nullptr;    // budget source, shown only
    kit::DbEdit* cxDBTextEdit3 = nullptr;    // executing unit, shown only
    kit::DbNumberEdit* cxDBTextEdit4 = nullptr;
    kit::DbNumberEdit* cxDBTextEdit5 = nullptr;
    kit::DbNumberEdit* cxDBTextEdit6 = nullptr;
    kit::DbNumberEdit* cxDBTextEdit7 = nullptr;
    kit::DbNumberEdit* cxDBTextEdit8 = nullptr;
    kit::DbComboBox* cxDBComboBox2 = nullptr; // the decision: YES / NO
    kit::DbEdit* txtMainID = nullptr;
    kit::DbEdit* txtDetail2 = nullptr;
    kit::DbEdit* txtImport = nullptr;        // hidden
    QPushButton* cxButton2 = nullptr;        // "บันทึกข้อมูล"

    // Handlers
    void FormShow() override;
    void cxButton3Click();
    void cxButton5Click();
    void ProjectQrAfterOpen();
    void cxButton1Click();
    void cxButton2Click();
    void cxButton6Click();
    void cxButton4Click();
    void cxCheckBox1PropertiesChange();
    void cxDBComboBox2PropertiesChange();
    void cxGrid2DBTableView1CellClick();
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

