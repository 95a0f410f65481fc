#pragma once
// Dialogs for tests: records what the program shows and answers from queues, without any window.
#include "kit/ui/Dialogs.h"

#include <QList>
#include <QQueue>
#include <QStringList>

namespace kit {

class ScriptedDialogs : public Dialogs {
public:
    void showMessage(const QString& text) override;
    bool confirm(const QString& text) override;
    void showError(const QString& text) override;
    QString openFileName(const QString& title, const QString& filter) override;
    QString saveFileName(const QString& title, const QString& proposedPath, const QString& filter) override;
    bool openUrl(const QUrl& url) override;
    int choose(const QString& text, const QStringList& buttons) override;
    UnsavedChoice askUnsavedChanges(const QString& text) override;

    // Everything shown, in order.
    QStringList messages;
    QStringList errors;
    QStringList confirmations;
    QStringList fileDialogTitles;
    QStringList proposedSavePaths;   // the path each save-file dialog proposed
    QList<QUrl> openedUrls;
    QStringList choices;                 // the texts of choose()
    QStringList unsavedQuestions;

    // Answers: a confirmation takes the next answer (OK when the queue is empty); an open-file
    // or save-file dialog takes the next file name (cancelled when the queue is empty).
    QQueue<bool> confirmAnswers;
    QQueue<QString> fileAnswers;
    // choose() takes the next index (the last button, the one that changes nothing, when empty).
    QQueue<int> chooseAnswers;
    bool openUrlResult = true;
    // Answers to the unsaved-changes question; "stay" when the queue is empty (nothing is lost).
    QQueue<UnsavedChoice> unsavedAnswers;

    void clear();
};

} // namespace kit
