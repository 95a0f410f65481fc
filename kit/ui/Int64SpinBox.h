#pragma once
// A spin box for whole numbers of 64 bits with a display format and an empty (NULL) state.
// QSpinBox holds only 32-bit numbers and cannot be empty.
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

protected:
    StepEnabled stepEnabled() const override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void onTextEdited(const QString& text);
    void showFormatted();

    QVariant m_value;
    QString m_format = QStringLiteral("#,##0");
    qint64 m_min;
    qint64 m_max;
    qint64 m_step = 1;
};

} // namespace kit
