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
    kit::RibbonButton* b = group->addButton(name, caption, kit::icon(picture));
    b->setHint(caption);
    b->setEnabled(enabled);
    return b;
}

kit::RibbonGroup* toolbar(kit::RibbonTab* tab, const QString& name, const QString& caption = QString())
{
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

    dxRibbon1 = new kit::Ribbon(this);
    dxRibbon1->setObjectName(QStringLiteral("dxRibbon1"));
    buildHiddenTabs();
    buildRibbon();
    setMenuWidget(dxRibbon1);

    Image1 = new MainPicture(this);
    setCentralWidget(Image1);

    buildStatusBar();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    kit::on(Timer1, &QTimer::timeout, this, &MainWindow::Timer1Timer);
    Timer1->start();

    connectCommands();
    resize(1024, 700);
}

MainWindow::~MainWindow()
{
    if (userSlotHolder() == this)
        setUserSlotHolder(nullptr);
}

void MainWindow::buildHiddenTabs()
{
    // Office administration: laid out, hidden, and without actions except "Edit Member".
    product_menu = dxRibbon1->addTab(QStringLiteral("product_menu"), QStringLiteral("ระบบวัสดุสำนักงาน"));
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

    salary_menu = dxRibbon1->addTab(QStringLiteral("salary_menu"), QStringLiteral("ระบบเงินเดือน"));
    command(salary_menu->addGroup(), QString(), QStringLiteral("Import Excel File"), QStringLiteral("excel"), false);
    command(salary_menu->addGroup(), QString(), QStringLiteral("DATA CheckSlip"), QStringLiteral("check"), false);
    command(salary_menu->addGroup(), QString(), QStringLiteral("Print Slip File"), QStringLiteral("print"), false);
    dxBarLargeButton2 = command(salary_menu->addGroup(), QStringLiteral("dxBarLargeButton2"),
                                QStringLiteral("Edit Member"), QStringLiteral("user"), false);
    command(salary_menu->addGroup(), QString(), QStringLiteral("Add Signature"), QStringLiteral("edit"), false);

    activity_menu = dxRibbon1->addTab(QStringLiteral("activity_menu"), QStringLiteral("ระบบนัด/วาระงาน"));
    command(activity_menu->addGroup(), QString(), QStringLiteral("บันทึก นัด/วาระงาน"), QStringLiteral("calendar"));
    command(activity_menu->addGroup(), QString(), QStringLiteral("ทะเบียน ผู้บริหาร"), QStringLiteral("user"));
    command(activity_menu->addGroup(), QString(), QStringLiteral("วาระงาน ผู้บริหาร"), QStringLiteral("calendar"));

    document_menu = dxRibbon1->addTab(QStringLiteral("document_menu"), QStringLiteral("ระบบจัดการเอกสาร"));
    command(document_menu->addGroup(), QString(), QStringLiteral("ทะเบียน การจัดเก็บ"), QStringLiteral("folder"));
    command(document_menu->addGroup(), QString(), QStringLiteral("ประเภท การจัดเก็บ"), QStringLiteral("folder"));
    command(document_menu->addGroup(), QString(), QStringLiteral("การจัดเก็บ รายงาน"), QStringLiteral("report"));

    manager_menu = dxRibbon1->addTab(QStringLiteral("manager_menu"), QStringLiteral("ทำเนียบหัวหน้าส่วน"));
    command(manager_menu->addGroup(), QString(), QStringLiteral("ข้อมูล ผู้บริหาร"), QStringLiteral("user"));

    for (kit::RibbonTab* tab : {product_menu, salary_menu, activity_menu, document_menu, manager_menu})
        dxRibbon1->setTabVisible(tab, false);
}

void MainWindow::buildRibbon()
{
    dxRibbon1Tab1 = dxRibbon1->addTab(QStringLiteral("dxRibbon1Tab1"), QStringLiteral("ระบบงานโครงการ"));
    dxBarLargeButton30 = command(toolbar(dxRibbon1Tab1, QStringLiteral("dxBarManager1Bar22"), QStringLiteral("จังหวัด")),
                                 QStringLiteral("dxBarLargeButton30"), QStringLiteral("บันทึกทะเบียน แผนพัฒนาจังหวัด"),
                                 QStringLiteral("plan"), false);
    dxBarLargeButton32 = command(toolbar(dxRibbon1Tab1, QStringLiteral("dxBarManager1Bar23"), QStringLiteral("หน่วยงาน")),
                                 QStringLiteral("dxBarLargeButton32"), QStringLiteral("ลงทะเบียน โครงการ"),
                                 QStringLiteral("add"));
    {
        kit::RibbonGroup* g = toolbar(dxRibbon1Tab1, QStringLiteral("dxBarManager1Bar24"), QStringLiteral("จังหวัด"));
        dxBarLargeButton29 = command(g, QStringLiteral("dxBarLargeButton29"), QStringLiteral("การจัดการข้อมูล โครงการฯ 5 ป"),
                                     QStringLiteral("import"), false);
        // The hint reads "... 5 ปี " where the caption is cut short.
        dxBarLargeButton29->setHint(QStringLiteral("การจัดการข้อมูล โครงการฯ 5 ปี "));
        dxBarLargeButton40 = command(g, QStringLiteral("dxBarLargeButton40"), QStringLiteral("Admin Check!"),
                                     QStringLiteral("check"), false);
    }
    dxBarLargeButton35 = command(toolbar(dxRibbon1Tab1, QStringLiteral("dxBarManager1Bar25")),
                                 QStringLiteral("dxBarLargeButton35"), QStringLiteral("ตรวจสอบข้อมูล โครงการ"),
                                 QStringLiteral("chart"));
    dxBarLargeButton33 = command(toolbar(dxRibbon1Tab1, QStringLiteral("dxBarManager1Bar26")),
                                 QStringLiteral("dxBarLargeButton33"), QStringLiteral("ระบบรายงาน ประจำปีงบฯ"),
                                 QStringLiteral("report"));

    regist_menu = dxRibbon1->addTab(QStringLiteral("regist_menu"), QStringLiteral("ระบบงานทะเบียน"));
    dxBarLargeButton12 = command(toolbar(regist_menu, QStringLiteral("dxBarManager1Bar7")),
                                 QStringLiteral("dxBarLargeButton12"), QStringLiteral("ลงทะเบียน หน่วยงาน"),
                                 QStringLiteral("folder"));
    dxBarLargeButton13 = command(toolbar(regist_menu, QStringLiteral("dxBarManager1Bar11")),
                                 QStringLiteral("dxBarLargeButton13"), QStringLiteral("ลงทะเบียน กลุ่มงาน"),
                                 QStringLiteral("staff"));
    dxBarLargeButton8 = command(toolbar(regist_menu, QStringLiteral("dxBarManager1Bar12")),
                                QStringLiteral("dxBarLargeButton8"), QStringLiteral("ลงทะเบียน สมาชิก"),
                                QStringLiteral("user"));
    dxBarLargeButton39 = command(toolbar(regist_menu, QStringLiteral("dxBarManager1Bar27")),
                                 QStringLiteral("dxBarLargeButton39"), QStringLiteral("ผลการ ดำเนินงาน"),
                                 QStringLiteral("chart"));

    // Commands that no toolbar shows; they keep their action but stay disabled.
    auto offToolbar = [this](const QString& name, const QString& caption) {
        auto* action = new QAction(caption, this);
        action->setObjectName(name);
        action->setToolTip(caption);
        action->setEnabled(false);
        return action;
    };
    dxBarLargeButton26 = offToolbar(QStringLiteral("dxBarLargeButton26"), QStringLiteral("การลงทะเบียน โครงการฯ (เดิม)"));
    dxBarLargeButton27 = offToolbar(QStringLiteral("dxBarLargeButton27"), QStringLiteral("ระบบรายงาน ประจำปีงบฯ (เดิม)"));
    dxBarLargeButton28 = offToolbar(QStringLiteral("dxBarLargeButton28"), QStringLiteral("ตรวจสอบข้อมูล โครงการ (เดิม)"));

    // Where an installation lets administrators reach them, the earlier-year commands and
    // "Edit Member" stand together on a toolbar of their own; hidden otherwise.
    earlierYearGroup = toolbar(dxRibbon1Tab1, QStringLiteral("earlierYearGroup"), QStringLiteral("ระบบงานเดิม"));
    for (QAction* action : {dxBarLargeButton26, dxBarLargeButton28, dxBarLargeButton27}) {
        kit::RibbonButton* b = command(earlierYearGroup, action->objectName() + QStringLiteral("Tool"), action->text(),
                                       action == dxBarLargeButton27 ? QStringLiteral("report") : QStringLiteral("folder"),
                                       false);
        connect(action, &QAction::enabledChanged, b, &QWidget::setEnabled);
        connect(b, &QToolButton::clicked, action, &QAction::trigger);
    }
    {
        kit::RibbonButton* b = command(earlierYearGroup, QStringLiteral("dxBarLargeButton2Tool"),
                                       QStringLiteral("Edit Member"), QStringLiteral("user"), false);
        connect(b, &QToolButton::clicked, dxBarLargeButton2, &QToolButton::click);
    }
    earlierYearGroup->setVisible(false);

    dxRibbon1->setActiveTab(dxRibbon1Tab1);
}

void MainWindow::buildStatusBar()
{
    dxRibbonStatusBar1 = new kit::PanelStatusBar(this);
    dxRibbonStatusBar1->setObjectName(QStringLiteral("dxRibbonStatusBar1"));
    dxRibbonStatusBar1->setPanelCount(SlotCount);
    dxRibbonStatusBar1->setPanelText(SlotCredit, QStringLiteral("พัฒนาโดย กลุ่มงานข้อมูลสารสนเทศและการสื่อสาร สำนักงานจังหวัด"));
    dxRibbonStatusBar1->setPanelWidth(0, 150);
    for (int panel = 2; panel <= 7; ++panel)
        dxRibbonStatusBar1->setPanelWidth(panel, 40);
    dxRibbonStatusBar1->setPanelWidth(8, 240);
    // On a narrow screen the credit line gives up its room first, the user slots last.
    dxRibbonStatusBar1->setShrinkOrder({1, 0, 8});
    setStatusBar(dxRibbonStatusBar1);

    keyboardState = new KeyboardIndicators(this);
    connect(keyboardState, &KeyboardIndicators::changed, this, &MainWindow::showKeyboardState);
    showKeyboardState();
}

void MainWindow::connectCommands()
{
    // Every command runs from the event loop after its press (a ribbon button's commandRequested,
    // a queued action), so the press returns at once although the window it opens is modal.
    kit::on(dxBarLargeButton30, &kit::RibbonButton::commandRequested, this, &MainWindow::dxBarLargeButton30Click);
    kit::on(dxBarLargeButton32, &kit::RibbonButton::commandRequested, this, &MainWindow::dxBarLargeButton32Click);
    kit::on(dxBarLargeButton29, &kit::RibbonButton::commandRequested, this, &MainWindow::dxBarLargeButton29Click);
    kit::on(dxBarLargeButton40, &kit::RibbonButton::commandRequested, this, &MainWindow::dxBarLargeButton40Click);
    kit::on(dxBarLargeButton35, &kit::RibbonButton::commandRequested, this, &MainWindow::dxBarLargeButton35Click);
    kit::on(dxBarLargeButton33, &kit::RibbonButton::commandRequested, this, &MainWindow::dxBarLargeButton33Click);
    kit::on(dxBarLargeButton12, &kit::RibbonButton::commandRequested, this, &MainWindow::dxBarLargeButton12Click);
    kit::on(dxBarLargeButton13, &kit::RibbonButton::commandRequested, this, &MainWindow::dxBarLargeButton13Click);
    kit::on(dxBarLargeButton8, &kit::RibbonButton::commandRequested, this, &MainWindow::dxBarLargeButton8Click);
    kit::on(dxBarLargeButton39, &kit::RibbonButton::commandRequested, this, &MainWindow::dxBarLargeButton39Click);
    kit::on(dxBarLargeButton2, &kit::RibbonButton::commandRequested, this, &MainWindow::dxBarLargeButton2Click);
    kit::on(dxBarLargeButton26, &QAction::triggered, this, &MainWindow::dxBarLargeButton26Click, Qt::QueuedConnection);
    kit::on(dxBarLargeButton27, &QAction::triggered, this, &MainWindow::dxBarLargeButton27Click, Qt::QueuedConnection);
    kit::on(dxBarLargeButton28, &QAction::triggered, this, &MainWindow::dxBarLargeButton28Click, Qt::QueuedConnection);
}

void MainWindow::FormCreate()
{
    showMaximized();
    kit::showModal<LoginWindow>(this);
}

QString MainWindow::clockText(const QDateTime& now)
{
    // The long month name of the user's locale; the Buddhist year under a Thai locale.
    return QStringLiteral("DateTime : ") + kit::dates::longDate(now.date()) + QStringLiteral("  ")
        + kit::dates::locale().toString(now.time(), QStringLiteral("hh:mm:ss"));
}

void MainWindow::Timer1Timer()
{
    dxRibbonStatusBar1->setPanelText(SlotClock, clockText(QDateTime::currentDateTime()));
    // The lock keys can change while another program has the keyboard.
    keyboardState->refresh();
}

void MainWindow::showKeyboardState()
{
    dxRibbonStatusBar1->setPanelText(SlotKeyboard, keyboardState->text());
}

void MainWindow::setSlotText(int panel, const QString& text)
{
    dxRibbonStatusBar1->setPanelText(panel, text);
}

QString MainWindow::slotText(int panel) const
{
    return dxRibbonStatusBar1->panelText(panel);
}

void MainWindow::applyRoleProfile(int loginRows)
{
    switch (loginRows) {
    case 3:
        dxRibbon1->setTabVisible(regist_menu, false);
        dxBarLargeButton29->setEnabled(false);
        dxBarLargeButton30->setEnabled(false);
        break;
    case 5:
        dxRibbon1->setTabVisible(regist_menu, false);
        break;
    case 9:
        dxRibbon1->setTabVisible(regist_menu, true);
        dxBarLargeButton29->setEnabled(true);
        dxBarLargeButton30->setEnabled(true);
        dxBarLargeButton40->setEnabled(true);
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
    for (QAction* action : {dxBarLargeButton26, dxBarLargeButton27, dxBarLargeButton28})
        action->setEnabled(true);
    dxBarLargeButton2->setEnabled(true);
    for (kit::RibbonButton* b : earlierYearGroup->buttons())
        b->setEnabled(true);
    earlierYearGroup->setVisible(true);
}
