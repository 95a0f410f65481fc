/*
 * Implements the replaceable dialog object. One process-wide instance, created on first use,
 * answers every message, question, file prompt and URL request, and setDialogs or
 * installScriptedDialogs swap it out. Each box is parented to ownerWindow, so it appears over the
 * active modal dialog when there is one. Besides the calls declared in the header, it offers
 * choose, a box with buttons supplied by the caller, and askUnsavedChanges, whose three buttons
 * are told apart by object name rather than by caption.
 */
#include "kit/ui/Dialogs.h"
#include "kit/ui/ScriptedDialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace kit {

namespace {

std::unique_ptr<Dialogs>& current()
{
    // A function-local static is created on the first call, so dialogs() works before any
    // replacement is installed.
    static std::unique_ptr<Dialogs> instance = std::make_unique<Dialogs>();
    return instance;
}

// The title shown on every box made here.
const QString kTitle = QStringLiteral("VelmoraProj");

} // namespace

QWidget* Dialogs::ownerWindow()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

void Dialogs::showMessage(const QString& text)
{
    QMessageBox box(QMessageBox::Information, kTitle, text, QMessageBox::Ok, ownerWindow());
    box.button(QMessageBox::Ok)->setText(QStringLiteral("ตกลง"));
    box.exec();
}

bool Dialogs::confirm(const QString& text)
{
    QMessageBox box(QMessageBox::Question, kTitle, text, QMessageBox::Ok | QMessageBox::Cancel,
                    ownerWindow());
    box.button(QMessageBox::Ok)->setText(QStringLiteral("ตกลง"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("ยกเลิก"));
    // Enter alone never confirms: a question usually guards a command that writes or deletes.
    box.setDefaultButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

void Dialogs::showError(const QString& text)
{
    QMessageBox box(QMessageBox::Critical, kTitle, text, QMessageBox::Ok, ownerWindow());
    box.button(QMessageBox::Ok)->setText(QStringLiteral("ตกลง"));
    box.exec();
}

QString Dialogs::openFileName(const QString& title, const QString& filter)
{
    return QFileDialog::getOpenFileName(ownerWindow(), title, QString(), filter);
}

QString Dialogs::saveFileName(const QString& title, const QString& proposedPath, const QString& filter)
{
    return QFileDialog::getSaveFileName(ownerWindow(), title, proposedPath, filter);
}

bool Dialogs::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

int Dialogs::choose(const QString& text, const QStringList& buttons)
{
    QMessageBox box(QMessageBox::Question, kTitle, text, QMessageBox::NoButton, ownerWindow());
    QList<QPushButton*> made;
    for (const QString& caption : buttons) {
        QPushButton* b = box.addButton(caption, QMessageBox::ActionRole);
        // No button is default, so Enter does not pick one.
        b->setAutoDefault(false);
        b->setDefault(false);
        made << b;
    }
    if (!made.isEmpty())
        box.setEscapeButton(made.last());
    box.exec();
    const int chosen = int(made.indexOf(qobject_cast<QPushButton*>(box.clickedButton())));
    // If no known button was clicked, the last index is returned. Three buttons closed by Escape
    // give 2, and an empty list gives -1.
    return chosen >= 0 ? chosen : int(buttons.size()) - 1;
}

std::unique_ptr<QMessageBox> makeUnsavedChangesBox(const QString& text, QWidget* owner)
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::Question, kTitle, text, QMessageBox::NoButton,
                                             owner);
    box->addButton(QStringLiteral("บันทึก"), QMessageBox::AcceptRole)->setObjectName(QStringLiteral("save"));
    box->addButton(QStringLiteral("ไม่บันทึก"), QMessageBox::DestructiveRole)
        ->setObjectName(QStringLiteral("discard"));
    QPushButton* stay = box->addButton(QStringLiteral("กลับไปแก้ไข"), QMessageBox::RejectRole);
    stay->setObjectName(QStringLiteral("stay"));
    // Stay is both the default and the escape button, so Enter, Escape and the close button all
    // keep the window open.
    box->setDefaultButton(stay);
    box->setEscapeButton(stay);
    return box;
}

UnsavedChoice Dialogs::askUnsavedChanges(const QString& text)
{
    const std::unique_ptr<QMessageBox> box = makeUnsavedChangesBox(text, ownerWindow());
    box->exec();
    // A box closed without a clicked button reads as an empty name and maps to Stay.
    const QString chosen = box->clickedButton() ? box->clickedButton()->objectName() : QString();
    if (chosen == QStringLiteral("save"))
        return UnsavedChoice::Save;
    if (chosen == QStringLiteral("discard"))
        return UnsavedChoice::Discard;
    return UnsavedChoice::Stay;
}

Dialogs& dialogs()
{
    return *current();
}

void setDialogs(std::unique_ptr<Dialogs> replacement)
{
    // A null replacement restores a fresh default object, and the previous object is destroyed.
    current() = replacement ? std::move(replacement) : std::make_unique<Dialogs>();
}

ScriptedDialogs* installScriptedDialogs()
{
    auto scripted = std::make_unique<ScriptedDialogs>();
    ScriptedDialogs* raw = scripted.get();
    setDialogs(std::move(scripted));
    // The returned pointer stays valid only until the next setDialogs call replaces the object it
    // points to.
    return raw;
}

} // namespace kit
