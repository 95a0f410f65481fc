#pragma once
// Screenshots of the program's windows with the demo data, for people to look at.
//
// Each area adds one file app/shots/shots_<area>.cpp (picked up by the build automatically) with
//
//     #include "app/shots/Shots.h"
//     static shots::Registration reg({
//         {"input.png", [](const QString& outDir) {
//             shots::showModalAndGrab<ProjectRegisterWindow>(shots::mainWindow(), outDir, "input.png", [](ProjectRegisterWindow* w) { ... });
//         }},
//     });
//
// When the shots run, the demo administrator is logged in, the main window exists (shots::mainWindow(); maximised, admin
// profile), DataModule1->slip is connected to the demo database, and kit dialogs are scripted
// (messages are printed, confirmations answered OK, file dialogs cancelled).
#include "kit/ui/Modal.h"

#include <QDialog>
#include <QSize>
#include <QString>
#include <functional>
#include <initializer_list>
#include <vector>

class QWidget;

class MainWindow;

namespace shots {

// The program's main window, behind every window the shots open.
MainWindow* mainWindow();

struct Shot {
    QString file;                                        // e.g. "input.png"
    std::function<void(const QString& outDir)> render;   // writes outDir/file
};

// Every registered shot, in registration order (files in alphabetical order of their names).
std::vector<Shot>& registry();

struct Registration {
    Registration(std::initializer_list<Shot> list);
};

// The window size used for windows that open maximised.
QSize maximisedSize();

// Lets pending events (layouts, paints, queued timers) run.
void settle(int milliseconds = 50);

// Writes a picture of the window to outDir/file. A maximised window is pictured at
// maximisedSize(); any other at its size hint when smaller than that. Throws kit::Error when
// the file cannot be written.
void grab(QWidget* window, const QString& outDir, const QString& file);

namespace detail {

// Runs open() (which opens a window of class T modally) with a runner that lets prepare act on the
// window while it is shown, pictures it, and closes it.
template <class T>
void grabWhileOpen(const std::function<void()>& open, const QString& outDir, const QString& file,
                   const std::function<void(T*)>& prepare)
{
    bool pictured = false;
    kit::setModalRunner([&](QDialog* dialog) {
        if (pictured) {                 // a window opened from this one: shown, then closed
            dialog->show();
            settle();
            return;
        }
        pictured = true;
        dialog->show();
        settle();
        if (auto* window = qobject_cast<T*>(dialog); window && prepare)
            prepare(window);
        settle();
        grab(dialog, outDir, file);
    });
    struct Reset {
        ~Reset() { kit::setModalRunner({}); }
    } reset;
    open();
}

} // namespace detail

// Opens a window the way a command does (kit::showModal<T>(owner)), lets prepare act on it while
// it is shown, pictures it, and closes it.
template <class T>
void showModalAndGrab(QWidget* owner, const QString& outDir, const QString& file,
                      const std::function<void(T*)>& prepare = {})
{
    detail::grabWhileOpen<T>([owner] { kit::showModal<T>(owner); }, outDir, file, prepare);
}

} // namespace shots
