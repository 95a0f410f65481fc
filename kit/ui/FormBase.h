#pragma once
// The base of every window: a dialog with the FormCreate / FormShow / FormClose hooks of the
// program's windows, its caption, and the maximised opening.
#include <QDialog>
#include <exception>

namespace kit {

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

protected:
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
