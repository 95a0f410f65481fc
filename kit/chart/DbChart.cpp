#include "kit/chart/DbChart.h"

#include "kit/chart/ChartMark.h"
#include "kit/data/Dataset.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QLegend>
#include <QLegendMarker>
#include <QGraphicsPathItem>
#include <QLinearGradient>
#include <QPainterPath>
#include <QtMath>
#include <QPieSeries>
#include <QPieSlice>
#include <QSet>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace kit {

namespace {

// One colour per bar or slice, repeating after the last.
QColor pointColour(int index)
{
    static const QList<QColor> colours{
        QColor(0xd6, 0x27, 0x28), QColor(0x2c, 0xa0, 0x2c), QColor(0xff, 0x7f, 0x0e), QColor(0x1f, 0x77, 0xb4),
        QColor(0x94, 0x67, 0xbd), QColor(0x8c, 0x56, 0x4b), QColor(0xe3, 0x77, 0xc2), QColor(0x17, 0xbe, 0xcf),
        QColor(0xbc, 0xbd, 0x22), QColor(0x7f, 0x7f, 0x7f), QColor(0xf4, 0xc2, 0x0d), QColor(0x3b, 0x4c, 0xc0),
    };
    return colours[index % colours.size()];
}

// Light on the left, dark on the right: a bar that looks round and lit.
QBrush shadedBrush(const QColor& colour)
{
    QLinearGradient gradient(0, 0, 1, 0);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0.0, colour.lighter(160));
    gradient.setColorAt(0.35, colour);
    gradient.setColorAt(1.0, colour.darker(170));
    return gradient;
}

// A long pie label on lines of about `width` characters, broken at blanks.
QString wrapped(const QString& text, int width = 30)
{
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList lines;
    QString line;
    for (const QString& word : words) {
        if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
            lines << line;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    if (!line.isEmpty())
        lines << line;
    return lines.join(QLatin1Char('\n'));
}

// Chart labels take rich text: lines break at <br>, and the text itself is escaped.
QString richLines(const QString& text)
{
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

// A step of 1, 2 or 5 times a power of ten giving about five steps up to top; whole numbers
// (counts) never step by less than 1.
double niceStep(double top, bool whole)
{
    const double rough = top / 5;
    double power = std::pow(10.0, std::floor(std::log10(rough)));
    double step = power;
    for (double factor : {1.0, 2.0, 5.0, 10.0}) {
        step = factor * power;
        if (step >= rough)
            break;
    }
    return whole ? std::max(1.0, std::ceil(step)) : step;
}

QFont chartFont(int pointDelta = 0)
{
    QFont font = QApplication::font();
    if (pointDelta != 0 && font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() + pointDelta);
    return font;
}

} // namespace

DbChart::DbChart(QWidget* parent)
    : QChartView(new QChart, parent)
{
    setRenderHint(QPainter::Antialiasing);
    setRubberBand(QChartView::NoRubberBand);
    chart()->setAnimationOptions(QChart::NoAnimation);
    chart()->setBackgroundRoundness(0);
    chart()->setLocalizeNumbers(true);
    chart()->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    chart()->legend()->setVisible(false);
    chart()->legend()->setFont(chartFont());
    chart()->legend()->setMarkerShape(QLegend::MarkerShapeRectangle);
    connect(chart(), &QChart::plotAreaChanged, this, [this] {
        placeBarMarks();
        placePieMarks();
    });
}

DbChart::~DbChart()
{
    for (const auto& c : std::as_const(m_datasetConnections))
        disconnect(c);
}

void DbChart::setDataset(Dataset* dataset)
{
    for (const auto& c : std::as_const(m_datasetConnections))
        disconnect(c);
    m_datasetConnections.clear();
    m_dataset = dataset;
    if (dataset) {
        // Open, close and refresh replace the rows wholesale; single rows change by editing.
        m_datasetConnections << connect(dataset, &Dataset::rowsReset, this, &DbChart::redraw)
                             << connect(dataset, &Dataset::rowInserted, this, &DbChart::redraw)
                             << connect(dataset, &Dataset::rowRemoved, this, &DbChart::redraw)
                             << connect(dataset, &Dataset::rowUpdated, this, &DbChart::redraw);
    }
    redraw();
}

void DbChart::setFields(const QString& labelField, const QString& valueField)
{
    m_labelField = labelField;
    m_valueField = valueField;
    redraw();
}

void DbChart::setOrderField(const QString& field)
{
    m_orderField = field;
    redraw();
}

void DbChart::setKind(Kind kind)
{
    m_kind = kind;
    redraw();
}

void DbChart::setMarks(Marks marks)
{
    m_marks = marks;
    redraw();
}

void DbChart::setRoundedMarks(bool rounded)
{
    m_roundedMarks = rounded;
    redraw();
}

void DbChart::setLegendAlignment(Qt::Alignment alignment)
{
    m_legend = alignment;
    chart()->legend()->setVisible(alignment != Qt::Alignment());
    if (alignment != Qt::Alignment())
        chart()->legend()->setAlignment(alignment);
}

void DbChart::setShaded(bool shaded)
{
    m_shaded = shaded;
    redraw();
}

void DbChart::setCalloutLength(int pixels)
{
    m_calloutLength = pixels;
    redraw();
}

void DbChart::setZoomAndScroll(bool on)
{
    m_zoomAndScroll = on;
}

void DbChart::setPictureName(const QString& name)
{
    m_pictureName = name;
}

QStringList DbChart::markTexts() const
{
    QStringList texts;
    if (m_marks == Marks::None)
        return texts;
    for (int i = 0; i < m_points.size(); ++i)
        texts << markText(i);
    return texts;
}

QString DbChart::markText(int point) const
{
    const ChartPoint& p = m_points[point];
    const QString& label = p.label;
    switch (m_marks) {
    case Marks::None:
        return QString();
    case Marks::Value:
        return chartValueText(p.value);
    case Marks::LabelAndValue:
        return label + QLatin1Char('\n') + chartValueText(p.value);
    case Marks::Share:
        return chartShareText(m_shares.value(point));
    case Marks::LabelAndShare:
        return label + QLatin1Char('\n') + chartShareText(m_shares.value(point));
    }
    return QString();
}

void DbChart::clearChart()
{
    qDeleteAll(m_barMarks);
    m_barMarks.clear();
    qDeleteAll(m_pieMarks);
    m_pieMarks.clear();
    qDeleteAll(m_callouts);
    m_callouts.clear();
    chart()->removeAllSeries();
    const auto axes = chart()->axes();
    for (QAbstractAxis* axis : axes) {
        chart()->removeAxis(axis);
        delete axis;
    }
    chart()->zoomReset();
}

void DbChart::redraw()
{
    clearChart();
    m_points = readChartPoints(m_dataset, m_labelField, m_valueField, m_orderField);
    QList<double> values;
    for (const ChartPoint& p : std::as_const(m_points))
        values << p.value;
    m_shares = roundedShares(values);
    if (!m_points.isEmpty()) {
        if (m_kind == Kind::Bars)
            buildBars();
        else
            buildPie();
    }
    emit redrawn();
}

void DbChart::buildBars()
{
    // One bar set per point, with its size in its own category and nothing in the others: so
    // each bar has its own colour and its own legend entry.
    auto* series = new QStackedBarSeries;
    const int n = int(m_points.size());
    QStringList categories;
    QSet<QString> seen;
    double top = 0;
    for (int i = 0; i < n; ++i) {
        // Categories must differ; two equal labels get an invisible difference.
        QString category = m_points[i].label.isEmpty() ? QStringLiteral(" ") : m_points[i].label;
        while (seen.contains(category))
            category += QChar(0x200B);
        seen.insert(category);
        // Long labels (plan periods) go on several lines under their bar.
        categories << richLines(wrapped(category, 20));

        auto* set = new QBarSet(m_points[i].label);
        for (int j = 0; j < n; ++j)
            set->append(j == i ? m_points[i].value : 0.0);
        const QColor colour = pointColour(i);
        set->setColor(colour);
        set->setBorderColor(colour.darker(180));
        if (m_shaded)
            set->setBrush(shadedBrush(colour));
        series->append(set);
        top = std::max(top, m_points[i].value);
    }
    series->setBarWidth(0.6);
    chart()->addSeries(series);

    auto* x = new QBarCategoryAxis;
    x->append(categories);
    x->setLabelsFont(chartFont(-1));
    x->setGridLineVisible(false);
    auto* y = new QValueAxis;
    // Room above the highest bar for its mark, with ticks at round numbers.
    const bool whole = std::all_of(m_points.cbegin(), m_points.cend(),
                                   [](const ChartPoint& p) { return p.value == std::round(p.value); });
    const double roomy = top > 0 ? top * 1.2 : 1.0;
    const double step = niceStep(roomy, whole);
    y->setRange(0, std::ceil(roomy / step) * step);
    y->setTickType(QValueAxis::TicksDynamic);
    y->setTickAnchor(0);
    y->setTickInterval(step);
    y->setLabelFormat(whole ? QStringLiteral("%.0f") : QStringLiteral("%.2f"));
    y->setLabelsFont(chartFont(-1));
    chart()->addAxis(x, Qt::AlignBottom);
    chart()->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
    connect(x, &QBarCategoryAxis::rangeChanged, this, [this] { placeBarMarks(); });
    connect(y, &QValueAxis::rangeChanged, this, [this] { placeBarMarks(); });

    if (m_marks != Marks::None) {
        const bool rounded = m_roundedMarks;
        for (int i = 0; i < n; ++i) {
            auto* mark = new ChartMark(markText(i), rounded, chart());
            mark->setFont(chartFont(-1));
            m_barMarks << mark;
        }
    }
    placeBarMarks();
}

void DbChart::placeBarMarks()
{
    if (m_barMarks.isEmpty() || chart()->series().isEmpty())
        return;
    QAbstractSeries* series = chart()->series().constFirst();
    const QRectF plot = chart()->plotArea();
    for (int i = 0; i < m_barMarks.size(); ++i) {
        const QPointF top = chart()->mapToPosition(QPointF(i, m_points[i].value), series);
        m_barMarks[i]->standOn(top);
        // A bar scrolled or zoomed out of sight takes its mark along.
        m_barMarks[i]->setVisible(top.x() >= plot.left() && top.x() <= plot.right());
    }
}

void DbChart::buildPie()
{
    auto* series = new QPieSeries;
    // Room around the pie for the marks on their callout lines.
    for (int i = 0; i < m_points.size(); ++i) {
        QPieSlice* slice = series->append(m_points[i].label, m_points[i].value);
        const QColor colour = pointColour(i);
        slice->setColor(colour);
        slice->setBorderColor(Qt::white);
        // The chart draws the marks itself: Qt's slice labels keep to one line.
        slice->setLabelVisible(false);
        // A slice without size has no place on the pie for a mark.
        const bool marked = m_marks != Marks::None && m_points[i].value > 0;
        ChartMark* mark = nullptr;
        QGraphicsPathItem* callout = nullptr;
        if (marked) {
            mark = new ChartMark(markText(i), m_roundedMarks, chart());
            mark->setFont(chartFont(-1));
            mark->setMaxTextWidth(200);
            callout = new QGraphicsPathItem(chart());
            callout->setPen(QPen(colour.darker(130), 1));
            callout->setZValue(19);
        }
        m_pieMarks << mark;
        m_callouts << callout;
    }
    chart()->addSeries(series);
    // The legend names the slices; their marks carry the shares.
    const auto markers = chart()->legend()->markers(series);
    for (int i = 0; i < markers.size() && i < m_points.size(); ++i)
        markers[i]->setLabel(richLines(wrapped(m_points[i].label, 32)));
    placePieMarks();
}

// Each mark sits at the end of a callout line that leaves its slice from the middle of the
// slice's arc, m_calloutLength pixels long, with a short elbow towards the mark.
void DbChart::placePieMarks()
{
    if (m_pieMarks.isEmpty() || chart()->series().isEmpty())
        return;
    auto* pie = qobject_cast<QPieSeries*>(chart()->series().constFirst());
    if (!pie)
        return;
    const QRectF plot = chart()->plotArea();
    const QPointF centre(plot.left() + plot.width() * pie->horizontalPosition(),
                         plot.top() + plot.height() * pie->verticalPosition());
    // The pie leaves room on both sides for its callout lines and its widest mark.
    qreal widest = 0;
    for (const ChartMark* mark : std::as_const(m_pieMarks))
        if (mark)
            widest = std::max(widest, mark->boundingRect().width());
    const qreal shorter = std::max<qreal>(1, std::min(plot.width(), plot.height()));
    const qreal fits = std::min(plot.height() / 2 - 30, plot.width() / 2 - m_calloutLength - 12 - widest);
    pie->setPieSize(std::clamp(2 * fits / shorter, 0.25, 0.7));
    const qreal radius = shorter * pie->pieSize() / 2;
    const auto slices = pie->slices();
    for (int i = 0; i < slices.size() && i < m_pieMarks.size(); ++i) {
        if (!m_pieMarks[i])
            continue;
        // Angles run clockwise from twelve o'clock, in degrees.
        const qreal middle = qDegreesToRadians(slices[i]->startAngle() + slices[i]->angleSpan() / 2);
        const QPointF direction(std::sin(middle), -std::cos(middle));
        const QPointF from = centre + direction * radius;
        const QPointF bend = centre + direction * (radius + m_calloutLength);
        const bool right = direction.x() >= 0;
        const QPointF end = bend + QPointF(right ? 8 : -8, 0);
        QPainterPath path(from);
        path.lineTo(bend);
        path.lineTo(end);
        m_callouts[i]->setPath(path);
        m_pieMarks[i]->placeBeside(end, right);
        // A mark that would leave the drawing area moves back into it.
        const QRectF box = m_pieMarks[i]->mapRectToParent(m_pieMarks[i]->boundingRect());
        QPointF shift;
        if (box.left() < plot.left())
            shift.rx() = plot.left() - box.left();
        else if (box.right() > plot.right())
            shift.rx() = plot.right() - box.right();
        if (box.top() < plot.top())
            shift.ry() = plot.top() - box.top();
        else if (box.bottom() > plot.bottom())
            shift.ry() = plot.bottom() - box.bottom();
        m_pieMarks[i]->moveBy(shift.x(), shift.y());
    }
}

} // namespace kit
