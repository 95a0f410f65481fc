/*
 * A data-aware check box whose value stays a field value; the inner QCheckBox only mirrors whether
 * it equals the checked value, and user clicks write the checked or unchecked value back.
 */
#include "kit/ui/DbEditors.h"

#include <QCheckBox>

namespace kit {

DbCheckBox::DbCheckBox(const QString& caption, QWidget* parent)
    : DbEditor(parent), m_box(new QCheckBox(caption, this))
{
    setInnerWidget(m_box);
    if (!caption.isEmpty())
        setLabelText(caption);
    // clicked comes only from the user (mouse or keyboard), not from setChecked.
    connect(m_box, &QCheckBox::clicked, this,
            [this](bool checked) { userChanged(checked ? m_checkedValue : m_uncheckedValue); });
}

void DbCheckBox::setCaption(const QString& caption)
{
    m_box->setText(caption);
    setLabelText(caption);
}

bool DbCheckBox::isChecked() const
{
    return !value().isNull() && sameValue(value(), m_checkedValue);
}

void DbCheckBox::setChecked(bool checked)
{
    setValue(checked ? m_checkedValue : m_uncheckedValue);
}

void DbCheckBox::displayValue(const QVariant& value)
{
    // The null test keeps a NULL field unticked even when the checked value is itself NULL.
    m_box->setChecked(!value.isNull() && sameValue(value, m_checkedValue));
}

void DbCheckBox::applyReadOnly(bool readOnly)
{
    // Mouse clicks and focus no longer reach the box, so only the program can tick it.
    m_box->setAttribute(Qt::WA_TransparentForMouseEvents, readOnly);
    m_box->setFocusPolicy(readOnly ? Qt::NoFocus : Qt::StrongFocus);
}

} // namespace kit
