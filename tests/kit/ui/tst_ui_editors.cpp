// The data-aware editors against a real dataset: showing the current row, writing user changes,
// the value-changed event, NULL handling, and the particular rules of each editor.
#include "tests/support/ScratchDb.h"

#include "kit/ui/DbEditors.h"
#include "kit/ui/Guard.h"
#include "kit/ui/Int64SpinBox.h"
#include "kit/ui/Labelled.h"
#include "kit/format/NumberFormat.h"
#include "kit/ui/ScriptedDialogs.h"

#include "kit/data/Dataset.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QRadioButton>
#include <QTabWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>
#include <memory>

using kit::Dataset;

namespace {

// The column list spans every field the editors bind to, plus `pic` for the image test; `ORDER BY
// id` makes row index 0, 1 and 2 the ids 1, 2 and 3 inserted by `init`.
const QString kItems = QStringLiteral(
    "SELECT id, name, memo, amount, start_date, flag, choice, status, list_id, pic FROM ui_items ORDER BY id");

} // namespace

// Test class that runs each data-aware editor against datasets over a scratch database; `init` and
// `cleanup` rebuild the rows, datasets, window and scripted dialogs around every test function, so
// each test starts from the same three rows.
class TestUiEditors : public QObject {
    Q_OBJECT

private:
    // Created once in `initTestCase` and dropped in `cleanupTestCase`, so the tables outlive the
    // per-test datasets.
    std::unique_ptr<testsupport::ScratchDb> db;
    // Dataset over `ui_items` that the editors bind to; it is rebuilt and reopened in every
    // `init`, so each test starts on row id 1 in browse state.
    std::unique_ptr<Dataset> items;
    // Dataset over `ui_list` that the lookup editor takes its keys and captions from.
    std::unique_ptr<Dataset> list;
    // Exposed top-level window whose vertical layout hosts the editors; resetting it in `cleanup`
    // destroys every editor made as its child.
    std::unique_ptr<QWidget> window;
    // Scripted dialogs from `installScriptedDialogs`; tests read its `errors` and `messages` and
    // queue file paths in `fileAnswers`.
    kit::ScriptedDialogs* dialogs = nullptr;

    // One editor of each kind, bound to the field it edits.
    kit::DbEditor* makeEditor(const QString& kind)
    {
        // Stays null for an unknown kind; every kind used by the data functions has a branch
        // below.
        kit::DbEditor* editor = nullptr;
        if (kind == QLatin1String("edit"))
            editor = new kit::DbEdit(window.get());
        else if (kind == QLatin1String("memo"))
            editor = new kit::DbMemo(window.get());
        else if (kind == QLatin1String("number"))
            editor = new kit::DbNumberEdit(window.get());
        else if (kind == QLatin1String("spin"))
            editor = new kit::DbSpinEdit(window.get());
        else if (kind == QLatin1String("date"))
            editor = new kit::DbDateEdit(window.get());
        else if (kind == QLatin1String("check"))
            editor = new kit::DbCheckBox(QStringLiteral("ใช้งาน"), window.get());
        else if (kind == QLatin1String("radio")) {
            // The item keys 1, 2 and 3 match the values in the `choice` column, so rows 1 and 2
            // check the first and second button and the NULL in row 3 checks none.
            auto* radio = new kit::DbRadioGroup(window.get());
            radio->addItem(QStringLiteral("ดำเนินการเอง"), 1);
            radio->addItem(QStringLiteral("จ้างเหมา"), 2);
            radio->addItem(QStringLiteral("อื่น ๆ"), 3);
            radio->setColumns(2);
            editor = radio;
        } else if (kind == QLatin1String("combo")) {
            // `YES` and `NO` are the `status` values of rows 1 and 2; `changeAsUser` types
            // `MAYBE`, which is not an item, into the combo's line edit.
            auto* combo = new kit::DbComboBox(window.get());
            combo->addItems({QStringLiteral("YES"), QStringLiteral("NO")});
            editor = combo;
        } else if (kind == QLatin1String("lookup")) {
            // Items come from `list` keyed by `list_id` and captioned by `list_name`, so row 1's
            // key 2 shows the second caption and row 3's key 99 matches no item.
            auto* lookup = new kit::DbLookupCombo(window.get());
            lookup->setListSource(list.get(), QStringLiteral("list_id"), QStringLiteral("list_name"));
            editor = lookup;
        }
        // Each editor goes into the window's layout and is shown; `hiddenEditorShowsTheCurrentRow`
        // later moves it onto a tab page that is not current.
        window->layout()->addWidget(editor);
        editor->show();
        return editor;
    }

    // Maps an editor kind to the column it is bound to; `number` and `spin` share `amount`.
    static QString fieldOf(const QString& kind)
    {
        static const QHash<QString, QString> fields{
            {QStringLiteral("edit"), QStringLiteral("name")},
            {QStringLiteral("memo"), QStringLiteral("memo")},
            {QStringLiteral("number"), QStringLiteral("amount")},
            {QStringLiteral("spin"), QStringLiteral("amount")},
            {QStringLiteral("date"), QStringLiteral("start_date")},
            {QStringLiteral("check"), QStringLiteral("flag")},
            {QStringLiteral("radio"), QStringLiteral("choice")},
            {QStringLiteral("combo"), QStringLiteral("status")},
            {QStringLiteral("lookup"), QStringLiteral("list_id")},
        };
        // An unknown kind gives an empty string, which `QHash::value` returns by default.
        return fields.value(kind);
    }

    // What the editor shows, as a person would read it.
    static QString shown(const QString& kind, kit::DbEditor* editor)
    {
        // Reads through each editor's own accessors; the first `qobject_cast` that matches decides
        // which widget is read.
        if (auto* e = qobject_cast<kit::DbEdit*>(editor))
            return e->lineEdit()->text();
        if (auto* e = qobject_cast<kit::DbMemo*>(editor))
            return e->textEdit()->toPlainText();
        if (auto* e = qobject_cast<kit::DbNumberEdit*>(editor))
            return e->lineEdit()->text();
        if (auto* e = qobject_cast<kit::DbDateEdit*>(editor))
            return e->lineEdit()->text();
        if (auto* e = qobject_cast<kit::DbCheckBox*>(editor))
            return e->checkBox()->isChecked() ? QStringLiteral("ticked") : QStringLiteral("unticked");
        // A radio group reads as the caption of its checked button, or an empty string when none
        // is checked, as with the NULL choice in row 3.
        if (auto* e = qobject_cast<kit::DbRadioGroup*>(editor)) {
            for (int i = 0; i < e->count(); ++i)
                if (e->button(i)->isChecked())
                    return e->itemLabel(i)->text();
            return QString();
        }
        if (auto* e = qobject_cast<kit::DbComboBox*>(editor))
            return e->comboBox()->currentText();
        if (auto* e = qobject_cast<kit::DbLookupCombo*>(editor))
            return e->comboBox()->currentText();
        Q_UNUSED(kind);
        // No cast matched; the `?` makes any comparison against expected text fail visibly.
        return QStringLiteral("?");
    }

    // What the editor's widgets show, read from them directly (not through the editor's accessors,
    // which bring a hidden editor's widget up to date first).
    static QString shownByWidgets(kit::DbEditor* editor)
    {
        // A memo is tried first because it holds a `QPlainTextEdit` rather than a line edit.
        if (auto* memo = editor->findChild<QPlainTextEdit*>())
            return memo->toPlainText();
        // Combo boxes come before line edits because an editable `QComboBox` owns a `QLineEdit`
        // child, which `findChild<QLineEdit*>` would otherwise find first.
        if (auto* combo = editor->findChild<QComboBox*>())
            return combo->currentText();
        if (auto* line = editor->findChild<QLineEdit*>())
            return line->text();
        if (auto* box = editor->findChild<QCheckBox*>())
            return box->isChecked() ? QStringLiteral("ticked") : QStringLiteral("unticked");
        // For a radio group, the position of the checked button among the found buttons is used as
        // the item index for `itemLabel`.
        const QList<QRadioButton*> buttons = editor->findChildren<QRadioButton*>();
        for (qsizetype i = 0; i < buttons.size(); ++i)
            if (buttons[i]->isChecked())
                return qobject_cast<kit::DbRadioGroup*>(editor)->itemLabel(int(i))->text();
        return QString();
    }

    // Key presses carrying any characters (QTest::keyClicks takes ASCII only).
    static void typeText(QWidget* w, const QString& text)
    {
        // Each character is sent as the text of a `Key_unknown` click, so Thai letters, curly
        // quotes and other non-ASCII characters reach the widget as typed input.
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    // Typing replaces the whole contents: focus is set and any line edit or plain text edit is
    // fully selected before the ASCII keys are sent.
    static void typeInto(QWidget* w, const QString& text)
    {
        // Focus comes first so that the key events reach a widget that accepts them.
        w->setFocus();
        if (auto* le = qobject_cast<QLineEdit*>(w))
            le->selectAll();
        if (auto* pe = qobject_cast<QPlainTextEdit*>(w))
            pe->selectAll();
        QTest::keyClicks(w, text);
    }

    // A change made with the mouse or the keyboard.
    static void changeAsUser(const QString& kind, kit::DbEditor* editor)
    {
        // On row id 1, the change each kind makes is the one
        // `userChangeEditsTheRowAndSetsTheField_data` expects. The spin's Up key moves
        // 3,000,000,000 to 3,000,000,001. The click unticks the `'1'` flag, giving `'0'`. The
        // click on button 1 chooses key 2. The Down key moves the lookup from key 2, the second
        // item, to key 3.
        if (kind == QLatin1String("edit"))
            typeInto(qobject_cast<kit::DbEdit*>(editor)->lineEdit(), QStringLiteral("New name"));
        else if (kind == QLatin1String("memo"))
            typeInto(qobject_cast<kit::DbMemo*>(editor)->textEdit(), QStringLiteral("abc"));
        else if (kind == QLatin1String("spin"))
            QTest::keyClick(qobject_cast<kit::DbSpinEdit*>(editor)->spinBox(), Qt::Key_Up);
        else if (kind == QLatin1String("number"))
            typeInto(qobject_cast<kit::DbNumberEdit*>(editor)->lineEdit(), QStringLiteral("1234"));
        else if (kind == QLatin1String("date"))
            typeInto(qobject_cast<kit::DbDateEdit*>(editor)->lineEdit(), QStringLiteral("05/06/2024"));
        else if (kind == QLatin1String("check"))
            QTest::mouseClick(qobject_cast<kit::DbCheckBox*>(editor)->checkBox(), Qt::LeftButton);
        else if (kind == QLatin1String("radio"))
            QTest::mouseClick(qobject_cast<kit::DbRadioGroup*>(editor)->button(1), Qt::LeftButton);
        else if (kind == QLatin1String("combo"))
            typeInto(qobject_cast<kit::DbComboBox*>(editor)->comboBox()->lineEdit(), QStringLiteral("MAYBE"));
        else if (kind == QLatin1String("lookup"))
            QTest::keyClick(qobject_cast<kit::DbLookupCombo*>(editor)->comboBox(), Qt::Key_Down);
    }

    // Data column with one row per editor kind, for tests that need no expected values per kind.
    void addKinds()
    {
        QTest::addColumn<QString>("kind");
        for (const char* k : {"edit", "memo", "number", "spin", "date", "check", "radio", "combo", "lookup"})
            QTest::newRow(k) << QString::fromLatin1(k);
    }

private slots:
    // Runs once before all tests: the two tables and the three list rows stay for the whole run,
    // while `ui_items` rows are reseeded in `init`.
    void initTestCase()
    {
        db = std::make_unique<testsupport::ScratchDb>();
        db->exec(QStringLiteral(
            "CREATE TABLE ui_list (list_id INT PRIMARY KEY, list_name VARCHAR(50)) DEFAULT CHARSET=tis620"));
        db->exec(QStringLiteral(
            "CREATE TABLE ui_items (id INT AUTO_INCREMENT PRIMARY KEY, name VARCHAR(100) NULL, "
            "memo TEXT NULL, amount BIGINT NULL, start_date DATE NULL, flag CHAR(1) NULL, "
            "choice INT NULL, status VARCHAR(10) NULL, list_id INT NULL, pic BLOB NULL) "
            "DEFAULT CHARSET=tis620"));
        // Three list keys, 1 to 3; row 3 of `ui_items` refers to key 99, which is not among them.
        db->exec(QStringLiteral("INSERT INTO ui_list VALUES (1,'หนึ่ง'),(2,'สอง'),(3,'สาม')"));
    }

    // Runs before every test function and every data row.
    void init()
    {
        // Installs fresh scripted dialogs, so `errors`, `messages` and `fileAnswers` are those of
        // this test alone.
        dialogs = kit::installScriptedDialogs();
        db->exec(QStringLiteral("DELETE FROM ui_items"));
        // Row id 1 fills every field, including an amount above the 32-bit range. Row id 2 has an
        // empty memo, a leap-day date and a NULL flag. Row id 3 has NULLs and the unlisted key 99.
        db->exec(QStringLiteral(
            "INSERT INTO ui_items (id, name, memo, amount, start_date, flag, choice, status, list_id) VALUES "
            "(1,'โครงการแรก','บรรทัด 1\\nบรรทัด 2',3000000000,'2023-10-01','1',1,'YES',2),"
            "(2,'โครงการสอง','',15,'2024-02-29',NULL,2,'NO',3),"
            "(3,'third',NULL,NULL,NULL,'0',NULL,NULL,99)"));
        // Opening the dataset puts it on row index 0 (id 1), which every test assumes as its
        // starting row.
        items = std::make_unique<Dataset>();
        items->setSql(kItems);
        items->open();
        list = std::make_unique<Dataset>();
        list->setSql(QStringLiteral("SELECT * FROM ui_list ORDER BY list_id"));
        list->open();
        // The window is shown and waited on until exposed, so visibility and layout of the editors
        // behave as on screen.
        window = std::make_unique<QWidget>();
        window->setLayout(new QVBoxLayout);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    // The window goes first, destroying its editors before the datasets they are bound to;
    // `setDialogs(nullptr)` then removes the scripted dialogs installed in `init`.
    void cleanup()
    {
        window.reset();
        items.reset();
        list.reset();
        kit::setDialogs(nullptr);
    }

    // Dropping the scratch database after the last test.
    void cleanupTestCase() { db.reset(); }

    // --- what every editor does -----------------------------------------------------------------

    void showsTheCurrentRow_data()
    {
        // `perRow` holds the text expected for rows 0, 1 and 2 as `shown` reads it.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("perRow");
        QTest::newRow("edit") << "edit" << QStringList{QStringLiteral("โครงการแรก"), QStringLiteral("โครงการสอง"),
                                                       QStringLiteral("third")};
        QTest::newRow("memo") << "memo" << QStringList{QStringLiteral("บรรทัด 1\nบรรทัด 2"), QStringLiteral(""),
                                                       QStringLiteral("")};
        // The number editor groups digits on display, so 3000000000 reads `3,000,000,000`, and a
        // NULL amount reads as empty.
        QTest::newRow("number") << "number" << QStringList{QStringLiteral("3,000,000,000"), QStringLiteral("15"),
                                                           QStringLiteral("")};
        QTest::newRow("spin") << "spin" << QStringList{QStringLiteral("3,000,000,000"), QStringLiteral("15"),
                                                       QStringLiteral("")};
        // Dates are shown day/month/year: `2023-10-01` reads `01/10/2023`.
        QTest::newRow("date") << "date" << QStringList{QStringLiteral("01/10/2023"), QStringLiteral("29/02/2024"),
                                                       QStringLiteral("")};
        // Row 2's NULL flag shows unticked just like row 3's `'0'`;
        // `checkBoxKeepsNullUntilTheUserTicks` shows the two still differ in the field.
        QTest::newRow("check") << "check" << QStringList{QStringLiteral("ticked"), QStringLiteral("unticked"),
                                                         QStringLiteral("unticked")};
        // Row 3's NULL choice leaves no button checked, so `shown` gives an empty string.
        QTest::newRow("radio") << "radio" << QStringList{QStringLiteral("ดำเนินการเอง"), QStringLiteral("จ้างเหมา"),
                                                         QStringLiteral("")};
        QTest::newRow("combo") << "combo"
                               << QStringList{QStringLiteral("YES"), QStringLiteral("NO"), QStringLiteral("")};
        // key 99 is not in the list: the box shows nothing
        QTest::newRow("lookup") << "lookup" << QStringList{QStringLiteral("สอง"), QStringLiteral("สาม"),
                                                           QStringLiteral("")};
    }
    // Walks rows 0, 1 and 2, returns to the first, then closes and reopens the dataset; a closed
    // dataset must leave the editor null, and reopening shows row 0 again.
    void showsTheCurrentRow()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, perRow);
        kit::DbEditor* editor = makeEditor(kind);
        // Binding alone must already show the current row, row index 0.
        editor->bind(items.get(), fieldOf(kind));
        QCOMPARE(shown(kind, editor), perRow.at(0));
        items->next();
        QCOMPARE(shown(kind, editor), perRow.at(1));
        items->next();
        QCOMPARE(shown(kind, editor), perRow.at(2));
        items->first();
        QCOMPARE(shown(kind, editor), perRow.at(0));
        items->close();
        QVERIFY(editor->isNull());
        items->open();
        QCOMPARE(shown(kind, editor), perRow.at(0));
        // Reading rows into editors must never leave the dataset in edit state.
        QCOMPARE(items->state(), Dataset::State::Browse);   // showing never edits
    }

    // An editor on a sheet that is not chosen while the rows move on: its value is the current
    // row's at once; its widget shows that row when the sheet is chosen, or when the program
    // reaches for the widget while the sheet is still hidden.
    void hiddenEditorShowsTheCurrentRow_data() { showsTheCurrentRow_data(); }
    // Uses `showsTheCurrentRow_data` as its data, so the expected texts are the same for an editor
    // that stays hidden while rows move.
    void hiddenEditorShowsTheCurrentRow()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, perRow);
        // Tab widget with two pages; the first is current, so the second page and anything on it
        // are hidden.
        auto* sheets = new QTabWidget(window.get());
        sheets->addTab(new QWidget, QStringLiteral("หนึ่ง"));
        auto* page = new QWidget;
        page->setLayout(new QVBoxLayout);
        sheets->addTab(page, QStringLiteral("สอง"));
        window->layout()->addWidget(sheets);
        sheets->show();
        kit::DbEditor* editor = makeEditor(kind);
        // Adding the editor to the page's layout moves it from the window's layout onto the hidden
        // page.
        page->layout()->addWidget(editor);
        editor->bind(items.get(), fieldOf(kind));
        QVERIFY(!editor->isVisible());

        // `next`, `next`, `prior` leaves the dataset on row index 1, so `perRow.at(1)` is expected
        // once the page is shown.
        items->next();
        items->next();
        items->prior();
        // `value()` must already hold row 1's field while the widget is hidden;
        // `DbEditor::sameValue` is used instead of `==` to compare the two variants.
        QVERIFY(kit::DbEditor::sameValue(editor->value(), items->value(fieldOf(kind))));
        // Showing the page must bring the widgets up to row 1; `shownByWidgets` reads them
        // directly so no accessor can do the update.
        sheets->setCurrentWidget(page);
        QVERIFY(editor->isVisible());
        QCOMPARE(shownByWidgets(editor), perRow.at(1));

        // Hides the page again before moving; `shown` goes through the accessors, which must
        // update the hidden widget to row 2 on request.
        sheets->setCurrentIndex(0);
        items->next();
        QCOMPARE(shown(kind, editor), perRow.at(2));
        items->first();
        sheets->setCurrentWidget(page);
        // After `first` while hidden, showing the page must show row 0 without any accessor being
        // used in between.
        QCOMPARE(shownByWidgets(editor), perRow.at(0));
        QCOMPARE(items->state(), Dataset::State::Browse);
    }

    // `expected` is the field value after `changeAsUser` on row id 1, of the type the dataset
    // holds.
    void userChangeEditsTheRowAndSetsTheField_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("edit") << "edit" << QVariant(QStringLiteral("New name"));
        QTest::newRow("memo") << "memo" << QVariant(QStringLiteral("abc"));
        // Typing `1234` over the selected amount replaces 3,000,000,000 entirely.
        QTest::newRow("number") << "number" << QVariant(qint64(1234));
        QTest::newRow("spin") << "spin" << QVariant(qint64(3000000001));
        // `05/06/2024` is read day first, giving 5 June 2024.
        QTest::newRow("date") << "date" << QVariant(QDate(2024, 6, 5));
        QTest::newRow("check") << "check" << QVariant(QStringLiteral("0"));
        QTest::newRow("radio") << "radio" << QVariant(2);
        QTest::newRow("combo") << "combo" << QVariant(QStringLiteral("MAYBE"));
        // The Down key from key 2 lands on the third list item, key 3.
        QTest::newRow("lookup") << "lookup" << QVariant(3);
    }
    // Checks the user change in four places: the dataset enters edit state, the field and the
    // editor's value match, `valueChanged` fires and no error is shown. After `post`, the database
    // column matches too.
    void userChangeEditsTheRowAndSetsTheField()
    {
        QFETCH(QString, kind);
        QFETCH(QVariant, expected);
        const QString field = fieldOf(kind);
        kit::DbEditor* editor = makeEditor(kind);
        editor->bind(items.get(), field);
        // The spy is attached after binding, so only the user change is counted.
        QSignalSpy changed(editor, &kit::DbEditor::valueChanged);
        changeAsUser(kind, editor);
        QCOMPARE(items->state(), Dataset::State::Edit);
        QVERIFY2(kit::DbEditor::sameValue(items->value(field), expected),
                 qPrintable(items->value(field).toString()));
        QVERIFY(kit::DbEditor::sameValue(editor->value(), expected));
        // At least one event, not exactly one, since typing sends a key per character.
        QVERIFY(changed.count() >= 1);
        QVERIFY(dialogs->errors.isEmpty());
        items->post();
        // Reads the column straight from the database after `post`, for row id 1, which the editor
        // was on.
        const QVariant stored = db->scalar(QStringLiteral("SELECT %1 FROM ui_items WHERE id = 1").arg(field));
        QVERIFY2(kit::DbEditor::sameValue(stored, expected), qPrintable(stored.toString()));
    }

    // `programValue` is what the program sets through both the editor and the dataset;
    // `programShown` is the text expected for it, e.g. 1000 in the spin reads `1,000`.
    void valueChangedFollowsUserAndProgramButNotRowMoves_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QVariant>("programValue");
        QTest::addColumn<QString>("programShown");
        QTest::newRow("edit") << "edit" << QVariant(QStringLiteral("Prog")) << "Prog";
        QTest::newRow("memo") << "memo" << QVariant(QStringLiteral("x\ny")) << "x\ny";
        QTest::newRow("number") << "number" << QVariant(42) << "42";
        QTest::newRow("spin") << "spin" << QVariant(1000) << "1,000";
        QTest::newRow("date") << "date" << QVariant(QDate(2020, 1, 31)) << "31/01/2020";
        QTest::newRow("check") << "check" << QVariant(QStringLiteral("0")) << "unticked";
        QTest::newRow("radio") << "radio" << QVariant(3) << "อื่น ๆ";
        QTest::newRow("combo") << "combo" << QVariant(QStringLiteral("NO")) << "NO";
        QTest::newRow("lookup") << "lookup" << QVariant(1) << "หนึ่ง";
    }
    // Pins down when `valueChanged` fires. Moves, refresh, cancel and a posting move give no
    // event. `setValue` on the editor, a new value set through the dataset and a user change each
    // fire it. Repeating the same value does not.
    void valueChangedFollowsUserAndProgramButNotRowMoves()
    {
        QFETCH(QString, kind);
        QFETCH(QVariant, programValue);
        QFETCH(QString, programShown);
        const QString field = fieldOf(kind);
        kit::DbEditor* editor = makeEditor(kind);
        editor->bind(items.get(), field);
        QSignalSpy changed(editor, &kit::DbEditor::valueChanged);

        // following the dataset: no event
        items->next();
        // Ends back on row 0 after `refresh`, so the values set below all land on row id 1.
        items->last();
        items->first();
        items->refresh();
        QCOMPARE(changed.count(), 0);

        // the program sets the editor: the field follows, the event fires once
        editor->setValue(programValue);
        // The first `setValue` counts as a change because each `programValue` differs from row id
        // 1's field.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(shown(kind, editor), programShown);
        QCOMPARE(items->state(), Dataset::State::Edit);
        QVERIFY(kit::DbEditor::sameValue(items->value(field), programValue));

        // setting the same value again is no change
        editor->setValue(programValue);
        QCOMPARE(changed.count(), 1);

        // cancel brings the old value back without an event
        items->cancel();
        QCOMPARE(changed.count(), 1);
        // After `cancel` the editor holds row id 1's stored value again, which differs from
        // `programValue`.
        QVERIFY(!kit::DbEditor::sameValue(editor->value(), programValue));

        // the program sets the field through the dataset: a change of the editor's value
        items->setValue(field, programValue);
        // Setting the field through the dataset is a change of the editor's value even though the
        // editor did not start it, so the count goes from 1 to 2.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(shown(kind, editor), programShown);

        // moving posts the row; following to another row is no change
        items->next();
        // `next` posts the changed row and loads row 2, which differs from `programValue` without
        // counting as a change.
        QCOMPARE(changed.count(), 2);

        // the user changes it
        items->first();
        changeAsUser(kind, editor);
        // `first` returns to row id 1, which now holds the posted `programValue`; the user change
        // moves it elsewhere.
        QVERIFY(changed.count() >= 3);
    }

    void readOnlyEditorsRefuseUserChanges_data() { addKinds(); }
    // With `setReadOnly(true)`, the user's clicks and keys must leave the dataset, the event count
    // and the display unchanged.
    void readOnlyEditorsRefuseUserChanges()
    {
        QFETCH(QString, kind);
        kit::DbEditor* editor = makeEditor(kind);
        editor->bind(items.get(), fieldOf(kind));
        // Read-only is set after binding, and before the snapshot of the display that the change
        // is compared against.
        editor->setReadOnly(true);
        const QString before = shown(kind, editor);
        QSignalSpy changed(editor, &kit::DbEditor::valueChanged);
        changeAsUser(kind, editor);
        QCOMPARE(items->state(), Dataset::State::Browse);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(shown(kind, editor), before);
        // the program may still set it
        editor->clear();
        // `clear()` from the program still writes NULL to the field even though the editor is
        // read-only.
        QVERIFY(items->isNull(fieldOf(kind)));
    }

    void unboundEditorsKeepTheirValue_data() { addKinds(); }
    // Without a dataset the editor keeps its own value: it starts null, a user change makes it
    // non-null, and `clear` makes it null again.
    void unboundEditorsKeepTheirValue()
    {
        QFETCH(QString, kind);
        kit::DbEditor* editor = makeEditor(kind);
        QSignalSpy changed(editor, &kit::DbEditor::valueChanged);
        // An unbound editor starts null, with no row to read from.
        QVERIFY(editor->isNull());
        changeAsUser(kind, editor);
        QVERIFY(!editor->isNull());
        QVERIFY(changed.count() >= 1);
        // Remembered so that `clear` is checked to add exactly one event.
        const int before = int(changed.count());
        editor->clear();
        QVERIFY(editor->isNull());
        QCOMPARE(changed.count(), before + 1);
    }

    // `kit::labelled` adds a labelled form row. The label's buddy is the editor, and the label
    // text becomes the editor's accessible name, and the inner line edit's too. For a radio group,
    // each button keeps its own caption as its name.
    void labelNamesTheEditor()
    {
        auto* form = new QFormLayout;
        window->layout()->addItem(form);
        auto* name = new kit::DbEdit(window.get());
        // The returned label must have the editor as its buddy.
        QLabel* label = kit::labelled(form, QStringLiteral("ชื่อโครงการ"), name);
        QCOMPARE(label->buddy(), name);
        QCOMPARE(name->accessibleName(), QStringLiteral("ชื่อโครงการ"));
        QCOMPARE(name->lineEdit()->accessibleName(), QStringLiteral("ชื่อโครงการ"));
        // Plain Qt widgets are labelled the same way, not only `kit` editors.
        auto* plain = new QLineEdit(window.get());
        kit::labelled(form, QStringLiteral("ค้นหา"), plain);
        QCOMPARE(plain->accessibleName(), QStringLiteral("ค้นหา"));
        auto* radio = new kit::DbRadioGroup(window.get());
        radio->addItem(QStringLiteral("พัฒนา"), 1);
        // The group takes the form label while button 0 is named by its own item caption, not the
        // group's.
        kit::labelled(form, QStringLiteral("2.3 ประเภทของโครงการ"), radio);
        QCOMPARE(radio->accessibleName(), QStringLiteral("2.3 ประเภทของโครงการ"));
        QCOMPARE(radio->button(0)->accessibleName(), QStringLiteral("พัฒนา"));
    }

    // With no row to write into, the user's keystroke is refused with one error. The line edit is
    // reset to the field's empty value and no `valueChanged` fires.
    void aRefusedWriteIsReportedAndTheEditorShowsTheFieldAgain()
    {
        auto* name = new kit::DbEdit(window.get());
        window->layout()->addWidget(name);
        // The `id < 0` filter returns no rows, so the bound editor has nothing to edit.
        Dataset empty;
        empty.setSql(QStringLiteral("SELECT id, name FROM ui_items WHERE id < 0"));
        empty.open();
        name->bind(&empty, QStringLiteral("name"));
        QSignalSpy changed(name, &kit::DbEditor::valueChanged);
        typeInto(name->lineEdit(), QStringLiteral("x"));
        QCOMPARE(dialogs->errors.size(), 1);   // an empty dataset has no row to edit
        // The typed `x` is gone from the line edit, not left behind.
        QCOMPARE(name->lineEdit()->text(), QString());
        QCOMPARE(changed.count(), 0);
    }

    // --- text from word processors -----------------------------------------------------------

    void typographicCharactersBecomePlain_data()
    {
        // Data rows cover three editors, each fed three kinds of typographic input and checked
        // against the plain text stored.
        QTest::addColumn<QString>("kind");      // edit, memo, combo
        QTest::addColumn<bool>("pasted");       // pasted as a whole, or typed key by key
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("stored");
        // Curly double and single quotes are expected to become straight `"` and `'`.
        const QString quotes = QStringLiteral("\u201Cโครงการ\u201D \u2018ก\u2019");
        // The ellipsis becomes `...`; the en dash, the em dash and the bullet each become `-`.
        const QString marks = QStringLiteral("ก\u2026ข\u2013ค\u2014ง \u2022 จ");
        // A no-break space becomes a plain space; the zero-width space and the byte-order mark are
        // dropped, so `ก ขค` is left.
        const QString spaces = QStringLiteral("ก\u00A0ข\u200Bค\uFEFF");
        // Quotes are typed key by key and the other two are pasted in one insertion, so both input
        // paths are covered in every editor.
        for (const char* kind : {"edit", "memo", "combo"}) {
            QTest::addRow("%s quotes typed", kind) << kind << false << quotes << QStringLiteral("\"โครงการ\" 'ก'");
            QTest::addRow("%s marks pasted", kind) << kind << true << marks << QStringLiteral("ก...ข-ค-ง - จ");
            QTest::addRow("%s spaces pasted", kind) << kind << true << spaces << QStringLiteral("ก ขค");
        }
    }
    // Replaces the contents of the editor's inner widget, then checks the editor's value and,
    // after `post`, the database column hold the plain form.
    void typographicCharactersBecomePlain()
    {
        QFETCH(QString, kind);
        QFETCH(bool, pasted);
        QFETCH(QString, input);
        QFETCH(QString, stored);
        kit::DbEditor* editor = nullptr;
        QWidget* inner = nullptr;
        if (kind == QLatin1String("edit")) {
            auto* e = new kit::DbEdit(window.get());
            e->bind(items.get(), QStringLiteral("name"));
            editor = e;
            inner = e->lineEdit();
        } else if (kind == QLatin1String("memo")) {
            auto* e = new kit::DbMemo(window.get());
            e->bind(items.get(), QStringLiteral("memo"));
            editor = e;
            inner = e->textEdit();
        } else {
            auto* e = new kit::DbComboBox(window.get());
            // The combo is bound to `name`, not `status`, so longer text fits; that is why the
            // column read back below is `name` for both edit and combo.
            e->bind(items.get(), QStringLiteral("name"));
            editor = e;
            inner = e->comboBox()->lineEdit();
        }
        window->layout()->addWidget(editor);
        inner->setFocus();
        // Line edits, including the combo's, take the single-line path; the memo's
        // `QPlainTextEdit` takes the other.
        if (auto* line = qobject_cast<QLineEdit*>(inner)) {
            line->selectAll();
            if (pasted)
                line->insert(input);
            else
                typeText(line, input);
        } else {
            auto* memo = static_cast<QPlainTextEdit*>(inner);
            memo->selectAll();
            if (pasted)
                memo->insertPlainText(input);
            else
                typeText(memo, input);
        }
        QCOMPARE(editor->value().toString(), stored);
        items->post();
        // Only the memo writes to the `memo` column.
        const QString column = kind == QLatin1String("memo") ? QStringLiteral("memo") : QStringLiteral("name");
        QCOMPARE(db->scalar(QStringLiteral("SELECT %1 FROM ui_items WHERE id = 1").arg(column)).toString(), stored);
    }

    // A memo shows each row from the start of its text, with nothing to undo into another row's.
    void memoShowsEachRowFromItsStart()
    {
        // Moving between rows must reset the memo's view each time. The cursor goes to position 0
        // with no selection, the scroll bar goes to the top, and there must be no undo history or
        // modified flag left from loading the previous row's text.
        auto* memo = new kit::DbMemo(window.get());
        memo->bind(items.get(), QStringLiteral("memo"));
        window->layout()->addWidget(memo);
        memo->show();
        QPlainTextEdit* edit = memo->textEdit();
        // `moveTo` takes a 0-based row index: 0 is id 1 and 1 is id 2, whose memo is empty.
        items->moveTo(0);
        // The cursor is left at the end of the two-line text so that returning to the row shows it
        // is reset.
        edit->moveCursor(QTextCursor::End);
        items->moveTo(1);
        QCOMPARE(edit->toPlainText(), QString());
        items->moveTo(0);
        QCOMPARE(edit->toPlainText(), QStringLiteral("บรรทัด 1\nบรรทัด 2"));
        QCOMPARE(edit->textCursor().position(), 0);
        QVERIFY(!edit->textCursor().hasSelection());
        // Loading a row's text must not be undoable, or the user could undo into another row's
        // memo.
        QVERIFY(!edit->document()->isUndoAvailable());
        QVERIFY(!edit->document()->isModified());

        // from one text to another, scrolled down or not, the cursor left at the start or not
        QStringList lines;
        // Sixty lines, enough that `verticalScrollBar()->maximum()` is above 0 and the memo can
        // scroll.
        for (int i = 1; i <= 60; ++i)
            lines << QStringLiteral("บรรทัดที่ %1 ของบันทึกยาว").arg(i);
        const QString longText = lines.join(u'\n');
        // Writes the long text straight into row id 2, then closes and reopens the dataset to read
        // it back.
        db->exec(QStringLiteral("UPDATE ui_items SET memo = '%1' WHERE id = 2").arg(longText));
        items->close();
        items->open();
        items->moveTo(0);
        QCOMPARE(edit->textCursor().position(), 0);
        items->moveTo(1);
        QCOMPARE(edit->toPlainText(), longText);
        // Each of the sixty lines is its own block, so the text arrived whole.
        QCOMPARE(edit->document()->blockCount(), 60);
        QCOMPARE(edit->textCursor().position(), 0);
        QVERIFY(!edit->document()->isUndoAvailable());
        QVERIFY(!edit->document()->isModified());
        // Confirms the memo actually scrolls, so the scroll checks below mean something.
        QVERIFY(edit->verticalScrollBar()->maximum() > 0);
        edit->verticalScrollBar()->setValue(edit->verticalScrollBar()->maximum());
        items->moveTo(0);
        QCOMPARE(edit->toPlainText(), QStringLiteral("บรรทัด 1\nบรรทัด 2"));
        QCOMPARE(edit->verticalScrollBar()->value(), 0);
        // Selects positions 3 to 5 on row 0, then checks that moving to row 1 drops the selection.
        QTextCursor selecting = edit->textCursor();
        selecting.setPosition(3);
        selecting.setPosition(5, QTextCursor::KeepAnchor);
        edit->setTextCursor(selecting);
        items->moveTo(1);
        QCOMPARE(edit->toPlainText(), longText);
        QCOMPARE(edit->textCursor().position(), 0);
        QVERIFY(!edit->textCursor().hasSelection());
        QCOMPARE(edit->verticalScrollBar()->value(), 0);
        QVERIFY(!edit->document()->isUndoAvailable());
    }

    // A password line edit is left as typed: the curly quote that other text editors replace stays
    // in `text()`.
    void passwordsAreTakenAsTyped()
    {
        auto* password = new kit::DbEdit(window.get());
        // Only the echo mode differs from an ordinary `DbEdit`; the editor is not bound.
        password->lineEdit()->setEchoMode(QLineEdit::Password);
        window->layout()->addWidget(password);
        password->lineEdit()->setFocus();
        typeText(password->lineEdit(), QStringLiteral("a\u201Cb"));
        QCOMPARE(password->text(), QStringLiteral("a\u201Cb"));
    }

    // A character that is neither replaced nor accepted makes `post` fail. The error names the
    // field and the character, the row stays in edit state and the database keeps its old value.
    void otherCharactersAreRefusedNamingTheField()
    {
        // What a user sees: the save fails with a Thai message naming the field by its label,
        // and the row stays in editing with the text as typed.
        auto* form = new QFormLayout;
        window->layout()->addItem(form);
        auto* name = new kit::DbEdit(window.get());
        // The form label carries `* ` in front and ` :` after; the expected message names the
        // field without them.
        kit::labelled(form, QStringLiteral("* ชื่อโครงการ :"), name);
        name->bind(items.get(), QStringLiteral("name"));
        const QString typed = QStringLiteral("ถนน \u00A9 2567");
        name->lineEdit()->setFocus();
        name->lineEdit()->selectAll();
        typeText(name->lineEdit(), typed);
        // `kit::guard` runs the post and returns false because it failed; the failure appears as
        // one entry in the scripted `errors`.
        QVERIFY(!kit::guard([&] { items->post(); }));
        QCOMPARE(dialogs->errors.size(), 1);
        // The message must start with the field name taken from the label, then the refused
        // character and its `U+00A9` code point.
        QVERIFY2(dialogs->errors.first().startsWith(QStringLiteral("ช่อง \"ชื่อโครงการ\" มีอักขระ \"\u00A9\" (U+00A9)")),
                 qPrintable(dialogs->errors.first()));
        QCOMPARE(items->state(), Dataset::State::Edit);
        QCOMPARE(name->text(), typed);
        QCOMPARE(db->scalar(QStringLiteral("SELECT name FROM ui_items WHERE id = 1")).toString(),
                 QStringLiteral("โครงการแรก"));
        // Mended, it saves.
        name->lineEdit()->selectAll();
        // `(c)` in place of the refused character is plain text, so the next `post` succeeds and
        // the database takes the mended name.
        typeText(name->lineEdit(), QStringLiteral("ถนน (c) 2567"));
        QVERIFY(kit::guard([&] { items->post(); }));
        QCOMPARE(db->scalar(QStringLiteral("SELECT name FROM ui_items WHERE id = 1")).toString(),
                 QStringLiteral("ถนน (c) 2567"));
    }

    // --- rules of particular editors -------------------------------------------------------------

    void checkBoxKeepsNullUntilTheUserTicks()
    {
        // The static cast is correct because `makeEditor("check")` builds a `DbCheckBox`.
        auto* flag = static_cast<kit::DbCheckBox*>(makeEditor(QStringLiteral("check")));
        flag->bind(items.get(), QStringLiteral("flag"));
        // Row index 1 is id 2, whose flag is NULL.
        items->moveTo(1);                               // flag NULL
        QVERIFY(flag->isNull());
        QVERIFY(!flag->isChecked());
        // Changing and posting another field of the row must leave the flag NULL, not write the
        // unticked value for it.
        items->setValue(QStringLiteral("name"), QStringLiteral("changed"));
        items->post();
        QCOMPARE(db->scalar(QStringLiteral("SELECT flag IS NULL FROM ui_items WHERE id = 2")).toInt(), 1);
        // The first click on a NULL box ticks it and writes `'1'`; the second writes `'0'`.
        QTest::mouseClick(flag->checkBox(), Qt::LeftButton);
        QCOMPARE(items->value(QStringLiteral("flag")).toString(), QStringLiteral("1"));
        QTest::mouseClick(flag->checkBox(), Qt::LeftButton);
        QCOMPARE(items->value(QStringLiteral("flag")).toString(), QStringLiteral("0"));
        // The written values can be changed: after setting `Y` and `N`, ticking writes `Y`.
        flag->setValueChecked(QStringLiteral("Y"));
        flag->setValueUnchecked(QStringLiteral("N"));
        flag->setChecked(true);
        QCOMPARE(items->value(QStringLiteral("flag")).toString(), QStringLiteral("Y"));
    }

    // `typed` is the key sequence and `text` what the line edit holds afterwards. `stored` is the
    // field value and `message` a fragment of the expected message, or empty when none is
    // expected.
    void numberEditAcceptsOnlyWholeNumbers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("message");
        // Letters are dropped as they are typed: `12ab34` leaves `1234`.
        QTest::newRow("letters refused") << "12ab34" << "1234" << QVariant(qint64(1234)) << QString();
        // Beyond 32 bits, still held as a `qint64`; the text keeps no separators while typing.
        QTest::newRow("three billion") << "3000000000" << "3000000000" << QVariant(qint64(3000000000)) << QString();
        // Typed separators stay in the text and are ignored in the value: `1,500` stores 1500.
        QTest::newRow("separators typed") << "1,500" << "1,500" << QVariant(qint64(1500)) << QString();
        QTest::newRow("negative") << "-7" << "-7" << QVariant(qint64(-7)) << QString();
        // the digits after the point never join the whole number: it is rounded
        QTest::newRow("decimal part rounded") << "12.5" << "12.5" << QVariant(qint64(13)) << QString();
        // `1,234.49` keeps its separator and rounds down to 1234; half and above round away from
        // zero, so `12.5` gives 13 and `-2.5` gives -3.
        QTest::newRow("decimal part rounded down") << "1,234.49" << "1,234.49" << QVariant(qint64(1234)) << QString();
        // With no whole part, `.5` rounds to 1.
        QTest::newRow("only a decimal part") << ".5" << ".5" << QVariant(qint64(1)) << QString();
        QTest::newRow("negative, rounded away from zero") << "-2.5" << "-2.5" << QVariant(qint64(-3)) << QString();
        // The smallest `qint64` is accepted exactly as typed.
        QTest::newRow("smallest 64-bit number") << "-9223372036854775808" << "-9223372036854775808"
                                                << QVariant(std::numeric_limits<qint64>::min()) << QString();
        // the nineteenth nine would pass the largest 64-bit number: the number typed is refused as a
        // whole, with the limit, and the editor holds what it held before
        QTest::newRow("beyond 64 bits refused")
            << "9999999999999999999" << "3,000,000,000" << QVariant(qint64(3000000000))
            << "ไม่เกิน 9,223,372,036,854,775,807";
    }
    // Types over the selected row-1 amount, then compares the line edit text, the field and the
    // messages shown. It then ends the editing, after which the text must read as
    // `kit::formatInteger` formats the stored value.
    void numberEditAcceptsOnlyWholeNumbers()
    {
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(QVariant, stored);
        QFETCH(QString, message);
        auto* amount = static_cast<kit::DbNumberEdit*>(makeEditor(QStringLiteral("number")));
        amount->bind(items.get(), QStringLiteral("amount"));
        amount->lineEdit()->setFocus();
        amount->lineEdit()->selectAll();
        QTest::keyClicks(amount->lineEdit(), typed);
        // Lets the editor put back a refused number before the text is read.
        QCoreApplication::processEvents(); // a refused number is put back once the key is done
        QCOMPARE(amount->lineEdit()->text(), text);
        QVERIFY2(kit::DbEditor::sameValue(items->value(QStringLiteral("amount")), stored),
                 qPrintable(items->value(QStringLiteral("amount")).toString()));
        // A refused number produces exactly one entry in `messages`, not `errors`; an accepted one
        // produces none.
        QCOMPARE(dialogs->messages.size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty())
            QVERIFY2(dialogs->messages.first().contains(message), qPrintable(dialogs->messages.first()));
        // leaving the editor shows the number in its display format
        emit amount->spinBox()->editingFinished();
        // After `editingFinished` the raw text is replaced by the display format: `1,234.49`
        // becomes the formatted 1234.
        QCOMPARE(amount->lineEdit()->text(), kit::formatInteger(stored.toLongLong()));
    }

    // Deleting all the text of the number editor makes the field NULL, and `post` stores NULL.
    void numberEditEmptyIsNull()
    {
        auto* amount = static_cast<kit::DbNumberEdit*>(makeEditor(QStringLiteral("number")));
        amount->bind(items.get(), QStringLiteral("amount"));
        amount->lineEdit()->setFocus();
        amount->lineEdit()->selectAll();
        // Delete on the fully selected text leaves the line edit empty.
        QTest::keyClick(amount->lineEdit(), Qt::Key_Delete);
        QVERIFY(items->isNull(QStringLiteral("amount")));
        items->post();
        QCOMPARE(db->scalar(QStringLiteral("SELECT amount IS NULL FROM ui_items WHERE id = 1")).toInt(), 1);
    }

    // Only whole valid dates are written. An invalid date leaves the field alone, letters cannot
    // be typed, and leaving the editor drops the unfinished text. An emptied editor is NULL, and
    // `setDate` shows day/month/year.
    void dateEditTakesOnlyValidDates()
    {
        auto* date = static_cast<kit::DbDateEdit*>(makeEditor(QStringLiteral("date")));
        date->bind(items.get(), QStringLiteral("start_date"));
        // 31 February is not a date, so the dataset stays in browse state and keeps 1 October
        // 2023.
        typeInto(date->lineEdit(), QStringLiteral("31/02/2024"));
        QCOMPARE(items->state(), Dataset::State::Browse);   // not a date: nothing written
        QCOMPARE(items->value(QStringLiteral("start_date")).toDate(), QDate(2023, 10, 1));
        // The letters are appended after the text but must not appear in it.
        QTest::keyClicks(date->lineEdit(), QStringLiteral("ab"));
        QCOMPARE(date->lineEdit()->text(), QStringLiteral("31/02/2024"));   // letters cannot be typed
        // A tab focus-out sent by hand stands for the user leaving the editor; the text goes back
        // to the field's date.
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(date->lineEdit(), &leave);
        QCOMPARE(date->lineEdit()->text(), QStringLiteral("01/10/2023"));   // the unfinished date is dropped
        // 29 February 2024 exists in a leap year, so it is written.
        typeInto(date->lineEdit(), QStringLiteral("29/02/2024"));
        QCOMPARE(items->value(QStringLiteral("start_date")).toDate(), QDate(2024, 2, 29));
        date->lineEdit()->selectAll();
        QTest::keyClick(date->lineEdit(), Qt::Key_Delete);  // empty = NULL
        QVERIFY(items->isNull(QStringLiteral("start_date")));
        items->post();
        QCOMPARE(db->scalar(QStringLiteral("SELECT start_date IS NULL FROM ui_items WHERE id = 1")).toInt(), 1);
        // A date set by the program is shown in the same day/month/year form.
        date->setDate(QDate(2025, 12, 31));
        QCOMPARE(date->lineEdit()->text(), QStringLiteral("31/12/2025"));
    }

    // Checks the layout of a radio group. With three columns, items 0 and 2 sit on one row; with
    // one column they stack, and the long caption wraps to a taller label. A click on a caption
    // chooses its item.
    void radioGroupLaysOutColumnsAndWrapsCaptions()
    {
        auto* radio = new kit::DbRadioGroup(window.get());
        window->layout()->addWidget(radio);
        // Caption long enough to need wrapping at the 500-pixel width set below.
        radio->addItem(QStringLiteral("ดำเนินการได้ทันที หมายถึง ได้ศึกษาความเหมาะสมและกำหนดพื้นที่ดำเนินการหรือ"
                                      "ได้รับอนุญาตตามกฎหมาย และสามารถดำเนินการได้ทันที"), 1);
        radio->addItem(QStringLiteral("อยู่ในระหว่างเตรียมการ"), 2);
        radio->addItem(QStringLiteral("อยู่ระหว่างศึกษาความเหมาะสม"), 3);
        radio->setColumns(3);
        // Fixes the width so the long caption must wrap; `processEvents` lets the layout apply.
        window->resize(500, 300);
        QApplication::processEvents();
        QVERIFY(radio->itemLabel(0)->wordWrap());
        // With three columns, buttons 0 and 2 share a row, with 2 to the right.
        QCOMPARE(radio->button(0)->y(), radio->button(2)->y());
        QVERIFY(radio->button(2)->x() > radio->button(0)->x());
        radio->setColumns(1);
        QApplication::processEvents();
        QVERIFY(radio->button(1)->y() > radio->button(0)->y());
        // In one column the long caption wraps onto more lines, so its label is taller than item
        // 1's.
        QVERIFY(radio->itemLabel(0)->height() > radio->itemLabel(1)->height());   // wrapped
        // a click on the caption chooses the item
        QTest::mouseClick(radio->itemLabel(2), Qt::LeftButton);
        // The caption of item index 2 chooses key 3.
        QCOMPARE(radio->value().toInt(), 3);
        QCOMPARE(radio->checkedIndex(), 2);
    }

    // The lookup follows its list dataset. Closing the list blanks the caption but keeps the key,
    // and reopening with fewer rows restores it. An unlisted key shows nothing, and choices and
    // the Delete key write to the field.
    void lookupFollowsItsListDataset()
    {
        auto* lookup = static_cast<kit::DbLookupCombo*>(makeEditor(QStringLiteral("lookup")));
        lookup->bind(items.get(), QStringLiteral("list_id"));
        // Row id 1's key 2 is shown as its caption, out of all three list items.
        QCOMPARE(lookup->displayText(), QStringLiteral("สอง"));
        QCOMPARE(lookup->itemCount(), 3);
        // Only the caption disappears when the list closes; `value()` still holds key 2.
        list->close();
        QCOMPARE(lookup->displayText(), QString());
        QCOMPARE(lookup->value().toInt(), 2);             // the key stays
        // The reopened list leaves out key 1, so it has two items, keys 2 and 3.
        list->setSql(QStringLiteral("SELECT * FROM ui_list WHERE list_id <> 1 ORDER BY list_id"));
        list->open();
        QCOMPARE(lookup->itemCount(), 2);
        QCOMPARE(lookup->displayText(), QStringLiteral("สอง"));
        QCOMPARE(lookup->comboBox()->currentText(), QStringLiteral("สอง"));
        // The last row has key 99, which is not in the list: the combo shows empty text while the
        // value stays 99.
        items->last();                                     // key 99: shows nothing
        QCOMPARE(lookup->comboBox()->currentText(), QString());
        QCOMPARE(lookup->value().toInt(), 99);
        QCOMPARE(lookup->keyForText(QStringLiteral("สาม")).toInt(), 3);
        // In the filtered list, index 1 is key 3, so choosing it writes 3 to `list_id`.
        lookup->chooseIndex(1);
        QCOMPARE(items->value(QStringLiteral("list_id")).toInt(), 3);
        // Delete on the combo clears the choice and sets the field to NULL.
        QTest::keyClick(lookup->comboBox(), Qt::Key_Delete);  // the clear key
        QVERIFY(items->isNull(QStringLiteral("list_id")));
    }

    // A lookup with a list but no dataset works as a filter: it holds the chosen key itself, and
    // both a choice and `clear` fire `valueChanged`.
    void unboundLookupIsAFilter()
    {
        // Made on the stack with no parent; it is never shown and is destroyed at the end of the
        // function.
        kit::DbLookupCombo filter;
        filter.setListSource(list.get(), QStringLiteral("list_id"), QStringLiteral("list_name"));
        QSignalSpy changed(&filter, &kit::DbEditor::valueChanged);
        // Index 2 of the full list is key 3.
        filter.chooseIndex(2);
        QCOMPARE(filter.value().toInt(), 3);
        QCOMPARE(filter.displayText(), QStringLiteral("สาม"));
        filter.clear();                                   // emptied by the program: an event too
        // Two events: one for the choice, one for the `clear`.
        QCOMPARE(changed.count(), 2);
        QVERIFY(filter.isNull());
        QCOMPARE(filter.displayText(), QString());
    }

    // Choosing an image stores it as PNG whatever the file's format. A file that is not a picture
    // is refused through the error box and the stored picture kept, and `removeImage` sets the
    // field to NULL.
    void imageStoresPng()
    {
        auto* picture = new kit::DbImage(window.get());
        window->layout()->addWidget(picture);
        picture->bind(items.get(), QStringLiteral("pic"));
        QVERIFY(picture->image().isNull());
        // A 4×3 picture saved as JPG, so the PNG check below shows the image was converted rather
        // than copied.
        QImage red(4, 3, QImage::Format_RGB32);
        red.fill(Qt::red);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("red.jpg"));
        QVERIFY(red.save(file, "JPG"));
        // The scripted dialogs answer the next file request with this path, so `chooseFile` needs
        // no user.
        dialogs->fileAnswers << file;
        QSignalSpy changed(picture, &kit::DbEditor::valueChanged);
        picture->chooseFile();
        QCOMPARE(changed.count(), 1);
        // The stored bytes must begin with the PNG signature, not the JPG bytes of the file.
        QVERIFY(items->value(QStringLiteral("pic")).toByteArray().startsWith("\x89PNG"));
        items->post();
        // After `post` and `refresh`, the image is read back from the database at its original 4×3
        // size.
        items->refresh();
        QCOMPARE(picture->image().size(), QSize(4, 3));
        // not a picture: the error goes to the error box, the field keeps its picture
        const QString text = dir.filePath(QStringLiteral("note.png"));
        QFile f(text);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
        f.close();
        dialogs->fileAnswers << text;
        // The refused file makes `chooseFile` fail under `kit::guard`, with one error shown and
        // the old picture kept.
        QVERIFY(!kit::guard([&] { picture->chooseFile(); }));
        QCOMPARE(dialogs->errors.size(), 1);
        QCOMPARE(picture->image().size(), QSize(4, 3));
        picture->removeImage();
        QVERIFY(items->isNull(QStringLiteral("pic")));
    }
};

// `QTEST_MAIN` makes the test's own `main`, which creates the application object the widgets need
// and runs every private slot.
QTEST_MAIN(TestUiEditors)
#include "tst_ui_editors.moc"
