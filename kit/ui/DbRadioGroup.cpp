/*
 * Shows a choice among coded items as radio buttons laid out in a grid inside a group box. Each
 * item keeps its button, a wrapping caption label and its code in m_items. Its index there is also
 * the button's id in the exclusive QButtonGroup, so a click maps back to a code and goes to
 * userChanged. displayValue goes the other way: it checks the item whose code matches the value,
 * or clears every button. An event filter makes a click on a caption act like a click on its
 * button.
 */
#include "kit/ui/DbEditors.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kit {

DbRadioGroup::DbRadioGroup(QWidget* parent)
    : DbEditor(parent), m_frame(new QGroupBox(this)), m_grid(new QGridLayout), m_group(new QButtonGroup(this))
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    m_frame->setLayout(m_grid);
    m_frame->setFlat(true);
    m_grid->setContentsMargins(4, 4, 4, 4);
    m_grid->setHorizontalSpacing(12);
    m_group->setExclusive(true);
    // buttonClicked comes only from the user, not from setChecked.
    connect(m_group, &QButtonGroup::idClicked, this, [this](int id) {
        // Ids outside the item list are ignored.
        if (id >= 0 && id < m_items.size())
            userChanged(m_items.at(id).code);
    });
}

void DbRadioGroup::setCaption(const QString& caption)
{
    m_frame->setTitle(caption);
    m_frame->setFlat(caption.isEmpty());
    if (labelText().isEmpty())
        setLabelText(caption);
}

void DbRadioGroup::addItem(const QString& caption, const QVariant& code)
{
    // The index is taken before the append, so the button id equals the item's position in
    // m_items.
    const int index = int(m_items.size());
    auto* button = new QRadioButton(m_frame);
    button->setAccessibleName(caption);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* label = new QLabel(caption, m_frame);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    label->installEventFilter(this);
    m_group->addButton(button, index);
    m_items.append({button, label, code});
    // applyReadOnly only touches buttons that already exist, so a button added while read-only
    // must start disabled here.
    if (isReadOnly())
        button->setEnabled(false);
    relayout();
    // A newly added item whose code matches the current value is checked at once.
    redisplay();
}

void DbRadioGroup::clearItems()
{
    for (const Item& item : std::as_const(m_items)) {
        m_group->removeButton(item.button);
        delete item.button;
        delete item.label;
    }
    m_items.clear();
}

void DbRadioGroup::setColumns(int columns)
{
    // Fewer than one column is raised to one, so relayout never divides by zero.
    m_columns = qMax(1, columns);
    relayout();
}

void DbRadioGroup::relayout()
{
    for (const Item& item : std::as_const(m_items)) {
        m_grid->removeWidget(item.button);
        m_grid->removeWidget(item.label);
    }
    // Stretches left from an earlier layout with more columns or rows are cleared first; otherwise
    // they would persist.
    for (int c = 0; c < m_grid->columnCount(); ++c)
        m_grid->setColumnStretch(c, 0);
    for (int r = 0; r < m_grid->rowCount(); ++r)
        m_grid->setRowStretch(r, 0);
    for (int i = 0; i < m_items.size(); ++i) {
        const int row = i / m_columns;
        // Each item takes two grid columns, button then caption. With 2 columns, item 3 goes to
        // row 1, columns 2 and 3.
        const int column = (i % m_columns) * 2;
        m_grid->addWidget(m_items.at(i).button, row, column, Qt::AlignTop);
        m_grid->addWidget(m_items.at(i).label, row, column + 1);
    }
    for (int c = 0; c < m_columns; ++c)
        m_grid->setColumnStretch(c * 2 + 1, 1);
    // Extra height goes below the items, not into their captions.
    const int rows = (int(m_items.size()) + m_columns - 1) / m_columns;
    // The division rounds up: 5 items in 2 columns give 3 rows, so the stretch goes on row 3, just
    // below the last item.
    m_grid->setRowStretch(rows, 1);
}

QRadioButton* DbRadioGroup::button(int index) const
{
    syncDisplay();
    return index >= 0 && index < m_items.size() ? m_items.at(index).button : nullptr;
}

QLabel* DbRadioGroup::itemLabel(int index) const
{
    syncDisplay();
    return index >= 0 && index < m_items.size() ? m_items.at(index).label : nullptr;
}

QVariant DbRadioGroup::code(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index).code : QVariant();
}

int DbRadioGroup::checkedIndex() const
{
    if (value().isNull())
        return -1;
    for (int i = 0; i < m_items.size(); ++i)
        if (sameValue(m_items.at(i).code, value()))
            return i;
    return -1;
}

void DbRadioGroup::clickItem(int index)
{
    // Only an enabled button is clicked; click() emits idClicked, so the choice reaches
    // userChanged just as a mouse click would.
    if (QRadioButton* b = button(index); b && b->isEnabled())
        b->click();
}

bool DbRadioGroup::eventFilter(QObject* watched, QEvent* event)
{
    // A click on an item's caption chooses it, as on the caption of a plain radio button.
    if (event->type() == QEvent::MouseButtonRelease) {
        for (int i = 0; i < m_items.size(); ++i) {
            if (m_items.at(i).label == watched) {
                if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && !isReadOnly()) {
                    m_items.at(i).button->setFocus(Qt::MouseFocusReason);
                    clickItem(i);
                }
                // The release is consumed even when it was not a left click or the editor is
                // read-only.
                return true;
            }
        }
    }
    return DbEditor::eventFilter(watched, event);
}

void DbRadioGroup::displayValue(const QVariant& value)
{
    int index = -1;
    if (!value.isNull()) {
        for (int i = 0; i < m_items.size(); ++i)
            if (sameValue(m_items.at(i).code, value))
                index = i;
    }
    if (index >= 0) {
        m_items.at(index).button->setChecked(true);
    } else {
        // An exclusive group cannot show "nothing chosen"; lift that for a moment.
        m_group->setExclusive(false);
        for (const Item& item : std::as_const(m_items))
            item.button->setChecked(false);
        m_group->setExclusive(true);
    }
}

void DbRadioGroup::applyReadOnly(bool readOnly)
{
    for (const Item& item : std::as_const(m_items))
        item.button->setEnabled(!readOnly);
}

QList<QWidget*> DbRadioGroup::accessibleWidgets() const
{
    return {m_frame};
}

} // namespace kit
