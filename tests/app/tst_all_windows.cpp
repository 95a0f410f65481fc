// What holds for every window of the program (the list is tests/app/AllWindows.h), opened the way
// a user opens it, over the demo database:
// - no button is a default or auto-default button, and Enter in any grid, lookup box or spin box
//   runs no command: nothing is written, nothing asked, no window opened;
// - every label that shows a text (captions, counts, results) gives that text to assistive
//   technology.
#include "tests/app/AllWindows.h"
#include "tests/app/AppTestEnv.h"
#include "tests/support/ScratchDb.h"

#include "db/ProgramDatabase.h"
#include "kit/ui/DbEditors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Modal.h"
#include "kit/ui/ScriptedDialogs.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QtTest>

using testsupport::ScratchDb;

namespace {

// What a user can press Enter in: grids, lookup boxes and spin boxes (number editors included).
QList<QWidget*> enterTargets(QDialog* window)
{
    // Grids, lookup boxes and number editors are listed first. A spin box is added only when no
    // kit::DbEditor lies between it and the window, so a spin box inside an editor is not pressed
    // as a target of its own.
    QList<QWidget*> targets;
    for (auto* grid : window->findChildren<kit::DbGrid*>())
        targets << grid;
    for (auto* lookup : window->findChildren<kit::DbLookupCombo*>())
        targets << lookup;
    for (auto* number : window->findChildren<kit::DbNumberEdit*>())
        targets << number;
    for (auto* spin : window->findChildren<QAbstractSpinBox*>()) {
        bool insideKitEditor = false;
        for (QWidget* w = spin->parentWidget(); w && w != window; w = w->parentWidget())
            insideKitEditor = insideKitEditor || qobject_cast<kit::DbEditor*>(w);
        if (!insideKitEditor)
            targets << spin;
    }
    return targets;
}

// Names a widget in failure messages and in the list of pressed places. It gives the class name,
// then the object name, or the accessible name when the object name is empty. With both empty,
// only the class name and a trailing space remain.
QString describeWidget(QWidget* w)
{
    QString name = w->objectName();
    if (name.isEmpty())
        name = w->accessibleName();
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(w->metaObject()->className()), name);
}

} // namespace

class TestAllWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void enterRunsNoCommand_data();
    void enterRunsNoCommand();
    void labelsGiveTheirText_data();
    void labelsGiveTheirText();

private:
    // Opens the window of the route; `act` runs while it is shown.
    bool openAndAct(const alltest::WindowRoute& route, const std::function<void(QDialog*)>& act);
    QString databaseChecksum();
    // Presses Enter in every target of the window, page by page; returns what was pressed.
    QStringList pressEnterEverywhere(QDialog* window);

    QTemporaryDir m_scratch;
    std::unique_ptr<ScratchDb> m_db;
    kit::ScriptedDialogs* m_dialogs = nullptr;
    MainWindow* m_main = nullptr;
    QStringList m_unexpectedWindows;
    // Set only while pressEnterEverywhere runs. While it is set, the modal runner in openAndAct
    // records any dialog that opens instead of treating it as part of the route.
    bool m_walking = false;
};

// Settings are isolated and the defaults pointed at the scratch database before DataModule1 and
// the main window exist, and the scripted dialogs are installed before any window is made. The
// slot loop starts at index 2, so the two empty leading entries are never set.
void TestAllWindows::initTestCase()
{
    apptest::isolateSettings(m_scratch);
    m_db = std::make_unique<ScratchDb>(QStringList{QStringLiteral("db/demo/10_address.sql"),
                                                   QStringLiteral("db/demo/11_codes.sql"),
                                                   QStringLiteral("db/demo/20_demo.sql")});
    apptest::pointDefaultsAt(m_db->params(), m_db->name());
    m_dialogs = kit::installScriptedDialogs();
    DataModule1 = new ProgramDatabase;
    m_main = new MainWindow;
    // What the login of admin1 leaves in the user slots, and the administrators' profile.
    const QStringList slotTexts{QString(), QString(), QStringLiteral("3509900123450"),
                            QStringLiteral("นายวีระพงษ์ สุวรรณคำ"), QStringLiteral("admin"),
                            QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")};
    for (int panel = 2; panel < slotTexts.size(); ++panel)
        m_main->setSlotText(panel, slotTexts.at(panel));
    m_main->applyRoleProfile(9);
}

void TestAllWindows::cleanupTestCase()
{
    // Teardown runs in reverse order: the modal runner and main window first, then DataModule1
    // (set back to null), then the dialogs and the settings file, and the scratch database last.
    kit::setModalRunner({});
    delete m_main;
    delete DataModule1;
    DataModule1 = nullptr;
    kit::setDialogs(nullptr);
    apptest::removeSettingsFile();
    m_db.reset();
}

void TestAllWindows::init()
{
    // Each data row starts with no recorded questions, messages or errors, and no unexpected
    // windows.
    m_dialogs->clear();
    m_unexpectedWindows.clear();
}

bool TestAllWindows::openAndAct(const alltest::WindowRoute& route, const std::function<void(QDialog*)>& act)
{
    bool reached = false;
    kit::setModalRunner([&](QDialog* dialog) {
        dialog->show();
        const QString shown = QString::fromLatin1(dialog->metaObject()->className());
        // During the walk, every dialog is only recorded and given no action, even one of the
        // route's own class.
        if (m_walking) {
            // A window opened by a key press of the walk: a command ran.
            m_unexpectedWindows << shown;
            return;
        }
        if (shown == route.windowClass) {
            reached = true;
            if (route.prepare)
                route.prepare(dialog);
            // Lets events queued by showing and preparing the window run before act looks at it.
            QCoreApplication::processEvents();
            act(dialog);
        } else if (route.onTheWay) {
            route.onTheWay(dialog);
        }
    });
    route.open(m_main);
    kit::setModalRunner({});
    return reached;
}

// Lists the current database's base tables in name order, quotes each in backticks, and checksums
// them all in one CHECKSUM TABLE. The result is lines of the form name=sum; the test reads equal
// strings before and after as nothing written.
QString TestAllWindows::databaseChecksum()
{
    QStringList tables;
    for (const QVariantList& row : m_db->rows(QStringLiteral(
             "SELECT table_name FROM information_schema.tables WHERE table_schema = DATABASE() "
             "AND table_type = 'BASE TABLE' ORDER BY table_name")))
        tables << QLatin1Char('`') + row.at(0).toString() + QLatin1Char('`');
    QStringList sums;
    for (const QVariantList& row : m_db->rows(QStringLiteral("CHECKSUM TABLE ") + tables.join(QStringLiteral(", "))))
        sums << row.at(0).toString() + QLatin1Char('=') + row.at(1).toString();
    return sums.join(QLatin1Char('\n'));
}

// The done set makes each target be pressed once, though later passes list it again. A target that
// is hidden or disabled on one pass is tried again on the next. Keys go to whichever widget holds
// focus after setFocus, which may be a child of the target, and both Return and keypad Enter are
// sent.
QStringList TestAllWindows::pressEnterEverywhere(QDialog* window)
{
    QStringList pressed;
    QSet<QWidget*> done;
    auto pressVisible = [&] {
        for (QWidget* target : enterTargets(window)) {
            if (done.contains(target) || !target->isVisible() || !target->isEnabled())
                continue;
            done.insert(target);
            target->setFocus(Qt::OtherFocusReason);
            QWidget* receiver = QApplication::focusWidget() ? QApplication::focusWidget() : target;
            QTest::keyClick(receiver, Qt::Key_Return);
            QTest::keyClick(receiver, Qt::Key_Enter, Qt::KeypadModifier);
            QCoreApplication::processEvents();
            pressed << describeWidget(target);
        }
    };
    pressVisible();
    // Sheets of page controls: every page in turn.
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        // Each enabled page of every tab widget, nested ones included, is made current in turn,
        // and the targets are listed afresh. For example, with a grid on page 0 and a spin box on
        // page 1: the first pass presses the grid, page 0 adds nothing, and page 1 presses the
        // spin box.
        for (int page = 0; page < tabs->count(); ++page) {
            if (!tabs->isTabEnabled(page))
                continue;
            tabs->setCurrentIndex(page);
            QCoreApplication::processEvents();
            pressVisible();
        }
    }
    return pressed;
}

// One row per route, named after it and carrying only its index; each test function calls
// alltest::allWindows() again to fetch the route.
void TestAllWindows::enterRunsNoCommand_data()
{
    QTest::addColumn<int>("route");
    const QList<alltest::WindowRoute> routes = alltest::allWindows();
    for (int i = 0; i < routes.size(); ++i)
        QTest::newRow(qPrintable(routes.at(i).name())) << i;
}

// The first checksum is taken after the window has opened and the dialog record is cleared, so
// only what the key presses write or ask counts. The second checksum is taken while the window is
// still open. The checks come after openAndAct returns, because a failed QVERIFY inside act leaves
// only the lambda.
void TestAllWindows::enterRunsNoCommand()
{
    QFETCH(int, route);
    const alltest::WindowRoute r = alltest::allWindows().at(route);
    QString before;
    QString after;
    QStringList armedButtons;
    QStringList pressed;
    QStringList askedWhileWalking;
    QStringList errorsWhileWalking;
    const bool reached = openAndAct(r, [&](QDialog* window) {
        QVERIFY(QTest::qWaitForWindowExposed(window));
        for (QPushButton* b : window->findChildren<QPushButton*>())
            if (b->isDefault() || b->autoDefault())
                armedButtons << describeWidget(b);
        // What opening the window itself wrote or asked is not the walk's business.
        before = databaseChecksum();
        m_dialogs->clear();
        m_walking = true;
        pressed = pressEnterEverywhere(window);
        m_walking = false;
        askedWhileWalking = m_dialogs->confirmations + m_dialogs->messages;
        errorsWhileWalking = m_dialogs->errors;
        after = databaseChecksum();
    });
    QVERIFY2(reached, "the window did not open on its route");
    QVERIFY2(armedButtons.isEmpty(), qPrintable(armedButtons.join(QLatin1Char('\n'))));
    QVERIFY2(m_unexpectedWindows.isEmpty(), qPrintable(m_unexpectedWindows.join(QLatin1Char('\n'))));
    QVERIFY2(askedWhileWalking.isEmpty(), qPrintable(askedWhileWalking.join(QLatin1Char('\n'))));
    QVERIFY2(errorsWhileWalking.isEmpty(), qPrintable(errorsWhileWalking.join(QLatin1Char('\n'))));
    // Two empty checksums would compare equal, so an empty one must not pass.
    QVERIFY(!before.isEmpty());
    QVERIFY2(before == after, "Enter wrote to the database");
    qInfo("%s: Enter pressed in %lld places", qPrintable(r.name()), qlonglong(pressed.size()));
}

void TestAllWindows::labelsGiveTheirText_data()
{
    enterRunsNoCommand_data();
}

// Only labels that would be visible with the window and have non-blank text are checked. The shown
// text is made plain (HTML turned to text, every '&' dropped, spaces collapsed). It must then
// appear inside the accessible name and description joined by a space. For example, "&Total:  5"
// becomes "Total: 5", which passes when the name is "Total: 5".
void TestAllWindows::labelsGiveTheirText()
{
    QFETCH(int, route);
    const alltest::WindowRoute r = alltest::allWindows().at(route);
    QStringList silent;
    const bool reached = openAndAct(r, [&](QDialog* window) {
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (!label->isVisibleTo(window) || label->text().trimmed().isEmpty())
                continue;
            QString text = label->text();
            if (Qt::mightBeRichText(text))
                text = QTextDocumentFragment::fromHtml(text).toPlainText();
            text = text.remove(QLatin1Char('&')).simplified();
            // A label with no accessible interface says nothing, so its non-empty text is
            // reported.
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(label);
            const QString spoken = face ? (face->text(QAccessible::Name) + QLatin1Char(' ')
                                           + face->text(QAccessible::Description)).simplified()
                                        : QString();
            if (!spoken.contains(text))
                silent << QStringLiteral("%1: shows \"%2\", says \"%3\"").arg(describeWidget(label), text, spoken);
        }
    });
    QVERIFY2(reached, "the window did not open on its route");
    QVERIFY2(silent.isEmpty(), qPrintable(silent.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestAllWindows)
#include "tst_all_windows.moc"
