/*
 * Shows the grouped columns as buttons in one row and takes dropped column headers: a drop
 * carrying a column index in kGridColumnMime emits columnDropped, and a button's click emits
 * removeRequested. showColumns replaces all the buttons at once.
 */
#include "kit/ui/GroupByPanel.h"
#include "kit/ui/GridHeader.h"
#include "kit/ui/Icons.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QToolButton>

namespace kit {

GroupByPanel::GroupByPanel(QWidget* parent)
    : QFrame(parent), m_row(new QHBoxLayout(this)),
      m_hint(new QLabel(QStringLiteral("ลากหัวคอลัมน์มาวางที่นี่ เพื่อจัดกลุ่มข้อมูลตามคอลัมน์นั้น"), this))
{
    setAcceptDrops(true);
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    // The panel is shaded with the palette's alternate base colour; the hint text below takes the
    // disabled text colour.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::AlternateBase));
    setPalette(pal);
    setAccessibleName(QStringLiteral("จัดกลุ่มข้อมูล"));
    m_row->setContentsMargins(6, 4, 6, 4);
    QPalette hintPal = m_hint->palette();
    hintPal.setColor(QPalette::WindowText, hintPal.color(QPalette::Disabled, QPalette::WindowText));
    m_hint->setPalette(hintPal);
    m_row->addWidget(m_hint);
    // The stretch stays last; showColumns inserts each button just before it, after the hint and
    // the earlier buttons.
    m_row->addStretch(1);
    setMinimumHeight(32);
}

void GroupByPanel::showColumns(const QList<int>& columns, const QStringList& headers)
{
    // Every earlier button is deleted, so a pointer from columnButton is stale after this call.
    qDeleteAll(m_buttons);
    m_buttons.clear();
    m_hint->setVisible(columns.isEmpty());
    for (int i = 0; i < columns.size(); ++i) {
        auto* button = new QToolButton(this);
        const int column = columns.at(i);
        // headers.value(i) gives an empty text when headers is shorter than columns.
        button->setText(headers.value(i));
        button->setIcon(icon(QStringLiteral("clear")));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setToolTip(QStringLiteral("เลิกจัดกลุ่มตาม %1").arg(headers.value(i)));
        button->setAccessibleName(headers.value(i));
        // Captures the column index, not the button's position, so removeRequested names the
        // column itself.
        connect(button, &QToolButton::clicked, this, [this, column] { emit removeRequested(column); });
        m_row->insertWidget(m_row->count() - 1, button);
        m_buttons.append(button);
    }
}

QToolButton* GroupByPanel::columnButton(int position) const
{
    // nullptr for a position out of range.
    return m_buttons.value(position);
}

void GroupByPanel::dragEnterEvent(QDragEnterEvent* event)
{
    // Drags without the grid column format are not accepted, so no drop arrives for them.
    if (event->mimeData()->hasFormat(QString::fromLatin1(kGridColumnMime)))
        event->acceptProposedAction();
}

void GroupByPanel::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasFormat(QString::fromLatin1(kGridColumnMime)))
        event->acceptProposedAction();
}

void GroupByPanel::dropEvent(QDropEvent* event)
{
    bool ok = false;
    const int column = event->mimeData()->data(QString::fromLatin1(kGridColumnMime)).toInt(&ok);
    // A payload that is not an integer is ignored: the drop is not accepted and nothing is
    // emitted.
    if (!ok)
        return;
    event->acceptProposedAction();
    emit columnDropped(column);
}

} // namespace kit
