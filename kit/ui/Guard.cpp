#include "kit/ui/Guard.h"
#include "kit/ui/Dialogs.h"

#include "kit/data/Dataset.h"
#include "kit/data/Errors.h"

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

namespace {

// Another user changed the row meanwhile: the user chooses between reading it again (their
// changes go) and going back to what they typed (nothing is lost until they choose).
void offerReload(const ConcurrentEditError& e)
{
    const QPointer<Dataset> dataset = e.dataset();
    if (!dataset) {
        dialogs().showError(e.message());
        return;
    }
    const int answer = dialogs().choose(
        e.message() + QStringLiteral("\n\nเปิดข้อมูลล่าสุดจากฐานข้อมูล (สิ่งที่ท่านแก้ไขไว้จะถูกยกเลิก) "
                                     "หรือกลับไปที่ข้อมูลที่ท่านพิมพ์ไว้?"),
        {QStringLiteral("เปิดข้อมูลล่าสุด"), QStringLiteral("กลับไปที่ข้อมูลที่พิมพ์ไว้")});
    if (answer != 0 || !dataset)
        return;
    dataset->cancel();
    dataset->refreshRecord();
}

} // namespace

bool guard(const std::function<void()>& fn)
{
    try {
        fn();
        return true;
    } catch (const Abort&) {
        return false; // the user was asked or told already
    } catch (const ConcurrentEditError& e) {
        try {
            offerReload(e);
        } catch (...) {
            const QString text = currentExceptionText();
            try {
                dialogs().showError(text);
            } catch (...) {
            }
        }
        return false;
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
