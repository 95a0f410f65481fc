#pragma once
// One record editor: the add / edit / cancel / save / delete commands of a list of rows (a
// dataset shown in a grid with editors beside it). Which command is available follows from the
// dataset's state (no rows, a row shown, a row being added or edited), from whether the window
// lets the user write, and, for lists whose commands act on the row the user picked, from whether
// a row was picked. The commands write one way: save posts the row being added or edited
// (Dataset::postIfEditing), a refused save keeps the row as typed, and delete asks first. What a
// window holds unsaved when it closes is the window's own question (FormBase), never the editor's.
#include "kit/data/Dataset.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QAbstractButton;
class QWidget;

namespace kit {

// The commands available, in the order add, edit, cancel, save, delete.
struct RecordCommands {
    bool add = false;
    bool edit = false;
    bool cancel = false;
    bool save = false;
    bool del = false;
    friend bool operator==(const RecordCommands&, const RecordCommands&) = default;
};

// The commands available for a dataset in the given state:
// - hasRow: the dataset shows a row (open and not empty);
// - rowPicked: the row the commands act on was picked (always true for editors that act on the
//   current row as it is);
// - mayWrite: the window lets the user write (the role's rights, a row that may be changed).
// Add, edit and delete write and need mayWrite; while a row is added or edited only cancel and
// save are on (cancel even without mayWrite: it writes nothing).
RecordCommands recordCommands(Dataset::State state, bool hasRow, bool rowPicked, bool mayWrite);

class RecordEditor : public QObject {
    Q_OBJECT
public:
    // The command buttons; any may be left out (nullptr) when the window has no such command.
    struct Buttons {
        QAbstractButton* add = nullptr;
        QAbstractButton* edit = nullptr;
        QAbstractButton* cancel = nullptr;
        QAbstractButton* save = nullptr;
        QAbstractButton* del = nullptr;
    };

    // The editor's parent is usually the window. The buttons' clicks run the commands through the
    // handler guard (an error shows its message; the row stays as it was).
    RecordEditor(Dataset* dataset, const Buttons& buttons, QObject* parent);
    ~RecordEditor() override;

    Dataset* dataset() const { return m_dataset; }

    // Widgets enabled only while a row is added or edited (the row's editors, or a box holding them).
    void setEditors(const QList<QWidget*>& editors);
    // Whether the user may write now (the role's rights, a row the window lets be changed); asked
    // at every update. None set: always.
    void setMayWrite(std::function<bool()> mayWrite);
    // Edit and delete act on a row the user picked (pickRow, from a click on the list), not on
    // whatever row is current: they are off until a row is picked, and again after every save,
    // cancel, delete (also one answered "no"), row move and re-read.
    void setNeedsPickedRow(bool on);
    void pickRow();
    void clearPickedRow();
    bool rowPicked() const { return m_rowPicked; }

    // Delete asks `question` (no delete without a yes) and then says `done` (when not empty).
    // Without a question there is no delete command.
    void setDeleteTexts(const QString& question, const QString& done = QString());
    // Delete also while a row is added or edited. After the same question a row being edited is
    // deleted as it is stored (what was typed is dropped); a row being added was never stored:
    // it is dropped, nothing is deleted, and `dropped` is said instead of `done`.
    void setDeleteWhileEditing(const QString& dropped);
    // With no row to delete, the delete command stays on and says `text` instead of asking.
    void setNothingToDeleteText(const QString& text);

    // Add: `beforeAdd` may refuse (returns false; it tells the user why). `addRow` makes the new
    // row (by default: the dataset is opened when closed and a row appended). `focus` gets the
    // focus after add and edit.
    void setBeforeAdd(std::function<bool()> beforeAdd);
    void setAddRow(std::function<void()> addRow);
    void setFocusOnAdd(QWidget* focus);
    void setFocusOnEdit(QWidget* focus);
    // Save: `check` may refuse (returns false after telling the user why): nothing is written and
    // the row stays as typed. `afterSave` runs once the row is stored.
    void setSaveCheck(std::function<bool()> check);
    void setAfterSave(std::function<void()> afterSave);

    RecordCommands commands() const;

    // The commands (also run by the buttons). Each returns whether it did its work; an error
    // of the database is thrown (the buttons' guard shows it).
    bool add();
    bool edit();
    bool cancel();
    bool save();
    bool remove();

    // Sets the buttons' and editors' enabled state from the dataset's state; runs by itself on
    // every change of the dataset, and is for the window to call when its rights change.
    void updateCommands();

signals:
    void commandsUpdated();

private:
    void connectButton(QAbstractButton* button, bool (RecordEditor::*command)());

    QPointer<Dataset> m_dataset;
    Buttons m_buttons;
    QList<QPointer<QWidget>> m_editors;
    std::function<bool()> m_mayWrite;
    std::function<bool()> m_beforeAdd;
    std::function<void()> m_addRow;
    std::function<bool()> m_saveCheck;
    std::function<void()> m_afterSave;
    QPointer<QWidget> m_focusOnAdd;
    QPointer<QWidget> m_focusOnEdit;
    QString m_deleteQuestion;
    QString m_deleteDone;
    bool m_deleteWhileEditing = false;
    QString m_deleteDropped;
    QString m_nothingToDelete;
    bool m_needsPickedRow = false;
    bool m_rowPicked = false;
};

} // namespace kit
