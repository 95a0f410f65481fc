#pragma once
// What the register window tests share: the main window's user slots as the login leaves them,
// opening the register window for that member, and choosing a project in its list as a user does.
#include "register/ProjectRegisterWindow.h"
#include "db/UserSlots.h"

#include "kit/data/Connection.h"
#include "kit/data/Dataset.h"
#include "kit/ui/DbGrid.h"

#include <QStringList>
#include <QTableView>
#include <QTest>

#include <memory>

namespace registerdriver {

// The user slots of a main window; a test installs it with setUserSlotHolder.
class TestSlots : public UserSlotHolder {
public:
    QStringList texts = QStringList(9, QString());
    void setSlotText(int panel, const QString& text) override { texts[panel] = text; }
    QString slotText(int panel) const override { return texts.value(panel); }
    void applyRoleProfile(int) override {}

    // The slots as the login leaves them for a member: citizen id, name, role, agency, work group.
    void logIn(const QString& cid, const QString& name, const QString& role, const QString& org,
               const QString& orgSub)
    {
        texts = QStringList(9, QString());
        texts[2] = cid;
        texts[3] = name;
        texts[4] = role;
        texts[5] = org;
        texts[7] = orgSub;
    }

    // The same, with the session's member that the login sets on the connection (the change
    // history names the member who made a change from it).
    void logIn(kit::Connection* connection, const QString& cid, const QString& name, const QString& role,
               const QString& org, const QString& orgSub)
    {
        logIn(cid, name, role, org, orgSub);
        connection->setSessionVariable(QStringLiteral("velmora_member_id"), cid);
        connection->setSessionVariable(QStringLiteral("velmora_member_name"), name);
    }
};

// The register window as the ribbon command shows it.
inline std::unique_ptr<ProjectRegisterWindow> openRegister()
{
    auto w = std::make_unique<ProjectRegisterWindow>();
    w->show();
    return w;
}

// The row of the project in the register list; -1 when it is not listed.
inline int projectRow(const ProjectRegisterWindow* w, int projId)
{
    const kit::Dataset* q = w->ProjectListQr;
    for (int r = 0; r < q->rowCount(); ++r)
        if (q->valueAt(r, QStringLiteral("proj_id")).toInt() == projId)
            return r;
    return -1;
}

// Clicks the project's row in the register list, which makes it the current project.
inline void selectProject(ProjectRegisterWindow* w, int projId)
{
    const int row = projectRow(w, projId);
    QVERIFY2(row >= 0, qPrintable(QStringLiteral("project %1 is not listed").arg(projId)));
    w->projectsGrid->clickRow(row);
    QCOMPARE(w->ProjectListQr->asInteger(QStringLiteral("proj_id")), projId);
}

// Moves the register list to the project with the arrow keys in its grid, as a user browsing
// the list does (no click). With expectMoved false one key is pressed towards it, and the list
// may refuse to move (a pending row it cannot store).
inline void arrowTo(ProjectRegisterWindow* w, int projId, bool expectMoved = true)
{
    kit::DbGrid* grid = w->projectsGrid;
    const QList<int> order = grid->visibleRowOrder();
    const int target = order.indexOf(projectRow(w, projId));
    QVERIFY2(target >= 0, qPrintable(QStringLiteral("project %1 is not listed").arg(projId)));
    QTableView* view = grid->tableView();
    view->setFocus();
    for (int steps = 0; steps < order.size(); ++steps) {
        const int at = order.indexOf(w->ProjectListQr->currentRow());
        if (at == target)
            break;
        QTest::keyClick(view, at < target ? Qt::Key_Down : Qt::Key_Up);
        if (!expectMoved)
            return;
    }
    QCOMPARE(w->ProjectListQr->asInteger(QStringLiteral("proj_id")), projId);
}

} // namespace registerdriver
