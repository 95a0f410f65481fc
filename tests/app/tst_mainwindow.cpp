// The main window: ribbon layout, role profiles, user slots, keyboard state and clock.
#include "tests/support/ShownWindow.h"
#include "app/KeyboardIndicators.h"
#include "app/MainWindow.h"

#include "kit/ui/Modal.h"
#include "kit/format/DateFormat.h"
#include "kit/ui/PanelStatusBar.h"
#include "kit/ui/Ribbon.h"
#include "kit/ui/ScriptedDialogs.h"

#include <QAccessible>
#include <QDialog>
#include <QAction>
#include <QLocale>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

// Each test gets a fresh MainWindow with no login and no ProgramDatabase, so it checks the
// window's state before any login or after role profiles applied by hand.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void captionAndTabs();
    void commands_data();
    void commands();
    void commandsOnNoToolbarAreDisabled();
    void disabledCommandDoesNothing();
    void roleProfile_data();
    void roleProfile();
    void earlierYearSetting_data();
    void earlierYearSetting();
    void statusBarBeforeLogin();
    void statusBarShowsTheUserOnASmallScreen();
    void ribbonPressReturnsBeforeTheWindowOpens();
    void clockText_data();
    void clockText();
    void clockTicksEverySecond();
    void insertKeyTogglesOverwrite();
    void lockKeys();

private:
    MainWindow* m_window = nullptr;
    kit::ScriptedDialogs* m_dialogs = nullptr;
};

void TestMainWindow::init()
{
    // The installation setting that opens the earlier-year commands is off unless a test sets it.
    qunsetenv("VELMORA_ENABLE_EARLIER_YEAR_COMMANDS");
    // A path that does not exist, so the tests do not depend on a defaults file of the machine
    // running them.
    qputenv("VELMORA_DEFAULTS_FILE", "/nonexistent/velmora-defaults.ini");
    m_dialogs = kit::installScriptedDialogs();
    m_window = new MainWindow;
}

void TestMainWindow::cleanup()
{
    delete m_window;
    m_window = nullptr;
    // Deleting the one window leaves no MainWindow behind for the next test.
    QVERIFY(testsupport::openWindows<MainWindow>().isEmpty());
}

void TestMainWindow::captionAndTabs()
{
    // Caption and tabs as they stand before any login.
    QCOMPARE(m_window->windowTitle(), QStringLiteral("VelmoraAPP Version 66.9.9"));
    kit::Ribbon* ribbon = m_window->ribbon;
    // The project tab is the active one at start.
    QCOMPARE(ribbon->activeTab(), m_window->projectsTab);
    QCOMPARE(m_window->projectsTab->caption(), QStringLiteral("ระบบงานโครงการ"));
    QCOMPARE(m_window->regist_menu->caption(), QStringLiteral("ระบบงานทะเบียน"));
    QVERIFY(ribbon->isTabVisible(m_window->projectsTab));
    QVERIFY(ribbon->isTabVisible(m_window->regist_menu));

    // The office-administration tabs come first and stay hidden.
    const QStringList hidden{QStringLiteral("product_menu"), QStringLiteral("salary_menu"),
                             QStringLiteral("activity_menu"), QStringLiteral("document_menu"),
                             QStringLiteral("manager_menu")};
    QStringList order;
    for (kit::RibbonTab* tab : ribbon->tabs())
        order << tab->objectName();
    // Five hidden tabs come first, then the project tab and the regist tab.
    QCOMPARE(order, (hidden + QStringList{QStringLiteral("projectsTab"), QStringLiteral("regist_menu")}));
    for (const QString& name : hidden)
        QVERIFY2(!ribbon->isTabVisible(ribbon->tab(name)), qPrintable(name));
    // This button is one of the earlier-year group's buttons, so it stays disabled like the other
    // earlier-year commands while that setting is off.
    QVERIFY(!m_window->webAccountsButton->isEnabled());
    QCOMPARE(m_window->webAccountsButton->caption(), QStringLiteral("Edit Member"));

    // Group captions of the project tab, in order.
    QStringList groups;
    for (kit::RibbonGroup* g : m_window->projectsTab->groups())
        groups << g->objectName() + QLatin1Char(':') + g->caption();
    // Two groups have empty captions, and planGroup and importAndReviewGroup share the same
    // caption.
    QCOMPARE(groups, (QStringList{QStringLiteral("planGroup:จังหวัด"), QStringLiteral("projectRegisterGroup:หน่วยงาน"),
                                  QStringLiteral("importAndReviewGroup:จังหวัด"), QStringLiteral("statisticsGroup:"),
                                  QStringLiteral("annualReportGroup:"), QStringLiteral("earlierYearGroup:ระบบงานเดิม")}));
    // The earlier-year toolbar is there only for installations that enable it.
    QVERIFY(m_window->earlierYearGroup->isHidden());
}

void TestMainWindow::commands_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("enabled");
    // Plan register, import and review start disabled; only the role profile for 9 rows enables
    // them.
    QTest::newRow("plan register") << "planRegisterButton" << "projectsTab" << QStringLiteral("บันทึกทะเบียน แผนพัฒนาจังหวัด") << false;
    QTest::newRow("project register") << "projectRegisterButton" << "projectsTab" << QStringLiteral("ลงทะเบียน โครงการ") << true;
    QTest::newRow("import") << "importButton" << "projectsTab" << QStringLiteral("การจัดการข้อมูล โครงการฯ 5 ป") << false;
    QTest::newRow("review") << "reviewButton" << "projectsTab" << QStringLiteral("Admin Check!") << false;
    QTest::newRow("statistics") << "statisticsButton" << "projectsTab" << QStringLiteral("ตรวจสอบข้อมูล โครงการ") << true;
    QTest::newRow("annual report") << "annualReportButton" << "projectsTab" << QStringLiteral("ระบบรายงาน ประจำปีงบฯ") << true;
    QTest::newRow("organisations") << "organisationsButton" << "regist_menu" << QStringLiteral("ลงทะเบียน หน่วยงาน") << true;
    QTest::newRow("work groups") << "workGroupsButton" << "regist_menu" << QStringLiteral("ลงทะเบียน กลุ่มงาน") << true;
    QTest::newRow("members") << "membersButton" << "regist_menu" << QStringLiteral("ลงทะเบียน สมาชิก") << true;
    QTest::newRow("review history") << "reviewHistoryButton" << "regist_menu" << QStringLiteral("ผลการ ดำเนินงาน") << true;
}

void TestMainWindow::commands()
{
    QFETCH(QString, name);
    QFETCH(QString, tab);
    QFETCH(QString, caption);
    QFETCH(bool, enabled);
    kit::RibbonButton* b = m_window->ribbon->button(name);
    QVERIFY(b);
    QCOMPARE(b->caption(), caption);
    QCOMPARE(b->isEnabled(), enabled);
    // The button has to sit inside the named tab, not just exist somewhere in the ribbon.
    QVERIFY(m_window->ribbon->tab(tab)->isAncestorOf(b));
    // For import the hint is longer than the caption and ends in a blank; every other button's
    // hint equals its caption.
    if (name == QLatin1String("importButton"))
        QCOMPARE(b->hint(), QStringLiteral("การจัดการข้อมูล โครงการฯ 5 ปี "));
    else
        QCOMPARE(b->hint(), caption);
}

void TestMainWindow::commandsOnNoToolbarAreDisabled()
{
    const QList<QPair<QString, QString>> expected = {
        {QStringLiteral("earlierYearRegisterAction"), QStringLiteral("การลงทะเบียน โครงการฯ (เดิม)")},
        {QStringLiteral("earlierYearReportAction"), QStringLiteral("ระบบรายงาน ประจำปีงบฯ (เดิม)")},
        {QStringLiteral("earlierYearCheckAction"), QStringLiteral("ตรวจสอบข้อมูล โครงการ (เดิม)")},
    };
    for (const auto& [name, caption] : expected) {
        auto* action = m_window->findChild<QAction*>(name);
        QVERIFY2(action, qPrintable(name));
        QCOMPARE(action->text(), caption);
        QVERIFY(!action->isEnabled());
        // No widget carries these actions, which is what the test name calls being on no toolbar.
        QVERIFY(action->associatedObjects().isEmpty());   // on no toolbar
        QVERIFY(!m_window->ribbon->button(name));
    }
    // Every profile leaves them disabled.
    for (int rows : {1, 3, 5, 9})
        m_window->applyRoleProfile(rows);
    QVERIFY(!m_window->earlierYearRegisterAction->isEnabled());
    QVERIFY(!m_window->earlierYearReportAction->isEnabled());
    QVERIFY(!m_window->earlierYearCheckAction->isEnabled());
}

void TestMainWindow::disabledCommandDoesNothing()
{
    m_window->show();
    // Review starts disabled, and the earlier-year action is disabled too.
    QTest::mouseClick(m_window->reviewButton, Qt::LeftButton);
    m_window->earlierYearRegisterAction->trigger();
    QVERIFY(m_dialogs->errors.isEmpty());
    QVERIFY(m_dialogs->messages.isEmpty());
    // No dialog was opened modally by either attempt.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void TestMainWindow::roleProfile_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("registVisible");
    QTest::addColumn<bool>("plansAndImport");   // 29 and 30
    QTest::addColumn<bool>("adminCheck");       // 40
    // Only 3 and 5 hide the regist tab, and only 9 enables the plan, import and review commands;
    // 10 and 18 behave like the other counts.
    QTest::newRow("1") << 1 << true << false << false;
    QTest::newRow("2") << 2 << true << false << false;
    QTest::newRow("3") << 3 << false << false << false;
    QTest::newRow("4") << 4 << true << false << false;
    QTest::newRow("5") << 5 << false << false << false;
    QTest::newRow("6") << 6 << true << false << false;
    QTest::newRow("9") << 9 << true << true << true;
    QTest::newRow("10") << 10 << true << false << false;
    QTest::newRow("18") << 18 << true << false << false;
}

void TestMainWindow::roleProfile()
{
    QFETCH(int, rows);
    QFETCH(bool, registVisible);
    QFETCH(bool, plansAndImport);
    QFETCH(bool, adminCheck);
    m_window->applyRoleProfile(rows);
    QCOMPARE(m_window->ribbon->isTabVisible(m_window->regist_menu), registVisible);
    QCOMPARE(m_window->importButton->isEnabled(), plansAndImport);
    QCOMPARE(m_window->planRegisterButton->isEnabled(), plansAndImport);
    QCOMPARE(m_window->reviewButton->isEnabled(), adminCheck);
    // The other commands keep their state.
    QVERIFY(m_window->projectRegisterButton->isEnabled());
    QVERIFY(m_window->statisticsButton->isEnabled());
    QVERIFY(m_window->annualReportButton->isEnabled());
    QVERIFY(m_window->ribbon->isTabVisible(m_window->projectsTab));
}

void TestMainWindow::earlierYearSetting_data()
{
    QTest::addColumn<QByteArray>("setting");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("open");
    QTest::newRow("on, administrator") << QByteArray("true") << 9 << true;
    QTest::newRow("1, administrator") << QByteArray("1") << 9 << true;
    QTest::newRow("on, staff") << QByteArray("true") << 5 << false;
    // Paired with 1 row, so this case shows the count keeps the commands closed, not whether yes
    // counts as on.
    QTest::newRow("on, other count") << QByteArray("yes") << 1 << false;
    QTest::newRow("off, administrator") << QByteArray("false") << 9 << false;
    // A value that reads as neither on nor off keeps the commands closed even for 9 rows.
    QTest::newRow("unreadable, administrator") << QByteArray("perhaps") << 9 << false;
}

void TestMainWindow::earlierYearSetting()
{
    QFETCH(QByteArray, setting);
    QFETCH(int, rows);
    QFETCH(bool, open);
    // Set after the window was built, so the variable has to be read when the profile is applied.
    qputenv("VELMORA_ENABLE_EARLIER_YEAR_COMMANDS", setting);
    m_window->applyRoleProfile(rows);
    for (QAction* action : {m_window->earlierYearRegisterAction, m_window->earlierYearReportAction, m_window->earlierYearCheckAction})
        QCOMPARE(action->isEnabled(), open);
    QCOMPARE(m_window->webAccountsButton->isEnabled(), open);
    // The group is shown exactly when the commands open.
    QCOMPARE(!m_window->earlierYearGroup->isHidden(), open);
    QStringList captions;
    for (kit::RibbonButton* b : m_window->earlierYearGroup->buttons()) {
        captions << b->caption();
        QCOMPARE(b->isEnabled(), open);
    }
    // The buttons run register, check, report, Edit Member, an order unlike the actions' register,
    // report, check.
    QCOMPARE(captions, (QStringList{QStringLiteral("การลงทะเบียน โครงการฯ (เดิม)"), QStringLiteral("ตรวจสอบข้อมูล โครงการ (เดิม)"),
                                    QStringLiteral("ระบบรายงาน ประจำปีงบฯ (เดิม)"), QStringLiteral("Edit Member")}));
    // init() unsets it as well, which covers a failed compare that returns before this line.
    qunsetenv("VELMORA_ENABLE_EARLIER_YEAR_COMMANDS");
}

void TestMainWindow::statusBarBeforeLogin()
{
    // Nine panels: 0 the keyboard state, 1 the credit line, 2 to 7 the user slots, 8 the clock.
    QCOMPARE(m_window->statusPanels->panelCount(), 9);
    for (int panel = 2; panel <= 8; ++panel)
        QVERIFY2(m_window->slotText(panel).isEmpty(), qPrintable(QString::number(panel)));
    QVERIFY(!m_window->slotText(1).isEmpty());   // the credit line
    QVERIFY(m_window->slotText(0).contains(QStringLiteral("INS")));
    // setSlotText writes straight into the status bar's panel text.
    m_window->setSlotText(3, QStringLiteral("สมชาย ใจดี"));
    QCOMPARE(m_window->statusPanels->panelText(3), QStringLiteral("สมชาย ใจดี"));
}

void TestMainWindow::statusBarShowsTheUserOnASmallScreen()
{
    // A screen 1024 pixels wide: the user slots show their whole texts; a panel that has to be
    // cut short carries its whole text as tool tip; assistive technology reads every panel's text.
    const QStringList slotTexts{QString(), QString(), QStringLiteral("3509900123451"),
                            QStringLiteral("นายวีระพงษ์ สุวรรณคำ"), QStringLiteral("admin"),
                            QStringLiteral("12"), QStringLiteral("3"), QStringLiteral("27")};
    // Starts at 2: the first two entries are empty placeholders, and panels 0 and 1 keep their own
    // texts.
    for (int panel = 2; panel < slotTexts.size(); ++panel)
        m_window->setSlotText(panel, slotTexts.at(panel));
    // A tick fills panel 8 so the clock takes part in the width check.
    m_window->tickClock();
    m_window->setGeometry(0, 0, 1024, 700);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    kit::PanelStatusBar* bar = m_window->statusPanels;
    // Layout after show arrives through events, so the width is polled until it fits.
    QTRY_VERIFY(bar->width() <= 1024);
    for (int panel = 2; panel < slotTexts.size(); ++panel)
        QTRY_COMPARE(bar->shownPanelText(panel), slotTexts.at(panel));
    QTRY_COMPARE(bar->shownPanelText(8), m_window->slotText(8));
    for (int panel = 0; panel < bar->panelCount(); ++panel) {
        // Only a panel shown cut short needs its whole text as tool tip.
        if (bar->shownPanelText(panel) != bar->panelText(panel))
            QCOMPARE(bar->panel(panel)->toolTip(), bar->panelText(panel));
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(bar->panel(panel));
        QVERIFY(face);
        // Assistive technology gets the whole panel text whether or not it is shown cut short.
        QCOMPARE(face->text(QAccessible::Name), bar->panelText(panel));
    }
}

void TestMainWindow::ribbonPressReturnsBeforeTheWindowOpens()
{
    // An assistive technology presses the command; the press returns at once and the window
    // opens from the event loop afterwards.
    QStringList opened;
    // Records the dialog's class name without running it.
    kit::setModalRunner([&](QDialog* dialog) { opened << QString::fromLatin1(dialog->metaObject()->className()); });
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(m_window->projectRegisterButton);
    QVERIFY(face && face->actionInterface());
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Still empty right after the press: opening the window is queued rather than done inside
    // doAction.
    QVERIFY(opened.isEmpty());
    // Spins the event loop until the queued opening arrives, and expects exactly one window.
    QTRY_COMPARE(opened, QStringList{QStringLiteral("ProjectRegisterWindow")});
    kit::setModalRunner({});
}

void TestMainWindow::clockText_data()
{
    QTest::addColumn<int>("calendar");
    QTest::addColumn<QString>("expected");
    // Under a Thai system locale the clock uses the Buddhist year: 2026 + 543 = 2569.
    const bool thai = QLocale::system().language() == QLocale::Thai;
    // The Gregorian text takes its month name from the system locale, while the Buddhist text
    // always uses the Thai month name.
    const QString month = QLocale::system().monthName(3, QLocale::LongFormat);
    QTest::newRow("system locale") << int(kit::dates::Calendar::FromLocale)
                                   << (thai ? QStringLiteral("DateTime : 05 มีนาคม 2569  09:07:03")
                                            : QStringLiteral("DateTime : 05 %1 2026  09:07:03").arg(month));
    QTest::newRow("Calendar=gregorian") << int(kit::dates::Calendar::Gregorian)
                                        << QStringLiteral("DateTime : 05 %1 2026  09:07:03").arg(month);
    QTest::newRow("Calendar=buddhist") << int(kit::dates::Calendar::Buddhist)
                                       << QStringLiteral("DateTime : 05 มีนาคม 2569  09:07:03");
}

void TestMainWindow::clockText()
{
    QFETCH(int, calendar);
    QFETCH(QString, expected);
    // The calendar choice is global, so it is reset before any compare that could return early and
    // leave it set for later tests.
    kit::dates::setCalendar(kit::dates::Calendar(calendar));
    const QString text = MainWindow::clockText(QDateTime(QDate(2026, 3, 5), QTime(9, 7, 3)));
    // Hours count to 23.
    const QString late = MainWindow::clockText(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)));
    kit::dates::setCalendar(kit::dates::Calendar::FromLocale);
    QCOMPARE(text, expected);
    QVERIFY(late.endsWith(QStringLiteral("  23:59:59")));
}

void TestMainWindow::clockTicksEverySecond()
{
    QCOMPARE(m_window->clockTimer->interval(), 1000);
    QVERIFY(m_window->clockTimer->isActive());
    // The constructor does not fill panel 8; only a tick does.
    QVERIFY(m_window->slotText(8).isEmpty());
    // Wait for the tick itself, however long a loaded machine takes to deliver it.
    QSignalSpy tick(m_window->clockTimer, &QTimer::timeout);
    // Returns at the first timeout; 120 seconds is only the upper bound for a loaded machine.
    QVERIFY(tick.wait(120000));
    QVERIFY(!m_window->slotText(8).isEmpty());
    // Two-digit day, a month name without blanks, four-digit year, two blanks, then hh:mm:ss.
    static const QRegularExpression format(QStringLiteral("^DateTime : \\d\\d \\S+ \\d{4}  \\d\\d:\\d\\d:\\d\\d$"));
    QVERIFY2(format.match(m_window->slotText(8)).hasMatch(), qPrintable(m_window->slotText(8)));
}

void TestMainWindow::insertKeyTogglesOverwrite()
{
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    // Focus sits on a ribbon button, not a text field, when Insert arrives.
    m_window->projectRegisterButton->setFocus();
    QVERIFY(m_window->slotText(0).endsWith(QStringLiteral("INS")));
    // Through the window, as a key press of the user arrives.
    QTest::keyClick(m_window->windowHandle(), Qt::Key_Insert);
    QVERIFY(m_window->slotText(0).endsWith(QStringLiteral("OVR")));
    QTest::keyClick(m_window->windowHandle(), Qt::Key_Insert);
    QVERIFY(m_window->slotText(0).endsWith(QStringLiteral("INS")));
}

void TestMainWindow::lockKeys()
{
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    KeyboardIndicators* state = m_window->keyboardState;
    // On xcb the lock states come from the X server, so a synthetic key press must not change what
    // is read.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        // The X server tells the lock states; key presses do not override them.
        QVERIFY(state->readFromSystem());
        const bool caps = state->capsLock();
        QTest::keyClick(m_window->windowHandle(), Qt::Key_CapsLock);
        state->refresh();
        QCOMPARE(state->capsLock(), caps);
        return;
    }
    // Without a system query the states follow the key presses, starting from off.
    QVERIFY(!state->readFromSystem());
    QCOMPARE(m_window->slotText(0), QStringLiteral("INS"));
    QTest::keyClick(m_window->windowHandle(), Qt::Key_CapsLock);
    // Order is CAPS, NUM, SCRL, then INS or OVR, joined by two blanks.
    QCOMPARE(m_window->slotText(0), QStringLiteral("CAPS  INS"));
    QTest::keyClick(m_window->windowHandle(), Qt::Key_NumLock);
    QTest::keyClick(m_window->windowHandle(), Qt::Key_ScrollLock);
    QCOMPARE(m_window->slotText(0), QStringLiteral("CAPS  NUM  SCRL  INS"));
    QTest::keyClick(m_window->windowHandle(), Qt::Key_CapsLock);
    QTest::keyClick(m_window->windowHandle(), Qt::Key_Insert);
    // The second CapsLock turns caps off again, and Insert switches to OVR.
    QCOMPARE(m_window->slotText(0), QStringLiteral("NUM  SCRL  OVR"));
    // The clock's tick re-reads what it can and keeps what it cannot read.
    m_window->tickClock();
    QCOMPARE(m_window->slotText(0), QStringLiteral("NUM  SCRL  OVR"));
}

// Generates main() that runs every private slot of TestMainWindow in declaration order, with
// init() and cleanup() around each.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
