#pragma once
// The points of a chart as its dataset gives them: one per row, a label and a size, placed in
// the order of a chosen field; and the shares of the points in percent, rounded so that the
// shown shares add up to exactly 100.
#include <QList>
#include <QString>

namespace kit {

class Dataset;

struct ChartPoint {
    QString label;
    double value = 0;
};

// One point per row of an open dataset (none when it is closed). A NULL size counts as 0.
// With orderField the points follow that field ascending (numbers as numbers, ties keep the
// dataset's order); without it they keep the dataset's order.
QList<ChartPoint> readChartPoints(const Dataset* dataset, const QString& labelField, const QString& valueField,
                                  const QString& orderField = QString());

// Each value's share of the sum in percent, rounded to `decimals` places by the largest
// remainder, so that the rounded shares add up to 100 (all 0 when the sum is 0).
QList<double> roundedShares(const QList<double>& values, int decimals = 1);

// A size as a mark shows it: whole numbers with thousands separators ("1,250,000"), other
// numbers with two decimals.
QString chartValueText(double value);
// A share as a mark shows it: "12.5 %".
QString chartShareText(double share, int decimals = 1);

} // namespace kit
