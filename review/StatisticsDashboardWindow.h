#pragma once
// The statistics dashboard: the budget-year data set of one plan period, for the whole province or
// one agency, counted per agency and review code, in four counters and in six charts.
#include "kit/ui/FormBase.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSplitter;
class QTabWidget;

namespace kit {
class Dataset;
class DbChart;
class DbGrid;
class DbLookupCombo;
class HeaderStrip;
}

class StatisticsDashboardWindow : public kit::FormBase {
    Q_OBJECT
public:
    explicit StatisticsDashboardWindow(QWidget* owner = nullptr);
    ~StatisticsDashboardWindow() override;

    // Queries: the two lists, the grid's, the counters' and the charts'.
    kit::Dataset* YearQr = nullptr;
    kit::Dataset* OrgQr = nullptr;
    kit::Dataset* ProjQr = nullptr;
    kit::Dataset* totalQr = nullptr;
    kit::Dataset* AQr = nullptr;
    kit::Dataset* BQr = nullptr;
    kit::Dataset* CQr = nullptr;
    kit::Dataset* projectsPerAgencyQr = nullptr;
    kit::Dataset* budgetPerAgencyQr = nullptr;
    kit::Dataset* projectsPerIssueQr = nullptr;
    kit::Dataset* projectsPerSubPlanQr = nullptr;
    kit::Dataset* budgetPerSourceQr = nullptr;
    kit::Dataset* budgetPerYearQr = nullptr;

    // Controls
    kit::HeaderStrip* header = nullptr;
    QSplitter* splitter = nullptr;
    QGroupBox* projectsBox = nullptr;        // "รายการโครงการ"
    kit::DbLookupCombo* txtYearID = nullptr;
    kit::DbLookupCombo* txtOrg = nullptr;
    QCheckBox* allAgenciesCheck = nullptr;   // "ข้อมูลทั้งหมด"
    QPushButton* processButton = nullptr;    // "ประมวลผล"
    kit::DbGrid* agencyGrid = nullptr;
    QTabWidget* chartTabs = nullptr;
    kit::DbChart* projectsPerAgencyChart = nullptr;
    kit::DbChart* budgetPerAgencyChart = nullptr;
    kit::DbChart* projectsPerIssueChart = nullptr;
    kit::DbChart* projectsPerSubPlanChart = nullptr;
    kit::DbChart* budgetPerSourceChart = nullptr;
    kit::DbChart* budgetPerYearChart = nullptr;
    QLabel* txtTotal = nullptr;
    QLabel* txtA = nullptr;
    QLabel* txtB = nullptr;
    QLabel* txtC = nullptr;

    // Handlers
    void FormShow() override;
    void allAgenciesToggled();
    void processFigures();

private:
    void buildQueries();
    QGroupBox* buildListPanel();
    QTabWidget* buildChartTabs();
    QLayout* buildCounterBar();
    void connectHandlers();

    // Closes ds, gives it its statement with the agency condition when one agency is asked for,
    // and binds the period (and the agency).
    void prepare(kit::Dataset* ds, const QString& head, const QString& tail, bool oneAgency);
};

