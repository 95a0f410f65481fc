#include "ui/DbEditors.h"
#include "ui/Icons.h"

#include <QCalendarWidget>
#include <QDate>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QToolButton>
#include <QValidator>
#include <QWidgetAction>

namespace kit {

namespace {

const QString kDateFormat = QStringLiteral("dd/MM/yyyy");

QDate parseDate(const QString& text)
{
    QDate date = QDate::fromString(text, kDateFormat);
    if (!date.isValid())
        date = QDate::fromString(text, QStringLiteral("d/M/yyyy"));
    return date;
}

// Accepts an empty text and complete valid dates; lets the user type towards one; refuses
// letters and anything else.
class DateValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        const QString text = input.trimmed();
        if (text.isEmpty())
            return Acceptable;
        static const QRegularExpression partial(
            QStringLiteral("^\\d{0,2}(/\\d{0,2}(/\\d{0,4})?)?$"));
        if (!partial.match(text).hasMatch())
            return Invalid;
        return parseDate(text).isValid() && text.size() >= 8 ? Acceptable : Intermediate;
    }
};

} // namespace

DbDateEdit::DbDateEdit(QWidget* parent)
    : DbEditor(parent), m_edit(new QLineEdit(this)), m_calendarButton(new QToolButton(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_calendarButton);
    setFocusProxy(m_edit);
    m_edit->setValidator(new DateValidator(m_edit));
    m_edit->setPlaceholderText(QStringLiteral("วว/ดด/ปปปป"));
    m_edit->installEventFilter(this);
    m_calendarButton->setIcon(icon(QStringLiteral("calendar")));
    m_calendarButton->setToolTip(QStringLiteral("เลือกวันที่"));
    m_calendarButton->setAccessibleName(QStringLiteral("เลือกวันที่"));
    m_calendarButton->setFocusPolicy(Qt::NoFocus);
    connect(m_edit, &QLineEdit::textEdited, this, &DbDateEdit::onTextEdited);
    connect(m_calendarButton, &QToolButton::clicked, this, &DbDateEdit::pickFromCalendar);
}

QDate DbDateEdit::date() const
{
    return value().toDate();
}

void DbDateEdit::setDate(const QDate& date)
{
    setValue(date.isValid() ? QVariant(date) : QVariant());
}

void DbDateEdit::onTextEdited(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        userChanged(QVariant());
        return;
    }
    const QDate date = parseDate(trimmed);
    if (date.isValid() && trimmed.size() >= 8)
        userChanged(date);
}

bool DbDateEdit::eventFilter(QObject* watched, QEvent* event)
{
    // An unfinished date is not kept: leaving the editor shows the value again.
    if (watched == m_edit && event->type() == QEvent::FocusOut)
        redisplay();
    return DbEditor::eventFilter(watched, event);
}

void DbDateEdit::pickFromCalendar()
{
    if (isReadOnly())
        return;
    QMenu menu(this);
    auto* calendar = new QCalendarWidget(&menu);
    calendar->setSelectedDate(date().isValid() ? date() : QDate::currentDate());
    auto* action = new QWidgetAction(&menu);
    action->setDefaultWidget(calendar);
    menu.addAction(action);
    QDate picked;
    connect(calendar, &QCalendarWidget::clicked, &menu, [&](const QDate& d) {
        picked = d;
        menu.close();
    });
    menu.exec(m_calendarButton->mapToGlobal(QPoint(0, m_calendarButton->height())));
    if (picked.isValid()) {
        m_edit->setText(picked.toString(kDateFormat));
        userChanged(picked);
    }
}

void DbDateEdit::displayValue(const QVariant& value)
{
    QDate d;
    if (!value.isNull()) {
        d = value.typeId() == QMetaType::QString ? QDate::fromString(value.toString().left(10), Qt::ISODate)
                                                 : value.toDate();
    }
    m_edit->setText(d.isValid() ? d.toString(kDateFormat) : QString());
}

void DbDateEdit::applyReadOnly(bool readOnly)
{
    m_edit->setReadOnly(readOnly);
    m_calendarButton->setEnabled(!readOnly);
}

} // namespace kit
