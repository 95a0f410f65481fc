// Dates as the user reads and types them (kit::dates): the Buddhist era under a Thai locale or
// the installation's choice, the Christian year otherwise, in the date editor and the grid too,
// while the stored value stays the real date. Run twice by CTest: under LC_ALL=C and under
// LC_ALL=th_TH.UTF-8.
#include "tests/support/ScratchDb.h"

#include "kit/format/DateFormat.h"
#include "kit/ui/DbEditors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/ScriptedDialogs.h"

#include "kit/data/Dataset.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using Calendar = kit::dates::Calendar;

// Registering Calendar as a metatype lets it be a QTest data column through addColumn<Calendar>
// and be read back with QFETCH in the data-driven tests below.
Q_DECLARE_METATYPE(kit::dates::Calendar)

namespace {

// True when the process's system locale is Thai, as in the th_TH.UTF-8 run. Tests whose expected
// text depends on the run pick it with this.
bool thaiRun()
{
    return QLocale::system().language() == QLocale::Thai;
}

} // namespace

class TestDates : public QObject {
    Q_OBJECT

private:
    // Created once per test case in initTestCase and dropped in cleanupTestCase; every test reads
    // and writes its table date_rows.
    std::unique_ptr<testsupport::ScratchDb> db;
    // Rebuilt for each test in init over the freshly reset rows, so no edit or posted value
    // carries over from one test to the next.
    std::unique_ptr<kit::Dataset> rows;
    // Each test adds its editors and grid to this window's layout. cleanup destroys it before
    // rows, so the widgets bound to the dataset go before the dataset they were given.
    std::unique_ptr<QWidget> window;

private slots:
    void initTestCase()
    {
        db = std::make_unique<testsupport::ScratchDb>();
        // d is a nullable DATE so that one row can hold no date. id is the key the tests read back
        // by.
        db->exec(QStringLiteral("CREATE TABLE date_rows (id INT NOT NULL PRIMARY KEY, d DATE NULL)"));
    }

    void init()
    {
        // setCalendar is process-wide and tests change it, so each test starts from FromLocale,
        // which follows the run's locale.
        kit::dates::setCalendar(Calendar::FromLocale);
        db->exec(QStringLiteral("DELETE FROM date_rows"));
        // Each test sees exactly two rows: id 1 dated 12 December 2026 and id 2 with NULL.
        db->exec(QStringLiteral("INSERT INTO date_rows VALUES (1, '2026-12-12'), (2, NULL)"));
        rows = std::make_unique<kit::Dataset>();
        // ORDER BY id fixes the positions: row 0 is id 1 and row 1 is id 2. moveTo(1) and the
        // grid's displayText rows rely on this.
        rows->setSql(QStringLiteral("SELECT id, d FROM date_rows ORDER BY id"));
        rows->open();
        window = std::make_unique<QWidget>();
        // The layout takes window as its parent, and tests later reach it through
        // window->layout().
        new QVBoxLayout(window.get());
    }

    void cleanup()
    {
        window.reset();
        rows.reset();
        // Resetting here as well keeps a test that stops at a failed check from leaving its era to
        // the following tests.
        kit::dates::setCalendar(Calendar::FromLocale);
    }

    void cleanupTestCase() { db.reset(); }

    // The Buddhist year is the Christian year plus 543, for example 2026 + 543 = 2569. A two-digit
    // year takes the era's year: 5 January 2026 gives 2569, then "69". Quoted text stays literal,
    // so only the unquoted yyyy is converted. An invalid QDate formats to an empty string.
    void formats_data()
    {
        QTest::addColumn<Calendar>("calendar");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        const QDate day(2026, 12, 12);
        QTest::newRow("buddhist short") << Calendar::Buddhist << day << "dd/MM/yyyy" << "12/12/2569";
        QTest::newRow("buddhist long, Thai month") << Calendar::Buddhist << day << "dd MMMM yyyy"
                                                  << QStringLiteral("12 ธันวาคม 2569");
        QTest::newRow("buddhist two-digit year") << Calendar::Buddhist << QDate(2026, 1, 5) << "d/M/yy" << "5/1/69";
        QTest::newRow("quoted text is kept") << Calendar::Buddhist << day << "'yyyy:' yyyy" << "yyyy: 2569";
        QTest::newRow("gregorian short") << Calendar::Gregorian << day << "dd/MM/yyyy" << "12/12/2026";
        QTest::newRow("gregorian two-digit year") << Calendar::Gregorian << day << "yy" << "26";
        QTest::newRow("invalid date") << Calendar::Buddhist << QDate() << "dd/MM/yyyy" << "";
    }

    void formats()
    {
        QFETCH(Calendar, calendar);
        QFETCH(QDate, date);
        QFETCH(QString, format);
        QFETCH(QString, expected);
        // The calendar is set explicitly, so each row gives the same text under both runs. This
        // includes the Thai month name, which comes with the Buddhist calendar even under
        // LC_ALL=C.
        kit::dates::setCalendar(calendar);
        QCOMPARE(kit::dates::format(date, format), expected);
    }

    // The typed Buddhist year goes back by 543 before the day is checked. 29/02/2567 becomes 2024,
    // a leap year, so the date is valid. 29/02/2569 becomes 2026, which has no 29 February, so the
    // result is invalid. A two-digit year and the ISO form are both rejected.
    void parsesTypedDates_data()
    {
        QTest::addColumn<Calendar>("calendar");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("buddhist") << Calendar::Buddhist << "20/10/2569" << QDate(2026, 10, 20);
        QTest::newRow("buddhist short digits") << Calendar::Buddhist << "1/2/2569" << QDate(2026, 2, 1);
        QTest::newRow("buddhist leap day") << Calendar::Buddhist << "29/02/2567" << QDate(2024, 2, 29);
        QTest::newRow("buddhist no such day") << Calendar::Buddhist << "29/02/2569" << QDate();
        QTest::newRow("gregorian") << Calendar::Gregorian << "20/10/2026" << QDate(2026, 10, 20);
        QTest::newRow("incomplete") << Calendar::Gregorian << "20/10/26" << QDate();
        QTest::newRow("not a date") << Calendar::Buddhist << "2569-10-20" << QDate();
    }

    void parsesTypedDates()
    {
        QFETCH(Calendar, calendar);
        QFETCH(QString, typed);
        QFETCH(QDate, expected);
        kit::dates::setCalendar(calendar);
        // A failed parse is expected as an invalid QDate, never as a nearby valid date.
        QCOMPARE(kit::dates::parseShortDate(typed), expected);
    }

    // The setting is read ignoring case and surrounding blanks. Both an empty value and an unknown
    // name such as "julian" fall back to FromLocale.
    void readsTheInstallationSetting_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<Calendar>("expected");
        QTest::newRow("buddhist") << "buddhist" << Calendar::Buddhist;
        QTest::newRow("any case, blanks") << " Gregorian " << Calendar::Gregorian;
        QTest::newRow("empty") << "" << Calendar::FromLocale;
        QTest::newRow("unknown") << "julian" << Calendar::FromLocale;
    }

    void readsTheInstallationSetting()
    {
        QFETCH(QString, setting);
        QFETCH(Calendar, expected);
        QCOMPARE(kit::dates::calendarFromSetting(setting), expected);
    }

    // Without a setting the era follows the locale: Buddhist under th_TH, Christian under C.
    void followsTheSystemLocale()
    {
        // Under C the short date keeps 2026 and the long date uses the English month. Under th_TH
        // both switch to 2569 and the Thai month.
        const QDate day(2026, 12, 12);
        QCOMPARE(kit::dates::shortDate(day), thaiRun() ? QStringLiteral("12/12/2569") : QStringLiteral("12/12/2026"));
        if (thaiRun())
            QCOMPARE(kit::dates::longDate(day), QStringLiteral("12 ธันวาคม 2569"));
        else
            QCOMPARE(kit::dates::longDate(day), QStringLiteral("12 December 2026"));
        // The installation's choice wins over the locale either way.
        kit::dates::setCalendar(Calendar::Gregorian);
        QCOMPARE(kit::dates::shortDate(day), QStringLiteral("12/12/2026"));
        kit::dates::setCalendar(Calendar::Buddhist);
        QCOMPARE(kit::dates::longDate(day), QStringLiteral("12 ธันวาคม 2569"));
        // The time part is padded to two digits per field, so 8:05:09 shows as 08:05:09 after the
        // converted date.
        QCOMPARE(kit::dates::shortDateTime(QDateTime(day, QTime(8, 5, 9))), QStringLiteral("12/12/2569 08:05:09"));
    }

    // A year typed out of habit in the other era is read in that era and shown converted at once;
    // a day the calendar does not have stores nothing.
    void editorReadsAYearOfTheOtherEra_data()
    {
        QTest::addColumn<Calendar>("calendar");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("christian editor, christian year")
            << Calendar::Gregorian << "15/06/2026" << QDate(2026, 6, 15) << "15/06/2026";
        QTest::newRow("christian editor, buddhist year")
            << Calendar::Gregorian << "15/06/2569" << QDate(2026, 6, 15) << "15/06/2026";
        QTest::newRow("buddhist editor, buddhist year")
            << Calendar::Buddhist << "15/06/2569" << QDate(2026, 6, 15) << "15/06/2569";
        QTest::newRow("buddhist editor, christian year")
            << Calendar::Buddhist << "15/06/2026" << QDate(2026, 6, 15) << "15/06/2569";
        QTest::newRow("buddhist editor, christian leap day")
            << Calendar::Buddhist << "29/02/2024" << QDate(2024, 2, 29) << "29/02/2567";
        QTest::newRow("buddhist editor, no such christian day")
            << Calendar::Buddhist << "29/02/2025" << QDate() << "29/02/2025";
        QTest::newRow("christian editor, no such buddhist day")
            << Calendar::Gregorian << "31/02/2569" << QDate() << "31/02/2569";
    }
    void editorReadsAYearOfTheOtherEra()
    {
        QFETCH(Calendar, calendar);
        QFETCH(QString, typed);
        QFETCH(QDate, stored);
        QFETCH(QString, shown);
        // kit takes ownership of the dialogs through the unique_ptr. The raw pointer is kept only
        // to read the recorded messages while they are installed.
        auto* dialogs = new kit::ScriptedDialogs;
        kit::setDialogs(std::unique_ptr<kit::Dialogs>(dialogs));
        // The guard calls setDialogs(nullptr) whenever the function returns, including after a
        // failed QCOMPARE. After that return the dialogs pointer must not be read.
        const auto realDialogs = qScopeGuard([] { kit::setDialogs(nullptr); });
        kit::dates::setCalendar(calendar);
        auto* editor = new kit::DbDateEdit(window.get());
        window->layout()->addWidget(editor);
        editor->bind(rows.get(), QStringLiteral("d"));
        window->show();
        // With nothing stored in this row, whatever ends up in d can only come from the typed
        // text.
        rows->moveTo(1); // the row without a date
        editor->lineEdit()->setFocus();
        // Selecting everything first makes the typed keys replace the field's text instead of
        // being inserted into it.
        editor->lineEdit()->selectAll();
        // The checks run right after the last key, with no Enter and no focus change. The editor
        // therefore converts and stores while the text is being typed.
        QTest::keyClicks(editor->lineEdit(), typed);
        QCOMPARE(editor->lineEdit()->text(), shown);
        QCOMPARE(rows->value(QStringLiteral("d")).toDate(), stored);
        // a day the calendar does not have is said, not silently dropped
        QCOMPARE(dialogs->messages.size(), stored.isValid() ? 0 : 1);
        // The row is posted only when a date was accepted. Reading row id 2 back then shows that
        // the real Christian date reaches the table.
        if (stored.isValid()) {
            rows->post();
            QCOMPARE(db->scalar(QStringLiteral("SELECT d FROM date_rows WHERE id = 2")).toDate(), stored);
        }
    }

    // A date typed in the editor in the era shown is stored as the real date and shown again
    // the same way; the grid's date column shows the same year.
    void editorAndGridUseTheEra()
    {
        // The calendar is still FromLocale from init, so the era shown here follows the run:
        // Buddhist under th_TH, Christian under C.
        auto* editor = new kit::DbDateEdit(window.get());
        window->layout()->addWidget(editor);
        editor->bind(rows.get(), QStringLiteral("d"));
        auto* grid = new kit::DbGrid(window.get());
        window->layout()->addWidget(grid);
        // The one column shows field d as a date, which makes the grid format it with the same era
        // as the editor.
        grid->setColumns({{QStringLiteral("วันที่"), QStringLiteral("d"), kit::ColumnKind::Date}});
        grid->setDataset(rows.get());
        window->show();

        const QString typed = thaiRun() ? QStringLiteral("20/10/2569") : QStringLiteral("20/10/2026");
        // After open, row 0 (id 1, 2026-12-12) is current, so the editor shows it before anything
        // is typed.
        QCOMPARE(editor->lineEdit()->text(), thaiRun() ? QStringLiteral("12/12/2569") : QStringLiteral("12/12/2026"));
        // Cell (0, 0) is the same row in the grid's only column, so its text must match the
        // editor's.
        QCOMPARE(grid->displayText(0, 0), editor->lineEdit()->text());
        editor->lineEdit()->setFocus();
        editor->lineEdit()->selectAll();
        QTest::keyClicks(editor->lineEdit(), typed);
        QCOMPARE(rows->value(QStringLiteral("d")).toDate(), QDate(2026, 10, 20));
        rows->post();
        // Whichever era was typed, the table holds 2026-10-20.
        QCOMPARE(db->scalar(QStringLiteral("SELECT d FROM date_rows WHERE id = 1")).toDate(), QDate(2026, 10, 20));

        // refresh reloads from the database, so the checks below cover the round trip and not just
        // the typed text.
        rows->refresh();
        QCOMPARE(editor->lineEdit()->text(), typed);
        QCOMPARE(grid->displayText(0, 0), typed);
        QCOMPARE(grid->displayText(1, 0), QString());   // NULL stays empty
    }
};

QTEST_MAIN(TestDates)
#include "tst_dates.moc"
