#pragma once
// The program's application object: a last safety net that stops an exception at the event
// delivery and shows it in the default error box. Handlers are still connected through the
// guard; this only catches what slipped past it (an event override that throws).
#include <QApplication>

namespace kit {

class SafeApplication : public QApplication {
    Q_OBJECT
public:
    SafeApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace kit
