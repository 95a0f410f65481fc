// The question asked when a window with unsaved changes is closed (Escape or the close button),
// over the project register with a project being edited.
#include "app/shots/Shots.h"

#include "app/MainWindow.h"
#include "register/ProjectRegisterWindow.h"

#include "kit/data/Dataset.h"
#include "kit/ui/DbEditors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Dialogs.h"

#include <QMessageBox>
#include <QPushButton>

static shots::Registration registration({
    {QStringLiteral("unsaved_question.png"),
     [](const QString& outDir) {
         shots::showModalAndGrab<ProjectRegisterWindow>(
             shots::mainWindow(), outDir, QStringLiteral("unsaved_register.png"), [&outDir](ProjectRegisterWindow* w) {
                 if (w->ProjectListQr->rowCount() == 0)
                     return;
                 w->projectsGrid->clickRow(0);
                 w->btn_edit->click();
                 w->managerNameField->setValue(QStringLiteral("นายทดลอง แก้ไขค้างไว้"));
                 const auto box = kit::makeUnsavedChangesBox(kit::FormBase::unsavedChangesQuestion(), w);
                 box->show();
                 shots::settle();
                 shots::grab(box.get(), outDir, QStringLiteral("unsaved_question.png"));
                 box->hide();
                 w->ProjectListQr->cancel();
             });
     }},
});
