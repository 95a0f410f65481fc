/*
 * Each Dialogs call appends its text, and any other argument tests check, to a public list. It
 * then returns the head of the matching answer queue, or a fixed default when that queue is empty.
 */
#include "kit/ui/ScriptedDialogs.h"

namespace kit {

void ScriptedDialogs::showMessage(const QString& text)
{
    messages << text;
}

bool ScriptedDialogs::confirm(const QString& text)
{
    confirmations << text;
    return confirmAnswers.isEmpty() ? true : confirmAnswers.dequeue();
}

void ScriptedDialogs::showError(const QString& text)
{
    errors << text;
}

QString ScriptedDialogs::openFileName(const QString& title, const QString&)
{
    fileDialogTitles << title;
    // Both file dialogs share fileAnswers, so answers are taken in the order the dialogs are
    // asked, whether open or save; an empty QString means cancelled.
    return fileAnswers.isEmpty() ? QString() : fileAnswers.dequeue();
}

QString ScriptedDialogs::saveFileName(const QString& title, const QString& proposedPath, const QString&)
{
    fileDialogTitles << title;
    proposedSavePaths << proposedPath;
    return fileAnswers.isEmpty() ? QString() : fileAnswers.dequeue();
}

bool ScriptedDialogs::openUrl(const QUrl& url)
{
    openedUrls << url;
    return openUrlResult;
}

int ScriptedDialogs::choose(const QString& text, const QStringList& buttons)
{
    choices << text;
    // With three buttons and no queued answer this returns 2; with an empty button list it returns
    // -1.
    return chooseAnswers.isEmpty() ? int(buttons.size()) - 1 : chooseAnswers.dequeue();
}

UnsavedChoice ScriptedDialogs::askUnsavedChanges(const QString& text)
{
    unsavedQuestions << text;
    return unsavedAnswers.isEmpty() ? UnsavedChoice::Stay : unsavedAnswers.dequeue();
}

void ScriptedDialogs::clear()
{
    choices.clear();
    chooseAnswers.clear();
    messages.clear();
    errors.clear();
    confirmations.clear();
    fileDialogTitles.clear();
    proposedSavePaths.clear();
    openedUrls.clear();
    unsavedQuestions.clear();
    unsavedAnswers.clear();
    confirmAnswers.clear();
    fileAnswers.clear();
    // clear also empties every answer queue and puts openUrlResult back to true.
    openUrlResult = true;
}

} // namespace kit
