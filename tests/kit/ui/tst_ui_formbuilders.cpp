// The small builders the windows lay themselves out with: command buttons (names, pictures,
// heights, never pressed by Enter), hidden value labels, bound editors, labelled text fields and
// the empty-text-is-NULL rule for the numbers the hidden labels hold.
#include "kit/ui/DbEditors.h"
#include "kit/ui/FormBuilders.h"

#include "kit/data/Dataset.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

// Qt Test runs each private slot as a test; a slot whose name ends in _data fills a table, and the
// slot of the same name without the suffix runs once per row, reading that row through QFETCH.
class TestFormBuilders : public QObject {
    Q_OBJECT

private slots:
    // Three rows: a picture with height 30, a leading blank with height 0, and a null icon name
    // with a trailing blank and height 28. The expected accessible name is the caption with its
    // outer blanks trimmed away.
    void buttons_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("iconName");
        QTest::addColumn<int>("minimumHeight");
        QTest::addColumn<QString>("accessibleName");
        QTest::newRow("picture and strip height") << QStringLiteral("บันทึก") << QStringLiteral("save") << 30
                                                  << QStringLiteral("บันทึก");
        QTest::newRow("blanks around the caption") << QStringLiteral(" เพิ่ม") << QStringLiteral("add") << 0
                                                   << QStringLiteral("เพิ่ม");
        QTest::newRow("no picture, lower") << QStringLiteral("comment ") << QString() << 28
                                           << QStringLiteral("comment");
    }

    // Each row checks the button's parent, name, caption, accessible name, picture and height. The
    // picture must be null exactly when the icon name is empty, and the third row covers that with
    // a null QString.
    void buttons()
    {
        QFETCH(QString, caption);
        QFETCH(QString, iconName);
        QFETCH(int, minimumHeight);
        QFETCH(QString, accessibleName);
        QWidget parent;
        QPushButton* b = kit::makeButton(&parent, QStringLiteral("btn_x"), caption, iconName, minimumHeight);
        QCOMPARE(b->parent(), &parent);
        QCOMPARE(b->objectName(), QStringLiteral("btn_x"));
        QCOMPARE(b->text(), caption); // the caption as written, blanks included
        QCOMPARE(b->accessibleName(), accessibleName);
        QCOMPARE(b->icon().isNull(), iconName.isEmpty());
        QCOMPARE(b->minimumHeight(), minimumHeight);
        // The next test relies on autoDefault being off: in a QDialog, an auto-default push button
        // can become the one that Return presses.
        QVERIFY(!b->autoDefault());
    }

    // makeButton is called here without a height, so its default applies. The editor has focus and
    // receives Return; the button must not be clicked, and the dialog must not close, as an
    // accepted or rejected dialog would hide.
    void enterInAnEditorPressesNoButton()
    {
        QDialog dialog;
        auto* box = new QVBoxLayout(&dialog);
        auto* edit = new QLineEdit(&dialog);
        box->addWidget(edit);
        QPushButton* save = kit::makeButton(&dialog, QStringLiteral("btn_save"), QStringLiteral("บันทึก"),
                                            QStringLiteral("save"));
        box->addWidget(save);
        QSignalSpy clicked(save, &QPushButton::clicked);
        dialog.show();
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(clicked.count(), 0);
        QVERIFY(dialog.isVisible());
    }

    // The parent is shown after the label is made, so a label that had merely not been shown yet
    // would turn visible with it. isHidden stays true only for a widget hidden on purpose, and
    // setting a value must not show it.
    void hiddenLabelStaysHidden()
    {
        QWidget parent;
        QLabel* label = kit::hiddenLabel(&parent, QStringLiteral("txtProj_id"));
        parent.show();
        QCOMPARE(label->parent(), &parent);
        QCOMPARE(label->objectName(), QStringLiteral("txtProj_id"));
        QVERIFY(label->isHidden());
        label->setText(QStringLiteral("201"));
        QVERIFY(label->isHidden());
    }

    // Binding works on a dataset that was never opened and has no SQL. The editor type is the
    // template argument, here DbMemo, and the test reads back its parent, name, dataset and field.
    void boundEditorIsNamedAndBound()
    {
        QWidget parent;
        kit::Dataset ds;
        auto* memo = kit::boundEditor<kit::DbMemo>(&parent, QStringLiteral("commentField"), &ds,
                                                   QStringLiteral("comment_list"));
        QCOMPARE(memo->parent(), &parent);
        QCOMPARE(memo->objectName(), QStringLiteral("commentField"));
        QCOMPARE(memo->dataset(), &ds);
        QCOMPARE(memo->field(), QStringLiteral("comment_list"));
    }

    void textFieldCarriesItsLabel()
    {
        kit::Dataset ds;
        // textField takes no parent, so the unique_ptr owns the editor and deletes it when the
        // slot ends. The label text is also set as the accessible name of the inner line edit.
        std::unique_ptr<kit::DbEdit> e(kit::textField(&ds, QStringLiteral("main_year"), QStringLiteral("แผนพัฒนา")));
        QCOMPARE(e->dataset(), &ds);
        QCOMPARE(e->field(), QStringLiteral("main_year"));
        QCOMPARE(e->labelText(), QStringLiteral("แผนพัฒนา"));
        QCOMPARE(e->lineEdit()->accessibleName(), QStringLiteral("แผนพัฒนา"));
    }

    void lookupBoxAndDatasetAreNamedAndListed()
    {
        QDialog dialog;
        // makeDataset parents the dataset to the dialog, names it and keeps the SQL exactly as
        // given. The second call shows the SQL argument can be left out, which gives an empty SQL.
        kit::Dataset* list = kit::makeDataset(&dialog, QStringLiteral("YearQr"), QStringLiteral("SELECT * FROM main_year"));
        QCOMPARE(list->parent(), &dialog);
        QCOMPARE(list->objectName(), QStringLiteral("YearQr"));
        QCOMPARE(list->sql(), QStringLiteral("SELECT * FROM main_year"));
        QVERIFY(kit::makeDataset(&dialog, QStringLiteral("DataQr"))->sql().isEmpty());

        // The options use designated initializers. Only minimumWidth is set here, so the other
        // options keep their defaults, under which the emptying button is shown. Nothing has been
        // chosen yet, so value() is a null QVariant.
        kit::DbLookupCombo* box
            = kit::lookupBox(&dialog, QStringLiteral("txtYear"), list, QStringLiteral("main_year_id"),
                             QStringLiteral("main_year"), {.minimumWidth = 320});
        QCOMPARE(box->parent(), &dialog);
        QCOMPARE(box->objectName(), QStringLiteral("txtYear"));
        QCOMPARE(box->listSource(), list);
        QCOMPARE(box->minimumWidth(), 320);
        QVERIFY(box->value().isNull());
        // The button that empties the box is shown.
        auto* clear = box->findChild<QToolButton*>();
        QVERIFY(clear);
        QVERIFY(!clear->isHidden());
    }

    // Both the bound dataset and the list dataset come from makeDataset without SQL. The options
    // turn the emptying button off and set shownCharacters, which the box hands to its inner combo
    // box as the minimum contents length.
    void boundLookupBoxEditsItsFieldInItsStyle()
    {
        QDialog dialog;
        kit::Dataset* list = kit::makeDataset(&dialog, QStringLiteral("LevelQr"));
        kit::Dataset* ds = kit::makeDataset(&dialog, QStringLiteral("ProjectListQr"));
        kit::DbLookupCombo* box
            = kit::boundLookupBox(&dialog, QStringLiteral("txtA4"), ds, QStringLiteral("a4"), list,
                                  QStringLiteral("level_id"), QStringLiteral("level_name"),
                                  {.minimumWidth = 120, .clearButton = false, .shownCharacters = 12});
        QCOMPARE(box->objectName(), QStringLiteral("txtA4"));
        QCOMPARE(box->dataset(), ds);
        QCOMPARE(box->field(), QStringLiteral("a4"));
        QCOMPARE(box->listSource(), list);
        QCOMPARE(box->minimumWidth(), 120);
        // A field's box keeps long names from widening the window and has no button that empties it.
        QCOMPARE(box->comboBox()->sizeAdjustPolicy(), QComboBox::AdjustToMinimumContentsLengthWithIcon);
        QCOMPARE(box->comboBox()->minimumContentsLength(), 12);
        // With the option off, the button still exists but is hidden, so findChild finds it.
        QVERIFY(box->findChild<QToolButton*>()->isHidden());
    }

    // The rule: the text is trimmed. If nothing is left, the result is an invalid QVariant
    // standing for NULL; otherwise it is the trimmed text as a string. So " 2 " gives "2", and "0"
    // stays a value rather than NULL.
    void numberOrNull_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("empty") << QString() << QVariant();
        QTest::newRow("blanks only") << QStringLiteral("  ") << QVariant();
        QTest::newRow("number") << QStringLiteral("201") << QVariant(QStringLiteral("201"));
        QTest::newRow("blanks around") << QStringLiteral(" 2 ") << QVariant(QStringLiteral("2"));
        QTest::newRow("zero is a value") << QStringLiteral("0") << QVariant(QStringLiteral("0"));
    }

    void numberOrNull()
    {
        QFETCH(QString, text);
        QFETCH(QVariant, expected);
        const QVariant v = kit::numberOrNull(text);
        // Validity is compared first so a NULL-versus-value mismatch fails with a plain message;
        // two invalid QVariants then compare equal in the second check.
        QCOMPARE(v.isValid(), expected.isValid());
        QCOMPARE(v, expected);
    }
};

// QTEST_MAIN supplies main() and creates the application object the widgets need. The .moc include
// is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestFormBuilders)
#include "tst_ui_formbuilders.moc"
