// velmora_shots OUTDIR [FILE...]: logs in to the demo database as the demo administrator and
// writes PNG pictures of the windows to OUTDIR (all registered ones, or only the named files).
// The account comes from VELMORA_SHOTS_USER and VELMORA_SHOTS_PASSWORD; the database from the
// installation defaults (scripts/shots points them at the demo server).
#include "app/shots/Shots.h"

#include "db/LoginWindow.h"
#include "app/MainWindow.h"
#include "db/ProgramDatabase.h"
#include "app/ThaiFont.h"

#include "kit/ui/Guard.h"
#include "kit/ui/SafeApplication.h"
#include "kit/ui/ScriptedDialogs.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTextStream>

#include <algorithm>

namespace {

QTextStream& err()
{
    static QTextStream stream(stderr);
    return stream;
}

// Scripted answers, and every box the windows show is printed.
class PrintingDialogs : public kit::ScriptedDialogs {
public:
    void showMessage(const QString& text) override
    {
        err() << "  message: " << text << Qt::endl;
        ScriptedDialogs::showMessage(text);
    }
    void showError(const QString& text) override
    {
        err() << "  error: " << text << Qt::endl;
        ScriptedDialogs::showError(text);
    }
};

bool wanted(const QStringList& only, const QString& file)
{
    return only.isEmpty() || only.contains(file);
}

} // namespace

int main(int argc, char** argv)
{
    kit::SafeApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("VelmoraProj"));
    useThaiCapableFont(app);

    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) {
        err() << "usage: velmora_shots OUTDIR [FILE...]" << Qt::endl;
        return 64;
    }
    const QString outDir = QDir(args.takeFirst()).absolutePath();
    const QStringList only = args;
    if (!QDir().mkpath(outDir)) {
        err() << "cannot create " << outDir << Qt::endl;
        return 1;
    }
    kit::setDialogs(std::make_unique<PrintingDialogs>());
    auto* dialogs = static_cast<PrintingDialogs*>(&kit::dialogs());

    DataModule1 = new ProgramDatabase(&app);
    if (!kit::guard([] { DataModule1->connectAtStart(); }))
        return 1;

    // The start-up as the program runs it; the login window is pictured before logging in.
    const QString user = qEnvironmentVariable("VELMORA_SHOTS_USER", QStringLiteral("admin1"));
    const QString password = qEnvironmentVariable("VELMORA_SHOTS_PASSWORD");
    int failures = 0;
    bool loggedIn = false;
    auto* mainWindow = new MainWindow;
    kit::setModalRunner([&](QDialog* dialog) {
        auto* login = qobject_cast<LoginWindow*>(dialog);
        if (!login)
            return;
        login->show();
        login->userNameField->setText(user);
        login->passwordField->setText(password);
        shots::settle();
        if (wanted(only, QStringLiteral("login.png"))
            && !kit::guard([&] { shots::grab(login, outDir, QStringLiteral("login.png")); }))
            ++failures;
        login->logIn();
        loggedIn = login->result() == QDialog::Accepted;
    });
    mainWindow->FormCreate();
    kit::setModalRunner({});
    if (!loggedIn) {
        err() << "the demo login as " << user << " failed" << Qt::endl;
        return 1;
    }

    mainWindow->tickClock();
    shots::settle(100);
    if (wanted(only, QStringLiteral("main.png"))
        && !kit::guard([&] { shots::grab(mainWindow, outDir, QStringLiteral("main.png")); }))
        ++failures;

    std::vector<shots::Shot> list = shots::registry();
    std::stable_sort(list.begin(), list.end(),
                     [](const shots::Shot& a, const shots::Shot& b) { return a.file < b.file; });
    for (const shots::Shot& shot : list) {
        if (!wanted(only, shot.file))
            continue;
        err() << shot.file << Qt::endl;
        const int errorsBefore = int(dialogs->errors.size());
        if (!kit::guard([&] { shot.render(outDir); }) || int(dialogs->errors.size()) > errorsBefore)
            ++failures;
    }

    delete mainWindow;
    delete DataModule1;
    err() << "pictures in " << outDir << (failures ? QStringLiteral(" (%1 with errors)").arg(failures) : QString())
          << Qt::endl;
    return failures ? 1 : 0;
}
