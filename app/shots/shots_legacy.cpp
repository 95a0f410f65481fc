// The earlier-year screens with the demo data: the register with a project being edited, the
// check with a year listed and a key-word search, and the report of one year processed.
#include "app/shots/Shots.h"

#include "app/MainWindow.h"
#include "legacy/EarlierYearRegisterWindow.h"
#include "legacy/EarlierYearCheckWindow.h"
#include "reports/EarlierYearReportWindow.h"

#include "kit/data/Dataset.h"
#include "kit/ui/DbEditors.h"
#include "kit/ui/DbGrid.h"

#include <QComboBox>
#include <QPushButton>

static shots::Registration registration({
    {QStringLiteral("legacy_project.png"),
     [](const QString& outDir) {
         shots::showModalAndGrab<EarlierYearRegisterWindow>(shots::mainWindow(), outDir, QStringLiteral("legacy_project.png"),
                                              [](EarlierYearRegisterWindow* w) {
                                                  // Row 1 is clicked only when the list holds at least
                                                  // two projects; otherwise the edit button acts on
                                                  // whatever row is current.
                                                  if (w->ProjectListQr->rowCount() > 1)
                                                      w->projectsGrid->clickRow(1);
                                                  w->btn_edit->click();
                                              });
     }},
    {QStringLiteral("legacy_search.png"),
     [](const QString& outDir) {
         shots::showModalAndGrab<EarlierYearCheckWindow>(shots::mainWindow(), outDir, QStringLiteral("legacy_search.png"),
                                                 [](EarlierYearCheckWindow* w) {
                                                     // The year is typed as text, and the list command
                                                     // must run before the project grid can have rows to
                                                     // click.
                                                     w->txtYear->setText(QStringLiteral("2567"));
                                                     w->listYearButton->click();
                                                     // The first project is selected only when the year
                                                     // listed any, so an empty year still goes on to the
                                                     // search.
                                                     if (w->ProjectQr->rowCount() > 0)
                                                         w->projectsGrid->clickRow(0);
                                                     // Only the first key-word field is filled, and the
                                                     // search runs after the listed project is selected.
                                                     w->keyWordFields[0]->setText(QStringLiteral("บ้าน"));
                                                     w->searchListButton->click();
                                                 });
     }},
    {QStringLiteral("legacy_report.png"),
     [](const QString& outDir) {
         shots::showModalAndGrab<EarlierYearReportWindow>(shots::mainWindow(), outDir, QStringLiteral("legacy_report.png"),
                                                 [](EarlierYearReportWindow* w) {
                                                     // The report uses the same fixed year text as the
                                                     // check window, typed before the process button is
                                                     // pressed.
                                                     w->txtYear->setText(QStringLiteral("2567"));
                                                     w->processButton->click();
                                                 });
     }},
});
