#pragma once
// A spin box for whole numbers of 64 bits with a display format and an empty (NULL) state.
// QSpinBox holds only 32-bit numbers and cannot be empty.
//
// A number typed with a decimal part ("1,234.56") is taken rounded to the nearest whole number
// (half away from zero) and shown so when the editing ends; the digits after the point never
// join the whole part. A number outside the range (or beyond 64 bits) is refused as it is typed
// or pasted: the box goes back to the value it had when the user began editing, with everything
// selected, and inputRefused tells why (the limit, in Thai).
#include <QAbstractSpinBox>
#include <QVariant>

namespace kit {

class Int64SpinBox : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit Int64SpinBox(QWidget* parent = nullptr);

    QVariant value() const;                 // qint64, or QVariant() when empty
    void setValue(const QVariant& value);   // shows it formatted; does not emit valueEdited
    void setDisplayFormat(const QString& format);
    QString displayFormat() const { return m_format; }
    void setRange(qint64 minimum, qint64 maximum);
    void setSingleStep(qint64 step) { m_step = step; }

    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    void stepBy(int steps) override;
    QLineEdit* editor() const { return lineEdit(); }

signals:
    // The user typed or stepped to a new value (QVariant() when emptied).
    void valueEdited(const QVariant& value);
    // A typed or pasted number was refused; reason names the limit ("รับจำนวนได้ไม่เกิน 100").
    void inputRefused(const QString& reason);

protected:
    StepEnabled stepEnabled() const override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void onTextEdited(const QString& text);
    void onInputRejected();
    void showFormatted();
    QString refusalReason(const QString& text) const;

    QVariant m_value;
    QVariant m_valueAtFocusIn;           // what a refused input goes back to
    mutable QString m_refusedInput;      // the last input validate() refused for its number
    bool m_refusalPending = false;       // a refusal is waiting to set the box back and say why
    QString m_format = QStringLiteral("#,##0");
    qint64 m_min;
    qint64 m_max;
    qint64 m_step = 1;
};

} // namespace kit
