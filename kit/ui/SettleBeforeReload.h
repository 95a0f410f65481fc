#pragma once
// A list about to be read again (a search, a refresh) while its row holds changes not saved yet.
#include <QString>

namespace kit {

class RecordEditor;

// The question asked before a search reads the list again.
QString unsavedBeforeSearchQuestion();

// The user saves the row's changes, drops them or stays with them (the kit's one unsaved-changes
// question; "stay" is its default, so Enter in a search field writes nothing by itself). An edit
// with nothing typed simply ends. Returns whether the list may be read again: false when the
// user stays or the save is refused (the row stays as typed).
bool settleBeforeReload(RecordEditor& editor, const QString& question = unsavedBeforeSearchQuestion());

} // namespace kit
