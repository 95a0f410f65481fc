#include "kit/ui/DbEditors.h"
#include "kit/format/NumberFormat.h"

#include "kit/data/StoredText.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace kit {

namespace {

// One line of text: the tabs and line breaks of a text pasted from a table or a letter become
// spaces (a line break of two characters, CR LF, one space).
QString oneLine(const QString& text)
{
    static const QRegularExpression breaks(QStringLiteral("\\r\\n|[\\t\\n\\r\\v\\f\\x{2028}\\x{2029}]"));
    if (!text.contains(breaks))
        return text;
    QString out = text;
    out.replace(breaks, QStringLiteral(" "));
    return out;
}

} // namespace

PlainTypographyValidator::PlainTypographyValidator(QLineEdit* edit) : QValidator(edit), m_edit(edit) {}

QValidator::State PlainTypographyValidator::validate(QString& input, int& pos) const
{
    // A password is taken exactly as typed.
    if (m_edit && m_edit->echoMode() != QLineEdit::Normal)
        return Acceptable;
    const QString plain = oneLine(storedtext::plainTypography(input));
    if (plain != input) {
        pos = int(oneLine(storedtext::plainTypography(input.left(pos))).size());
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
    // As QPlainTextEdit::setPlainText: no undo into the previous row's text, not modified, the
    // cursor and the view at the start. But the text goes in after the old one and the old one
    // goes, in one edit laid out once: a cursor at the start then stays there (text inserted at a
    // cursor's place carries it along to the end), and is not put back, which asks the layout
    // where the cursor is. (setPlainText also selects the whole text to reset its character
    // format, which lays the wrapped Thai text out once more.)
    QTextDocument* document = m_edit->document();
    const QTextCursor before = m_edit->textCursor();
    const int oldLength = document->characterCount() - 1;
    const bool staysAtStart = before.position() == 0 && !before.hasSelection() && oldLength > 0;
    const bool undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false); // also forgets what there was to undo
    QTextCursor edit(document);
    edit.beginEditBlock();
    edit.movePosition(QTextCursor::End);
    edit.insertText(text, QTextCharFormat());
    edit.setPosition(0);
    edit.setPosition(oldLength, QTextCursor::KeepAnchor);
    edit.removeSelectedText();
    edit.endEditBlock();
    document->setUndoRedoEnabled(undo);
    document->setModified(false);
    if (staysAtStart) {
        m_edit->verticalScrollBar()->setValue(0);
        m_edit->horizontalScrollBar()->setValue(0);
    } else {
        m_edit->moveCursor(QTextCursor::Start);
    }
}

void DbMemo::applyReadOnly(bool readOnly)
{
    m_edit->setReadOnly(readOnly);
}

} // namespace kit
