#pragma once
// The annual budget-year report: the budget-year data set of one plan period as three lists
// (project details, budget summary, the list for the provincial office) scoped by the user's
// role, each exported to a spreadsheet, and the printed annual summary.
#include "kit/ui/FormBase.h"

#include <QString>

#include <optional>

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
    kit::Dataset* ReportQr = nullptr;          // the list for the provincial office
    kit::Dataset* PrintQr = nullptr;           // the printed summary's rows

    // The logged-in member whose role and agency scope the lists, as the main window's status
    // bar holds them; copied each time the window is shown.
    struct User {
        QString role;                   // admin, staff or user
        std::optional<qint64> orgId;    // the agency
        std::optional<qint64> orgSubId; // the work group
        QString cid;                    // the citizen id
    };
    const User& user() const { return m_user; }
    // The key of the period chosen in the box; none until one is chosen.
    std::optional<qint64> periodId() const { return m_periodId; }

    // Controls
    kit::HeaderStrip* header = nullptr;
    QGroupBox* detailsGroup = nullptr;         // "รายละเอียด"
    kit::DbLookupCombo* txtChkYear = nullptr;
    QPushButton* processButton = nullptr;
    QPushButton* exportProjectsButton = nullptr;
    QPushButton* exportSummaryButton = nullptr;
    QPushButton* exportOfficeButton = nullptr;
    QTabWidget* tabs = nullptr;
    QWidget* projectsPage = nullptr;
    QWidget* summaryPage = nullptr;
    QWidget* officePage = nullptr;
    kit::DbGrid* projectsGrid = nullptr;       // the project details
    kit::DbGrid* summaryGrid = nullptr;        // the budget summary
    kit::DbGrid* officeGrid = nullptr;         // the list for the provincial office
    QFrame* statusBar = nullptr;               // along the bottom
    QLabel* statusText = nullptr;
    QPushButton* printButton = nullptr;

    // Handlers
    void FormCreate() override;
    void FormShow() override;
    void periodChosen();
    void processPeriod();
    void printReport();
    void exportProjects();
    void exportSummary();
    void exportOfficeList();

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

    User m_user;
    std::optional<qint64> m_periodId;
    // The period whose rows the lists hold: its key and its text, none until the first processing.
    std::optional<qint64> m_processedPeriodId;
    QString m_processedPeriod;
};

