#pragma once
// Opening a window the way every command does: create it, store it in its global instance
// variable, show it modally, destroy it and clear the variable when it closes (also when an
// error occurred, which then goes on to the caller's guard).
#include <QDialog>
#include <functional>

namespace kit {

using ModalRunner = std::function<void(QDialog*)>;

// Replaces how a modal window is run; an empty runner brings back dialog->exec(). A test's
// runner shows the window (dialog->show(), which runs FormShow), acts on it and returns.
void setModalRunner(ModalRunner runner);

// Runs the window modally through the current runner. Runs FormCreate first for a FormBase
// that has not run it yet, and afterwards rethrows an error that its FormShow raised.
void runModal(QDialog* dialog);

// setup(window) runs on the new window before it is shown: the opener hands the window what it
// works on there (a project's id), and the window never reads its opener.
template <class T, class Setup>
void showModal(T*& globalInstance, QWidget* owner, Setup&& setup)
{
    struct Destroy {
        T*& instance;
        ~Destroy()
        {
            T* window = instance;
            instance = nullptr;
            delete window;
        }
    };
    globalInstance = nullptr;
    Destroy destroy{globalInstance};
    globalInstance = new T(owner);
    setup(globalInstance);
    runModal(globalInstance);
}

template <class T>
void showModal(T*& globalInstance, QWidget* owner)
{
    showModal(globalInstance, owner, [](T*) {});
}

} // namespace kit
