#pragma once
// The earlier-year register: every project of regist_project with its fixed budget years 2566
// to 2570, added, edited, saved, cancelled and deleted in one window.
#include "kit/ui/FormBase.h"

class QGroupBox;
class QPushButton;

namespace kit {
class Dataset;
class DbComboBox;
class DbEdit;
class DbGrid;
class DbLookupCombo;
class DbSpinEdit;
class HeaderStrip;
}

class EarlierYearRegisterWindow : public kit::FormBase {
    Q_OBJECT
public:
    explicit EarlierYearRegisterWindow(QWidget* owner = nullptr);
    ~EarlierYearRegisterWindow() override;

    // Queries
    kit::Dataset* ProjectListQr = nullptr;
    kit::Dataset* ChwQr = nullptr;
    kit::Dataset* AmpQr = nullptr;
    kit::Dataset* TmbQr = nullptr;
    kit::Dataset* YutQr = nullptr;
    kit::Dataset* SubQr = nullptr;

    // Controls
    kit::HeaderStrip* header = nullptr;
    QPushButton* btn_add = nullptr;
    QPushButton* btn_edit = nullptr;
    QPushButton* btn_cancel = nullptr;
    QPushButton* btn_save = nullptr;
    QPushButton* cxButton1 = nullptr;        // "ลบข้อมูล"
    QGroupBox* cxGroupBox1 = nullptr;        // "รายละเอียดโครงการฯ"
    kit::DbComboBox* txtYear = nullptr;
    kit::DbEdit* txtProjName = nullptr;
    kit::DbEdit* txtHName = nullptr;
    kit::DbEdit* txtMOO = nullptr;
    kit::DbLookupCombo* txtCHW = nullptr;
    kit::DbLookupCombo* txtAMP = nullptr;
    kit::DbLookupCombo* txtTMB = nullptr;
    kit::DbEdit* txtSite = nullptr;
    kit::DbComboBox* txtMoney = nullptr;
    kit::DbLookupCombo* txtYUT = nullptr;
    kit::DbLookupCombo* txtSUB = nullptr;
    kit::DbSpinEdit* cxDBSpinEdit1 = nullptr;
    kit::DbSpinEdit* cxDBSpinEdit2 = nullptr;
    kit::DbSpinEdit* cxDBSpinEdit3 = nullptr;
    kit::DbSpinEdit* cxDBSpinEdit4 = nullptr;
    kit::DbSpinEdit* cxDBSpinEdit5 = nullptr;
    kit::DbSpinEdit* cxDBSpinEdit6 = nullptr; // the total, always disabled
    kit::DbEdit* cxDBTextEdit1 = nullptr;
    QGroupBox* registerGroup = nullptr;      // "ทะเบียนโครงการ"
    kit::DbGrid* cxGrid1 = nullptr;

    // Handlers
    void FormShow() override;
    void btn_addClick();
    void btn_editClick();
    void btn_cancelClick();
    void btn_saveClick();
    void btn_del();
    void cxGrid1DBTableView1CellClick();
    void txtCHWPropertiesEditValueChanged();
    void txtAMPPropertiesEditValueChanged();
    void txtYUTPropertiesEditValueChanged();
    // All ten change handlers of the five amounts do this.
    void cxDBSpinEdit1PropertiesChange();
    // The district, subdistrict and sub-plan lists of the project shown, so that its names show
    // whichever row is browsed to.
    void readListsOfProject();

    // The five amounts of the current row added up; an empty amount counts as 0.
    qint64 amountsTotal() const;

private:
    void buildQueries();
    QGroupBox* buildDetailGroup();
    QGroupBox* buildRegisterGroup();
    void connectHandlers();
    void setDetailEnabled(bool enabled);
};

