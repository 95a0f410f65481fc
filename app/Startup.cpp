#include "app/Startup.h"

#include "app/MainU.h"
#include "db/MyMDU.h"
#include "db/ProgramExit.h"

#include "db/ConnectionSettings.h"

#include "format/DateFormat.h"
#include "ui/Guard.h"

TMainFrm* startUp()
{
    // The installation may fix the calendar of every date shown (Calendar=buddhist|gregorian).
    kit::dates::setCalendar(kit::dates::calendarFromSetting(loadInstallDefaults().calendar));
    DataModule1 = new TDataModule1;
    // Without a connection the login window still opens; its connection button leads to the
    // settings window.
    kit::guard([] { DataModule1->connectAtStart(); });

    auto* mainWindow = new TMainFrm;   // MainFrm refers to it from here on
    kit::guard([mainWindow] { mainWindow->FormCreate(); });
    if (programTerminated()) {
        shutDown();
        return nullptr;
    }
    return mainWindow;
}

void shutDown()
{
    delete MainFrm;
    delete DataModule1;
}
