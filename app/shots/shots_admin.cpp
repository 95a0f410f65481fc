// The plan register and the organisations, work-groups and member windows with the demo data.
#include "app/shots/Shots.h"

#include "app/MainWindow.h"
#include "admin/WorkGroupsWindow.h"
#include "admin/OrganisationsWindow.h"
#include "admin/MembersWindow.h"
#include "kit/data/Dataset.h"
#include "dataset/PlanRegisterWindow.h"
#include "kit/ui/DbGrid.h"

#include <QPushButton>

namespace {

// Clicks the first row of the grid's dataset whose field holds value (as a user would).
void clickRowWhere(kit::DbGrid* grid, const QString& field, const QString& value)
{
    // The match compares the field's value as a string with exact equality, so a number matches
    // only its exact text. When no row matches, the function returns without clicking anything and
    // the grid keeps its current row.
    kit::Dataset* ds = grid->dataset();
    for (int r = 0; r < ds->rowCount(); ++r) {
        if (ds->valueAt(r, field).toString() == value) {
            // Returning here makes the earliest matching row win when several rows hold the value.
            grid->clickRow(r);
            return;
        }
    }
}

} // namespace

// Each entry pairs an output file name with a lambda that takes the output directory, and the
// lambda passes the same name on to the grab. The registered name and the written file therefore
// agree. The static object's constructor receives these entries during static initialisation.
static shots::Registration registration({
    {QStringLiteral("plan.png"),
     [](const QString& outDir) {
         shots::showModalAndGrab<PlanRegisterWindow>(shots::mainWindow(), outDir, QStringLiteral("plan.png"), [](PlanRegisterWindow* w) {
             // Selects the first plan whose main_year_status text is exactly "YES".
             clickRowWhere(w->plansGrid, QStringLiteral("main_year_status"), QStringLiteral("YES"));
         });
     }},
    {QStringLiteral("organize.png"),
     [](const QString& outDir) {
         shots::showModalAndGrab<OrganisationsWindow>(shots::mainWindow(), outDir, QStringLiteral("organize.png"),
                                                      [](OrganisationsWindow* w) {
                                                          // The edit command works on the selected row, so an
                                                          // organisation row is chosen before the button is
                                                          // pressed.
                                                          w->organisationsGrid->clickRow(0);
                                                          w->editButton->click();
                                                      });
     }},
    {QStringLiteral("depart.png"),
     [](const QString& outDir) {
         shots::showModalAndGrab<WorkGroupsWindow>(shots::mainWindow(), outDir, QStringLiteral("depart.png"),
                                                   [](WorkGroupsWindow* w) {
                                                       // The organisations grid is clicked before the
                                                       // work-groups grid. The edit button is pressed only
                                                       // after both rows are chosen.
                                                       w->organisationsGrid->clickRow(0);
                                                       w->workGroupsGrid->clickRow(0);
                                                       w->editButton->click();
                                                   });
     }},
    {QStringLiteral("depart-start.png"),
     [](const QString& outDir) {
         // With no preparation lambda, the window is grabbed with nothing selected by this code.
         shots::showModalAndGrab<WorkGroupsWindow>(shots::mainWindow(), outDir, QStringLiteral("depart-start.png"));
     }},
    {QStringLiteral("regist.png"),
     [](const QString& outDir) {
         shots::showModalAndGrab<MembersWindow>(shots::mainWindow(), outDir, QStringLiteral("regist.png"),
                                                [](MembersWindow* w) {
                                                    // A member row is chosen first, then the edit button
                                                    // is pressed, in the same order as the other
                                                    // editors.
                                                    w->membersGrid->clickRow(0);
                                                    w->editButton->click();
                                                });
     }},
});
