// VelmoraProj: the data module with the shared connection, then the main window, whose creation
// runs the login; then the message loop until the main window closes.
#include "app/CommandLine.h"
#include "db/ProgramVersion.h"
#include "app/Startup.h"
#include "app/ThaiFont.h"

#include "kit/ui/SafeApplication.h"

int main(int argc, char** argv)
{
    kit::SafeApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("VelmoraProj"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("VelmoraAPP"));
    QCoreApplication::setApplicationVersion(programVersion());
    if (const CommandLineResult command = handleCommandLine(app); command.handled)
        return command.exitCode;
    useThaiCapableFont(app);

    if (!startUp())
        return 0;   // closed from the login window
    const int result = app.exec();
    shutDown();
    return result;
}
