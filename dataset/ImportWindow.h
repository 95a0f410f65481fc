#pragma once
// The import window: copies the projects whose review is completed (review code 3) from the
// register into the budget-year data set data_project, one project after another, and marks
// them imported (review code 5) in both tables.
#include "kit/ui/FormBase.h"

#include <QStringList>

#include <memory>

class QCloseEvent;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace kit {
class Dataset;
class DbEdit;
class DbGrid;
class DbSpinEdit;
class HeaderStrip;
}

class ImportWindow : public kit::FormBase {
    Q_OBJECT
public:
    explicit ImportWindow(QWidget* owner = nullptr);
    ~ImportWindow() override;

    // Queries
    kit::Dataset* ListQr = nullptr;      // the waiting list
    kit::Dataset* ProjectQr = nullptr;   // the whole data set
    // The statements of one project, sent once per project: prepared on the server once.
    kit::Dataset* ChkQr = nullptr;
    kit::Dataset* DeleteQr = nullptr;
    kit::Dataset* ImportQr = nullptr;
    kit::Dataset* UpdateQr = nullptr;
    kit::Dataset* TakeFromRegisterQr = nullptr; // marks the register's row imported while it still waits

    // Controls
    kit::HeaderStrip* header = nullptr;
    kit::DbEdit* txtProj_ID = nullptr;   // hidden, proj_id of the waiting list's current row
    QGroupBox* waitingGroup = nullptr;
    kit::DbGrid* waitingGrid = nullptr; // the waiting list
    QGroupBox* dataSetGroup = nullptr;
    kit::DbGrid* dataSetGrid = nullptr; // the data set
    QLabel* waitingLabel = nullptr;
    kit::DbSpinEdit* importCountField = nullptr; // how many of the waiting projects to import
    QPushButton* importButton = nullptr;
    QLabel* dataSetCountLabel = nullptr; // the number of projects in the data set
    QProgressBar* progressBar = nullptr;
    QPushButton* exportButton = nullptr; // the data set to a spreadsheet

    // Handlers
    void FormShow() override;
    void ListQrAfterOpen();
    void ProjectQrAfterOpen();
    void importProjects();
    void exportDataSet();

    // True while an import runs (the window then refuses to close).
    bool importRunning() const { return m_importRunning; }

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    class RunningImport;
    void buildQueries();
    void buildLayout();
    void connectHandlers();
    bool importProject(const QString& projId);
    static QString skippedText(const QStringList& skipped);
    void showProgress();

    bool m_importRunning = false;
    // Where a run stands: projects taken (the progress bar's position), still to go (the spin
    // edit), the list row of the next project (-1 outside a run).
    qint64 m_progressPosition = 0;
    qint64 m_remaining = 0;
    int m_loopRow = -1;
};

