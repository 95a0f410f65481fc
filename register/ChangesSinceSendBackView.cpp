/*
 * Shows the changes a project received since its last send-back, or since its last acceptance, in
 * a read-only table under a heading. showProject reads the history through the shared connection
 * and builds the list with changesSinceSendBack. showChanges then fills the labels and the seven
 * columns. The widget stays hidden whenever there is nothing to show.
 */
#include "register/ChangesSinceSendBackView.h"

#include "kit/format/DateFormat.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QString decisionText(const ReviewDecision& d)
{
    return QStringLiteral("%1 โดย %2").arg(kit::dates::shortDateTime(d.at), d.member);
}

} // namespace

// Starts hidden; only showChanges shows it.
ChangesSinceSendBackView::ChangesSinceSendBackView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ChangesSinceSendBack"));
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(4);

    heading = new QLabel(this);
    heading->setObjectName(QStringLiteral("txtSendBack"));
    heading->setWordWrap(true);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    box->addWidget(heading);

    acceptedMark = new QLabel(QStringLiteral("มีการแก้ไขโครงการหลังตรวจสอบผ่านแล้ว"), this);
    acceptedMark->setObjectName(QStringLiteral("txtChangedAfterAccepted"));
    acceptedMark->setWordWrap(true);
    acceptedMark->setFont(bold);
    acceptedMark->setStyleSheet(QStringLiteral("color: #c0392b;"));
    acceptedMark->hide();
    box->addWidget(acceptedMark);

    emptyNote = new QLabel(QStringLiteral("ยังไม่มีการแก้ไขหลังส่งกลับ"), this);
    emptyNote->setObjectName(QStringLiteral("txtNoChanges"));
    emptyNote->hide();
    box->addWidget(emptyNote);

    // Seven columns, in the same order as the texts array in showChanges.
    list = new QTableWidget(0, 7, this);
    list->setObjectName(QStringLiteral("ChangesList"));
    list->setAccessibleName(QStringLiteral("รายการแก้ไขหลังส่งกลับ"));
    list->setHorizontalHeaderLabels({QStringLiteral("รายการ"), QStringLiteral("ค่าเดิม"), QStringLiteral("ค่าใหม่"),
                                     QStringLiteral("ผู้แก้ไข"), QStringLiteral("วันที่/เวลา"), QStringLiteral("ส่วน"),
                                     QStringLiteral("หมายเหตุ")});
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setWordWrap(true);
    list->verticalHeader()->hide();
    list->horizontalHeader()->setStretchLastSection(true);
    list->setMinimumHeight(120);
    // Widths in the order of the header labels.
    const int widths[] = {170, 140, 140, 130, 130, 70, 120};
    for (int c = 0; c < 7; ++c)
        list->setColumnWidth(c, widths[c]);
    box->addWidget(list, 1);

    hide();
}

ChangesSinceSendBackView::~ChangesSinceSendBackView() = default;

QString ChangesSinceSendBackView::afterAcceptanceText()
{
    return QStringLiteral("แก้ไขหลังตรวจสอบผ่าน");
}

// Forgets the shown result as well as the rows, so nothingToShow holds until the next project.
void ChangesSinceSendBackView::clear()
{
    m_shown = ChangesSinceSendBack();
    list->setRowCount(0);
    hide();
}

// Reads the database again on each call; a missing project or empty history just hides the view.
void ChangesSinceSendBackView::showProject(std::optional<qint64> projId)
{
    if (!projId) {
        clear();
        return;
    }
    const QList<HistoryRecord> records = readSendBackHistory(*projId);
    if (records.isEmpty()) {
        clear();
        return;
    }
    // Value texts are loaded once, on the first project that has history, and reused afterwards.
    if (!m_valuesLoaded) {
        m_values.load();
        m_valuesLoaded = true;
    }
    QHash<QString, QString> names;
    // Sub-activity names are queried only when some row touches proj_plan_3m.
    for (const HistoryRecord& r : records)
        if (r.table == QStringLiteral("proj_plan_3m")) {
            names = readSubActivityNames(*projId);
            break;
        }
    m_shown = changesSinceSendBack(records, m_values, names);
    showChanges();
}

void ChangesSinceSendBackView::showChanges()
{
    // True for a project never sent back and not changed after its acceptance.
    if (m_shown.nothingToShow()) {
        clear();
        return;
    }
    // Without a send-back, something left to show means a change after an acceptance, so accepted
    // is always set in the else branch.
    if (m_shown.sentBack)
        heading->setText(QStringLiteral("รายการแก้ไขหลังส่งกลับไปแก้ไข (ส่งกลับเมื่อ %1)")
                             .arg(decisionText(*m_shown.sentBack)));
    else
        heading->setText(QStringLiteral("รายการแก้ไขหลังตรวจสอบผ่าน (ตรวจสอบผ่านเมื่อ %1)")
                             .arg(decisionText(*m_shown.accepted)));
    acceptedMark->setVisible(m_shown.changedAfterAcceptance());
    if (m_shown.accepted)
        acceptedMark->setToolTip(QStringLiteral("ตรวจสอบผ่านเมื่อ %1").arg(decisionText(*m_shown.accepted)));
    emptyNote->setVisible(m_shown.changes.isEmpty());

    // Emptying first deletes the items of the previous project before the new rows are made.
    list->setRowCount(0);
    list->setRowCount(m_shown.changes.size());
    for (int row = 0; row < m_shown.changes.size(); ++row) {
        const ChangeSinceSendBack& c = m_shown.changes.at(row);
        const QString texts[] = {c.caption, c.oldText, c.newText, c.member, kit::dates::shortDateTime(c.changedAt),
                                 c.sheet, c.afterAcceptance ? afterAcceptanceText() : QString()};
        for (int column = 0; column < 7; ++column) {
            auto* item = new QTableWidgetItem(texts[column]);
            item->setToolTip(texts[column]);
            // Same red as acceptedMark, so marked rows match the warning.
            if (c.afterAcceptance)
                item->setForeground(QColor(0xc0, 0x39, 0x2b));
            list->setItem(row, column, item);
        }
    }
    // Rows grow to fit wrapped text.
    list->resizeRowsToContents();
    show();
}
