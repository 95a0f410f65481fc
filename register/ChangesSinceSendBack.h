#pragma once
// What changed in a project since an administrator last sent it back for correction, read from
// the change history (project_history): the answer of the agency to the comments, as the
// administrator checks it when the project comes back.
//
// The review's decisions are the recorded updates of regist_project_new.proj_admin_chk_id:
// 2 and 4 send the project back, 3 accepts it. The list starts after the last send-back (for a
// project never sent back: after its last acceptance, and then only when it changed since). Left
// out of it: the decisions themselves with the project status set in the same statement, every
// other column written by the send-back's own statement, and the comments (they are the
// question, not the answer). A change after the last acceptance (not part of the accepting
// statement) is marked: the project was changed after it was accepted.
#include "register/HistoryValues.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

// One row of project_history.
struct HistoryRecord {
    qint64 historyId = 0;
    QDateTime changedAt;
    QString memberId;      // empty: not through this program
    QString memberName;
    QString table;
    QVariant rowId;        // key of the changed row in its table
    QString column;
    QVariant oldValue;
    QVariant newValue;
    QString kind;          // insert, update or delete
    QVariant mainYearId;
};

// A decision of the review as recorded: when, by whom, which review code.
struct ReviewDecision {
    QDateTime at;
    QString member;
    QString code;
};

// A change as the administrator reads it.
struct ChangeSinceSendBack {
    qint64 historyId = 0;
    QDateTime changedAt;
    QString member;        // who, as the change history names them
    QString sheet;         // the part of the register window that shows the field
    QString caption;       // the field's caption there
    QString oldText;       // the values as the sheet shows them ("" for none)
    QString newText;
    bool afterAcceptance = false;
};

struct ChangesSinceSendBack {
    std::optional<ReviewDecision> sentBack;   // the last send-back, if any
    std::optional<ReviewDecision> accepted;   // the last acceptance, when it came after the send-back
    QList<ChangeSinceSendBack> changes;       // newest first

    bool changedAfterAcceptance() const;
    // Nothing to show: never sent back, and not changed after an acceptance.
    bool nothingToShow() const { return !sentBack && !changedAfterAcceptance(); }
};

// How a change made without a member of this program (another client) is named.
QString outsideMemberName();

// Turns one project's history rows, oldest first, into the changes since its last send-back.
// `values` gives captions and shown values (an unloaded one gives the catalogue's captions and the
// stored values); `subActivityNames` names sub-activities by their key where the rows do not.
ChangesSinceSendBack changesSinceSendBack(const QList<HistoryRecord>& records, const HistoryValues& values,
                                          const QHash<QString, QString>& subActivityNames = {});

// Reads the history rows of the project from its last send-back (or last acceptance) through the
// shared connection, oldest first; none for a project that was never sent back nor accepted.
// Throws kit::DbError.
QList<HistoryRecord> readSendBackHistory(qint64 projId);

// The current names of the project's sub-activities by their key. Throws kit::DbError.
QHash<QString, QString> readSubActivityNames(qint64 projId);
