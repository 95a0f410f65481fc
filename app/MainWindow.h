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

    kit::Ribbon* ribbon;
    // Tabs laid out but hidden (office administration); nothing shows them.
    kit::RibbonTab* product_menu;
    kit::RibbonTab* salary_menu;
    kit::RibbonTab* activity_menu;
    kit::RibbonTab* document_menu;
    kit::RibbonTab* manager_menu;
    // The visible tabs.
    kit::RibbonTab* projectsTab;
    kit::RibbonTab* regist_menu;

    kit::RibbonButton* planRegisterButton;     // บันทึกทะเบียน แผนพัฒนาจังหวัด
    kit::RibbonButton* projectRegisterButton;  // ลงทะเบียน โครงการ
    kit::RibbonButton* importButton;           // การจัดการข้อมูล โครงการฯ 5 ป
    kit::RibbonButton* reviewButton;           // Admin Check!
    kit::RibbonButton* statisticsButton;       // ตรวจสอบข้อมูล โครงการ
    kit::RibbonButton* annualReportButton;     // ระบบรายงาน ประจำปีงบฯ
    kit::RibbonButton* organisationsButton;    // ลงทะเบียน หน่วยงาน
    kit::RibbonButton* workGroupsButton;       // ลงทะเบียน กลุ่มงาน
    kit::RibbonButton* membersButton;          // ลงทะเบียน สมาชิก
    kit::RibbonButton* reviewHistoryButton;    // ผลการ ดำเนินงาน
    kit::RibbonButton* webAccountsButton;      // Edit Member (hidden tab, disabled)
    // Commands on no toolbar, disabled; only the installation setting EnableEarlierYearCommands
    // enables them (with "Edit Member") for administrators, on the toolbar earlierYearGroup.
    QAction* earlierYearRegisterAction;        // การลงทะเบียน โครงการฯ (เดิม)
    QAction* earlierYearReportAction;          // ระบบรายงาน ประจำปีงบฯ (เดิม)
    QAction* earlierYearCheckAction;           // ตรวจสอบข้อมูล โครงการ (เดิม)
    kit::RibbonGroup* earlierYearGroup;        // hidden unless the setting is on

    kit::PanelStatusBar* statusPanels;
    QTimer* clockTimer;
    MainPicture* picture;
    KeyboardIndicators* keyboardState;

    // Command handlers: each opens its window modally (MainCommands.cpp).
    void openPlanRegisterWindow();
    void openProjectRegisterWindow();
    void openImportWindow();
    void openReviewWindow();
    void openStatisticsDashboardWindow();
    void openAnnualReportWindow();
    void openOrganisationsWindow();
    void openWorkGroupsWindow();
    void openMembersWindow();
    void openReviewHistoryWindow();
    void openWebAccountsWindow();
    void openEarlierYearRegisterWindow();
    void openEarlierYearReportWindow();
    void openEarlierYearCheckWindow();

    void tickClock();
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

