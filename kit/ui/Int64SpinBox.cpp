#include "ui/Int64SpinBox.h"
#include "ui/NumberFormat.h"

#include <QLineEdit>
#include <limits>

namespace kit {

Int64SpinBox::Int64SpinBox(QWidget* parent)
    : QAbstractSpinBox(parent),
      m_min(std::numeric_limits<qint64>::min()),
      m_max(std::numeric_limits<qint64>::max())
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setKeyboardTracking(true);
    connect(lineEdit(), &QLineEdit::textEdited, this, &Int64SpinBox::onTextEdited);
}

QVariant Int64SpinBox::value() const
{
    return m_value;
}

void Int64SpinBox::setValue(const QVariant& value)
{
    if (value.isNull() || !value.isValid()) {
        m_value = QVariant();
    } else {
        bool ok = false;
        qint64 number = value.toLongLong(&ok);
        if (!ok) {
            // A decimal or a text with separators.
            const double d = value.toDouble(&ok);
            number = ok ? qint64(d) : parseInteger(value.toString(), &ok);
        }
        m_value = ok ? QVariant(number) : QVariant();
    }
    showFormatted();
}

void Int64SpinBox::setDisplayFormat(const QString& format)
{
    m_format = format;
    showFormatted();
}

void Int64SpinBox::setRange(qint64 minimum, qint64 maximum)
{
    m_min = minimum;
    m_max = maximum;
}

void Int64SpinBox::showFormatted()
{
    lineEdit()->setText(m_value.isNull() ? QString() : formatInteger(m_value.toLongLong(), m_format));
}

QValidator::State Int64SpinBox::validate(QString& input, int&) const
{
    const QString text = input.trimmed();
    if (text.isEmpty() || text == QLatin1String("-"))
        return text.isEmpty() ? QValidator::Acceptable : QValidator::Intermediate;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!digit && c != QLatin1Char(',') && !(i == 0 && c == QLatin1Char('-')))
            return QValidator::Invalid;
    }
    bool ok = false;
    const qint64 number = parseInteger(text, &ok);
    if (!ok)
        return QValidator::Invalid;   // beyond 64 bits
    if (number < m_min || number > m_max)
        return QValidator::Intermediate;
    return QValidator::Acceptable;
}

void Int64SpinBox::fixup(QString& input) const
{
    bool ok = false;
    const qint64 number = parseInteger(input, &ok);
    if (ok)
        input = formatInteger(qBound(m_min, number, m_max), m_format);
}

void Int64SpinBox::onTextEdited(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        m_value = QVariant();
        emit valueEdited(m_value);
        return;
    }
    bool ok = false;
    const qint64 number = parseInteger(trimmed, &ok);
    if (!ok || number < m_min || number > m_max)
        return;
    m_value = number;
    emit valueEdited(m_value);
}

void Int64SpinBox::stepBy(int steps)
{
    if (isReadOnly())
        return;
    const qint64 start = m_value.isNull() ? 0 : m_value.toLongLong();
    qint64 next = start;
    const qint64 delta = m_step * steps;
    if (delta > 0 && start > m_max - delta)
        next = m_max;
    else if (delta < 0 && start < m_min - delta)
        next = m_min;
    else
        next = start + delta;
    next = qBound(m_min, next, m_max);
    m_value = next;
    showFormatted();
    emit valueEdited(m_value);
}

QAbstractSpinBox::StepEnabled Int64SpinBox::stepEnabled() const
{
    if (isReadOnly() || buttonSymbols() == QAbstractSpinBox::NoButtons)
        return StepNone;
    StepEnabled enabled = StepNone;
    const qint64 current = m_value.isNull() ? 0 : m_value.toLongLong();
    if (current < m_max)
        enabled |= StepUpEnabled;
    if (current > m_min)
        enabled |= StepDownEnabled;
    return enabled;
}

void Int64SpinBox::focusOutEvent(QFocusEvent* event)
{
    QAbstractSpinBox::focusOutEvent(event);
    showFormatted();
}

} // namespace kit
