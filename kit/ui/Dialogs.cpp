#include "ui/Dialogs.h"
#include "ui/ScriptedDialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace kit {

namespace {

std::unique_ptr<Dialogs>& current()
{
    static std::unique_ptr<Dialogs> instance = std::make_unique<Dialogs>();
    return instance;
}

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
    box.setDefaultButton(QMessageBox::Ok);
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

Dialogs& dialogs()
{
    return *current();
}

void setDialogs(std::unique_ptr<Dialogs> replacement)
{
    current() = replacement ? std::move(replacement) : std::make_unique<Dialogs>();
}

ScriptedDialogs* installScriptedDialogs()
{
    auto scripted = std::make_unique<ScriptedDialogs>();
    ScriptedDialogs* raw = scripted.get();
    setDialogs(std::move(scripted));
    return raw;
}

} // namespace kit
