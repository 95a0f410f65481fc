// The register refusing a project name with a character the database cannot store: the error box
// as the user sees it over the window, the row still in editing with the text as typed. Nothing
// is written (the refusal comes before the write, and the edit is cancelled afterwards).
#include "app/shots/Shots.h"

#include "app/MainWindow.h"
#include "register/ProjectRegisterWindow.h"

#include "kit/data/Dataset.h"
#include "kit/data/Errors.h"
#include "kit/ui/DbEditors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Guard.h"
#include "kit/ui/ScriptedDialogs.h"

#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>

namespace {

// The window with a message box drawn over its middle, as the modal box would stand.
void grabWithBox(QWidget* window, const QString& text, const QString& path)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("VelmoraProj"), text, QMessageBox::Ok, window);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("ตกลง"));
    box.show();
    shots::settle();
    const QSize size = window->isMaximized() || window->width() < 200 ? shots::maximisedSize() : window->size();
    window->resize(size);
    shots::settle();
    QPixmap picture = window->grab();
    const QPixmap boxPicture = box.grab();
    QPainter painter(&picture);
    const QPoint at((picture.width() - boxPicture.width()) / 2, (picture.height() - boxPicture.height()) / 2);
    painter.fillRect(QRect(at + QPoint(4, 4), boxPicture.size()), QColor(0, 0, 0, 60));   // its shadow
    painter.drawPixmap(at, boxPicture);
    painter.end();
    if (!picture.save(path))
        throw kit::Error(QStringLiteral("cannot write %1").arg(path));
}

} // namespace

static shots::Registration registration({
    {QStringLiteral("input_text_refused.png"),
     [](const QString& outDir) {
         bool done = false;
         kit::setModalRunner([&](QDialog* dialog) {
             dialog->show();
             shots::settle();
             auto* w = qobject_cast<ProjectRegisterWindow*>(dialog);
             if (!w || done || w->ProjectListQr->rowCount() == 0)
                 return;
             done = true;
             w->projectsGrid->clickRow(0);
             w->btn_edit->click();
             shots::settle();
             QLineEdit* name = w->projectNameField->lineEdit();
             name->setFocus();
             name->end(false);
             name->insert(QStringLiteral(" \u00A9 2568"));   // pasted with a copyright sign
             auto* scripted = dynamic_cast<kit::ScriptedDialogs*>(&kit::dialogs());
             const int errorsBefore = scripted ? int(scripted->errors.size()) : 0;
             kit::guard([w] { w->btn_saveClick(); });
             const QString text = scripted && scripted->errors.size() > errorsBefore ? scripted->errors.last()
                                                                                      : QString();
             // This refusal is what the picture shows, not a failure of the drawing.
             if (!text.isEmpty())
                 scripted->errors.removeLast();
             shots::settle();
             grabWithBox(dialog, text, QDir(outDir).filePath(QStringLiteral("input_text_refused.png")));
             w->btn_cancel->click();
             shots::settle();
         });
         struct Reset {
             ~Reset() { kit::setModalRunner({}); }
         } reset;
         kit::showModal<ProjectRegisterWindow>(shots::mainWindow());
     }},
});
