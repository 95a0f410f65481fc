// The change history window of a demo project, and the clock in the Buddhist era with Thai month
// names. The history shows changes made for the picture inside a transaction that is rolled back
// afterwards, so the demo data stays as it is.
#include "app/shots/Shots.h"

#include "app/MainWindow.h"
#include "register/ChangeHistoryWindow.h"
#include "register/ProjectRegisterWindow.h"

#include "kit/data/Connection.h"
#include "kit/data/Dataset.h"
#include "kit/format/DateFormat.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Ribbon.h"

#include <QDialog>

namespace {

// Changes to the first listed project by two demo members and by another client.
void changeProject(kit::Connection* c, const QVariant& projId)
{
    // The current member session values are saved so they can be restored after the changes made
    // under other identities.
    const QVariant memberId = c->sessionVariable(QStringLiteral("velmora_member_id"));
    const QVariant memberName = c->sessionVariable(QStringLiteral("velmora_member_name"));
    kit::Dataset update;
    // run reuses one dataset and rebinds proj_id each time, so every statement touches only the
    // given project.
    const auto run = [&](const QString& sql) {
        update.setSql(sql);
        update.setParam(QStringLiteral("proj_id"), projId);
        update.execute();
    };
    // The first two statements run under a demo member's id and name, so they are recorded as that
    // member's changes.
    c->setSessionVariable(QStringLiteral("velmora_member_id"), QStringLiteral("1509900567891"));
    c->setSessionVariable(QStringLiteral("velmora_member_name"), QStringLiteral("นายณัฐวุฒิ บุญเรือง"));
    // IFNULL treats a missing year_1 as 0, so the amount rises by 250000 even when the field was
    // empty.
    run(QStringLiteral("UPDATE regist_project_new SET year_1 = IFNULL(year_1, 0) + 250000, b2 = 2, d1 = '2' "
                       "WHERE proj_id = :proj_id"));
    // The inserted plan row takes main_year_id from the project row itself, so it belongs to the
    // project's own period.
    run(QStringLiteral("INSERT INTO proj_plan_3m (proj_id, main_year_id, project_sub_plan, proj_plan_3m_1, "
                       "proj_plan_3m_2) SELECT proj_id, main_year_id, 'ประชุมชี้แจงผู้เกี่ยวข้อง', '1', '1' "
                       "FROM regist_project_new WHERE proj_id = :proj_id"));
    // Restoring the saved member makes the next change appear as the signed-in member's.
    c->setSessionVariable(QStringLiteral("velmora_member_id"), memberId);
    c->setSessionVariable(QStringLiteral("velmora_member_name"), memberName);
    run(QStringLiteral("UPDATE regist_project_new SET proj_admin_chk_id = 2, proj_status_id = 3 "
                       "WHERE proj_id = :proj_id"));
    // Only the id is cleared here, since the name was already restored. The id is put back after
    // the last update.
    c->setSessionVariable(QStringLiteral("velmora_member_id"), QVariant());
    run(QStringLiteral("UPDATE regist_project_new SET proj_mn_tel = '053-999999' WHERE proj_id = :proj_id"));
    c->setSessionVariable(QStringLiteral("velmora_member_id"), memberId);
}

} // namespace

static shots::Registration registration({
    {QStringLiteral("input-history.png"),
     [](const QString& outDir) {
         kit::Connection* c = kit::Connection::defaultConnection();
         // The transaction is declared before the runner and the Reset guard, so it is destroyed
         // after them, once the register has closed.
         kit::Transaction rollBackAfterwards(c);
         // The outer runner makes no change and takes no picture when the dialog is not the
         // register or its list is empty.
         kit::setModalRunner([&](QDialog* dialog) {
             dialog->show();
             shots::settle();
             auto* input = qobject_cast<ProjectRegisterWindow*>(dialog);
             if (!input || input->ProjectListQr->rowCount() == 0)
                 return;
             input->projectsGrid->clickRow(0);
             changeProject(c, input->ProjectListQr->value(QStringLiteral("proj_id")));
             // opened by the register's command, which hands it the project shown
             kit::setModalRunner([&](QDialog* history) {
                 history->show();
                 shots::settle();
                 // A second settle after the resize lets the window lay out at the larger size
                 // before the grab.
                 history->resize(shots::maximisedSize());
                 shots::settle();
                 shots::grab(history, outDir, QStringLiteral("input-history.png"));
             });
             input->btn_historyClick();
         });
         struct Reset {
             ~Reset() { kit::setModalRunner({}); }
         } reset;
         kit::showModal<ProjectRegisterWindow>(shots::mainWindow());
     }},
    {QStringLiteral("main-clock-thai.png"),
     [](const QString& outDir) {
         // The calendar in use is saved here and set back after the grab. The clock is then ticked
         // again so the main window returns to its usual dates.
         const kit::dates::Calendar before = kit::dates::calendar();
         kit::dates::setCalendar(kit::dates::Calendar::Buddhist);
         // The clock is ticked right after the calendar changes, so the grab shows the Buddhist
         // era without waiting for the next tick.
         shots::mainWindow()->tickClock();
         shots::settle(100);
         shots::grab(shots::mainWindow(), outDir, QStringLiteral("main-clock-thai.png"));
         kit::dates::setCalendar(before);
         shots::mainWindow()->tickClock();
     }},
});
