/*
 * Decides whether a list may be read again while its editor holds a row: no edit, or an edit with
 * nothing changed (cancelled first), lets the reload go ahead. Otherwise the unsaved-changes
 * answer picks save, discard or stay.
 */
#include "kit/ui/SettleBeforeReload.h"

#include "kit/ui/Dialogs.h"
#include "kit/ui/RecordEditor.h"

namespace kit {

QString unsavedBeforeSearchQuestion()
{
    return QStringLiteral("ข้อมูลที่แก้ไขยังไม่ได้บันทึก\nต้องการบันทึกข้อมูลก่อนค้นหาหรือไม่?");
}

bool settleBeforeReload(RecordEditor& editor, const QString& question)
{
    Dataset* rows = editor.dataset();
    if (!rows->isEditing())
        return true;
    if (!rows->modified())
        return editor.cancel();
    switch (dialogs().askUnsavedChanges(question)) {
    case UnsavedChoice::Save:
        return editor.save();
    case UnsavedChoice::Discard:
        return editor.cancel();
    case UnsavedChoice::Stay:
        break;
    }
    return false;
}

} // namespace kit
