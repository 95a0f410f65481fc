#include "ui/DbEditors.h"
#include "ui/NumberFormat.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace kit {

DbEdit::DbEdit(QWidget* parent) : DbEditor(parent), m_edit(new QLineEdit(this))
{
    setInnerWidget(m_edit);
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString& t) { userChanged(t); });
    connect(m_edit, &QLineEdit::returnPressed, this, &DbEdit::returnPressed);
}

QString DbEdit::text() const
{
    return m_edit->text();
}

void DbEdit::setPlaceholderText(const QString& text)
{
    m_edit->setPlaceholderText(text);
}

void DbEdit::displayValue(const QVariant& value)
{
    const QString text = displayString(value);
    if (m_edit->text() != text)
        m_edit->setText(text);
}

void DbEdit::applyReadOnly(bool readOnly)
{
    m_edit->setReadOnly(readOnly);
}

DbMemo::DbMemo(QWidget* parent) : DbEditor(parent), m_edit(new QPlainTextEdit(this))
{
    setInnerWidget(m_edit);
    m_edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_edit->setTabChangesFocus(true);
    connect(m_edit, &QPlainTextEdit::textChanged, this, [this] {
        if (!displaying())
            userChanged(m_edit->toPlainText());
    });
}

QString DbMemo::text() const
{
    return m_edit->toPlainText();
}

void DbMemo::displayValue(const QVariant& value)
{
    const QString text = displayString(value);
    if (m_edit->toPlainText() != text)
        m_edit->setPlainText(text);
}

void DbMemo::applyReadOnly(bool readOnly)
{
    m_edit->setReadOnly(readOnly);
}

} // namespace kit
