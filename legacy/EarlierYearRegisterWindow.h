#pragma once
// The earlier-year register: every project of regist_project with its fixed budget years 2566
// to 2570, added, edited, saved, cancelled and deleted in one window.
#include "kit/ui/FormBase.h"

#include <array>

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
class RecordEditor;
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
    QPushButton* deleteButton = nullptr;     // "ลบข้อมูล"
    QGroupBox* detailGroup = nullptr;        // "รายละเอียดโครงการฯ"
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
    // The amounts of the budget years 2566 to 2570 (year_1 .. year_5), and their total.
    std::array<kit::DbSpinEdit*, 5> amountFields{};
    kit::DbSpinEdit* totalField = nullptr;   // always disabled
    kit::DbEdit* executingUnitField = nullptr;
    QGroupBox* registerGroup = nullptr;      // "ทะเบียนโครงการ"
    kit::DbGrid* projectsGrid = nullptr;

    // Handlers
    void FormShow() override;
    void btn_addClick();
    void btn_editClick();
    void btn_cancelClick();
    void btn_saveClick();
    void deleteProject();
    void txtCHWPropertiesEditValueChanged();
    void txtAMPPropertiesEditValueChanged();
    void txtYUTPropertiesEditValueChanged();
    // Every change of one of the five amounts shows their new total.
    void updateTotal();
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

    // The add / edit / cancel / save / delete commands; the details take input while a project is
    // added or edited.
    kit::RecordEditor* m_editor = nullptr;
};

