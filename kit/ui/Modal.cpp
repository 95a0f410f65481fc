#include "kit/ui/Modal.h"
#include "kit/ui/FormBase.h"

namespace kit {

namespace {

ModalRunner& runner()
{
    static ModalRunner instance;
    return instance;
}

} // namespace

void setModalRunner(ModalRunner r)
{
    runner() = std::move(r);
}

void runModal(QDialog* dialog)
{
    auto* form = qobject_cast<FormBase*>(dialog);
    if (form) {
        form->ensureCreated();
        form->setRunByModalHelper(true);
    }
    dialog->setModal(true);
    if (runner()) {
        runner()(dialog);
        // A test's runner may leave the window open; closing it runs FormClose as a user's close would.
        if (dialog->isVisible())
            dialog->reject();
    } else
        dialog->exec();
    if (form) {
        form->setRunByModalHelper(false);
        if (std::exception_ptr error = form->takeShowError())
            std::rethrow_exception(error);
    }
}

} // namespace kit
