// The import window with the demo data: the projects waiting for import and the data set.
#include "app/shots/Shots.h"

#include "app/MainWindow.h"
#include "dataset/ImportWindow.h"

static shots::Registration registration({
    {QStringLiteral("import.png"),
     [](const QString& outDir) {
         shots::showModalAndGrab<ImportWindow>(shots::mainWindow(), outDir, QStringLiteral("import.png"));
     }},
});
