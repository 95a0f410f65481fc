/*
 * Works out which of the five record commands are on for a dataset and runs them. recordCommands
 * maps the dataset's state and three flags to a RecordCommands; commands() derives those flags
 * from the dataset, the mayWrite callback and the pick, then adjusts delete by the configured
 * texts. updateCommands pushes the result to the buttons and the editor widgets and emits
 * commandsUpdated. The constructor hooks the dataset's signals so every change of row, rows or
 * state re-runs updateCommands. Each command checks commands() first, so a call from code is held
 * to the same rules as a click.
 */
#include "kit/ui/RecordEditor.h"

#include "kit/ui/Dialogs.h"
#include "kit/ui/Guard.h"

#include <QAbstractButton>
#include <QWidget>

namespace kit {

RecordCommands recordCommands(Dataset::State state, bool hasRow, bool rowPicked, bool mayWrite)
{
    RecordCommands c;
    // A state not listed here leaves every command off.
    switch (state) {
    case Dataset::State::Insert:
    case Dataset::State::Edit:
        c.cancel = true;
        c.save = mayWrite;
        break;
    case Dataset::State::Inactive:
        c.add = mayWrite; // the add command opens the list first
        break;
    case Dataset::State::Browse:
        c.add = mayWrite;
        // Example: Browse with a row shown, no pick yet and mayWrite gives add on, edit and delete
        // off.
        c.edit = c.del = mayWrite && hasRow && rowPicked;
        break;
    }
    return c;
}

RecordEditor::RecordEditor(Dataset* dataset, const Buttons& buttons, QObject* parent)
    : QObject(parent), m_dataset(dataset), m_buttons(buttons)
{
    Q_ASSERT(dataset);
    // The picked row is the one a click chose: any other row, a re-read or a finished edit drops it.
    auto unpick = [this] { m_rowPicked = false; };
    // Connected before the update below: Qt calls slots in connection order, so the pick is
    // already dropped when updateCommands reads it on the same signal.
    connect(dataset, &Dataset::currentRowChanged, this, unpick);
    connect(dataset, &Dataset::rowsReset, this, unpick);
    connect(dataset, &Dataset::afterPost, this, unpick);
    connect(dataset, &Dataset::afterCancel, this, unpick);
    connect(dataset, &Dataset::afterDelete, this, unpick);

    auto update = [this] { updateCommands(); };
    connect(dataset, &Dataset::stateChanged, this, update);
    connect(dataset, &Dataset::currentRowChanged, this, update);
    connect(dataset, &Dataset::rowsReset, this, update);
    connect(dataset, &Dataset::rowInserted, this, update);
    connect(dataset, &Dataset::rowRemoved, this, update);
    connect(dataset, &Dataset::afterOpen, this, update);
    connect(dataset, &Dataset::afterClose, this, update);
    connect(dataset, &Dataset::afterPost, this, update);
    connect(dataset, &Dataset::afterCancel, this, update);
    connect(dataset, &Dataset::afterDelete, this, update);

    connectButton(buttons.add, &RecordEditor::add);
    connectButton(buttons.edit, &RecordEditor::edit);
    connectButton(buttons.cancel, &RecordEditor::cancel);
    connectButton(buttons.save, &RecordEditor::save);
    connectButton(buttons.del, &RecordEditor::remove);
    // No dataset signal has fired yet, so the buttons get their first state here.
    updateCommands();
}

RecordEditor::~RecordEditor() = default;

void RecordEditor::connectButton(QAbstractButton* button, bool (RecordEditor::*command)())
{
    if (!button)
        return;
    // Through the guard: an error shows its message and the row stays as it was.
    connect(button, &QAbstractButton::clicked, this, [this, command] {
        // The buttons are set again once the guard returns, so they match the dataset whether the
        // command finished or stopped.
        guard([&] { (this->*command)(); });
        updateCommands();
    });
}

void RecordEditor::setEditors(const QList<QWidget*>& editors)
{
    // Kept as QPointer, so an editor deleted later is skipped by updateCommands rather than
    // touched.
    m_editors.clear();
    for (QWidget* w : editors)
        m_editors.append(w);
    updateCommands();
}

void RecordEditor::setMayWrite(std::function<bool()> mayWrite)
{
    m_mayWrite = std::move(mayWrite);
    updateCommands();
}

void RecordEditor::setNeedsPickedRow(bool on)
{
    m_needsPickedRow = on;
    updateCommands();
}

void RecordEditor::pickRow()
{
    m_rowPicked = true;
    updateCommands();
}

void RecordEditor::clearPickedRow()
{
    m_rowPicked = false;
    updateCommands();
}

void RecordEditor::setDeleteTexts(const QString& question, const QString& done)
{
    m_deleteQuestion = question;
    m_deleteDone = done;
    updateCommands();
}

void RecordEditor::setDeleteWhileEditing(const QString& dropped)
{
    m_deleteWhileEditing = true;
    m_deleteDropped = dropped;
    updateCommands();
}

void RecordEditor::setNothingToDeleteText(const QString& text)
{
    m_nothingToDelete = text;
    updateCommands();
}

// This and the setters below do not change what commands() returns, so unlike those above they do
// not call updateCommands.
void RecordEditor::setBeforeAdd(std::function<bool()> beforeAdd)
{
    m_beforeAdd = std::move(beforeAdd);
}

void RecordEditor::setAddRow(std::function<void()> addRow)
{
    m_addRow = std::move(addRow);
}

void RecordEditor::setFocusOnAdd(QWidget* focus)
{
    m_focusOnAdd = focus;
}

void RecordEditor::setFocusOnEdit(QWidget* focus)
{
    m_focusOnEdit = focus;
}

void RecordEditor::setSaveCheck(std::function<bool()> check)
{
    m_saveCheck = std::move(check);
}

void RecordEditor::setAfterSave(std::function<void()> afterSave)
{
    m_afterSave = std::move(afterSave);
}

RecordCommands RecordEditor::commands() const
{
    if (!m_dataset)
        return {};
    // A row counts only when the dataset is open and has a current row; an open, empty list has
    // none.
    const bool hasRow = m_dataset->active() && m_dataset->currentRow() >= 0;
    // With no callback set, writing is allowed.
    const bool mayWrite = !m_mayWrite || m_mayWrite();
    // Without setNeedsPickedRow the pick flag is passed as true, so edit and delete follow only
    // the current row.
    RecordCommands c = recordCommands(m_dataset->state(), hasRow, !m_needsPickedRow || m_rowPicked, mayWrite);
    const bool editing = m_dataset->isEditing();
    // An empty question turns delete off whatever else holds. While editing with
    // setDeleteWhileEditing, delete follows mayWrite although recordCommands turned it off. With
    // no row and a nothing-to-delete text, delete stays on so the click can say that text.
    if (m_deleteQuestion.isEmpty())
        c.del = false;
    else if (editing && m_deleteWhileEditing)
        c.del = mayWrite;
    else if (!editing && !hasRow && !m_nothingToDelete.isEmpty())
        c.del = mayWrite;
    return c;
}

void RecordEditor::updateCommands()
{
    const RecordCommands c = commands();
    const QPair<QAbstractButton*, bool> states[] = {{m_buttons.add, c.add},
                                                    {m_buttons.edit, c.edit},
                                                    {m_buttons.cancel, c.cancel},
                                                    {m_buttons.save, c.save},
                                                    {m_buttons.del, c.del}};
    for (const auto& [button, on] : states)
        if (button)
            button->setEnabled(on);
    // Editors are on only in insert or edit; with no dataset they are off.
    const bool editing = m_dataset && m_dataset->isEditing();
    for (const QPointer<QWidget>& e : std::as_const(m_editors))
        if (e)
            e->setEnabled(editing);
    emit commandsUpdated();
}

bool RecordEditor::add()
{
    if (!commands().add)
        return false;
    if (m_beforeAdd && !m_beforeAdd())
        return false;
    // A custom addRow replaces opening and appending entirely.
    if (m_addRow) {
        m_addRow();
    } else {
        // Add is on even when the dataset is inactive, so it is opened before appending.
        if (!m_dataset->active())
            m_dataset->open();
        m_dataset->append();
    }
    updateCommands();
    if (m_focusOnAdd)
        m_focusOnAdd->setFocus();
    // Reports whether a row is really being added, since a custom addRow may not put the dataset
    // in insert.
    return m_dataset->state() == Dataset::State::Insert;
}

bool RecordEditor::edit()
{
    if (!commands().edit)
        return false;
    m_dataset->edit();
    updateCommands();
    if (m_focusOnEdit)
        m_focusOnEdit->setFocus();
    return true;
}

bool RecordEditor::cancel()
{
    // Does not ask commands(): cancel needs no write right, only a row in insert or edit, and
    // tolerates a dataset that is gone.
    if (!m_dataset || !m_dataset->isEditing())
        return false;
    m_dataset->cancel();
    updateCommands();
    return true;
}

bool RecordEditor::save()
{
    if (!commands().save)
        return false;
    if (m_saveCheck && !m_saveCheck())
        return false;
    // A refused post throws with the row still in insert or edit, as typed.
    m_dataset->postIfEditing();
    // Runs only when the post returned; a throw skips it and leaves the refresh to the button's
    // handler.
    if (m_afterSave)
        m_afterSave();
    updateCommands();
    return true;
}

bool RecordEditor::remove()
{
    if (!commands().del)
        return false;
    if (!m_dataset->active() || m_dataset->currentRow() < 0) {
        showMessage(m_nothingToDelete); // on without a row only with this text
        return false;
    }
    if (!confirm(m_deleteQuestion)) {
        m_rowPicked = false; // the delete command ends the pick whatever the answer
        updateCommands();
        return false;
    }
    // Read before deleteRow, which changes the state, to choose which text to show.
    const bool adding = m_dataset->state() == Dataset::State::Insert;
    m_dataset->deleteRow(); // a row being added is dropped; one being edited is deleted as stored
    // Example: cancelling a new row shows the dropped text; deleting a stored one shows the done
    // text; an empty text shows nothing.
    const QString& said = adding ? m_deleteDropped : m_deleteDone;
    if (!said.isEmpty())
        showMessage(said);
    updateCommands();
    return true;
}

} // namespace kit
