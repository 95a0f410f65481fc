#pragma once
// The base of every window: a dialog with the FormCreate / FormShow / FormClose hooks of the
// program's windows, its caption, and the maximised opening.
#include <QDialog>
#include <QList>
#include <exception>

namespace kit {

class Dataset;

class FormBase : public QDialog {
    Q_OBJECT
public:
    explicit FormBase(QWidget* owner = nullptr);
    ~FormBase() override;

    // The window's caption (its title, and what automation finds it by).
    void setCaption(const QString& caption);
    QString caption() const;

    // Opens maximised (the program's working windows do).
    void setOpenMaximised(bool maximised);
    bool openMaximised() const { return m_maximised; }

    // Runs FormCreate once; called by the modal helper before showing, and by the first show.
    // An error in FormCreate goes to the caller.
    void ensureCreated();

    // An error raised by FormShow while the window was run by the modal helper; the helper
    // rethrows it once the window has closed.
    std::exception_ptr takeShowError();
    void setRunByModalHelper(bool on) { m_runByModalHelper = on; }

    // The window's hooks, public like every handler so that a test can run them.
    virtual void FormCreate() {}
    virtual void FormShow() {}
    virtual void FormClose() {}

    // No button of the window is a default or auto-default button, so Enter never presses one
    // (run again at every show for buttons added since).
    void disarmDefaultButtons();
    // The window's datasets that hold a changed row not yet stored. A window whose datasets
    // hold rows it prepared itself (nothing typed yet) leaves those out.
    virtual QList<Dataset*> pendingDatasets() const;
    bool hasPendingChanges() const { return !pendingDatasets().isEmpty(); }

    // Escape, the close button and every other rejection: with unsaved changes the user is
    // asked to save, discard or stay; the window closes only when nothing is left pending.
    void reject() override;

    // The question asked then.
    static QString unsavedChangesQuestion();

protected:
    // Stores the pending rows as the window's own save commands would (with their checks); a
    // refusal throws or leaves a row pending, and the window stays open. By default every
    // pending dataset is posted, detail lists before their master.
    virtual void savePendingChanges();
    // Drops the pending rows; by default every pending dataset is cancelled.
    virtual void discardPendingChanges();

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool m_created = false;
    bool m_shownOnce = false;
    bool m_visibleNow = false;
    bool m_maximised = false;
    bool m_runByModalHelper = false;
    std::exception_ptr m_showError;
};

} // namespace kit
