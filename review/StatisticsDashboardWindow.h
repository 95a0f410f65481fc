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
    kit::Dataset* Proj2Qr = nullptr;
    kit::Dataset* AQr = nullptr;
    kit::Dataset* BQr = nullptr;
    kit::Dataset* CQr = nullptr;
    kit::Dataset* GF1Qr = nullptr;
    kit::Dataset* GF2Qr = nullptr;
    kit::Dataset* GF3Qr = nullptr;
    kit::Dataset* GF4Qr = nullptr;
    kit::Dataset* GF5Qr = nullptr;
    kit::Dataset* GF6Qr = nullptr;

    // Controls
    kit::HeaderStrip* header = nullptr;
    QSplitter* cxSplitter1 = nullptr;
    QGroupBox* cxGroupBox1 = nullptr;        // "รายการโครงการ"
    kit::DbLookupCombo* txtYearID = nullptr;
    kit::DbLookupCombo* txtOrg = nullptr;
    QCheckBox* cxCheckBox1 = nullptr;        // "ข้อมูลทั้งหมด"
    QPushButton* cxButton1 = nullptr;        // "ประมวลผล"
    kit::DbGrid* cxGrid1DBTableView1 = nullptr;
    QTabWidget* cxPageControl1 = nullptr;
    kit::DbChart* DBChart1 = nullptr;
    kit::DbChart* DBChart2 = nullptr;
    kit::DbChart* DBChart3 = nullptr;
    kit::DbChart* DBChart4 = nullptr;
    kit::DbChart* DBChart5 = nullptr;
    kit::DbChart* DBChart6 = nullptr;
    QLabel* txtTotal = nullptr;
    QLabel* txtA = nullptr;
    QLabel* txtB = nullptr;
    QLabel* txtC = nullptr;

    // Handlers
    void FormShow() override;
    void cxCheckBox1PropertiesChange();
    void cxButton1Click();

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

