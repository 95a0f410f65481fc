#pragma once
// Every window of the program and the way a user reaches it from the main window. The tests that
// walk all windows (tst_app_all_windows) read this one list: a new window adds its line here.
#include "app/MainU.h"

#include "db/LoginU.h"
#include "admin/DepartU.h"
#include "admin/MemberU.h"
#include "admin/OrganizeU.h"
#include "admin/RegistU.h"
#include "dataset/ImportProjectU.h"
#include "dataset/PlanU.h"
#include "legacy/ProjectU.h"
#include "legacy/SearchProjU.h"
#include "register/InputU.h"
#include "reports/ProjExportU.h"
#include "review/CheckU.h"
#include "review/ChkProjU.h"
#include "review/WorkU.h"

#include "ui/DbGrid.h"
#include "ui/Modal.h"

#include <QDialog>
#include <QPushButton>
#include <QList>
#include <QString>
#include <functional>

namespace alltest {

struct WindowRoute {
    // The window's class, as the program names it ("TInputFrm").
    QString windowClass;
    // Opens the window, or the window on the way to it, modally (as its command does).
    std::function<void(TMainFrm*)> open;
    // Inside a window on the way: what the user does there to open the next one. Empty when
    // `open` opens the window itself.
    std::function<void(QDialog*)> onTheWay = {};
    // What the user does in the window before a test looks at it (e.g. start editing); optional.
    std::function<void(QDialog*)> prepare = {};
    // The test row's name when the window is listed more than once.
    QString label = {};

    QString name() const { return label.isEmpty() ? windowClass : label; }
};

// A ribbon command of the main window, run as its press runs it.
inline std::function<void(TMainFrm*)> command(void (TMainFrm::*handler)())
{
    return [handler](TMainFrm* main) { (main->*handler)(); };
}

inline QList<WindowRoute> allWindows()
{
    return {
        {QStringLiteral("TLoginFrm"), [](TMainFrm* main) { kit::showModal(LoginFrm, main); }},
        {QStringLiteral("TConnect2Frm"), [](TMainFrm* main) { kit::showModal(LoginFrm, main); },
         [](QDialog*) { LoginFrm->cxButton1Click(); }},
        {QStringLiteral("TPlanFrm"), command(&TMainFrm::dxBarLargeButton30Click)},
        {QStringLiteral("TInputFrm"), command(&TMainFrm::dxBarLargeButton32Click)},
        // Editing a project: the sheets' editors are open to the keyboard.
        {QStringLiteral("TInputFrm"), command(&TMainFrm::dxBarLargeButton32Click), {},
         [](QDialog*) {
             InputFrm->cxGrid1DBTableView1->clickRow(0);
             InputFrm->btn_edit->click();
         },
         QStringLiteral("TInputFrm editing")},
        // The comment and attachment windows open for the project chosen in the list.
        {QStringLiteral("TCommentFrm"), command(&TMainFrm::dxBarLargeButton32Click),
         [](QDialog*) {
             InputFrm->cxGrid1DBTableView1->clickRow(0);
             InputFrm->btn_commentClick();
         }},
        {QStringLiteral("TPR4_5Frm"), command(&TMainFrm::dxBarLargeButton32Click),
         [](QDialog*) {
             InputFrm->cxGrid1DBTableView1->clickRow(0);
             InputFrm->btn_pr45Click();
         }},
        {QStringLiteral("THistoryFrm"), command(&TMainFrm::dxBarLargeButton32Click),
         [](QDialog*) {
             InputFrm->cxGrid1DBTableView1->clickRow(0);
             InputFrm->btn_historyClick();
         }},
        {QStringLiteral("TImportProjectFrm"), command(&TMainFrm::dxBarLargeButton29Click)},
        {QStringLiteral("TCheckFrm"), command(&TMainFrm::dxBarLargeButton40Click)},
        {QStringLiteral("TOrganizeFrm"), command(&TMainFrm::dxBarLargeButton12Click)},
        {QStringLiteral("TDepartFrm"), command(&TMainFrm::dxBarLargeButton13Click)},
        {QStringLiteral("TRegistFrm"), command(&TMainFrm::dxBarLargeButton8Click)},
        {QStringLiteral("TChkProjFrm"), command(&TMainFrm::dxBarLargeButton35Click)},
        {QStringLiteral("TWorkFrm"), command(&TMainFrm::dxBarLargeButton39Click)},
        {QStringLiteral("TProjectFrm"), command(&TMainFrm::dxBarLargeButton26Click)},
        {QStringLiteral("TProjExportFrm"), command(&TMainFrm::dxBarLargeButton27Click)},
        {QStringLiteral("TSearchProjFrm"), command(&TMainFrm::dxBarLargeButton28Click)},
        {QStringLiteral("TMemberFrm"), command(&TMainFrm::dxBarLargeButton2Click)},
        {QStringLiteral("TAddFrm"), command(&TMainFrm::dxBarLargeButton2Click),
         [](QDialog*) { MemberFrm->cxButton2Click(); }},
    };
}

} // namespace alltest
