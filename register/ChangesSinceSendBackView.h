#pragma once
// The list of what changed in a project since its last send-back (register/ChangesSinceSendBack.h),
// shown beside a project: a heading naming the send-back, a mark when the project was changed
// after it was accepted, and one line per change (field, old and new value, who, when, part of
// the window). Hidden for a project with nothing to show (never sent back, not changed after an
// acceptance). The register, its comment window and the review window show it.
#include "register/ChangesSinceSendBack.h"

#include <QWidget>

#include <optional>

class QLabel;
class QTableWidget;

class ChangesSinceSendBackView : public QWidget {
    Q_OBJECT
public:
    explicit ChangesSinceSendBackView(QWidget* parent = nullptr);
    ~ChangesSinceSendBackView() override;

    // Reads and shows the project's changes; none: shows nothing (hidden). Throws kit::DbError.
    void showProject(std::optional<qint64> projId);
    void clear();

    // What is shown (empty when hidden).
    const ChangesSinceSendBack& shown() const { return m_shown; }

    // Texts shown; tests read them.
    static QString afterAcceptanceText();

    QLabel* heading = nullptr;        // "รายการแก้ไขหลังส่งกลับ ..." with the send-back's date and member
    QLabel* acceptedMark = nullptr;   // shown when the project was changed after it was accepted
    QLabel* emptyNote = nullptr;      // sent back, nothing changed yet
    QTableWidget* list = nullptr;     // the changes, newest first

    // What changed first, so that a narrow pane shows it without scrolling; then who, when, where.
    enum Column { Caption, OldValue, NewValue, Member, When, Sheet, Note };

private:
    void showChanges();

    HistoryValues m_values;
    bool m_valuesLoaded = false;
    ChangesSinceSendBack m_shown;
};
