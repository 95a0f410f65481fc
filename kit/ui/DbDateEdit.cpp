#include "kit/ui/DbEditors.h"
#include "kit/format/DateFormat.h"
#include "kit/ui/Dialogs.h"
#include "kit/ui/Guard.h"
#include "kit/ui/Icons.h"

#include <QCalendarWidget>
#include <QDate>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>
#include <QWidgetAction>

namespace kit {

namespace {

// A whole date as typed: day, month and a year of four digits.
const QRegularExpression& completeDate()
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    return pattern;
}

// The year is typed in the era the dates are shown in (kit::dates). A year typed out of habit
// in the other era is read in that era and shown converted at once (otherEra says so): where the
// dates are shown in the Christian era, a year of 2400 or more can only be a Buddhist-era year
// (what a Thai clerk types); where they are shown in the Buddhist era, a year from 1900 to 2399
// can only be a Christian-era year (a date copied from an English document), since the
// Buddhist-era year 2399 is the Christian 1856.
QDate parseDate(const QString& text, bool* otherEra = nullptr)
{
    if (otherEra)
        *otherEra = false;
    const QRegularExpressionMatch m = completeDate().match(text.trimmed());
    if (m.hasMatch()) {
        const int year = m.captured(3).toInt();
        const bool buddhistShown = dates::buddhistEra();
        const bool typedBuddhist = !buddhistShown && year >= 2400;
        const bool typedChristian = buddhistShown && year >= 1900 && year < 2400;
        if (typedBuddhist || typedChristian) {
            if (otherEra)
                *otherEra = true;
            return QDate(typedBuddhist ? year - 543 : year, m.captured(2).toInt(), m.captured(1).toInt());
        }
    }
    return dates::parseShortDate(text);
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

// The calendar of the pop-up. Qt's own month bar shows the Christian year, so in the Buddhist
// era it gives way to a bar of our own: previous month, "ธันวาคม 2569", next month.
QWidget* calendarPanel(QCalendarWidget* calendar, QWidget* parent)
{
    calendar->setLocale(dates::locale());
    if (!dates::buddhistEra())
        return calendar;
    auto* panel = new QWidget(parent);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    auto* previous = new QToolButton(panel);
    previous->setArrowType(Qt::LeftArrow);
    previous->setAccessibleName(QStringLiteral("เดือนก่อน"));
    auto* next = new QToolButton(panel);
    next->setArrowType(Qt::RightArrow);
    next->setAccessibleName(QStringLiteral("เดือนถัดไป"));
    auto* month = new QLabel(panel);
    month->setAlignment(Qt::AlignCenter);
    bar->addWidget(previous);
    bar->addWidget(month, 1);
    bar->addWidget(next);
    column->addLayout(bar);
    calendar->setParent(panel);
    calendar->setNavigationBarVisible(false);
    column->addWidget(calendar);
    const auto showMonth = [calendar, month] {
        month->setText(dates::format(QDate(calendar->yearShown(), calendar->monthShown(), 1),
                                     QStringLiteral("MMMM yyyy")));
    };
    QObject::connect(calendar, &QCalendarWidget::currentPageChanged, month, showMonth);
    QObject::connect(previous, &QToolButton::clicked, calendar, &QCalendarWidget::showPreviousMonth);
    QObject::connect(next, &QToolButton::clicked, calendar, &QCalendarWidget::showNextMonth);
    showMonth();
    return panel;
}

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
    if (dates::buddhistEra())
        m_edit->setToolTip(QStringLiteral("ปี พ.ศ."));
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
    bool otherEra = false;
    const QDate date = parseDate(trimmed, &otherEra);
    if (date.isValid() && trimmed.size() >= 8) {
        if (otherEra && !isReadOnly())
            m_edit->setText(dates::shortDate(date)); // shown in the editor's era at once
        userChanged(date);
        return;
    }
    // Day, month and year are all there, yet there is no such day: said now, while the text is
    // still in the editor to be mended (leaving the editor shows the date it holds again).
    if (completeDate().match(trimmed).hasMatch() && !isReadOnly()) {
        guard([&] {
            showMessage(QStringLiteral("ไม่มีวันที่ %1 ในปฏิทิน  กรุณาตรวจสอบวัน เดือน และปีอีกครั้ง").arg(trimmed));
        });
    }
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
    action->setDefaultWidget(calendarPanel(calendar, &menu));
    menu.addAction(action);
    QDate picked;
    connect(calendar, &QCalendarWidget::clicked, &menu, [&](const QDate& d) {
        picked = d;
        menu.close();
    });
    menu.exec(m_calendarButton->mapToGlobal(QPoint(0, m_calendarButton->height())));
    if (picked.isValid()) {
        m_edit->setText(dates::shortDate(picked));
        userChanged(picked);
    }
}

void DbDateEdit::displayValue(const QVariant& value)
{
    m_edit->setText(dates::shortDate(dates::toDate(value)));
}

void DbDateEdit::applyReadOnly(bool readOnly)
{
    m_edit->setReadOnly(readOnly);
    m_calendarButton->setEnabled(!readOnly);
}

} // namespace kit
