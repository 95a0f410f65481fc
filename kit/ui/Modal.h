#pragma once
// Opening a window the way every command does: create it, show it modally, destroy it when it
// closes (also when an error occurred, which then goes on to the caller's guard).
#include <QDialog>
#include <concepts>
#include <functional>
#include <memory>

namespace kit {

using ModalRunner = std::function<void(QDialog*)>;

// Replaces how a modal window is run; an empty runner brings back dialog->exec(). A test's
// runner shows the window (dialog->show(), which runs FormShow), acts on it and returns.
void setModalRunner(ModalRunner runner);

// Runs the window modally through the current runner. Runs FormCreate first for a FormBase
// that has not run it yet, and afterwards rethrows an error that its FormShow raised.
void runModal(QDialog* dialog);

// Opens a window of class T owned by this call alone: created with owner as its parent, handed
// to setup(window) before it is shown (the opener hands it what it works on there, a project's
// id; the window never reads its opener), run modally, destroyed when it closes.
//     kit::showModal<ReviewHistoryWindow>(this);
//     kit::showModal<CommentsWindow>(this, [&](CommentsWindow* w) { w->setProject(projId, periodId, adminId); });
// Tests reach the window in their modal runner (the QDialog* it gets, or
// testsupport::shownWindow<T>() from tests/support/ShownWindow.h).
template <class T, class Setup>
    requires std::invocable<Setup&, T*>
void showModal(QWidget* owner, Setup&& setup)
{
    // The window is destroyed also when setup, the window or the runner throws; the error then
    // goes on to the caller.
    const std::unique_ptr<T> window = std::make_unique<T>(owner);
    setup(window.get());
    runModal(window.get());
}

template <class T>
void showModal(QWidget* owner)
{
    showModal<T>(owner, [](T*) {});
}

} // namespace kit
