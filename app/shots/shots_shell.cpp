// The settings window (the main window and the login window are pictured by the start-up itself).
#include "app/shots/Shots.h"

#include "db/ConnectionSettingsWindow.h"
#include "app/MainWindow.h"

static shots::Registration registration({
    {QStringLiteral("settings.png"),
     [](const QString& outDir) {
         shots::showModalAndGrab<ConnectionSettingsWindow>(shots::mainWindow(), outDir, QStringLiteral("settings.png"));
     }},
});
