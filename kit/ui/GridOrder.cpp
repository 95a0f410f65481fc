/*
 * Orders grid values: each QVariant becomes a GridOrderKey of kind Null, Number, Date or Text, and
 * GridSortModel caches one key per source row of the sorted column, so a sort compares prepared
 * keys instead of raw values. The cache is dropped from signals connected to the source ahead of
 * the proxy's own, and refilled lazily from lessThan.
 */
#include "kit/ui/GridOrder.h"

#include <QCollator>
#include <QLocale>

namespace kit {

namespace {

const QCollator& thaiCollator()
{
    // Built on first call and then shared, so compareThai and the text keys order alike.
    static const QCollator collator(QLocale(QLocale::Thai, QLocale::Thailand));
    return collator;
}

bool isDateType(int type)
{
    return type == QMetaType::QDate || type == QMetaType::QDateTime;
}

// Only these eight types count as numbers here; any other type, bool included, goes on to the text
// path of the constructor.
bool isNumberType(int type)
{
    switch (type) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

} // namespace

int compareThai(const QString& a, const QString& b)
{
    return thaiCollator().compare(a, b);
}

GridOrderKey::GridOrderKey(const QVariant& value)
{
    // A null value keeps Kind::Null, which orders before every other kind.
    if (value.isNull())
        return;
    const int type = value.typeId();
    if (isDateType(type)) {
        m_kind = Kind::Date;
        // A QDate is converted to a QDateTime, so dates and date-times compare on one scale.
        m_date = value.toDateTime();
        return;
    }
    if (isNumberType(type)) {
        m_kind = Kind::Number;
        m_number = value.toDouble();
        return;
    }
    // Texts that are numbers (codes, years) still order as numbers.
    const QString text = value.toString();
    bool isNumber = false;
    const double number = text.toDouble(&isNumber);
    if (isNumber) {
        m_kind = Kind::Number;
        m_number = number;
        return;
    }
    m_kind = Kind::Text;
    m_text = thaiCollator().sortKey(text);
}

bool GridOrderKey::operator<(const GridOrderKey& other) const
{
    // Null comes before non-null, and two nulls are neither less, so they count as equal: Null < 5
    // is true, while 5 < Null and Null < Null are false.
    if (m_kind == Kind::Null || other.m_kind == Kind::Null)
        return m_kind == Kind::Null && other.m_kind != Kind::Null;
    if (m_kind != other.m_kind) {
        // Numbers and dates before texts; a number before a date.
        return m_kind < other.m_kind;
    }
    switch (m_kind) {
    case Kind::Number:
        return m_number < other.m_number;
    case Kind::Date:
        return m_date < other.m_date;
    case Kind::Text:
        return m_text->compare(*other.m_text) < 0;
    default:
        return false;
    }
}

bool lessGridValue(const QVariant& a, const QVariant& b)
{
    return GridOrderKey(a) < GridOrderKey(b);
}

void GridSortModel::setSourceModel(QAbstractItemModel* source)
{
    for (const auto& c : std::as_const(m_sourceConnections))
        disconnect(c);
    m_sourceConnections.clear();
    dropKeys();
    if (source) {
        // Connected before the base class connects its own: the keys are gone before it sorts again.
        auto drop = [this] { dropKeys(); };
        m_sourceConnections << connect(source, &QAbstractItemModel::dataChanged, this, drop);
        m_sourceConnections << connect(source, &QAbstractItemModel::modelAboutToBeReset, this, drop);
        m_sourceConnections << connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this, drop);
        m_sourceConnections << connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this, drop);
        m_sourceConnections << connect(source, &QAbstractItemModel::layoutAboutToBeChanged, this, drop);
    }
    QSortFilterProxyModel::setSourceModel(source);
}

void GridSortModel::dropKeys() const
{
    m_keys.clear();
    m_keyColumn = -1;
}

const GridOrderKey& GridSortModel::keyOf(const QModelIndex& index) const
{
    // Only one column is cached at a time: asking for another column clears every key.
    if (index.column() != m_keyColumn) {
        m_keys.clear();
        m_keyColumn = index.column();
    }
    auto it = m_keys.find(index.row());
    if (it == m_keys.end())
        it = m_keys.emplace(index.row(), GridOrderKey(index.data(sortRole()))).first;
    return it->second;
}

bool GridSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    return keyOf(left) < keyOf(right);
}

} // namespace kit
