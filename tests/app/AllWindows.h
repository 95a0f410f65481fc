#pragma once
// Every window of the program and the way a user reaches it from the main window. The tests that
// walk all windows (tst_app_all_windows) read this one list: a new window adds its line here.
#include "app/MainWindow.h"

#include "db/LoginWindow.h"
#include "admin/WorkGroupsWindow.h"
#include "admin/WebAccountsWindow.h"
#include "admin/OrganisationsWindow.h"
#include "admin/MembersWindow.h"
#include "dataset/ImportWindow.h"
#include "dataset/PlanRegisterWindow.h"
#include "legacy/EarlierYearRegisterWindow.h"
#include "legacy/EarlierYearCheckWindow.h"
#include "register/ProjectRegisterWindow.h"
#include "register/SimilarProjectsWindow.h"
#include "reports/EarlierYearReportWindow.h"
#include "review/ReviewWindow.h"
#include "register/ProjectComparisonWindow.h"
#include "review/StatisticsDashboardWindow.h"
#include "review/ReviewHistoryWindow.h"

#include "kit/ui/DbGrid.h"
#include "kit/ui/Modal.h"

#include <QDialog>
#include <QPushButton>
#include <QList>
#include <QString>
#include <functional>

namespace alltest {

struct WindowRoute {
    // The window's class, as the program names it ("ProjectRegisterWindow").
    QString windowClass;
    // Opens the window, or the window on the way to it, modally (as its command does).
    std::function<void(MainWindow*)> open;
    // Inside a window on the way: what the user does there to open the next one. Empty when
    // `open` opens the window itself.
    std::function<void(QDialog*)> onTheWay = {};
    // What the user does in the window before a test looks at it (e.g. start editing); optional.
    std::function<void(QDialog*)> prepare = {};
    // The test row's name when the window is listed more than once.
    QString label = {};

    QString name() const { return label.isEmpty() ? windowClass : label; }
};

// A ribbon command of the main window, run as its press runs it.
inline std::function<void(MainWindow*)> command(void (MainWindow::*handler)())
{
    return [handler](MainWindow* main) { (main->*handler)(); };
}

inline QList<WindowRoute> allWindows()
{
    return {
        {QStringLiteral("LoginWindow"), [](MainWindow* main) { kit::showModal<LoginWindow>(main); }},
        {QStringLiteral("ConnectionSettingsWindow"), [](MainWindow* main) { kit::showModal<LoginWindow>(main); },
         [](QDialog* dialog) { qobject_cast<LoginWindow*>(dialog)->openConnectionSettings(); }},
        {QStringLiteral("PlanRegisterWindow"), command(&MainWindow::openPlanRegisterWindow)},
        {QStringLiteral("ProjectRegisterWindow"), command(&MainWindow::openProjectRegisterWindow)},
        // Editing a project: the sheets' editors are open to the keyboard.
        {QStringLiteral("ProjectRegisterWindow"), command(&MainWindow::openProjectRegisterWindow), {},
         [](QDialog* dialog) {
             auto* input = qobject_cast<ProjectRegisterWindow*>(dialog);
             input->projectsGrid->clickRow(0);
             input->btn_edit->click();
         },
         QStringLiteral("ProjectRegisterWindow editing")},
        // The comment and attachment windows open for the project chosen in the list.
        {QStringLiteral("CommentsWindow"), command(&MainWindow::openProjectRegisterWindow),
         [](QDialog* dialog) {
             auto* input = qobject_cast<ProjectRegisterWindow*>(dialog);
             input->projectsGrid->clickRow(0);
             input->btn_commentClick();
         }},
        {QStringLiteral("CostEstimateFormsWindow"), command(&MainWindow::openProjectRegisterWindow),
         [](QDialog* dialog) {
             auto* input = qobject_cast<ProjectRegisterWindow*>(dialog);
             input->projectsGrid->clickRow(0);
             input->btn_pr45Click();
         }},
        {QStringLiteral("ChangeHistoryWindow"), command(&MainWindow::openProjectRegisterWindow),
         [](QDialog* dialog) {
             auto* input = qobject_cast<ProjectRegisterWindow*>(dialog);
             input->projectsGrid->clickRow(0);
             input->btn_historyClick();
         }},
        // Projects that may be the same work: the list shown after sheet 1 is stored, and two
        // projects side by side (opened here as the register opens them, for two demo projects).
        {QStringLiteral("SimilarProjectsWindow"), [](MainWindow* main) {
             kit::showModal<SimilarProjectsWindow>(main, [](SimilarProjectsWindow* w) {
                 similar::SimilarProject p;
                 p.projectId = 2;
                 p.name = QStringLiteral("ก่อสร้างถนน คสล. ม.3");
                 w->setProjects(1, {p});
             });
         }},
        {QStringLiteral("ProjectComparisonWindow"), [](MainWindow* main) {
             kit::showModal<ProjectComparisonWindow>(main, [](ProjectComparisonWindow* w) { w->setProjects(1, 2); });
         }},
        {QStringLiteral("ImportWindow"), command(&MainWindow::openImportWindow)},
        {QStringLiteral("ReviewWindow"), command(&MainWindow::openReviewWindow)},
        {QStringLiteral("OrganisationsWindow"), command(&MainWindow::openOrganisationsWindow)},
        {QStringLiteral("WorkGroupsWindow"), command(&MainWindow::openWorkGroupsWindow)},
        {QStringLiteral("MembersWindow"), command(&MainWindow::openMembersWindow)},
        {QStringLiteral("StatisticsDashboardWindow"), command(&MainWindow::openStatisticsDashboardWindow)},
        {QStringLiteral("ReviewHistoryWindow"), command(&MainWindow::openReviewHistoryWindow)},
        {QStringLiteral("EarlierYearRegisterWindow"), command(&MainWindow::openEarlierYearRegisterWindow)},
        {QStringLiteral("EarlierYearReportWindow"), command(&MainWindow::openEarlierYearReportWindow)},
        {QStringLiteral("EarlierYearCheckWindow"), command(&MainWindow::openEarlierYearCheckWindow)},
        {QStringLiteral("WebAccountsWindow"), command(&MainWindow::openWebAccountsWindow)},
        {QStringLiteral("NewWebAccountWindow"), command(&MainWindow::openWebAccountsWindow),
         [](QDialog* dialog) { qobject_cast<WebAccountsWindow*>(dialog)->addAccount(); }},
    };
}

} // namespace alltest
