#include "ui/Guard.h"
#include "ui/Dialogs.h"

#include "data/Errors.h"

#include <QString>
#include <exception>

namespace kit {

QString currentExceptionText()
{
    try {
        throw;
    } catch (const Error& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("เกิดข้อผิดพลาดที่ไม่ทราบสาเหตุ");
    }
}

bool guard(const std::function<void()>& fn)
{
    try {
        fn();
        return true;
    } catch (...) {
        const QString text = currentExceptionText();
        try {
            dialogs().showError(text);
        } catch (...) {
            // The error box itself failed: there is nothing more a handler can do.
        }
        return false;
    }
}

} // namespace kit
