#pragma once
// The window a command has opened, found among the application's windows instead of through a
// global instance variable. Header-only; for tests that show windows (they link Qt Widgets).
//
//     kit::setModalRunner([&](QDialog* dialog) {
//         dialog->show();
//         auto* w = testsupport::shownWindow<ReviewHistoryWindow>();
//         QVERIFY(w);
//         ...
//     });
//     button->click();
//     QVERIFY(testsupport::openWindows<ReviewHistoryWindow>().isEmpty());   // destroyed once closed
#include <QApplication>
#include <QList>
#include <QTest>
#include <QWidget>

#include <source_location>

namespace testsupport {

// Every window of class T that exists now, shown or not.
template <class T>
QList<T*> openWindows()
{
    QList<T*> found;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<T*>(widget))
            found << window;
    }
    return found;
}

// The windows of class T that are shown now.
template <class T>
QList<T*> shownWindows()
{
    QList<T*> shown;
    for (T* window : openWindows<T>()) {
        if (window->isVisible())
            shown << window;
    }
    return shown;
}

// The one shown window of class T. When there is none, or more than one, the running test
// fails with a message saying so and nullptr comes back: follow the call with QVERIFY(window).
template <class T>
T* shownWindow(std::source_location where = std::source_location::current())
{
    const QList<T*> shown = shownWindows<T>();
    if (shown.size() == 1)
        return shown.front();
    const QByteArray message = QByteArray("expected one shown window of class ") + T::staticMetaObject.className()
                               + ", found " + QByteArray::number(shown.size());
    QTest::qFail(message.constData(), where.file_name(), int(where.line()));
    return nullptr;
}

} // namespace testsupport
