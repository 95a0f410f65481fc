/*
 * Holds the shot registry filled by static Registration objects, plus helpers: find the main
 * window, let events run, then size a window and save it as PNG.
 */
#include "app/shots/Shots.h"

#include "app/MainWindow.h"
#include "kit/data/Errors.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <QWidget>

namespace shots {

std::vector<Shot>& registry()
{
    // A function-local static exists before any Registration in another file adds to it, whatever
    // the static initialisation order.
    static std::vector<Shot> shots;
    return shots;
}

Registration::Registration(std::initializer_list<Shot> list)
{
    for (const Shot& s : list)
        registry().push_back(s);
}

QSize maximisedSize()
{
    return {1366, 768};
}

MainWindow* mainWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* main = qobject_cast<MainWindow*>(window))
            return main;
    }
    throw kit::Error(QStringLiteral("The main window is not open."));
}

void settle(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    // Runs events at least once, even for zero milliseconds.
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    } while (clock.elapsed() < milliseconds);
}

void grab(QWidget* window, const QString& outDir, const QString& file)
{
    if (window->isMaximized() || window->isFullScreen()) {
        window->setWindowState(Qt::WindowNoState);
        window->resize(maximisedSize());
    } else {
        // Grows the window to its hint, both capped at 1366x768: a 400x300 window with hint
        // 600x900 becomes 600x768.
        const QSize hint = window->sizeHint().boundedTo(maximisedSize());
        window->resize(window->size().expandedTo(hint).boundedTo(maximisedSize()));
    }
    settle();
    const QString path = QDir(outDir).filePath(file);
    if (!window->grab().save(path, "PNG"))
        throw kit::Error(QStringLiteral("could not write %1").arg(path));
}

} // namespace shots
