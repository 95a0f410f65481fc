#pragma once
// Every message box, confirmation, error box, open-file dialog and desktop "open" request of the
// program goes through one replaceable object, so that tests can answer them from a script.
#include <QString>
#include <QUrl>
#include <memory>

class QWidget;

namespace kit {

class ScriptedDialogs;

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A simple message with an OK button.
    virtual void showMessage(const QString& text);
    // OK and Cancel; true for OK.
    virtual bool confirm(const QString& text);
    // The default error box: the error's own text with an OK button.
    virtual void showError(const QString& text);
    // A file to open; an empty text when the user cancelled.
    virtual QString openFileName(const QString& title, const QString& filter);
    // A file to write, proposing proposedPath (folder and name); an empty text when cancelled.
    virtual QString saveFileName(const QString& title, const QString& proposedPath, const QString& filter);
    // Asks the desktop to open the file or address with its registered application.
    virtual bool openUrl(const QUrl& url);

protected:
    // The window that owns the boxes: the active modal window, else the active window.
    static QWidget* ownerWindow();
};

// The object in use (the real message boxes unless replaced).
Dialogs& dialogs();
// Replaces the object in use; nullptr brings back the real message boxes.
void setDialogs(std::unique_ptr<Dialogs> replacement);
// Installs a fresh scripted object (owned by the kit) and returns it.
ScriptedDialogs* installScriptedDialogs();

inline void showMessage(const QString& text) { dialogs().showMessage(text); }
inline bool confirm(const QString& text) { return dialogs().confirm(text); }
inline void showError(const QString& text) { dialogs().showError(text); }

} // namespace kit
