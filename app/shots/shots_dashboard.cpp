// The statistics dashboard with the demo data, one picture per chart tab, and the review history.
#include "app/shots/Shots.h"

#include "app/MainWindow.h"
#include "review/StatisticsDashboardWindow.h"
#include "review/ReviewHistoryWindow.h"

#include "kit/data/Dataset.h"
#include "kit/ui/DbEditors.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Processes the period with the most projects in the data set, for the whole province.
void processFirstPeriodWithData(StatisticsDashboardWindow* w)
{
    // With best at -1 and most at 0, a period is chosen only when its total query is active and
    // has at least one row. When none qualifies, no final run happens and the window stays on the
    // last period tried.
    int best = -1;
    int most = 0;
    for (int i = 0; i < w->txtYearID->itemCount(); ++i) {
        w->txtYearID->chooseIndex(i);
        // Every period is processed once to count its rows. Counts 0, 4, 4 pick index 1, because
        // ties keep the earlier period.
        w->processButton->click();
        if (w->totalQr->active() && w->totalQr->rowCount() > most) {
            most = w->totalQr->rowCount();
            best = i;
        }
    }
    if (best >= 0) {
        // The chosen period is processed again because the loop left the last period loaded.
        w->txtYearID->chooseIndex(best);
        w->processButton->click();
    }
}

shots::Shot dashboardTab(int tab)
{
    // Tabs count from 0 but file names from 1, so tab 0 writes chkproj_1.png and tab 5 writes
    // chkproj_6.png.
    const QString file = QStringLiteral("chkproj_%1.png").arg(tab + 1);
    // tab and file are captured by value because the lambda runs after dashboardTab has returned.
    return {file, [tab, file](const QString& outDir) {
                shots::showModalAndGrab<StatisticsDashboardWindow>(shots::mainWindow(), outDir, file, [tab](StatisticsDashboardWindow* w) {
                    processFirstPeriodWithData(w);
                    // The tab is switched after processing, so the chart shows the chosen period's
                    // data.
                    w->chartTabs->setCurrentIndex(tab);
                });
            }};
}

} // namespace

static shots::Registration registration({
    dashboardTab(0),
    dashboardTab(1),
    dashboardTab(2),
    dashboardTab(3),
    dashboardTab(4),
    dashboardTab(5),
    {QStringLiteral("work.png"),
     [](const QString& outDir) {
         shots::showModalAndGrab<ReviewHistoryWindow>(shots::mainWindow(), outDir, QStringLiteral("work.png"), [](ReviewHistoryWindow* w) {
             // The period with the most administrators' reviews.
             int best = -1;
             int most = 0;
             // This is the same search as processFirstPeriodWithData, over the year list and
             // DataQr: only an active query with more rows than any before it replaces the choice.
             for (int i = 0; i < w->txtYear->itemCount(); ++i) {
                 w->txtYear->chooseIndex(i);
                 w->processButton->click();
                 if (w->DataQr->active() && w->DataQr->rowCount() > most) {
                     most = w->DataQr->rowCount();
                     best = i;
                 }
             }
             if (best >= 0) {
                 w->txtYear->chooseIndex(best);
                 w->processButton->click();
             }
         });
     }},
});
