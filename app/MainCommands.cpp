// The ribbon's commands: each handler opens its window modally (created owned by the main window,
// destroyed when it closes).
//
// A command whose window is not part of the program yet does nothing. To connect a window, include
// its header below and put the one line into its handler, e.g.
//     #include "register/ProjectRegisterWindow.h"
//     void MainWindow::dxBarLargeButton32Click() { kit::showModal<ProjectRegisterWindow>(this); }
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

void MainWindow::dxBarLargeButton30Click()
{
    kit::showModal<PlanRegisterWindow>(this);
}

void MainWindow::dxBarLargeButton32Click()
{
    kit::showModal<ProjectRegisterWindow>(this);
}

void MainWindow::dxBarLargeButton29Click()
{
    kit::showModal<ImportWindow>(this);
}

void MainWindow::dxBarLargeButton40Click()
{
    kit::showModal<ReviewWindow>(this);
}

void MainWindow::dxBarLargeButton35Click()
{
    kit::showModal<StatisticsDashboardWindow>(this);
}

void MainWindow::dxBarLargeButton33Click()
{
    kit::showModal<AnnualReportWindow>(this);
}

void MainWindow::dxBarLargeButton12Click()
{
    kit::showModal<OrganisationsWindow>(this);
}

void MainWindow::dxBarLargeButton13Click()
{
    kit::showModal<WorkGroupsWindow>(this);
}

void MainWindow::dxBarLargeButton8Click()
{
    kit::showModal<MembersWindow>(this);
}

void MainWindow::dxBarLargeButton39Click()
{
    kit::showModal<ReviewHistoryWindow>(this);
}

void MainWindow::dxBarLargeButton2Click()
{
    // The command itself stays disabled unless the installation enables it.
    kit::showModal<WebAccountsWindow>(this);
}

void MainWindow::dxBarLargeButton26Click()
{
    kit::showModal<EarlierYearRegisterWindow>(this);
}

void MainWindow::dxBarLargeButton27Click()
{
    kit::showModal<EarlierYearReportWindow>(this);
}

void MainWindow::dxBarLargeButton28Click()
{
    kit::showModal<EarlierYearCheckWindow>(this);
}
