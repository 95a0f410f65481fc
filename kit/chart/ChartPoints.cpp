/*
 * Turns a dataset's rows into label and size points, optionally reordered by one field, and works
 * out each point's share in percent. Shares are rounded by largest remainder so the shown shares
 * add up to exactly 100. Two formatters write sizes and shares in US English number style,
 * whatever the system locale.
 */
#include "kit/chart/ChartPoints.h"

#include "kit/data/Dataset.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace kit {

namespace {

// Numbers compare as numbers, anything else as text; NULL comes first.
bool orderLess(const QVariant& a, const QVariant& b)
{
    // A NULL is less only than a non-NULL, so two NULLs count as equal.
    if (a.isNull() || b.isNull())
        return a.isNull() && !b.isNull();
    bool aNumber = false;
    bool bNumber = false;
    const double x = a.toDouble(&aNumber);
    const double y = b.toDouble(&bNumber);
    // Both sides must convert: "10" against "9" compares 10 > 9, but "10" against "abc" falls back
    // to comparing text.
    if (aNumber && bNumber)
        return x < y;
    return a.toString() < b.toString();
}

} // namespace

QList<ChartPoint> readChartPoints(const Dataset* dataset, const QString& labelField, const QString& valueField,
                                  const QString& orderField)
{
    QList<ChartPoint> points;
    if (!dataset || !dataset->active())
        return points;
    // Row indices are sorted instead of rows, so each label and size still come from the same row.
    QList<int> rows(dataset->rowCount());
    std::iota(rows.begin(), rows.end(), 0);
    if (!orderField.isEmpty())
        std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
            return orderLess(dataset->valueAt(a, orderField), dataset->valueAt(b, orderField));
        });
    for (int row : rows) {
        ChartPoint p;
        p.label = dataset->valueAt(row, labelField).toString();
        p.value = dataset->valueAt(row, valueField).toDouble();
        points << p;
    }
    return points;
}

QList<double> roundedShares(const QList<double>& values, int decimals)
{
    QList<double> shares(values.size(), 0.0);
    const double sum = std::accumulate(values.begin(), values.end(), 0.0);
    if (values.isEmpty() || sum == 0)
        return shares;
    // Work in whole units of the last shown decimal: 100 % is 1000 units at one decimal.
    const double scale = std::pow(10.0, decimals);
    // At one decimal this gives 1000 units for 100 %.
    const auto whole = static_cast<long long>(std::llround(100.0 * scale));
    QList<long long> units(values.size());
    QList<double> remainders(values.size());
    long long given = 0;
    for (int i = 0; i < values.size(); ++i) {
        // Example: values 1, 1, 1 at one decimal each give 333.33 units, floored to 333, so 999
        // are given out at first.
        const double exact = values[i] / sum * double(whole);
        units[i] = static_cast<long long>(std::floor(exact));
        remainders[i] = exact - double(units[i]);
        given += units[i];
    }
    QList<int> byRemainder(values.size());
    std::iota(byRemainder.begin(), byRemainder.end(), 0);
    std::stable_sort(byRemainder.begin(), byRemainder.end(),
                     [&](int a, int b) { return remainders[a] > remainders[b]; });
    // Each leftover unit goes to the next largest remainder. With the equal remainders above, the
    // stable sort keeps the first value first, so the shares are 33.4, 33.3 and 33.3.
    for (int k = 0; given < whole && k < byRemainder.size(); ++k, ++given)
        ++units[byRemainder[k]];
    for (int i = 0; i < values.size(); ++i)
        shares[i] = double(units[i]) / scale;
    return shares;
}

QString chartValueText(double value)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // A whole number below 9e15 fits in a long long, and a double holds it exactly.
    if (std::abs(value - std::round(value)) < 1e-9 && std::abs(value) < 9e15)
        return english.toString(static_cast<qlonglong>(std::llround(value)));
    return english.toString(value, 'f', 2);
}

QString chartShareText(double share, int decimals)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(share, 'f', decimals) + QStringLiteral(" %");
}

} // namespace kit
