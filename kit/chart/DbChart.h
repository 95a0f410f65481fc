#pragma once
// A chart bound to a dataset: one point per row, with a label field and a size field. Vertical
// bars (each its own colour, placed in the order of a chosen field) or a pie (kept circular,
// slice marks outside with callout lines). It redraws whenever its dataset opens, closes or
// changes. Its context menu copies the chart to the clipboard or saves it as a PNG file; where
// asked, the right mouse button zooms (drag a rectangle; drag up and to the left to show all
// again) and the left one scrolls.
// (The mouse is handled in DbChartMouse.cpp, the picture in DbChartImage.cpp.)
#include "kit/chart/ChartPoints.h"
#include "kit/data/Dataset.h"

#include <QChartView>
#include <QList>
#include <QPointer>
#include <QString>

class QGraphicsPathItem;
class QRubberBand;

namespace kit {

class ChartMark;

class DbChart : public QChartView {
    Q_OBJECT
public:
    enum class Kind { Bars, Pie };
    enum class Marks {
        None,
        Value,             // the size ("1,250,000")
        LabelAndValue,     // the label over the size
        Share,             // the share of the sum in percent
        LabelAndShare,     // the label over the share (pies: on several lines)
    };

    explicit DbChart(QWidget* parent = nullptr);
    ~DbChart() override;

    void setDataset(Dataset* dataset);
    Dataset* dataset() const { return m_dataset; }
    void setFields(const QString& labelField, const QString& valueField);
    // Points follow this field ascending; empty = the dataset's order.
    void setOrderField(const QString& field);
    void setKind(Kind kind);
    Kind kind() const { return m_kind; }
    void setMarks(Marks marks);
    Marks marks() const { return m_marks; }
    // Shares and bar marks of that style sit in a box with rounded corners.
    void setRoundedMarks(bool rounded);
    // Where the legend goes: Qt::AlignRight, Qt::AlignBottom, ...; 0 = no legend.
    void setLegendAlignment(Qt::Alignment alignment);
    // Bars shaded as if lit from the left, for a three-dimensional look.
    void setShaded(bool shaded);
    // The length of a pie's callout lines in pixels.
    void setCalloutLength(int pixels);
    // Right mouse button zooms, left one scrolls.
    void setZoomAndScroll(bool on);
    bool zoomAndScroll() const { return m_zoomAndScroll; }
    // The name the saved picture is offered under (without ".png").
    void setPictureName(const QString& name);

    // What is drawn, in drawing order.
    QList<ChartPoint> points() const { return m_points; }
    // Each point's share of the sum in percent, as the marks show it.
    QList<double> shares() const { return m_shares; }
    // The marks' texts, in drawing order (pies: the slices' marks).
    QStringList markTexts() const;

    // Draws the chart again from the dataset's rows.
    void redraw();
    void resetZoom();

    // The chart as a picture, at its size on screen (a default size while it has none).
    QImage picture();
    void copyToClipboard();
    // Asks for a file name and writes the picture there as PNG; false when the user cancelled.
    // A file that cannot be written raises kit::Error.
    bool saveToFile();
    // Writes the picture to path as PNG; raises kit::Error when it cannot.
    void savePicture(const QString& path);

signals:
    void redrawn();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void buildBars();
    void buildPie();
    void clearChart();
    void placeBarMarks();
    void placePieMarks();
    QString markText(int point) const;
    void showMenu(const QPoint& globalPos);

    QPointer<Dataset> m_dataset;
    QList<QMetaObject::Connection> m_datasetConnections;
    QString m_labelField;
    QString m_valueField;
    QString m_orderField;
    Kind m_kind = Kind::Bars;
    Marks m_marks = Marks::None;
    bool m_roundedMarks = false;
    Qt::Alignment m_legend = {};
    bool m_shaded = false;
    int m_calloutLength = 20;
    bool m_zoomAndScroll = false;
    QString m_pictureName;

    QList<ChartPoint> m_points;
    QList<double> m_shares;
    QList<ChartMark*> m_barMarks;
    // A pie's marks and their callout lines, by slice (null for a slice without a mark).
    QList<ChartMark*> m_pieMarks;
    QList<QGraphicsPathItem*> m_callouts;

    // Mouse: the right button's drag (zoom) and the left button's (scroll).
    QRubberBand* m_band = nullptr;
    QPoint m_rightFrom;
    bool m_rightDown = false;
    QPoint m_leftLast;
    bool m_leftDown = false;
};

} // namespace kit
