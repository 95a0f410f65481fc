/*
 * Stops an exception thrown while an event is delivered at the application object, so it never
 * leaves the event loop.
 */
#include "kit/ui/SafeApplication.h"
#include "kit/ui/Dialogs.h"
#include "kit/ui/Guard.h"

namespace kit {

SafeApplication::SafeApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool SafeApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const Abort&) {
        return false;
    } catch (...) {
        const QString text = currentExceptionText();
        // Showing the error can throw too; that is swallowed, and the event counts as not handled.
        try {
            dialogs().showError(text);
        } catch (...) {
        }
        return false;
    }
}

} // namespace kit
