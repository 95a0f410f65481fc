#include "ui/DbEditors.h"
#include "ui/NumberFormat.h"

#include "data/StoredText.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

namespace kit {

PlainTypographyValidator::PlainTypographyValidator(QLineEdit* edit) : QValidator(edit), m_edit(edit) {}

QValidator::State PlainTypographyValidator::validate(QString& input, int& pos) const
{
    // A password is taken exactly as typed.
    if (m_edit && m_edit->echoMode() != QLineEdit::Normal)
        return Acceptable;
    const QString plain = storedtext::plainTypography(input);
    if (plain != input) {
        pos = int(storedtext::plainTypography(input.left(pos)).size());
        input = plain;
    }
    return Acceptable;
}

DbEdit::DbEdit(QWidget* parent) : DbEditor(parent), m_edit(new QLineEdit(this))
{
    setInnerWidget(m_edit);
    m_edit->setValidator(new PlainTypographyValidator(m_edit));
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString& t) { userChanged(t); });
    connect(m_edit, &QLineEdit::returnPressed, this, &DbEdit::returnPressed);
}

QString DbEdit::text() const
{
    syncDisplay();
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
        if (displaying())
            return;
        const QString text = m_edit->toPlainText();
        const QString plain = storedtext::plainTypography(text);
        if (plain != text) {
            // Typed or pasted typographic characters become plain ones where they stand.
            const int position = m_edit->textCursor().position();
            const int plainPosition = int(storedtext::plainTypography(text.left(position)).size());
            {
                QSignalBlocker block(m_edit);
                QTextCursor all(m_edit->document());
                all.select(QTextCursor::Document);
                all.insertText(plain);
                QTextCursor cursor = m_edit->textCursor();
                cursor.setPosition(qMin(plainPosition, int(plain.size())));
                m_edit->setTextCursor(cursor);
            }
            userChanged(m_edit->toPlainText());
            return;
        }
        userChanged(text);
    });
}

QString DbMemo::text() const
{
    syncDisplay();
    return m_edit->toPlainText();
}

void DbMemo::displayValue(const QVariant& value)
{
    const QString text = displayString(value);
    if (m_edit->toPlainText() == text)
        return;
    // The document takes the text directly: QPlainTextEdit::setPlainText also selects all of it
    // to reset its character format, which lays the wrapped (Thai) text out once more for every
    // row shown. As there: no undo into the previous row's text, not modified, the cursor and the
    // view at the start.
    QTextDocument* document = m_edit->document();
    document->setPlainText(text);
    document->setModified(false);
    m_edit->moveCursor(QTextCursor::Start);
}

void DbMemo::applyReadOnly(bool readOnly)
{
    m_edit->setReadOnly(readOnly);
}

} // namespace kit
