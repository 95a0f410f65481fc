// The record editor: which commands a dataset's state and the user's rights leave on, and what
// add, edit, cancel, save and delete do to the rows (a refused save keeps the row as typed).
#include "tests/support/ScratchDb.h"

#include "kit/data/Dataset.h"
#include "kit/ui/DbEditors.h"
#include "kit/ui/RecordEditor.h"
#include "kit/ui/ScriptedDialogs.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using kit::Dataset;
using kit::RecordCommands;
using State = kit::Dataset::State;

// Both State and RecordCommands are declared as metatypes so they can be QTest data columns and
// QFETCH targets in the _data/test slot pairs below.
Q_DECLARE_METATYPE(kit::Dataset::State)
Q_DECLARE_METATYPE(kit::RecordCommands)

namespace {

// Builds a RecordCommands in the fixed order add, edit, cancel, save, del, which is the order of
// the column header in commandsOfAState_data and of the buttons given to the editor, so each
// expectation reads left to right as the five buttons.
RecordCommands cmds(bool add, bool edit, bool cancel, bool save, bool del)
{
    return RecordCommands{add, edit, cancel, save, del};
}

// RecordCommands is only compared with ==, which yields a bool, so this spells out every flag to
// make a failing QVERIFY2 show which command differed.
QString describe(const RecordCommands& c)
{
    return QStringLiteral("add=%1 edit=%2 cancel=%3 save=%4 del=%5")
        .arg(c.add)
        .arg(c.edit)
        .arg(c.cancel)
        .arg(c.save)
        .arg(c.del);
}

} // namespace

// Each test gets a fresh window from init(). The button, editor, dataset and DbEdit pointers point
// at children of that window, so they are invalid after cleanup() resets it until the next init()
// assigns them again.
class TestRecordEditor : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::ScratchDb> db;
    // Stands in for the real dialogs. A confirm consumes the next queued entry of confirmAnswers,
    // and the confirmations, messages and errors shown are recorded for the asserts; clear()
    // empties them between passes.
    kit::ScriptedDialogs* dialogs = nullptr;
    std::unique_ptr<QWidget> window;
    Dataset* rows = nullptr;
    kit::RecordEditor* editor = nullptr;
    QPushButton* add = nullptr;
    QPushButton* edit = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* save = nullptr;
    QPushButton* del = nullptr;
    kit::DbEdit* name = nullptr;
    // The editor reads this only through the lambda given to setMayWrite, so changing it takes
    // effect only when the editor next recomputes its commands, either through updateCommands() or
    // a dataset change.
    bool mayWrite = true;

    // Reads the buttons' enabled states back into a RecordCommands, so the state the editor
    // actually put the widgets in can be compared with the pure rule tested in commandsOfAState.
    RecordCommands shown() const
    {
        return cmds(add->isEnabled(), edit->isEnabled(), cancel->isEnabled(), save->isEnabled(), del->isEnabled());
    }
    // Counts rows in the table itself rather than in the dataset, so it shows what a save or
    // delete really wrote. `where` is pasted into the SQL as is, and the default 1=1 counts every
    // row.
    int stored(const QString& where = QStringLiteral("1=1"))
    {
        return db->scalar(QStringLiteral("SELECT COUNT(*) FROM re_rows WHERE ") + where).toInt();
    }

private slots:
    // The table is created once for all tests. Each init() empties it and stores the same two rows
    // again.
    void initTestCase()
    {
        db = std::make_unique<testsupport::ScratchDb>();
        db->exec(QStringLiteral("CREATE TABLE re_rows (id INT PRIMARY KEY, name VARCHAR(20) NOT NULL) "
                                "DEFAULT CHARSET=tis620"));
    }

    // Every test starts from the same point: stored rows id 1 and id 2, a dataset that is not yet
    // open, write rights on, and a new recorder for dialogs.
    void init()
    {
        dialogs = kit::installScriptedDialogs();
        db->exec(QStringLiteral("DELETE FROM re_rows"));
        db->exec(QStringLiteral("INSERT INTO re_rows VALUES (1,'หนึ่ง'),(2,'สอง')"));
        mayWrite = true;
        window = std::make_unique<QWidget>();
        // Ordering by id makes the first row id 1 and next() land on id 2. deleteAsksFirst relies
        // on this, and editThenCancel expects the first name back.
        rows = kit::makeDataset(window.get(), QStringLiteral("RowsQr"),
                                QStringLiteral("SELECT id, name FROM re_rows ORDER BY id"));
        // Every widget is parented to the window, so window.reset() in cleanup() destroys them all
        // together with the dataset and the editor.
        add = new QPushButton(QStringLiteral("เพิ่ม"), window.get());
        edit = new QPushButton(QStringLiteral("แก้ไข"), window.get());
        cancel = new QPushButton(QStringLiteral("ยกเลิก"), window.get());
        save = new QPushButton(QStringLiteral("บันทึก"), window.get());
        del = new QPushButton(QStringLiteral("ลบ"), window.get());
        name = new kit::DbEdit(window.get());
        // The bound name editor is the one the tests check for being enabled and for the text it
        // shows after a refused save.
        name->bind(rows, QStringLiteral("name"));
        // The buttons are passed in the same order as the fields of RecordCommands, which is the
        // order shown() reads them back in.
        editor = new kit::RecordEditor(rows, {add, edit, cancel, save, del}, window.get());
        // Editors registered here are switched on only while a row is being added or edited, as
        // buttonsFollowTheDataset and addThenSave assert.
        editor->setEditors({name});
        // The lambda captures this and reads mayWrite at each call instead of copying its value
        // now.
        editor->setMayWrite([this] { return mayWrite; });
        // The first text is the question asked before deleting, and the second is the message
        // shown after a delete. noDeleteWithoutAQuestion shows that an empty question turns delete
        // off.
        editor->setDeleteTexts(QStringLiteral("ลบหรือไม่?"), QStringLiteral("ลบแล้ว"));
    }

    void cleanup()
    {
        window.reset();
    }

    // ---- which commands are on ------------------------------------------------------------

    void commandsOfAState_data()
    {
        // These are the inputs of the pure rule: the dataset state, whether there is a current
        // row, whether the user picked it, and the right to write.
        QTest::addColumn<State>("state");
        QTest::addColumn<bool>("hasRow");
        QTest::addColumn<bool>("picked");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<RecordCommands>("expected");
        //                                                                      add    edit   cancel save   del
        QTest::newRow("closed") << State::Inactive << false << true << true << cmds(true, false, false, false, false);
        // Without the right to write, even add is off. No row in this table turns on a command
        // that could start a write.
        QTest::newRow("closed, read-only") << State::Inactive << false << true << false << cmds(false, false, false, false, false);
        QTest::newRow("empty") << State::Browse << false << true << true << cmds(true, false, false, false, false);
        QTest::newRow("empty, read-only") << State::Browse << false << true << false << cmds(false, false, false, false, false);
        QTest::newRow("a row") << State::Browse << true << true << true << cmds(true, true, false, false, true);
        QTest::newRow("a row, read-only") << State::Browse << true << true << false << cmds(false, false, false, false, false);
        // With picked false, edit and delete stay off in Browse even though a row exists. All the
        // earlier rows pass picked as true.
        QTest::newRow("a row not picked") << State::Browse << true << false << true << cmds(true, false, false, false, false);
        // While adding or editing, only cancel and save are on. Save also needs the right to write
        // but cancel does not, so a pending change can always be thrown away.
        QTest::newRow("adding") << State::Insert << true << true << true << cmds(false, false, true, true, false);
        QTest::newRow("adding, read-only") << State::Insert << true << true << false << cmds(false, false, true, false, false);
        QTest::newRow("editing") << State::Edit << true << true << true << cmds(false, false, true, true, false);
        // Once editing, the pick no longer matters: the result is the same as with picked true.
        QTest::newRow("editing, not picked") << State::Edit << true << false << true << cmds(false, false, true, true, false);
        QTest::newRow("editing, read-only") << State::Edit << true << true << false << cmds(false, false, true, false, false);
    }
    void commandsOfAState()
    {
        QFETCH(State, state);
        QFETCH(bool, hasRow);
        QFETCH(bool, picked);
        QFETCH(bool, writable);
        QFETCH(RecordCommands, expected);
        // This calls the rule directly with no widgets, so a failure here points at
        // kit::recordCommands and not at the signal wiring.
        const RecordCommands got = kit::recordCommands(state, hasRow, picked, writable);
        QVERIFY2(got == expected, qPrintable(describe(got) + QStringLiteral(" expected ") + describe(expected)));
    }

    // The buttons and editors follow the dataset, whoever changes it.
    void buttonsFollowTheDataset()
    {
        // A closed dataset with write rights offers only add, matching the "closed" row of the
        // table.
        QVERIFY(shown() == cmds(true, false, false, false, false)); // closed
        rows->open();
        QVERIFY2(shown() == cmds(true, true, false, false, true), qPrintable(describe(shown())));
        QVERIFY(!name->isEnabled());
        // Setting a value directly puts the dataset into Edit, and the editor follows without the
        // edit button being clicked. This shows the editor reacts to the dataset's state itself.
        rows->setValue(QStringLiteral("name"), QStringLiteral("แก้"));   // typed without the edit command
        QVERIFY(shown() == cmds(false, false, true, true, false));
        QVERIFY(name->isEnabled());
        rows->cancel();
        QVERIFY(shown() == cmds(true, true, false, false, true));
        mayWrite = false;
        // The mayWrite lambda is only consulted when commands are recomputed, and nothing about
        // the dataset changed, so the recompute is triggered by hand.
        editor->updateCommands();
        QVERIFY(shown() == cmds(false, false, false, false, false));
        // The table is emptied behind the dataset's back, and mayWrite is restored before
        // refresh() so the recompute that refresh causes sees the right to write. The list is now
        // open and empty, so only add is on.
        db->exec(QStringLiteral("DELETE FROM re_rows"));
        mayWrite = true;
        rows->refresh();
        QVERIFY(shown() == cmds(true, false, false, false, false));
    }

    // Lists whose commands act on the row the user picked: edit and delete wait for a pick, and a
    // save, cancel or other row drops it.
    void pickedRow()
    {
        // With this set, edit and delete wait for pickRow() on the current row, even though the
        // dataset is open on a row.
        editor->setNeedsPickedRow(true);
        rows->open();
        QVERIFY(shown() == cmds(true, false, false, false, false));
        editor->pickRow();
        QVERIFY(shown() == cmds(true, true, false, false, true));
        // Moving to another row drops the pick, so edit and delete go off again.
        rows->next();
        QVERIFY(shown() == cmds(true, false, false, false, false));
        editor->pickRow();
        edit->click();
        QVERIFY(shown() == cmds(false, false, true, true, false));
        cancel->click();
        QVERIFY(shown() == cmds(true, false, false, false, false));
        editor->pickRow();
        edit->click();
        save->click();
        QVERIFY(shown() == cmds(true, false, false, false, false));
        editor->pickRow();
        // The queued "no" makes the delete change nothing. Even so, the pick is dropped
        // afterwards, as the final assert shows.
        dialogs->confirmAnswers.enqueue(false);
        del->click();
        QCOMPARE(rows->rowCount(), 2);
        QVERIFY(shown() == cmds(true, false, false, false, false));
    }

    // ---- post and cancel -----------------------------------------------------------------

    void addThenSave()
    {
        rows->open();
        add->click();
        QCOMPARE(rows->state(), State::Insert);
        QVERIFY(shown() == cmds(false, false, true, true, false));
        QVERIFY(name->isEnabled());
        // The id must be set explicitly, and 3 is not stored yet, so the insert cannot clash with
        // rows 1 or 2.
        rows->setValue(QStringLiteral("id"), 3);
        rows->setValue(QStringLiteral("name"), QStringLiteral("สาม"));
        save->click();
        // Any database error the editor reported is joined into the failure message so it is
        // visible in the test log.
        QVERIFY2(dialogs->errors.isEmpty(), qPrintable(dialogs->errors.join(u'\n')));
        QCOMPARE(rows->state(), State::Browse);
        QCOMPARE(stored(QStringLiteral("id = 3 AND name = 'สาม'")), 1);
        // The name editor goes off again once the dataset is back in Browse.
        QVERIFY(!name->isEnabled());
    }

    void addOpensAClosedList()
    {
        // add() on a closed dataset opens it first. That gives a row count of 3: the two stored
        // rows plus the pending new one.
        QVERIFY(editor->add());
        QVERIFY(rows->active());
        QCOMPARE(rows->state(), State::Insert);
        QCOMPARE(rows->rowCount(), 3);
    }

    void editThenCancel()
    {
        rows->open();
        edit->click();
        QCOMPARE(rows->state(), State::Edit);
        rows->setValue(QStringLiteral("name"), QStringLiteral("เปลี่ยน"));
        cancel->click();
        QCOMPARE(rows->state(), State::Browse);
        // Cancel restores the field from row id 1, and the stored count proves the changed name
        // was never written.
        QCOMPARE(rows->asString(QStringLiteral("name")), QStringLiteral("หนึ่ง"));
        QCOMPARE(stored(QStringLiteral("name = 'หนึ่ง'")), 1);
    }

    void cancelDropsANewRow()
    {
        rows->open();
        add->click();
        rows->setValue(QStringLiteral("id"), 9);
        // Cancelling an insert removes the pending row from the dataset, so the count returns from
        // 3 to 2 and the table is untouched.
        cancel->click();
        QCOMPARE(rows->rowCount(), 2);
        QCOMPARE(stored(), 2);
    }

    // Save with nothing being added or edited writes nothing and is not an error.
    void saveWithNothingPending()
    {
        rows->open();
        // save() returns false when no row is being added or edited, and it shows no error for
        // that.
        QVERIFY(!editor->save());
        QVERIFY(dialogs->errors.isEmpty());
    }

    // A save the database refuses (a key already stored) and one the window's check refuses
    // both leave the row being added, with what was typed.
    void refusedSaveKeepsTheRow_data()
    {
        QTest::addColumn<bool>("byCheck");
        QTest::newRow("refused by the database") << false;
        QTest::newRow("refused by the window's check") << true;
    }
    void refusedSaveKeepsTheRow()
    {
        QFETCH(bool, byCheck);
        bool afterSaveRan = false;
        // The flag records whether the after-save hook ran. Only a save that actually stored may
        // run it.
        editor->setAfterSave([&] { afterSaveRan = true; });
        if (byCheck)
            editor->setSaveCheck([] {
                kit::showMessage(QStringLiteral("ไม่ได้"));
                return false;
            });
        rows->open();
        add->click();
        // Without the check, id 1 is already stored, so the database refuses the insert. With the
        // check, the free id 5 is used so that only the check can refuse.
        rows->setValue(QStringLiteral("id"), byCheck ? 5 : 1);
        rows->setValue(QStringLiteral("name"), QStringLiteral("พิมพ์ไว้"));
        save->click();
        // A refusal by the check surfaces as its message only. A refusal by the database surfaces
        // as exactly one error.
        if (byCheck)
            QCOMPARE(dialogs->messages, QStringList{QStringLiteral("ไม่ได้")});
        else
            QCOMPARE(dialogs->errors.size(), 1);
        QVERIFY(!afterSaveRan);
        QCOMPARE(rows->state(), State::Insert);
        QCOMPARE(rows->asString(QStringLiteral("name")), QStringLiteral("พิมพ์ไว้"));
        // Both the dataset field and the line edit still hold the typed text, so the row was not
        // reloaded or dropped after the refusal.
        QCOMPARE(name->lineEdit()->text(), QStringLiteral("พิมพ์ไว้"));
        QVERIFY(shown() == cmds(false, false, true, true, false));
        QCOMPARE(stored(), 2);
        // corrected, it is stored
        editor->setSaveCheck({});
        rows->setValue(QStringLiteral("id"), 7);
        save->click();
        QCOMPARE(rows->state(), State::Browse);
        QCOMPARE(stored(QStringLiteral("id = 7 AND name = 'พิมพ์ไว้'")), 1);
        QVERIFY(afterSaveRan);
    }

    // An add the window refuses (what the row would belong to is missing) makes no row.
    void refusedAdd()
    {
        // When the before-add hook returns false, add stops before a row is inserted, so the state
        // stays Browse with two rows.
        editor->setBeforeAdd([] { return false; });
        rows->open();
        add->click();
        QCOMPARE(rows->state(), State::Browse);
        QCOMPARE(rows->rowCount(), 2);
    }

    // ---- delete ----------------------------------------------------------------------------

    void deleteAsksFirst_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void deleteAsksFirst()
    {
        QFETCH(bool, answer);
        rows->open();
        // This moves to row id 2 so the delete targets the second stored row.
        rows->next();
        // The answer must be queued before the click, because the confirm inside the delete
        // consumes it.
        dialogs->confirmAnswers.enqueue(answer);
        del->click();
        QCOMPARE(dialogs->confirmations, QStringList{QStringLiteral("ลบหรือไม่?")});
        // A "yes" removes id 2 from both the table and the dataset and shows the done message. A
        // "no" changes nothing and shows no message.
        QCOMPARE(stored(QStringLiteral("id = 2")), answer ? 0 : 1);
        QCOMPARE(rows->rowCount(), answer ? 1 : 2);
        QCOMPARE(dialogs->messages, answer ? QStringList{QStringLiteral("ลบแล้ว")} : QStringList{});
    }

    // A list that offers delete while a row is added or edited: the row being edited is deleted
    // as stored, the row being added is only dropped, and "no" keeps either as typed.
    void deleteWhileEditing_data()
    {
        QTest::addColumn<bool>("adding");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<int>("storedAfter");
        QTest::addColumn<QStringList>("messages");
        // Dropping a new row stores nothing, so the count stays at 2. The message is the text
        // given to setDeleteWhileEditing, not the done text.
        QTest::newRow("adding, yes") << true << true << 2 << QStringList{QStringLiteral("ยังไม่ได้บันทึก")};
        QTest::newRow("adding, no") << true << false << 2 << QStringList{};
        // Deleting the edited row removes stored row id 1, leaving 1 row, and shows the usual done
        // message.
        QTest::newRow("editing, yes") << false << true << 1 << QStringList{QStringLiteral("ลบแล้ว")};
        QTest::newRow("editing, no") << false << false << 2 << QStringList{};
    }
    void deleteWhileEditing()
    {
        QFETCH(bool, adding);
        QFETCH(bool, answer);
        QFETCH(int, storedAfter);
        QFETCH(QStringList, messages);
        rows->open();
        (adding ? add : edit)->click();
        QVERIFY(!del->isEnabled()); // not offered by default
        // This turns delete on during Insert and Edit at once, as the next line checks, and sets
        // the text shown when a new row is only dropped.
        editor->setDeleteWhileEditing(QStringLiteral("ยังไม่ได้บันทึก"));
        QVERIFY(del->isEnabled());
        if (adding)
            rows->setValue(QStringLiteral("id"), 3);
        rows->setValue(QStringLiteral("name"), QStringLiteral("พิมพ์ไว้"));
        dialogs->confirmAnswers.enqueue(answer);
        del->click();
        QCOMPARE(dialogs->confirmations, QStringList{QStringLiteral("ลบหรือไม่?")});
        QCOMPARE(dialogs->messages, messages);
        // No errors appear in any case, so dropping an unsaved row never attempts a database
        // delete.
        QCOMPARE(dialogs->errors, QStringList());
        QCOMPARE(stored(), storedAfter);
        // The typed name never reaches the table, whatever the answer.
        QCOMPARE(stored(QStringLiteral("name = 'พิมพ์ไว้'")), 0);
        if (answer) {
            QCOMPARE(rows->state(), State::Browse);
            // After a yes, the dataset's count matches the table: 2 when the new row was dropped,
            // 1 when the edited row was deleted.
            QCOMPARE(rows->rowCount(), storedAfter);
            QVERIFY(!name->isEnabled());
        } else {
            // After a no, the dataset stays in the state it was in, with the typed text, and the
            // name editor stays on.
            QCOMPARE(rows->state(), adding ? State::Insert : State::Edit);
            QCOMPARE(rows->asString(QStringLiteral("name")), QStringLiteral("พิมพ์ไว้"));
            QVERIFY(name->isEnabled());
        }
    }

    // A list that says when there is nothing to delete keeps the command on without a row (not
    // without the right to write), and says so instead of asking.
    void nothingToDelete_data()
    {
        QTest::addColumn<bool>("withText");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<bool>("offered");
        // Delete without a row is offered only when a nothing-to-delete text is set and writing is
        // allowed. Without the text, the rule from commandsOfAState applies.
        QTest::newRow("said") << true << true << true;
        QTest::newRow("said, read-only") << true << false << false;
        QTest::newRow("not said") << false << true << false;
    }
    void nothingToDelete()
    {
        QFETCH(bool, withText);
        QFETCH(bool, writable);
        QFETCH(bool, offered);
        // The table is emptied before any open, so the second pass opens an empty list.
        db->exec(QStringLiteral("DELETE FROM re_rows"));
        mayWrite = writable;
        if (withText)
            editor->setNothingToDeleteText(QStringLiteral("ไม่มีข้อมูลให้ลบ"));
        // The first pass runs with the list closed and the second with it open and empty.
        // dialogs->clear() resets the recorded lists between them.
        for (bool open : {false, true}) { // the list closed, then open and empty
            if (open)
                rows->open();
            // mayWrite and the nothing-to-delete text changed without any dataset change, so the
            // commands are recomputed by hand.
            editor->updateCommands();
            QCOMPARE(del->isEnabled(), offered);
            // On a disabled button, click() does nothing. When delete is offered, the text is
            // shown and no confirmation is asked.
            del->click();
            QCOMPARE(dialogs->confirmations, QStringList());
            QCOMPARE(dialogs->messages, offered ? QStringList{QStringLiteral("ไม่มีข้อมูลให้ลบ")} : QStringList{});
            dialogs->clear();
        }
        // With a row the command asks as usual.
        db->exec(QStringLiteral("INSERT INTO re_rows VALUES (1,'หนึ่ง')"));
        rows->refresh();
        // With a row present and no pick required, delete follows only the right to write.
        QCOMPARE(del->isEnabled(), writable);
    }

    void noDeleteWithoutAQuestion()
    {
        // With an empty question, delete stays off even with rows, and calling remove() directly
        // returns false and deletes nothing.
        editor->setDeleteTexts(QString());
        rows->open();
        QVERIFY(!del->isEnabled());
        QVERIFY(!editor->remove());
        QCOMPARE(stored(), 2);
    }

    // Without the right to write nothing is written, also when the command is run directly.
    void noRightsNoWrites()
    {
        mayWrite = false;
        rows->open();
        // Each command returns false when called directly without the right to write, the dataset
        // stays in Browse, and no confirmation is asked.
        QVERIFY(!editor->add());
        QVERIFY(!editor->edit());
        QVERIFY(!editor->remove());
        QCOMPARE(rows->state(), State::Browse);
        QCOMPARE(stored(), 2);
        QVERIFY(dialogs->confirmations.isEmpty());
    }
};

// QTEST_MAIN creates the application object the widgets need, and the .moc include is required
// because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestRecordEditor)
#include "tst_ui_recordeditor.moc"
