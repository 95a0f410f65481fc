// The web-account window, its add window and the account slips with the demo data.
#include "app/shots/Shots.h"

#include "app/MainWindow.h"
#include "admin/NewWebAccountWindow.h"
#include "admin/WebAccountsWindow.h"
#include "kit/data/Dataset.h"
#include "kit/report/ReportOutput.h"
#include "kit/report/ReportPreview.h"
#include "kit/ui/DbEditors.h"
#include "kit/ui/DbGrid.h"

#include <QCheckBox>
#include <QDir>
#include <QPushButton>

namespace {

// Clicks the account with this number (as a user would) and opens its fields for editing.
void editAccount(WebAccountsWindow* w, int userId)
{
    kit::Dataset* ds = w->UserQr;
    for (int r = 0; r < ds->rowCount(); ++r) {
        if (ds->valueAt(r, QStringLiteral("user_id")).toInt() == userId) {
            w->accountsGrid->clickRow(r);
            break;
        }
    }
    w->editButton->click();
}

// Opens the account window as the command does, with act run on every window shown from it
// (the account window first).
void withAccountWindow(const std::function<void(QDialog*)>& act)
{
    kit::setModalRunner([&](QDialog* dialog) {
        dialog->show();
        shots::settle();
        act(dialog);
    });
    struct Reset {
        ~Reset() { kit::setModalRunner({}); }
    } reset;
    kit::showModal<WebAccountsWindow>(shots::mainWindow());
}

void addWindow(const QString& outDir)
{
    withAccountWindow([&](QDialog* dialog) {
        if (auto* member = qobject_cast<WebAccountsWindow*>(dialog)) {
            member->addButton->click();
        } else if (auto* add = qobject_cast<NewWebAccountWindow*>(dialog)) {
            add->identityNumberField->setValue(QStringLiteral("3509900999991"));
            add->fullNameField->setValue(QStringLiteral("นางสาวกาญจนา ใจงาม"));
            add->emailField->setValue(QStringLiteral("kanjana.j@chiangmai.go.th"));
            shots::grab(add, outDir, QStringLiteral("member-add.png"));
            add->closeButton->click();
        }
    });
}

// The slips of every demo account still on the default password, in the preview; the same
// document is written beside the picture as member-slip.pdf.
void slips(const QString& outDir)
{
    withAccountWindow([&](QDialog* dialog) {
        if (auto* member = qobject_cast<WebAccountsWindow*>(dialog)) {
            editAccount(member, 1);
            member->printAllCheck->setChecked(true);
            member->printButton->click();
        } else if (auto* preview = qobject_cast<kit::report::ReportPreview*>(dialog)) {
            kit::report::writePdf(preview->document(), QDir(outDir).filePath(QStringLiteral("member-slip.pdf")));
            shots::grab(preview, outDir, QStringLiteral("member-slip.png"));
        }
    });
}

} // namespace

static shots::Registration registration({
    {QStringLiteral("member.png"),
     [](const QString& outDir) {
         shots::showModalAndGrab<WebAccountsWindow>(shots::mainWindow(), outDir, QStringLiteral("member.png"),
                                             [](WebAccountsWindow* w) { editAccount(w, 3); });
     }},
    {QStringLiteral("member-add.png"), addWindow},
    {QStringLiteral("member-slip.png"), slips},
});
