#pragma once
// The order in which grids sort rows and place groups: NULL first, numbers by value, dates by
// date, and texts in Thai dictionary order (a name beginning with a leading vowel such as เ or ไ
// sorts under its first consonant, not after ฮ as its code points would put it).
#include <QCollatorSortKey>
#include <QDateTime>
#include <QSortFilterProxyModel>
#include <QVariant>

#include <optional>
#include <unordered_map>

namespace kit {

// Compares two texts in Thai dictionary order (<0, 0, >0).
int compareThai(const QString& a, const QString& b);

// A value made ready for ordering: comparing keys is cheap, so long lists sort quickly.
class GridOrderKey {
public:
    explicit GridOrderKey(const QVariant& value);
    bool operator<(const GridOrderKey& other) const;

private:
    enum class Kind { Null, Number, Date, Text };
    Kind m_kind = Kind::Null;
    double m_number = 0;
    QDateTime m_date;
    std::optional<QCollatorSortKey> m_text;
};

// Whether a comes before b in a grid's ascending order.
bool lessGridValue(const QVariant& a, const QVariant& b);

// The grid's sorted view of its rows, ordered by GridOrderKey on the sort role. The keys of the
// sorted column are made once per row and dropped whenever the rows change.
class GridSortModel : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void setSourceModel(QAbstractItemModel* source) override;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    const GridOrderKey& keyOf(const QModelIndex& index) const;
    void dropKeys() const;

    mutable std::unordered_map<int, GridOrderKey> m_keys;
    mutable int m_keyColumn = -1;
    QList<QMetaObject::Connection> m_sourceConnections;
};

} // namespace kit
