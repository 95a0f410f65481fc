/*
 * Wraps an Int64SpinBox as a data editor. Typed values go straight to userChanged, the editor is
 * redisplayed when editing ends, and a refused input is reported in a message naming the field.
 * DbSpinEdit is the same editor with the spin arrows shown and a settable step.
 */
#include "kit/ui/DbEditors.h"
#include "kit/ui/Dialogs.h"
#include "kit/ui/Guard.h"
#include "kit/ui/Int64SpinBox.h"

#include <QLineEdit>

namespace kit {

DbNumberEdit::DbNumberEdit(QWidget* parent) : DbEditor(parent), m_box(new Int64SpinBox(this))
{
    setInnerWidget(m_box);
    m_box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    connect(m_box, &Int64SpinBox::valueEdited, this, [this](const QVariant& v) { userChanged(v); });
    connect(m_box, &QAbstractSpinBox::editingFinished, this, [this] { redisplay(); });
    // A number the field cannot take is said at once, naming the field and its limit.
    connect(m_box, &Int64SpinBox::inputRefused, this, [this](const QString& reason) {
        // A bound editor names the field by its dataset caption; an unbound one falls back to its
        // own label text, and with neither the message uses a generic phrase.
        const QString caption = isBound() ? dataset()->fieldCaption(field()) : labelText().trimmed();
        const QString where = caption.isEmpty() ? QStringLiteral("ช่องตัวเลขนี้")
                                                : QStringLiteral("ช่อง \"%1\"").arg(caption);
        guard([&] { showMessage(where + QLatin1Char(' ') + reason + QStringLiteral("  กรุณาตรวจสอบตัวเลขอีกครั้ง")); });
    });
}

QLineEdit* DbNumberEdit::lineEdit() const
{
    // syncDisplay runs before the inner line edit is handed out, as it does in text().
    syncDisplay();
    return m_box->editor();
}

void DbNumberEdit::setDisplayFormat(const QString& format)
{
    m_box->setDisplayFormat(format);
}

void DbNumberEdit::setRange(qint64 minimum, qint64 maximum)
{
    m_box->setRange(minimum, maximum);
}

QString DbNumberEdit::text() const
{
    syncDisplay();
    return m_box->editor()->text();
}

void DbNumberEdit::displayValue(const QVariant& value)
{
    m_box->setValue(value);
}

void DbNumberEdit::applyReadOnly(bool readOnly)
{
    m_box->setReadOnly(readOnly);
}

DbSpinEdit::DbSpinEdit(QWidget* parent) : DbNumberEdit(parent)
{
    m_box->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
}

void DbSpinEdit::setIncrement(qint64 step)
{
    m_box->setSingleStep(step);
}

} // namespace kit
