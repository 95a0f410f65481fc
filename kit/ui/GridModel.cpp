/*
 * Shows a Dataset as a flat table, with one row per dataset row and one column per GridColumn;
 * m_rowCount is the row count the view has been told. Setting the dataset connects its signals. An
 * inserted or removed row is passed on row by row only when the dataset's count moved by exactly
 * one from m_rowCount; anything else resets the whole model. cellValue gives each cell's value
 * (row number, computed function or field), and data() turns it into text, picture, alignment or
 * raw value by the column's kind. setData converts typed text, makes the edited row current and
 * writes the field through guard.
 */
#include "kit/ui/GridModel.h"

#include "kit/data/StoredText.h"
#include "kit/ui/Guard.h"
#include "kit/format/DateFormat.h"
#include "kit/format/NumberFormat.h"

#include "kit/data/Errors.h"

#include "kit/data/Dataset.h"

#include <QDate>

namespace kit {

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent) {}

void GridModel::setDataset(Dataset* dataset)
{
    // The previous dataset's connections are dropped first, so its signals no longer reach this
    // model.
    for (const auto& c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_dataset = dataset;
    if (dataset) {
        auto resetNow = [this] { reset(); };
        // Opening, closing and refreshing all end in rowsReset.
        m_connections << connect(dataset, &Dataset::rowsReset, this, resetNow);
        m_connections << connect(dataset, &Dataset::rowInserted, this, &GridModel::onRowInserted);
        m_connections << connect(dataset, &Dataset::rowRemoved, this, &GridModel::onRowRemoved);
        m_connections << connect(dataset, &Dataset::rowUpdated, this, &GridModel::onRowUpdated);
        m_connections << connect(dataset, &Dataset::fieldChanged, this, &GridModel::onFieldChanged);
        m_connections << connect(dataset, &QObject::destroyed, this, [this] {
            // The connections go away with the dataset, so the list is emptied here rather than
            // disconnected later.
            m_connections.clear();
            reset();
        });
    }
    // Reset even for nullptr, so the view drops the previous dataset's rows.
    reset();
}

void GridModel::setColumns(const QList<GridColumn>& columns)
{
    beginResetModel();
    m_columns = columns;
    endResetModel();
}

void GridModel::addColumn(const GridColumn& column)
{
    // The new column's position is the old column count: with 3 columns it becomes column 3.
    const int at = int(m_columns.size());
    beginInsertColumns(QModelIndex(), at, at);
    m_columns.append(column);
    endInsertColumns();
}

void GridModel::reset()
{
    beginResetModel();
    // A closed dataset shows as empty; m_rowCount changes only between begin and end calls, so the
    // view never sees a count it was not told.
    m_rowCount = (m_dataset && m_dataset->active()) ? m_dataset->rowCount() : 0;
    endResetModel();
    emit rowsChanged();
}

void GridModel::onRowInserted(int row)
{
    const int count = (m_dataset && m_dataset->active()) ? m_dataset->rowCount() : 0;
    // Only one more row, at a position from 0 to the old count, is passed on as an insert.
    // Example: with m_rowCount 5, a count of 6 and row 5 appends a row; a count of 7 or row 6
    // resets instead.
    if (count != m_rowCount + 1 || row < 0 || row > m_rowCount) {
        reset();
        return;
    }
    beginInsertRows(QModelIndex(), row, row);
    m_rowCount = count;
    endInsertRows();
    emit rowsChanged();
}

void GridModel::onRowRemoved(int row)
{
    const int count = (m_dataset && m_dataset->active()) ? m_dataset->rowCount() : 0;
    // Same rule for removal: with m_rowCount 5 it needs a count of 4 and a row from 0 to 4.
    if (count != m_rowCount - 1 || row < 0 || row >= m_rowCount) {
        reset();
        return;
    }
    beginRemoveRows(QModelIndex(), row, row);
    m_rowCount = count;
    endRemoveRows();
    emit rowsChanged();
}

void GridModel::onRowUpdated(int row)
{
    // The whole row is repainted across every column, since no column's value is tracked per
    // field.
    if (row >= 0 && row < m_rowCount && !m_columns.isEmpty())
        emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
}

void GridModel::onFieldChanged(const QString&)
{
    // The signal names no row, so the current row is taken as the changed one; setData makes the
    // edited row current before writing.
    if (m_dataset)
        onRowUpdated(m_dataset->currentRow());
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant GridModel::cellValue(int row, int column) const
{
    // Out-of-range rows or columns, and no dataset, give a null value.
    if (column < 0 || column >= m_columns.size() || row < 0 || row >= m_rowCount || !m_dataset)
        return QVariant();
    const GridColumn& c = m_columns.at(column);
    // RowNumber comes before valueOf and field: row 0 shows 1.
    if (c.kind == ColumnKind::RowNumber)
        return qint64(row) + 1;
    if (c.valueOf)
        return c.valueOf(row);
    // A field the dataset lacks gives null instead of being asked of the dataset.
    if (c.field.isEmpty() || !m_dataset->hasField(c.field))
        return QVariant();
    return m_dataset->valueAt(row, c.field);
}

QString GridModel::displayText(int row, int column) const
{
    if (column < 0 || column >= m_columns.size())
        return QString();
    const GridColumn& c = m_columns.at(column);
    const QVariant v = cellValue(row, column);
    switch (c.kind) {
    case ColumnKind::Text:
        return displayString(v);
    case ColumnKind::Number:
        return formatNumberValue(v, c.format.isEmpty() ? QStringLiteral("#,##0") : c.format);
    case ColumnKind::Currency:
        return formatNumberValue(v, c.format.isEmpty() ? QStringLiteral("#,##0.00") : c.format);
    case ColumnKind::Date:
        // A column's own date format is used only for non-null values; a date-and-time value keeps
        // its time, and anything else goes through toDate. Null values and columns without a
        // format use formatDate.
        if (!c.format.isEmpty() && !v.isNull()) {
            if (v.typeId() == QMetaType::QDateTime)   // a format with the time of day
                return dates::format(v.toDateTime(), c.format);
            return dates::format(dates::toDate(v), c.format);
        }
        return formatDate(v);
    case ColumnKind::Picture:
        return QString();
    case ColumnKind::RowNumber:
        // The value here is already the 1-based position from cellValue.
        return formatInteger(v.toLongLong(), QStringLiteral("#,##0"));
    }
    return QString();
}

QIcon GridModel::cellPicture(int row, int column) const
{
    if (column < 0 || column >= m_columns.size())
        return QIcon();
    const GridColumn& c = m_columns.at(column);
    if (c.kind != ColumnKind::Picture)
        return QIcon();
    // The key is the cell value's display text, so a code 3 looks up pictures["3"]; a missing key
    // gives a null icon, which data() turns into no decoration.
    return c.pictures.value(displayString(cellValue(row, column)));
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const int row = index.row();
    const int column = index.column();
    const GridColumn& c = m_columns.at(column);
    switch (role) {
    case Qt::DisplayRole:
        return displayText(row, column);
    case Qt::EditRole: {
        // The value as the user types it: numbers without separators, dates dd/MM/yyyy.
        const QVariant v = cellValue(row, column);
        if (c.kind == ColumnKind::Date)
            return formatDate(v);
        if (c.kind == ColumnKind::Number || c.kind == ColumnKind::Currency)
            return v.isNull() ? QString() : v.toString();
        return displayString(v);
    }
    case Qt::DecorationRole:
        if (c.kind == ColumnKind::Picture) {
            const QIcon pic = cellPicture(row, column);
            return pic.isNull() ? QVariant() : QVariant(pic);
        }
        return QVariant();
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
        // Picture cells show no text, so their code goes to tooltips and screen readers; other
        // cells give screen readers their shown text and give no tooltip.
        if (c.kind == ColumnKind::Picture)
            return displayString(cellValue(row, column));
        if (role == Qt::AccessibleTextRole)
            return displayText(row, column);
        return QVariant();
    case Qt::TextAlignmentRole:
        switch (c.kind) {
        case ColumnKind::Number:
        case ColumnKind::Currency:
        case ColumnKind::RowNumber:
            return int(Qt::AlignRight | Qt::AlignVCenter);
        case ColumnKind::Picture:
            return int(Qt::AlignCenter);
        default:
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        }
    case RawValueRole:
        return cellValue(row, column);
    case DatasetRowRole:
        return row;
    case SortKeyRole:
        // Hands out the raw value rather than the formatted text.
        return cellValue(row, column);
    default:
        return QVariant();
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section >= 0 && section < m_columns.size()) {
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return m_columns.at(section).header();
    }
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return section + 1;
    return QVariant();
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only plain field columns get an editor: computed, picture and row-number columns, and
    // columns without a field, never do.
    if (m_editable && index.column() < m_columns.size()) {
        const GridColumn& c = m_columns.at(index.column());
        if (!c.field.isEmpty() && !c.valueOf && c.kind != ColumnKind::Picture && c.kind != ColumnKind::RowNumber)
            f |= Qt::ItemIsEditable;
    }
    return f;
}

namespace {

// The field value for a typed text, by the column's kind; throws ConversionError.
QVariant typedValue(const GridColumn& c, const QVariant& input)
{
    const QString text = input.toString().trimmed();
    switch (c.kind) {
    case ColumnKind::Number:
    case ColumnKind::Currency: {
        // Empty text clears the field to NULL.
        if (text.isEmpty())
            return QVariant();
        bool ok = false;
        // Whole numbers are tried first and kept as qint64; otherwise commas are stripped and the
        // text is read as a double, so "1,234.5" gives 1234.5.
        const qint64 whole = parseInteger(text, &ok);
        if (ok)
            return whole;
        QString plain = text;
        plain.remove(QLatin1Char(','));
        const double number = plain.toDouble(&ok);
        if (!ok)
            throw ConversionError(QStringLiteral("'%1' is not a valid number").arg(text));
        return number;
    }
    case ColumnKind::Date: {
        if (text.isEmpty())
            return QVariant();
        const QDate d = dates::parseShortDate(text);
        if (!d.isValid())
            throw ConversionError(QStringLiteral("'%1' is not a valid date").arg(text));
        return d;
    }
    default:
        // Other kinds store the input's text as given, untrimmed.
        return input.toString();
    }
}

} // namespace

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Only EditRole writes, and only to cells that flags() marks editable.
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable) || !m_dataset)
        return false;
    const GridColumn& c = m_columns.at(index.column());
    const int row = index.row();
    // Called from the view's editor: an error must not leave this function.
    return guard([&] {
        // The value is converted before the dataset moves, so a text that does not convert leaves
        // the current row where it was.
        QVariant v = typedValue(c, value);
        if (v.typeId() == QMetaType::QString)   // typed or pasted from a word processor
            v = storedtext::plainTypography(v.toString());
        // setValue takes no row, so the edited row is made current first.
        if (m_dataset->currentRow() != row)
            m_dataset->moveTo(row);
        m_dataset->setValue(c.field, v);
    });
}

} // namespace kit
