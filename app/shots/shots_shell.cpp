// The settings window (the main window and the login window are pictured by the start-up itself).
#include "Shots.h"

#include "Connect2U.h"
#include "MainU.h"

static shots::Registration registration({
    {QStringLiteral("settings.png"),
     [](const QString& outDir) {
         shots::showModalAndGrab(Connect2Frm, MainFrm, outDir, QStringLiteral("settings.png"));
     }},
});
