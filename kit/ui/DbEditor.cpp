#include "kit/ui/DbEditor.h"
#include "kit/ui/Guard.h"

#include "kit/data/Dataset.h"

#include <QHBoxLayout>
#include <QScopedValueRollback>

namespace kit {

DbEditor::DbEditor(QWidget* parent) : QWidget(parent) {}

DbEditor::~DbEditor()
{
    for (const auto& c : std::as_const(m_connections))
        disconnect(c);
}

void DbEditor::setInnerWidget(QWidget* inner)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(inner);
    setFocusProxy(inner);
    setSizePolicy(inner->sizePolicy());
}

QList<QWidget*> DbEditor::accessibleWidgets() const
{
    QList<QWidget*> widgets;
    if (focusProxy())
        widgets << focusProxy();
    return widgets;
}

namespace {

// A label as a field's caption in messages: without the "required" star and the colon.
QString captionOf(QString label)
{
    label = label.trimmed();
    while (label.startsWith(u'*'))
        label = label.mid(1).trimmed();
    while (label.endsWith(u':'))
        label.chop(1);
    return label.trimmed();
}

} // namespace

void DbEditor::setLabelText(const QString& text)
{
    m_labelText = text;
    setAccessibleName(text);
    for (QWidget* w : accessibleWidgets())
        w->setAccessibleName(text);
    if (isBound())
        m_dataset->setFieldCaption(m_field, captionOf(text));
}

void DbEditor::setReadOnly(bool readOnly)
{
    if (readOnly == m_readOnly) // a window sets every editor's state at each row selection
        return;
    m_readOnly = readOnly;
    applyReadOnly(readOnly);
}

bool DbEditor::sameValue(const QVariant& a, const QVariant& b)
{
    const bool aNull = a.isNull();
    const bool bNull = b.isNull();
    if (aNull || bNull)
        return aNull == bNull;
    if (a.typeId() == QMetaType::QByteArray || b.typeId() == QMetaType::QByteArray)
        return a.toByteArray() == b.toByteArray();
    if (a.typeId() == QMetaType::QDate || b.typeId() == QMetaType::QDate
        || a.typeId() == QMetaType::QDateTime || b.typeId() == QMetaType::QDateTime)
        return a.toDate() == b.toDate() && a.toDateTime().time() == b.toDateTime().time();
    return a.toString() == b.toString();
}

void DbEditor::bind(Dataset* dataset, const QString& field)
{
    unbind();
    m_dataset = dataset;
    m_field = field;
    if (!dataset)
        return;
    if (!m_labelText.isEmpty())
        dataset->setFieldCaption(field, captionOf(m_labelText));
    m_connections << connect(dataset, &Dataset::currentRowChanged, this, [this] { follow(); });
    m_connections << connect(dataset, &Dataset::rowsReset, this, [this] { follow(); });
    m_connections << connect(dataset, &Dataset::afterOpen, this, [this] { follow(); });
    m_connections << connect(dataset, &Dataset::afterClose, this, [this] { follow(); });
    m_connections << connect(dataset, &Dataset::afterCancel, this, [this] { follow(); });
    m_connections << connect(dataset, &Dataset::stateChanged, this, [this](Dataset::State s) {
        if (s == Dataset::State::Browse || s == Dataset::State::Inactive)
            follow();
    });
    m_connections << connect(dataset, &Dataset::fieldChanged, this,
                             [this](const QString& f) { onFieldChanged(f); });
    follow();
}

void DbEditor::unbind()
{
    for (const auto& c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_dataset = nullptr;
    m_field.clear();
}

QVariant DbEditor::fieldValue() const
{
    if (!m_dataset || !m_dataset->active() || m_dataset->currentRow() < 0
        || !m_dataset->hasField(m_field))
        return QVariant();
    return m_dataset->value(m_field);
}

void DbEditor::present(const QVariant& value)
{
    m_value = value;
    // Hidden in a shown window: shown when the editor is (showEvent) or its widget is asked for.
    // (An editor of a window not shown yet displays at once: it is being set up.)
    if (!isVisible() && window()->isVisible()) {
        m_displayPending = true;
        return;
    }
    m_displayPending = false;
    const QScopedValueRollback displaying(m_displaying, true);
    displayValue(value);
}

void DbEditor::syncDisplay() const
{
    if (m_displayPending) {
        auto* self = const_cast<DbEditor*>(this);
        self->m_displayPending = false;
        const QScopedValueRollback displaying(self->m_displaying, true);
        self->displayValue(m_value);
    }
}

void DbEditor::showEvent(QShowEvent* event)
{
    syncDisplay();
    QWidget::showEvent(event);
}

void DbEditor::redisplay()
{
    present(m_value);
}

void DbEditor::follow()
{
    if (m_writing || !isBound())
        return;
    present(fieldValue());
}

void DbEditor::onFieldChanged(const QString& field)
{
    if (m_writing || !isBound())
        return;
    if (!field.isEmpty() && field.compare(m_field, Qt::CaseInsensitive) != 0)
        return;
    const QVariant now = fieldValue();
    if (sameValue(now, m_value))
        return;
    present(now);
    // The program set the field of the row being edited: that is a change of the value. In
    // browse state the dataset only re-read the row (refresh), which the editor just follows.
    const Dataset::State state = m_dataset->state();
    if (state == Dataset::State::Edit || state == Dataset::State::Insert)
        emit valueChanged();
}

void DbEditor::writeField(const QVariant& value)
{
    if (!isBound())
        return;
    const QScopedValueRollback writing(m_writing, true);
    m_dataset->setValue(m_field, value);
}

void DbEditor::setValue(const QVariant& value)
{
    if (sameValue(value, m_value)) {
        present(m_value);
        return;
    }
    writeField(value);
    present(value);
    emit valueChanged();
}

void DbEditor::userChanged(const QVariant& value)
{
    if (m_displaying)
        return;
    m_displayPending = false; // the widget holds what was put into it now
    if (m_readOnly) {
        // Whatever got through to the inner widget, a read-only editor keeps its value.
        redisplay();
        return;
    }
    if (sameValue(value, m_value))
        return;
    const bool written = guard([&] { writeField(value); });
    if (!written) {
        present(isBound() ? fieldValue() : m_value);
        return;
    }
    m_value = value;
    emit valueChanged();
}

} // namespace kit
