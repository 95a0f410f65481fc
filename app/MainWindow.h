#pragma once
// The main window: the command ribbon, the picture, and the status bar with the keyboard state,
// the credit line, the user slots (panels 2 to 7) and the clock (panel 8).
#include "db/UserSlots.h"

#include <QMainWindow>

class QAction;
class QDateTime;
class QTimer;
class KeyboardIndicators;
class MainPicture;
namespace kit {
class PanelStatusBar;
class Ribbon;
class RibbonButton;
class RibbonGroup;
class RibbonTab;
} // namespace kit

class MainWindow : public QMainWindow, public UserSlotHolder {
    Q_OBJECT
public:
    // Builds the window; it holds the user slots from the start. The login runs in FormCreate().
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Shows the window maximised and runs the login window modally.
    void FormCreate();

    kit::Ribbon* dxRibbon1;
    // Tabs laid out but hidden (office administration); nothing shows them.
    kit::RibbonTab* product_menu;
    kit::RibbonTab* salary_menu;
    kit::RibbonTab* activity_menu;
    kit::RibbonTab* document_menu;
    kit::RibbonTab* manager_menu;
    // The visible tabs.
    kit::RibbonTab* dxRibbon1Tab1;
    kit::RibbonTab* regist_menu;

    kit::RibbonButton* dxBarLargeButton30; // บันทึกทะเบียน แผนพัฒนาจังหวัด
    kit::RibbonButton* dxBarLargeButton32; // ลงทะเบียน โครงการ
    kit::RibbonButton* dxBarLargeButton29; // การจัดการข้อมูล โครงการฯ 5 ป
    kit::RibbonButton* dxBarLargeButton40; // Admin Check!
    kit::RibbonButton* dxBarLargeButton35; // ตรวจสอบข้อมูล โครงการ
    kit::RibbonButton* dxBarLargeButton33; // ระบบรายงาน ประจำปีงบฯ
    kit::RibbonButton* dxBarLargeButton12; // ลงทะเบียน หน่วยงาน
    kit::RibbonButton* dxBarLargeButton13; // ลงทะเบียน กลุ่มงาน
    kit::RibbonButton* dxBarLargeButton8;  // ลงทะเบียน สมาชิก
    kit::RibbonButton* dxBarLargeButton39; // ผลการ ดำเนินงาน
    kit::RibbonButton* dxBarLargeButton2;  // Edit Member (hidden tab, disabled)
    // Commands on no toolbar, disabled; only the installation setting EnableEarlierYearCommands
    // enables them (with "Edit Member") for administrators, on the toolbar earlierYearGroup.
    QAction* dxBarLargeButton26;           // การลงทะเบียน โครงการฯ (เดิม)
    QAction* dxBarLargeButton27;           // ระบบรายงาน ประจำปีงบฯ (เดิม)
    QAction* dxBarLargeButton28;           // ตรวจสอบข้อมูล โครงการ (เดิม)
    kit::RibbonGroup* earlierYearGroup;    // hidden unless the setting is on

    kit::PanelStatusBar* dxRibbonStatusBar1;
    QTimer* Timer1;
    MainPicture* Image1;
    KeyboardIndicators* keyboardState;

    // Command handlers: each opens its window modally (MainCommands.cpp).
    void dxBarLargeButton30Click();
    void dxBarLargeButton32Click();
    void dxBarLargeButton29Click();
    void dxBarLargeButton40Click();
    void dxBarLargeButton35Click();
    void dxBarLargeButton33Click();
    void dxBarLargeButton12Click();
    void dxBarLargeButton13Click();
    void dxBarLargeButton8Click();
    void dxBarLargeButton39Click();
    void dxBarLargeButton2Click();
    void dxBarLargeButton26Click();
    void dxBarLargeButton27Click();
    void dxBarLargeButton28Click();

    void Timer1Timer();
    // Panel 8: "DateTime : " + date "dd MMMM yyyy" + two blanks + time "hh:mm:ss" (kit::dates: the user's locale and era).
    static QString clockText(const QDateTime& now);

    // User slots (panels 0..8) and the role profile, used by the login.
    void setSlotText(int panel, const QString& text) override;
    QString slotText(int panel) const override;
    void applyRoleProfile(int loginRows) override;
    // Enables the three earlier-year commands and "Edit Member" and shows them on a toolbar
    // (the administrator profile does this when the installation setting is on).
    void showEarlierYearCommands();

private:
    void buildRibbon();
    void buildHiddenTabs();
    void buildStatusBar();
    void connectCommands();
    void showKeyboardState();
};

