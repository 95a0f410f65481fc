// The detail sheets 2 to 9 of the project register window, each with a demo project selected
// for editing. The sheets are opened directly (the save-and-next commands would store the row),
// so the pictures leave the demo data as it is.
#include "app/shots/Shots.h"

#include "app/MainWindow.h"
#include "register/ProjectRegisterWindow.h"

#include "kit/data/Dataset.h"
#include "kit/ui/DbGrid.h"

#include <QPushButton>
#include <QTabWidget>

namespace {

// The listed project with the most details filled in (master plans, sub-activities, amounts).
int showcaseRow(kit::Dataset* list)
{
    int best = list->rowCount() > 0 ? 0 : -1;
    int bestScore = -1;
    for (int r = 0; r < list->rowCount(); ++r) {
        int score = 0;
        for (const char* field : {"a1", "b1", "b2", "c3", "d1", "e1", "f1", "f3", "g1", "year_1", "money_proj",
                                  "tmb", "dot_id"})
            if (!list->valueAt(r, QString::fromLatin1(field)).isNull())
                ++score;
        if (score > bestScore) {
            best = r;
            bestScore = score;
        }
    }
    return best;
}

void showSheet(ProjectRegisterWindow* w, int sheet)
{
    const int row = showcaseRow(w->ProjectListQr);
    if (row < 0)
        return;
    w->projectsGrid->clickRow(row);
    w->btn_edit->click();
    QWidget* pages[] = {w->projectSheet, w->strategySheet, w->rationaleSheet, w->objectivesSheet, w->targetsSheet,
                        w->activitiesSheet, w->budgetSheet, w->localMissionSheet, w->readinessSheet};
    for (int s = 1; s < sheet; ++s)
        w->setSheetEnabled(pages[s], true);
    w->loadYearCaptions();
    w->sheetTabs->setCurrentWidget(pages[sheet - 1]);
}

shots::Shot sheetShot(int sheet)
{
    const QString file = QStringLiteral("input_sheet%1.png").arg(sheet);
    return {file, [sheet, file](const QString& outDir) {
                shots::showModalAndGrab<ProjectRegisterWindow>(shots::mainWindow(), outDir, file,
                                                   [sheet](ProjectRegisterWindow* w) { showSheet(w, sheet); });
            }};
}

} // namespace

static shots::Registration registration({sheetShot(2), sheetShot(3), sheetShot(4), sheetShot(5), sheetShot(6),
                                          sheetShot(7), sheetShot(8), sheetShot(9)});
