#include "Startup.h"

#include "MainU.h"
#include "MyMDU.h"
#include "ProgramExit.h"

#include "ui/Guard.h"

TMainFrm* startUp()
{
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
