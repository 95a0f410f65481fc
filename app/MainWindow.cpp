/*
 * Builds the main window: a ribbon of command tabs, the landscape picture as the client area, and
 * a status bar of panels for the credit line, the clock, the keyboard state and the user slots.
 * Several tabs are laid out but hidden, and several project commands start disabled. After the
 * login, applyRoleProfile opens tabs and commands according to the number it receives, and
 * showEarlierYearCommands can reveal an extra toolbar. A one-second timer refreshes the clock and
 * the lock-key states, and connectCommands ties each button and action to its open handler.
 */
#include "app/MainWindow.h"

#include "app/KeyboardIndicators.h"
#include "db/LoginWindow.h"
#include "db/ConnectionSettings.h"
#include "app/MainPicture.h"

#include "kit/format/DateFormat.h"
#include "kit/ui/Guard.h"
#include "kit/ui/Icons.h"
#include "kit/ui/Modal.h"
#include "kit/ui/PanelStatusBar.h"
#include "kit/ui/Ribbon.h"

#include <QAction>
#include <QDateTime>
#include <QTimer>


namespace {

// A large command whose hint repeats its caption.
kit::RibbonButton* command(kit::RibbonGroup* group, const QString& name, const QString& caption,
                           const QString& picture, bool enabled = true)
{
    // The hint always starts as the caption; callers change it afterwards where they need another
    // text, as the import command does.
    kit::RibbonButton* b = group->addButton(name, caption, kit::icon(picture));
    b->setHint(caption);
    b->setEnabled(enabled);
    return b;
}

kit::RibbonGroup* toolbar(kit::RibbonTab* tab, const QString& name, const QString& caption = QString())
{
    // The object name identifies the group; the caption may be empty.
    kit::RibbonGroup* g = tab->addGroup(caption);
    g->setObjectName(name);
    return g;
}

} // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    // The login writes the user slots while this window is still being created.
    setUserSlotHolder(this);

    setObjectName(QStringLiteral("MainFrm"));
    setWindowTitle(QStringLiteral("VelmoraAPP Version 66.9.9"));
    setAccessibleName(windowTitle());

    ribbon = new kit::Ribbon(this);
    ribbon->setObjectName(QStringLiteral("ribbon"));
    // buildHiddenTabs must run before buildRibbon, because the Edit Member tool made there
    // forwards its clicks to webAccountsButton, which buildHiddenTabs creates.
    buildHiddenTabs();
    buildRibbon();
    setMenuWidget(ribbon);

    picture = new MainPicture(this);
    setCentralWidget(picture);

    // The status bar must exist before the timer starts, because each tick writes to its panels.
    buildStatusBar();

    clockTimer = new QTimer(this);
    clockTimer->setObjectName(QStringLiteral("clockTimer"));
    clockTimer->setInterval(1000);
    kit::on(clockTimer, &QTimer::timeout, this, &MainWindow::tickClock);
    clockTimer->start();

    // Runs after both build steps, since it connects the buttons and actions they create.
    connectCommands();
    resize(1024, 700);
}

MainWindow::~MainWindow()
{
    // Clears the holder only while it is still this window, so a holder set by anything else stays
    // in place.
    if (userSlotHolder() == this)
        setUserSlotHolder(nullptr);
}

void MainWindow::buildHiddenTabs()
{
    // Office administration: laid out, hidden, and without actions except "Edit Member".
    product_menu = ribbon->addTab(QStringLiteral("product_menu"), QStringLiteral("ระบบวัสดุสำนักงาน"));
    // These buttons are unnamed and unconnected; they fill the layout only.
    command(product_menu->addGroup(), QString(), QStringLiteral("บันทึกเบิก วัสดุสำนักงาน"), QStringLiteral("edit"));
    command(product_menu->addGroup(QStringLiteral("Staff Only")), QString(), QStringLiteral("บันทึกจ่าย วัสดุสำนักงาน"), QStringLiteral("export"));
    {
        kit::RibbonGroup* g = product_menu->addGroup();
        command(g, QString(), QStringLiteral("รายการวัสดุ คงคลัง"), QStringLiteral("folder"));
        command(g, QString(), QStringLiteral("สรุปรายงาน การเบิก-จ่าย"), QStringLiteral("report"));
    }
    command(product_menu->addGroup(), QString(), QStringLiteral("บันทึกประเภท วัสดุสำนักงาน"), QStringLiteral("add"));
    command(product_menu->addGroup(), QString(), QStringLiteral("บันทึกวัสดุ สำนักงาน"), QStringLiteral("add"));
    command(product_menu->addGroup(), QString(), QStringLiteral("บันทึก รายการวัสดุ"), QStringLiteral("add"));

    salary_menu = ribbon->addTab(QStringLiteral("salary_menu"), QStringLiteral("ระบบเงินเดือน"));
    command(salary_menu->addGroup(), QString(), QStringLiteral("Import Excel File"), QStringLiteral("excel"), false);
    command(salary_menu->addGroup(), QString(), QStringLiteral("DATA CheckSlip"), QStringLiteral("check"), false);
    command(salary_menu->addGroup(), QString(), QStringLiteral("Print Slip File"), QStringLiteral("print"), false);
    // This is the only command of the hidden tabs that is kept in a member; it starts disabled and
    // is enabled by showEarlierYearCommands.
    webAccountsButton = command(salary_menu->addGroup(), QStringLiteral("webAccountsButton"),
                                QStringLiteral("Edit Member"), QStringLiteral("user"), false);
    command(salary_menu->addGroup(), QString(), QStringLiteral("Add Signature"), QStringLiteral("edit"), false);

    activity_menu = ribbon->addTab(QStringLiteral("activity_menu"), QStringLiteral("ระบบนัด/วาระงาน"));
    command(activity_menu->addGroup(), QString(), QStringLiteral("บันทึก นัด/วาระงาน"), QStringLiteral("calendar"));
    command(activity_menu->addGroup(), QString(), QStringLiteral("ทะเบียน ผู้บริหาร"), QStringLiteral("user"));
    command(activity_menu->addGroup(), QString(), QStringLiteral("วาระงาน ผู้บริหาร"), QStringLiteral("calendar"));

    document_menu = ribbon->addTab(QStringLiteral("document_menu"), QStringLiteral("ระบบจัดการเอกสาร"));
    command(document_menu->addGroup(), QString(), QStringLiteral("ทะเบียน การจัดเก็บ"), QStringLiteral("folder"));
    command(document_menu->addGroup(), QString(), QStringLiteral("ประเภท การจัดเก็บ"), QStringLiteral("folder"));
    command(document_menu->addGroup(), QString(), QStringLiteral("การจัดเก็บ รายงาน"), QStringLiteral("report"));

    manager_menu = ribbon->addTab(QStringLiteral("manager_menu"), QStringLiteral("ทำเนียบหัวหน้าส่วน"));
    command(manager_menu->addGroup(), QString(), QStringLiteral("ข้อมูล ผู้บริหาร"), QStringLiteral("user"));

    // applyRoleProfile shows and hides only regist_menu, so these five tabs stay hidden.
    for (kit::RibbonTab* tab : {product_menu, salary_menu, activity_menu, document_menu, manager_menu})
        ribbon->setTabVisible(tab, false);
}

void MainWindow::buildRibbon()
{
    projectsTab = ribbon->addTab(QStringLiteral("projectsTab"), QStringLiteral("ระบบงานโครงการ"));
    // Plan registration starts disabled; of the profiles, only 9 enables it.
    planRegisterButton = command(toolbar(projectsTab, QStringLiteral("planGroup"), QStringLiteral("จังหวัด")),
                                 QStringLiteral("planRegisterButton"), QStringLiteral("บันทึกทะเบียน แผนพัฒนาจังหวัด"),
                                 QStringLiteral("plan"), false);
    projectRegisterButton =
        command(toolbar(projectsTab, QStringLiteral("projectRegisterGroup"), QStringLiteral("หน่วยงาน")),
                QStringLiteral("projectRegisterButton"), QStringLiteral("ลงทะเบียน โครงการ"), QStringLiteral("add"));
    {
        kit::RibbonGroup* g = toolbar(projectsTab, QStringLiteral("importAndReviewGroup"), QStringLiteral("จังหวัด"));
        importButton = command(g, QStringLiteral("importButton"), QStringLiteral("การจัดการข้อมูล โครงการฯ 5 ป"),
                               QStringLiteral("import"), false);
        // The hint reads "... 5 ปี " where the caption is cut short.
        importButton->setHint(QStringLiteral("การจัดการข้อมูล โครงการฯ 5 ปี "));
        reviewButton =
            command(g, QStringLiteral("reviewButton"), QStringLiteral("Admin Check!"), QStringLiteral("check"), false);
    }
    statisticsButton =
        command(toolbar(projectsTab, QStringLiteral("statisticsGroup")), QStringLiteral("statisticsButton"),
                QStringLiteral("ตรวจสอบข้อมูล โครงการ"), QStringLiteral("chart"));
    annualReportButton =
        command(toolbar(projectsTab, QStringLiteral("annualReportGroup")), QStringLiteral("annualReportButton"),
                QStringLiteral("ระบบรายงาน ประจำปีงบฯ"), QStringLiteral("report"));

    regist_menu = ribbon->addTab(QStringLiteral("regist_menu"), QStringLiteral("ระบบงานทะเบียน"));
    organisationsButton =
        command(toolbar(regist_menu, QStringLiteral("organisationsGroup")), QStringLiteral("organisationsButton"),
                QStringLiteral("ลงทะเบียน หน่วยงาน"), QStringLiteral("folder"));
    workGroupsButton =
        command(toolbar(regist_menu, QStringLiteral("workGroupsGroup")), QStringLiteral("workGroupsButton"),
                QStringLiteral("ลงทะเบียน กลุ่มงาน"), QStringLiteral("staff"));
    membersButton = command(toolbar(regist_menu, QStringLiteral("membersGroup")), QStringLiteral("membersButton"),
                            QStringLiteral("ลงทะเบียน สมาชิก"), QStringLiteral("user"));
    reviewHistoryButton =
        command(toolbar(regist_menu, QStringLiteral("reviewHistoryGroup")), QStringLiteral("reviewHistoryButton"),
                QStringLiteral("ผลการ ดำเนินงาน"), QStringLiteral("chart"));

    // Commands that no toolbar shows; they keep their action but stay disabled.
    auto offToolbar = [this](const QString& name, const QString& caption) {
        auto* action = new QAction(caption, this);
        action->setObjectName(name);
        action->setToolTip(caption);
        action->setEnabled(false);
        return action;
    };
    earlierYearRegisterAction =
        offToolbar(QStringLiteral("earlierYearRegisterAction"), QStringLiteral("การลงทะเบียน โครงการฯ (เดิม)"));
    earlierYearReportAction =
        offToolbar(QStringLiteral("earlierYearReportAction"), QStringLiteral("ระบบรายงาน ประจำปีงบฯ (เดิม)"));
    earlierYearCheckAction =
        offToolbar(QStringLiteral("earlierYearCheckAction"), QStringLiteral("ตรวจสอบข้อมูล โครงการ (เดิม)"));

    // Where an installation lets administrators reach them, the earlier-year commands and
    // "Edit Member" stand together on a toolbar of their own; hidden otherwise.
    earlierYearGroup = toolbar(projectsTab, QStringLiteral("earlierYearGroup"), QStringLiteral("ระบบงานเดิม"));
    // Each action gets a twin button. The button's enabled state follows the action, and a click
    // triggers the action, which then opens its window through the queued connection in
    // connectCommands.
    for (QAction* action : {earlierYearRegisterAction, earlierYearCheckAction, earlierYearReportAction}) {
        kit::RibbonButton* b =
            command(earlierYearGroup, action->objectName() + QStringLiteral("Tool"), action->text(),
                    action == earlierYearReportAction ? QStringLiteral("report") : QStringLiteral("folder"), false);
        connect(action, &QAction::enabledChanged, b, &QWidget::setEnabled);
        connect(b, &QToolButton::clicked, action, &QAction::trigger);
    }
    {
        kit::RibbonButton* b = command(earlierYearGroup, QStringLiteral("webAccountsButtonTool"),
                                       QStringLiteral("Edit Member"), QStringLiteral("user"), false);
        // A forwarded click does nothing while webAccountsButton is disabled, which is why
        // showEarlierYearCommands enables that button as well.
        connect(b, &QToolButton::clicked, webAccountsButton, &QToolButton::click);
    }
    // The whole group stays out of sight until showEarlierYearCommands makes it visible.
    earlierYearGroup->setVisible(false);

    ribbon->setActiveTab(projectsTab);
}

void MainWindow::buildStatusBar()
{
    statusPanels = new kit::PanelStatusBar(this);
    statusPanels->setObjectName(QStringLiteral("statusPanels"));
    // There is one panel per slot; SlotCredit, SlotClock and SlotKeyboard index into these panels.
    statusPanels->setPanelCount(SlotCount);
    statusPanels->setPanelText(SlotCredit, QStringLiteral("พัฒนาโดย กลุ่มงานข้อมูลสารสนเทศและการสื่อสาร สำนักงานจังหวัด"));
    statusPanels->setPanelWidth(0, 150);
    // Panels 2 to 7 get 40 px each, panel 0 gets 150 px and panel 8 gets 240 px.
    for (int panel = 2; panel <= 7; ++panel)
        statusPanels->setPanelWidth(panel, 40);
    statusPanels->setPanelWidth(8, 240);
    // On a narrow screen the credit line gives up its room first, the user slots last.
    statusPanels->setShrinkOrder({1, 0, 8});
    setStatusBar(statusPanels);

    keyboardState = new KeyboardIndicators(this);
    // changed fires only on a real difference, so the panel is filled once here by hand.
    connect(keyboardState, &KeyboardIndicators::changed, this, &MainWindow::showKeyboardState);
    showKeyboardState();
}

void MainWindow::connectCommands()
{
    // Every command runs from the event loop after its press (a ribbon button's commandRequested,
    // a queued action), so the press returns at once although the window it opens is modal.
    kit::on(planRegisterButton, &kit::RibbonButton::commandRequested, this, &MainWindow::openPlanRegisterWindow);
    kit::on(projectRegisterButton, &kit::RibbonButton::commandRequested, this, &MainWindow::openProjectRegisterWindow);
    kit::on(importButton, &kit::RibbonButton::commandRequested, this, &MainWindow::openImportWindow);
    kit::on(reviewButton, &kit::RibbonButton::commandRequested, this, &MainWindow::openReviewWindow);
    kit::on(statisticsButton, &kit::RibbonButton::commandRequested, this, &MainWindow::openStatisticsDashboardWindow);
    kit::on(annualReportButton, &kit::RibbonButton::commandRequested, this, &MainWindow::openAnnualReportWindow);
    kit::on(organisationsButton, &kit::RibbonButton::commandRequested, this, &MainWindow::openOrganisationsWindow);
    kit::on(workGroupsButton, &kit::RibbonButton::commandRequested, this, &MainWindow::openWorkGroupsWindow);
    kit::on(membersButton, &kit::RibbonButton::commandRequested, this, &MainWindow::openMembersWindow);
    kit::on(reviewHistoryButton, &kit::RibbonButton::commandRequested, this, &MainWindow::openReviewHistoryWindow);
    kit::on(webAccountsButton, &kit::RibbonButton::commandRequested, this, &MainWindow::openWebAccountsWindow);
    // QAction::triggered is emitted synchronously, so these three connections are queued
    // explicitly to behave like the ribbon commands.
    kit::on(earlierYearRegisterAction, &QAction::triggered, this, &MainWindow::openEarlierYearRegisterWindow,
            Qt::QueuedConnection);
    kit::on(earlierYearReportAction, &QAction::triggered, this, &MainWindow::openEarlierYearReportWindow,
            Qt::QueuedConnection);
    kit::on(earlierYearCheckAction, &QAction::triggered, this, &MainWindow::openEarlierYearCheckWindow,
            Qt::QueuedConnection);
}

void MainWindow::FormCreate()
{
    // The window is maximized first so that the modal login opens over it.
    showMaximized();
    kit::showModal<LoginWindow>(this);
}

QString MainWindow::clockText(const QDateTime& now)
{
    // The long month name of the user's locale; the Buddhist year under a Thai locale.
    return QStringLiteral("DateTime : ") + kit::dates::longDate(now.date()) + QStringLiteral("  ")
        + kit::dates::locale().toString(now.time(), QStringLiteral("hh:mm:ss"));
}

void MainWindow::tickClock()
{
    statusPanels->setPanelText(SlotClock, clockText(QDateTime::currentDateTime()));
    // The lock keys can change while another program has the keyboard.
    keyboardState->refresh();
}

void MainWindow::showKeyboardState()
{
    statusPanels->setPanelText(SlotKeyboard, keyboardState->text());
}

void MainWindow::setSlotText(int panel, const QString& text)
{
    statusPanels->setPanelText(panel, text);
}

QString MainWindow::slotText(int panel) const
{
    return statusPanels->panelText(panel);
}

void MainWindow::applyRoleProfile(int loginRows)
{
    // loginRows selects a profile. 3 hides the registration tab and disables import and plan
    // registration. 5 hides the tab only and leaves the commands as they were. 9 shows the tab,
    // enables import, plan registration and review, and adds the earlier-year commands where the
    // installation defaults allow.
    switch (loginRows) {
    case 3:
        ribbon->setTabVisible(regist_menu, false);
        importButton->setEnabled(false);
        planRegisterButton->setEnabled(false);
        break;
    case 5:
        ribbon->setTabVisible(regist_menu, false);
        break;
    case 9:
        ribbon->setTabVisible(regist_menu, true);
        importButton->setEnabled(true);
        planRegisterButton->setEnabled(true);
        reviewButton->setEnabled(true);
        // Only this profile can reach the earlier-year toolbar, and only when the installation's
        // defaults enable it.
        if (loadInstallDefaults().enableEarlierYearCommands)
            showEarlierYearCommands();
        break;
    default:
        // Any other count leaves the ribbon as laid out.
        break;
    }
}

void MainWindow::showEarlierYearCommands()
{
    // Enabling the actions also enables their twin buttons through enabledChanged. The loop below
    // still enables every button of the group, which includes the Edit Member tool, since that
    // tool has no action.
    for (QAction* action : {earlierYearRegisterAction, earlierYearReportAction, earlierYearCheckAction})
        action->setEnabled(true);
    webAccountsButton->setEnabled(true);
    for (kit::RibbonButton* b : earlierYearGroup->buttons())
        b->setEnabled(true);
    earlierYearGroup->setVisible(true);
}
