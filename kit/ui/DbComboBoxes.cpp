/*
 * Implements the two combo-box editors. DbComboBox stores the text of an editable combo, its items
 * being only suggestions. DbLookupCombo stores a key and keeps m_keys parallel to the combo's
 * items, so item i stands for m_keys[i]. Both pass user edits to userChanged and keep displayValue
 * from being taken for one.
 */
#include "kit/ui/DbEditors.h"
#include "kit/ui/Icons.h"
#include "kit/format/NumberFormat.h"

#include "kit/data/Dataset.h"
#include "kit/data/FieldValue.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

namespace kit {

// ---------------------------------------------------------------------------------------------
// DbComboBox

DbComboBox::DbComboBox(QWidget* parent) : DbEditor(parent), m_combo(new QComboBox(this))
{
    m_combo->setEditable(true);
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    m_combo->setValidator(new PlainTypographyValidator(m_combo->lineEdit()));
    setInnerWidget(m_combo);
    connect(m_combo, &QComboBox::editTextChanged, this, [this](const QString& text) {
        // Text put in by displayValue also emits editTextChanged; displaying() tells it apart from
        // typing.
        if (!displaying())
            userChanged(text);
    });
}

void DbComboBox::addItem(const QString& text)
{
    {
        // Adding the first item selects it; the text stays what the value says.
        QSignalBlocker block(m_combo);
        m_combo->addItem(text);
    }
    redisplay();
}

void DbComboBox::addItems(const QStringList& texts)
{
    for (const QString& t : texts)
        addItem(t);
}

void DbComboBox::clearItems()
{
    {
        QSignalBlocker block(m_combo);
        m_combo->clear();
    }
    // Clearing also empties the edit text; redisplay puts the value's text back.
    redisplay();
}

QString DbComboBox::text() const
{
    // A hidden editor may not hold the value yet, so the widget is brought up to date before its
    // text is read.
    syncDisplay();
    return m_combo->currentText();
}

void DbComboBox::setPlaceholderText(const QString& text)
{
    if (m_combo->lineEdit())
        m_combo->lineEdit()->setPlaceholderText(text);
}

void DbComboBox::displayValue(const QVariant& value)
{
    const QString text = displayString(value);
    const int index = m_combo->findText(text);
    m_combo->setCurrentIndex(index);
    // A text that is no item gives index -1, which selects nothing; the edit text is then set
    // directly, so a value outside the items still shows.
    if (m_combo->currentText() != text)
        m_combo->setEditText(text);
}

void DbComboBox::applyReadOnly(bool readOnly)
{
    if (m_combo->lineEdit())
        m_combo->lineEdit()->setReadOnly(readOnly);
    // Clicks pass through, so the list can't be opened; the read-only line edit blocks typing.
    m_combo->setAttribute(Qt::WA_TransparentForMouseEvents, readOnly);
}

// ---------------------------------------------------------------------------------------------
// DbLookupCombo

DbLookupCombo::DbLookupCombo(QWidget* parent)
    : DbEditor(parent), m_combo(new QComboBox(this)), m_clearButton(new QToolButton(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_combo, 1);
    layout->addWidget(m_clearButton);
    setFocusProxy(m_combo);
    m_combo->setEditable(false);
    m_combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_combo->setMinimumContentsLength(8);
    m_combo->installEventFilter(this);
    m_clearButton->setIcon(icon(QStringLiteral("clear")));
    m_clearButton->setToolTip(QStringLiteral("ล้างค่า"));
    m_clearButton->setAccessibleName(QStringLiteral("ล้างค่า"));
    m_clearButton->setFocusPolicy(Qt::NoFocus);
    m_clearButton->setVisible(false);
    // activated comes only from the user.
    connect(m_combo, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < m_keys.size())
            userChanged(m_keys.at(index));
    });
    connect(m_clearButton, &QToolButton::clicked, this, [this] {
        if (!isReadOnly() && m_emptyAllowed)
            userChanged(QVariant());
    });
}

void DbLookupCombo::setListSource(Dataset* list, const QString& keyField, const QString& listField)
{
    // Connections to the previous list dataset are dropped first, so an old list no longer
    // triggers reloads.
    for (const auto& c : std::as_const(m_listConnections))
        disconnect(c);
    m_listConnections.clear();
    m_list = list;
    m_keyField = keyField;
    m_listField = listField;
    if (list) {
        auto reload = [this] { reloadList(); };
        // Opening, closing and refreshing all end in rowsReset.
        m_listConnections << connect(list, &Dataset::rowsReset, this, reload);
        m_listConnections << connect(list, &Dataset::rowInserted, this, reload);
        m_listConnections << connect(list, &Dataset::rowRemoved, this, reload);
        m_listConnections << connect(list, &Dataset::rowUpdated, this, reload);
    }
    reloadList();
}

void DbLookupCombo::reloadList()
{
    QList<QVariant> keys;
    QStringList texts;
    // Without an active list or its key field both lists stay empty and the box is emptied; a
    // missing list field keeps the keys but gives empty texts.
    if (m_list && m_list->active() && m_list->hasField(m_keyField)) {
        const int rows = m_list->rowCount();
        const bool hasListField = m_list->hasField(m_listField);
        texts.reserve(rows);
        keys.reserve(rows);
        for (int r = 0; r < rows; ++r) {
            keys.append(m_list->valueAt(r, m_keyField));
            texts.append(hasListField ? displayString(m_list->valueAt(r, m_listField)) : QString());
        }
    }
    // Keeps the combo's signals quiet during the rebuild and the reselection.
    QSignalBlocker block(m_combo);
    // A list read again with the same entries (the next project of the same period) leaves the
    // box's items as they are: rebuilding them costs more than comparing.
    bool same = keys.size() == m_keys.size() && texts.size() == m_combo->count();
    for (qsizetype i = 0; same && i < keys.size(); ++i)
        same = fieldvalue::identical(keys.at(i), m_keys.at(i)) && texts.at(i) == m_combo->itemText(int(i));
    if (!same) {
        m_keys = keys;
        m_combo->clear();
        m_combo->addItems(texts);
    }
    // The current value is looked up among the new keys; a key no longer listed selects nothing
    // while value() keeps it.
    m_combo->setCurrentIndex(indexOfKey(value()));
}

int DbLookupCombo::indexOfKey(const QVariant& key) const
{
    // A NULL key never matches, even a NULL key in the list.
    if (key.isNull())
        return -1;
    for (int i = 0; i < m_keys.size(); ++i)
        if (sameValue(m_keys.at(i), key))
            return i;
    return -1;
}

QString DbLookupCombo::displayText() const
{
    const int index = indexOfKey(value());
    return index >= 0 ? m_combo->itemText(index) : QString();
}

QVariant DbLookupCombo::keyForText(const QString& text) const
{
    // findText matches the whole text; with duplicate texts the earliest row's key is returned.
    const int index = m_combo->findText(text);
    return index >= 0 ? m_keys.at(index) : QVariant();
}

void DbLookupCombo::chooseIndex(int index)
{
    if (isReadOnly() || !isEnabled())
        return;
    if (index < 0) {
        if (m_emptyAllowed)
            userChanged(QVariant());
        return;
    }
    if (index >= m_keys.size())
        return;
    // The combo is set before userChanged; if the write is refused, userChanged shows the field's
    // value again.
    m_combo->setCurrentIndex(index);
    userChanged(m_keys.at(index));
}

void DbLookupCombo::setClearButtonVisible(bool visible)
{
    m_clearButton->setVisible(visible);
}

void DbLookupCombo::setEmptyAllowed(bool allowed)
{
    m_emptyAllowed = allowed;
    m_clearButton->setEnabled(allowed && !isReadOnly());
}

bool DbLookupCombo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_combo && event->type() == QEvent::KeyPress && !isReadOnly()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
            if (m_emptyAllowed)
                userChanged(QVariant());
            // Delete and Backspace are consumed even when emptying is not allowed, so the combo
            // never handles them itself.
            return true;
        }
    }
    return DbEditor::eventFilter(watched, event);
}

void DbLookupCombo::displayValue(const QVariant& value)
{
    QSignalBlocker block(m_combo);
    // Blocked so that showing a row's key emits none of the combo's signals.
    m_combo->setCurrentIndex(indexOfKey(value));
}

void DbLookupCombo::applyReadOnly(bool readOnly)
{
    m_combo->setAttribute(Qt::WA_TransparentForMouseEvents, readOnly);
    m_combo->setFocusPolicy(readOnly ? Qt::NoFocus : Qt::StrongFocus);
    // Matches setEmptyAllowed: the button works only when the box is editable and emptying is
    // allowed.
    m_clearButton->setEnabled(!readOnly && m_emptyAllowed);
}

} // namespace kit
