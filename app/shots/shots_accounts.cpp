// The web-account window and its add window with the demo data.
#include "Shots.h"

#include "MainU.h"
#include "admin/AddU.h"
#include "admin/MemberU.h"
#include "data/Dataset.h"
#include "ui/DbEditors.h"
#include "ui/DbGrid.h"

#include <QPushButton>

namespace {

// Clicks the account with this number (as a user would) and opens its fields for editing.
void editAccount(TMemberFrm* w, int userId)
{
    kit::Dataset* ds = w->UserQr;
    for (int r = 0; r < ds->rowCount(); ++r) {
        if (ds->valueAt(r, QStringLiteral("user_id")).toInt() == userId) {
            w->cxGrid1->clickRow(r);
            break;
        }
    }
    w->cxButton3->click();
}

} // namespace

static shots::Registration registration({
    {QStringLiteral("member.png"),
     [](const QString& outDir) {
         shots::showModalAndGrab<TMemberFrm>(MemberFrm, MainFrm, outDir, QStringLiteral("member.png"),
                                             [](TMemberFrm* w) { editAccount(w, 3); });
     }},
    {QStringLiteral("member-add.png"),
     [](const QString& outDir) {
         // The account window opens the add window; the picture is of the add window.
         kit::setModalRunner([&](QDialog* dialog) {
             dialog->show();
             shots::settle();
             if (auto* member = qobject_cast<TMemberFrm*>(dialog)) {
                 member->cxButton2->click();
                 return;
             }
             if (auto* add = qobject_cast<TAddFrm*>(dialog)) {
                 add->cxDBTextEdit1->setValue(QStringLiteral("3509900999991"));
                 add->cxDBTextEdit2->setValue(QStringLiteral("นางสาวกาญจนา ใจงาม"));
                 add->cxDBTextEdit3->setValue(QStringLiteral("kanjana.j@chiangmai.go.th"));
                 shots::grab(add, outDir, QStringLiteral("member-add.png"));
                 add->cxButton1->click();
             }
         });
         struct Reset {
             ~Reset() { kit::setModalRunner({}); }
         } reset;
         kit::showModal(MemberFrm, MainFrm);
     }},
});
