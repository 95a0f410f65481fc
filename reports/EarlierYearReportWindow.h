#pragma once
// The earlier-year annual report: for a typed or picked budget year, the projects of
// show_project_data with one joined description each, and the budgets summed by development
// issue and budget source; both lists export to spreadsheet files.
#include "kit/ui/FormBase.h"

#include <QString>

class QGroupBox;
class QPushButton;
class QTabWidget;

namespace kit {
class Dataset;
class DbComboBox;
class DbGrid;
class HeaderStrip;
class PanelStatusBar;
}

class EarlierYearReportWindow : public kit::FormBase {
    Q_OBJECT
public:
    explicit EarlierYearReportWindow(QWidget* owner = nullptr);
    ~EarlierYearReportWindow() override;

    // Queries
    kit::Dataset* ListQr = nullptr;
    kit::Dataset* MoneyQr = nullptr;

    // Controls
    kit::HeaderStrip* header = nullptr;
    QGroupBox* yearGroup = nullptr; // "รายละเอียด"
    kit::DbComboBox* txtYear = nullptr;
    QPushButton* processButton = nullptr;        // "ประมวลผลข้อมูล"
    QPushButton* exportProjectsButton = nullptr; // "ส่งออกข้อมูลโครงการฯ"
    QPushButton* exportSummaryButton = nullptr; // "ส่งออกข้อมูลสรุปงบประมาณ"
    QTabWidget* tabs = nullptr;
    kit::DbGrid* projectsGrid = nullptr;      // the projects of the year
    kit::DbGrid* summaryGrid = nullptr;       // the budgets by issue and source
    kit::PanelStatusBar* statusBar = nullptr; // the number of projects

    // Handlers
    void FormCreate() override;
    void txtYearPropertiesChange();
    void processYear();
    void exportProjects();
    void exportSummary();

private:
    void buildQueries();
    QGroupBox* buildYearGroup();
    QTabWidget* buildTabs();
    void connectHandlers();
    // Exports grid to prefix + the processed year, or asks to process first when the lists do not
    // belong to the year now in the box.
    void exportList(const QString& prefix, kit::DbGrid* grid);

    // The year text of the last processing; empty (and not processed) until the first one, and
    // again after the year changes.
    QString m_processedYear;
    bool m_processed = false;
};

