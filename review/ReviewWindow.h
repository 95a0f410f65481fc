#pragma once
// The administrators' check of the budget-year data set: the projects of one plan period,
// narrowed by budget source, development issue and sub-plan, exported to a spreadsheet, and
// sent back to their agency for correction one at a time.
#include "kit/ui/FormBase.h"

class ChangesSinceSendBackView;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace kit {
class Dataset;
class DbEdit;
class DbGrid;
class DbLookupCombo;
class HeaderStrip;
}
class ReviewSimilarProjects;

class ReviewWindow : public kit::FormBase {
    Q_OBJECT
public:
    explicit ReviewWindow(QWidget* owner = nullptr);
    ~ReviewWindow() override;

    // Queries
    kit::Dataset* Plan5Qr = nullptr;
    kit::Dataset* MoneyQr = nullptr;
    kit::Dataset* NumbQr = nullptr;
    kit::Dataset* NumbSubQr = nullptr;
    kit::Dataset* DataQr = nullptr;
    kit::Dataset* UpdateQr = nullptr;
    kit::Dataset* DeleteQr = nullptr;
    kit::Dataset* RegistQr = nullptr;   // is the project registered in the row's plan period?

    // Controls
    kit::HeaderStrip* header = nullptr;
    QGroupBox* filterBox = nullptr;          // "รายละเอียด"
    kit::DbLookupCombo* txtMainID = nullptr;
    kit::DbLookupCombo* txtMoney = nullptr;
    kit::DbLookupCombo* txtNumb = nullptr;
    kit::DbLookupCombo* txtNumSub = nullptr;
    kit::DbGrid* projectsGrid = nullptr;
    QLabel* projectIdLabel = nullptr;
    kit::DbEdit* Proj_id = nullptr;
    kit::DbEdit* main_year_id = nullptr;     // hidden
    QPushButton* sendBackButton = nullptr;   // send back
    QCheckBox* allProjectsCheck = nullptr;   // all projects of the period
    QPushButton* processButton = nullptr;    // processing
    QPushButton* exportButton = nullptr;     // export
    // What changed in the current project since it was sent back, and whether it was changed
    // after it was accepted (hidden when there is nothing to show).
    ChangesSinceSendBackView* changesSinceSendBack = nullptr;
    QPushButton* btn_compare = nullptr;      // the current project beside its most similar one
    ReviewSimilarProjects* similarProjects = nullptr; // the column "อาจซ้ำ" and the comparison

    // Handlers
    void FormCreate() override;
    void FormShow() override;
    void txtMainIDPropertiesEditValueChanged();
    void txtMoneyPropertiesEditValueChanged();
    void txtNumbPropertiesEditValueChanged();
    void txtNumSubPropertiesEditValueChanged();
    void allProjectsToggled();
    void processProjects();
    void sendBackProject();
    void exportList();
    void DataQrCurrentRowChanged();

private:
    void buildQueries();
    void buildLayout();
    void connectHandlers();
    bool planPeriodChosen() const;

    // The statement of the project list (head, filter, tail).
    static QString dataSql(const QString& filter);
};

