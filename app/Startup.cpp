#include "app/Startup.h"

#include "app/MainWindow.h"
#include "db/ProgramDatabase.h"
#include "db/ProgramExit.h"

#include "db/ConnectionSettings.h"

#include "kit/format/DateFormat.h"
#include "kit/ui/Guard.h"

#include <QApplication>
#include <QList>

MainWindow* startUp()
{
    // The installation may fix the calendar of every date shown (Calendar=buddhist|gregorian).
    kit::dates::setCalendar(kit::dates::calendarFromSetting(loadInstallDefaults().calendar));
    DataModule1 = new ProgramDatabase;
    // Without a connection the login window still opens; its connection button leads to the
    // settings window.
    kit::guard([] { DataModule1->connectAtStart(); });

    auto* mainWindow = new MainWindow;
    kit::guard([mainWindow] { mainWindow->FormCreate(); });
    if (programTerminated()) {
        shutDown();
        return nullptr;
    }
    return mainWindow;
}

void shutDown()
{
    // The main window is the one window that stays open; deleting it deletes what it owns.
    QList<MainWindow*> mainWindows;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* mainWindow = qobject_cast<MainWindow*>(window))
            mainWindows << mainWindow;
    }
    qDeleteAll(mainWindows);
    delete DataModule1;
}
