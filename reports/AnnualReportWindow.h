#pragma once
// The annual budget-year report: the budget-year data set of one plan period as three lists
// (project details, budget summary, the list for the provincial office) scoped by the user's
// role, each exported to a spreadsheet, and the printed annual summary.
#include "kit/ui/FormBase.h"

#include <QString>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;

namespace kit {
class Dataset;
class DbGrid;
class DbLookupCombo;
class HeaderStrip;
}

class AnnualReportWindow : public kit::FormBase {
    Q_OBJECT
public:
    explicit AnnualReportWindow(QWidget* owner = nullptr);
    ~AnnualReportWindow() override;

    // Queries
    kit::Dataset* YearQr = nullptr;
    kit::Dataset* ListQr = nullptr;
    kit::Dataset* MoneyQr = nullptr;
    kit::Dataset* ReportQr = nullptr;
    kit::Dataset* Report1Qr = nullptr;

    // Hidden copies of the user slots, and the chosen period's key
    QLabel* txtOrg_id = nullptr;
    QLabel* txtType = nullptr;
    QLabel* txtCID = nullptr;
    QLabel* txtSubOrg = nullptr;
    QLabel* txtYearID = nullptr;

    // Controls
    kit::HeaderStrip* header = nullptr;
    QGroupBox* cxGroupBox1 = nullptr;          // "รายละเอียด"
    kit::DbLookupCombo* txtChkYear = nullptr;
    QPushButton* cxButton1 = nullptr;          // processing
    QPushButton* cxButton5 = nullptr;          // export of cxGrid1
    QPushButton* cxButton2 = nullptr;          // export of cxGrid2
    QPushButton* cxButton3 = nullptr;          // export of cxGrid3
    QTabWidget* cxPageControl1 = nullptr;
    QWidget* cxTabSheet1 = nullptr;
    QWidget* cxTabSheet2 = nullptr;
    QWidget* cxTabSheet3 = nullptr;
    kit::DbGrid* cxGrid1 = nullptr;
    kit::DbGrid* cxGrid2 = nullptr;
    kit::DbGrid* cxGrid3 = nullptr;
    QFrame* JvNavPanelHeader2 = nullptr;       // the status bar along the bottom
    QLabel* statusText = nullptr;
    QPushButton* cxButton4 = nullptr;          // printing

    // Handlers
    void FormCreate() override;
    void FormShow() override;
    void txtChkYearPropertiesEditValueChanged();
    void cxButton1Click();
    void cxButton4Click();
    void cxButton5Click();
    void cxButton2Click();
    void cxButton3Click();

private:
    void buildQueries();
    void buildLayout();
    QWidget* buildDetailsGroup();
    QWidget* buildTabs();
    QWidget* buildStatusBar();
    void declareColumns();
    void connectHandlers();
    void setYearHeaders();
    void exportList(const QString& prefix, kit::DbGrid* grid);

    // The period whose rows the lists hold: its key and its text, empty until the first processing.
    QString m_processedYearId;
    QString m_processedPeriod;
};

