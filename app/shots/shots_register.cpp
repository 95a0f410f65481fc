// The project register window as the demo administrator sees it, with a project selected for
// editing.
#include "app/shots/Shots.h"

#include "app/MainWindow.h"
#include "register/ProjectRegisterWindow.h"

#include "kit/data/Dataset.h"
#include "kit/ui/DbGrid.h"

#include <QPushButton>

namespace {

// The first listed project with a sub-plan and a full location, else the first one.
int showcaseRow(kit::Dataset* list)
{
    for (int r = 0; r < list->rowCount(); ++r) {
        if (list->valueAt(r, QStringLiteral("money_id")).toInt() == 1
            && !list->valueAt(r, QStringLiteral("numb_sub")).isNull()
            && !list->valueAt(r, QStringLiteral("tmb")).isNull()
            && !list->valueAt(r, QStringLiteral("proj_mn_fullname")).isNull())
            return r;
    }
    return list->rowCount() > 0 ? 0 : -1;
}

} // namespace

static shots::Registration registration({
    {QStringLiteral("input.png"),
     [](const QString& outDir) {
         shots::showModalAndGrab<ProjectRegisterWindow>(shots::mainWindow(), outDir, QStringLiteral("input.png"),
                                            [](ProjectRegisterWindow* w) {
                                                const int row = showcaseRow(w->ProjectListQr);
                                                if (row < 0)
                                                    return;
                                                w->projectsGrid->clickRow(row);
                                                w->btn_edit->click();
                                            });
     }},
});
