// VelmoraProj: the data module with the shared connection, then the main window, whose creation
// runs the login; then the message loop until the main window closes.
#include "MainU.h"
#include "MyMDU.h"
#include "ProgramExit.h"
#include "ThaiFont.h"

#include "ui/Guard.h"
#include "ui/SafeApplication.h"

int main(int argc, char** argv)
{
    kit::SafeApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("VelmoraProj"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("VelmoraAPP"));
    useThaiCapableFont(app);

    DataModule1 = new TDataModule1(&app);
    // A failed first connection is reported; the login window then leads to the settings window.
    kit::guard([] { DataModule1->connectAtStart(); });

    auto* mainWindow = new TMainFrm;
    kit::guard([mainWindow] { mainWindow->FormCreate(); });

    int result = 0;
    if (!programTerminated())
        result = app.exec();
    delete mainWindow;
    delete DataModule1;
    return result;
}
