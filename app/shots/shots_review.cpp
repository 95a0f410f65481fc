// The administrators' check with the demo data: every project of the first open period, once as
// a plain list and once grouped by development issue.
#include "app/shots/Shots.h"

#include "app/MainWindow.h"
#include "review/ReviewWindow.h"

#include "kit/data/Dataset.h"
#include "kit/ui/DbEditors.h"
#include "kit/ui/DbGrid.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

void listFirstPeriod(ReviewWindow* w)
{
    if (w->txtMainID->itemCount() == 0)
        return;
    w->txtMainID->chooseIndex(0);
    w->allProjectsCheck->setChecked(true);
    w->processButton->click();
    if (w->DataQr->active() && w->DataQr->rowCount() > 1)
        w->projectsGrid->clickRow(1);
}

} // namespace

static shots::Registration registration({
    {QStringLiteral("check.png"),
     [](const QString& outDir) {
         shots::showModalAndGrab<ReviewWindow>(shots::mainWindow(), outDir, QStringLiteral("check.png"), listFirstPeriod);
     }},
    {QStringLiteral("check_grouped.png"),
     [](const QString& outDir) {
         shots::showModalAndGrab<ReviewWindow>(shots::mainWindow(), outDir, QStringLiteral("check_grouped.png"),
                                            [](ReviewWindow* w) {
                                                listFirstPeriod(w);
                                                w->projectsGrid->setGroupColumns({4}); // ประเด็นพัฒนา
                                            });
     }},
});
