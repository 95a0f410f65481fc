// The ribbon's commands: each handler opens its window modally (created owned by the main window,
// destroyed when it closes).
//
// A command whose window is not part of the program yet does nothing. To connect a window, include
// its header below and put the one line into its handler, e.g.
//     #include "register/ProjectRegisterWindow.h"
//     void MainWindow::openProjectRegisterWindow() { kit::showModal<ProjectRegisterWindow>(this); }
#include "app/MainWindow.h"

#include "kit/ui/Modal.h"
#include "admin/WorkGroupsWindow.h"
#include "admin/WebAccountsWindow.h"
#include "admin/OrganisationsWindow.h"
#include "admin/MembersWindow.h"
#include "dataset/ImportWindow.h"
#include "dataset/PlanRegisterWindow.h"
#include "review/ReviewWindow.h"
#include "review/StatisticsDashboardWindow.h"
#include "review/ReviewHistoryWindow.h"
#include "register/ProjectRegisterWindow.h"
#include "legacy/EarlierYearRegisterWindow.h"
#include "legacy/EarlierYearCheckWindow.h"
#include "reports/EarlierYearReportWindow.h"
#include "reports/AnnualReportWindow.h"

void MainWindow::openPlanRegisterWindow()
{
    kit::showModal<PlanRegisterWindow>(this);
}

void MainWindow::openProjectRegisterWindow()
{
    kit::showModal<ProjectRegisterWindow>(this);
}

void MainWindow::openImportWindow()
{
    kit::showModal<ImportWindow>(this);
}

void MainWindow::openReviewWindow()
{
    kit::showModal<ReviewWindow>(this);
}

void MainWindow::openStatisticsDashboardWindow()
{
    kit::showModal<StatisticsDashboardWindow>(this);
}

void MainWindow::openAnnualReportWindow()
{
    kit::showModal<AnnualReportWindow>(this);
}

void MainWindow::openOrganisationsWindow()
{
    kit::showModal<OrganisationsWindow>(this);
}

void MainWindow::openWorkGroupsWindow()
{
    kit::showModal<WorkGroupsWindow>(this);
}

void MainWindow::openMembersWindow()
{
    kit::showModal<MembersWindow>(this);
}

void MainWindow::openReviewHistoryWindow()
{
    kit::showModal<ReviewHistoryWindow>(this);
}

void MainWindow::openWebAccountsWindow()
{
    // The command itself stays disabled unless the installation enables it.
    kit::showModal<WebAccountsWindow>(this);
}

void MainWindow::openEarlierYearRegisterWindow()
{
    kit::showModal<EarlierYearRegisterWindow>(this);
}

void MainWindow::openEarlierYearReportWindow()
{
    kit::showModal<EarlierYearReportWindow>(this);
}

void MainWindow::openEarlierYearCheckWindow()
{
    kit::showModal<EarlierYearCheckWindow>(this);
}
