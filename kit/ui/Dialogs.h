#pragma once
// Every message box, confirmation, error box, open-file dialog and desktop "open" request of the
// program goes through one replaceable object, so that tests can answer them from a script.
#include <QString>
#include <QStringList>
#include <QUrl>
#include <memory>

class QMessageBox;
class QWidget;

namespace kit {

class ScriptedDialogs;

// The answer to closing a window that holds unsaved changes.
enum class UnsavedChoice { Save, Discard, Stay };

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A simple message with an OK button.
    virtual void showMessage(const QString& text);
    // OK and Cancel; true for OK. Cancel is the default button, so Enter alone cancels.
    virtual bool confirm(const QString& text);
    // The default error box: the error's own text with an OK button.
    virtual void showError(const QString& text);
    // A file to open; an empty text when the user cancelled.
    virtual QString openFileName(const QString& title, const QString& filter);
    // A file to write, proposing proposedPath (folder and name); an empty text when cancelled.
    virtual QString saveFileName(const QString& title, const QString& proposedPath, const QString& filter);
    // Asks the desktop to open the file or address with its registered application.
    virtual bool openUrl(const QUrl& url);
    // A question with several answers, one button each (none of them a default button: Enter
    // answers nothing). Returns the index of the chosen button; the last one when the box is
    // closed, so the last button must be the answer that changes nothing.
    virtual int choose(const QString& text, const QStringList& buttons);
    // A window with unsaved changes is being closed: save, discard or stay (stay is the default
    // button, so that Enter neither writes nor drops anything).
    virtual UnsavedChoice askUnsavedChanges(const QString& text);

protected:
    // The window that owns the boxes: the active modal window, else the active window.
    static QWidget* ownerWindow();
};

// The box that askUnsavedChanges shows (also drawn by the screenshots).
std::unique_ptr<QMessageBox> makeUnsavedChangesBox(const QString& text, QWidget* owner);

// The object in use (the real message boxes unless replaced).
Dialogs& dialogs();
// Replaces the object in use; nullptr brings back the real message boxes.
void setDialogs(std::unique_ptr<Dialogs> replacement);
// Installs a fresh scripted object (owned by the kit) and returns it.
ScriptedDialogs* installScriptedDialogs();

inline void showMessage(const QString& text) { dialogs().showMessage(text); }
inline bool confirm(const QString& text) { return dialogs().confirm(text); }
inline void showError(const QString& text) { dialogs().showError(text); }
inline int choose(const QString& text, const QStringList& buttons) { return dialogs().choose(text, buttons); }

} // namespace kit
