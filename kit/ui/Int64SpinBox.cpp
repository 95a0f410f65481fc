#include "kit/ui/Int64SpinBox.h"
#include "kit/format/NumberFormat.h"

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
    connect(lineEdit(), &QLineEdit::inputRejected, this, &Int64SpinBox::onInputRejected);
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
    m_valueAtFocusIn = m_value;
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

namespace {

// What a typed text holds: a whole number, possibly with a decimal part. Separators are
// ignored; the decimal part rounds half away from zero.
enum class Typed { Empty, Partial, Number, TooLarge, NotANumber };

Typed readTyped(const QString& input, qint64* out)
{
    const QString text = input.trimmed();
    if (text.isEmpty())
        return Typed::Empty;
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? text : text.left(point);
    const QString fraction = point < 0 ? QString() : text.mid(point + 1);
    for (int i = 0; i < whole.size(); ++i) {
        const QChar c = whole.at(i);
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!digit && c != QLatin1Char(',') && !(i == 0 && c == QLatin1Char('-')))
            return Typed::NotANumber;
    }
    for (const QChar c : fraction)
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            return Typed::NotANumber;
    QString digits = whole;
    digits.remove(QLatin1Char(','));
    const bool negative = digits.startsWith(QLatin1Char('-'));
    if (digits.size() == (negative ? 1 : 0)) {
        if (point < 0)
            return negative ? Typed::Partial : Typed::NotANumber; // a lone minus sign
        digits += QLatin1Char('0');                                // ".5" is 0.5
    }
    bool ok = false;
    qint64 number = digits.toLongLong(&ok);
    if (!ok)
        return Typed::TooLarge;
    if (!fraction.isEmpty() && fraction.at(0) >= QLatin1Char('5')) {
        if (number == (negative ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max()))
            return Typed::TooLarge;
        number += negative ? -1 : 1;
    }
    *out = number;
    return Typed::Number;
}

} // namespace

QValidator::State Int64SpinBox::validate(QString& input, int&) const
{
    m_refusedInput.clear();
    qint64 number = 0;
    switch (readTyped(input, &number)) {
    case Typed::Empty:
        return QValidator::Acceptable;
    case Typed::NotANumber:
        return QValidator::Invalid; // letters and the like are simply not taken
    case Typed::Partial: // a lone minus sign
        if (m_min < 0)
            return QValidator::Intermediate;
        m_refusedInput = input;
        return QValidator::Invalid;
    case Typed::TooLarge:
        m_refusedInput = input;
        return QValidator::Invalid;
    case Typed::Number:
        break;
    }
    // More digits only move a number further from zero: past the largest or below a negative
    // smallest it can never come back. A number short of a positive smallest may still reach it.
    if (number > m_max || (number < m_min && number < 0)) {
        m_refusedInput = input;
        return QValidator::Invalid;
    }
    if (number < m_min)
        return QValidator::Intermediate;
    return QValidator::Acceptable;
}

void Int64SpinBox::fixup(QString& input) const
{
    qint64 number = 0;
    if (readTyped(input, &number) == Typed::Number)
        input = formatInteger(qBound(m_min, number, m_max), m_format);
}

QString Int64SpinBox::refusalReason(const QString& text) const
{
    qint64 number = 0;
    const Typed typed = readTyped(text, &number);
    const bool below = typed == Typed::Partial || (typed == Typed::Number && number < m_min)
                       || (typed == Typed::TooLarge && text.trimmed().startsWith(QLatin1Char('-')));
    if (!below)
        return QStringLiteral("รับจำนวนได้ไม่เกิน %1").arg(formatInteger(m_max));
    if (m_min == 0)
        return QStringLiteral("ไม่รับจำนวนติดลบ");
    return QStringLiteral("รับจำนวนได้ไม่น้อยกว่า %1").arg(formatInteger(m_min));
}

void Int64SpinBox::onInputRejected()
{
    const QString refused = m_refusedInput;
    m_refusedInput.clear();
    if (refused.isEmpty() || isReadOnly())
        return;
    // The line edit is still undoing the refused change when it says so: the box is set back
    // once it has finished. Keys that come before that (a clerk holding a key down, or typing on
    // past the limit) are refused with the first and said once.
    if (m_refusalPending)
        return;
    m_refusalPending = true;
    QMetaObject::invokeMethod(this, [this, refused] {
        m_refusalPending = false;
        // Nothing of the refused number is kept: the box shows what it held before the user
        // began, selected, so that the next keystroke types the number anew.
        const bool changed = m_value != m_valueAtFocusIn;
        m_value = m_valueAtFocusIn;
        showFormatted();
        lineEdit()->selectAll();
        if (changed)
            emit valueEdited(m_value);
        emit inputRefused(refusalReason(refused));
    }, Qt::QueuedConnection);
}

void Int64SpinBox::onTextEdited(const QString& text)
{
    qint64 number = 0;
    switch (readTyped(text, &number)) {
    case Typed::Empty:
        m_value = QVariant();
        emit valueEdited(m_value);
        return;
    case Typed::Number:
        if (number < m_min || number > m_max)
            return;
        m_value = number;
        emit valueEdited(m_value);
        return;
    default:
        return;
    }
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

void Int64SpinBox::focusInEvent(QFocusEvent* event)
{
    m_valueAtFocusIn = m_value;
    QAbstractSpinBox::focusInEvent(event);
}

void Int64SpinBox::focusOutEvent(QFocusEvent* event)
{
    QAbstractSpinBox::focusOutEvent(event);
    showFormatted();
}

} // namespace kit
