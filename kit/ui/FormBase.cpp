#include "kit/ui/FormBase.h"
#include "kit/data/Dataset.h"
#include "kit/ui/Dialogs.h"
#include "kit/ui/Guard.h"

#include <QHideEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

#include <algorithm>

namespace kit {

FormBase::FormBase(QWidget* owner) : QDialog(owner)
{
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

FormBase::~FormBase() = default;

void FormBase::setCaption(const QString& caption)
{
    setWindowTitle(caption);
    setAccessibleName(caption);
}

QString FormBase::caption() const
{
    return windowTitle();
}

void FormBase::setOpenMaximised(bool maximised)
{
    m_maximised = maximised;
}

void FormBase::ensureCreated()
{
    if (m_created)
        return;
    m_created = true;
    FormCreate();
}

std::exception_ptr FormBase::takeShowError()
{
    std::exception_ptr error = m_showError;
    m_showError = nullptr;
    return error;
}

void FormBase::disarmDefaultButtons()
{
    // QDialog makes the first auto-default button the default one when it is shown, and Enter
    // anywhere in the window then presses it. Buttons made by kit::makeButton are never
    // auto-default; this also covers any button that got into the window another way.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
}

QList<Dataset*> FormBase::pendingDatasets() const
{
    QList<Dataset*> pending;
    for (Dataset* ds : findChildren<Dataset*>()) {
        const Dataset::State state = ds->state();
        if ((state == Dataset::State::Insert || state == Dataset::State::Edit) && ds->modified())
            pending.append(ds);
    }
    return pending;
}

QString FormBase::unsavedChangesQuestion()
{
    return QStringLiteral("ข้อมูลที่แก้ไขยังไม่ได้บันทึก\nต้องการบันทึกข้อมูลก่อนปิดหน้าต่างนี้หรือไม่?");
}

void FormBase::savePendingChanges()
{
    QList<Dataset*> pending = pendingDatasets();
    // detail lists first: their rows belong to the master's stored row
    std::stable_sort(pending.begin(), pending.end(),
                     [](const Dataset* a, const Dataset* b) { return a->master() && !b->master(); });
    for (Dataset* ds : pending)
        ds->post();
}

void FormBase::discardPendingChanges()
{
    for (Dataset* ds : pendingDatasets())
        ds->cancel();
}

void FormBase::reject()
{
    if (hasPendingChanges()) {
        switch (dialogs().askUnsavedChanges(unsavedChangesQuestion())) {
        case UnsavedChoice::Stay:
            return;
        case UnsavedChoice::Save:
            // a refused save shows its message and keeps the window with the rows as typed
            if (!guard([this] { savePendingChanges(); }) || hasPendingChanges())
                return;
            break;
        case UnsavedChoice::Discard:
            if (!guard([this] { discardPendingChanges(); }))
                return;
            break;
        }
    }
    QDialog::reject();
}

void FormBase::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    disarmDefaultButtons();
    m_visibleNow = true;
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    if (m_maximised)
        setWindowState(windowState() | Qt::WindowMaximized);
    try {
        ensureCreated();
        FormShow();
    } catch (...) {
        if (m_runByModalHelper) {
            // A window whose showing fails is closed and destroyed by the modal helper, which
            // hands the error on to the command that opened it.
            m_showError = std::current_exception();
            QTimer::singleShot(0, this, [this] { QDialog::reject(); });
        } else {
            const QString text = currentExceptionText();
            dialogs().showError(text);
        }
    }
    disarmDefaultButtons();   // FormShow may have added buttons
}

void FormBase::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (event->spontaneous() || !m_visibleNow)
        return;
    m_visibleNow = false;
    guard([this] { FormClose(); });
}

} // namespace kit
