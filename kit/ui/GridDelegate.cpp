#include "kit/ui/GridDelegate.h"
#include "kit/ui/GridModel.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QTextOption>

namespace kit {

namespace {

// Text laid out without a paint device takes the screen's resolution; a painter on a page of a
// printout has another, with other font sizes: there the style lays the text out itself.
bool paintsAtScreenResolution(const QPainter* painter)
{
    const QPaintDevice* device = painter->device();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenDpi = screen ? qRound(screen->logicalDotsPerInchY()) : 100;
    return device && device->logicalDpiX() == screenDpi && device->logicalDpiY() == screenDpi;
}

} // namespace

GridDelegate::GridDelegate(const GridModel* model, QObject* parent)
    : QStyledItemDelegate(parent), m_model(model),
      m_texts(200000) // characters of kept texts (a layout takes some tens of bytes a character)
{}

void GridDelegate::setKeepsTextLayouts(bool keep)
{
    m_keepLayouts = keep;
    m_texts.clear();
}

void GridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const int column = index.column();
    const bool wrap = column >= 0 && column < m_model->columns().size() && m_model->columns().at(column).wrap;
    if (wrap)
        option->features |= QStyleOptionViewItem::WrapText;
    else
        option->features &= ~QStyleOptionViewItem::WrapText;
    if (option->features & QStyleOptionViewItem::HasDecoration
        && m_model->columns().value(column).kind == ColumnKind::Picture) {
        option->decorationAlignment = Qt::AlignCenter;
        option->decorationSize = QSize(18, 18);
    }
}

// The text laid out as the style lays out an item's text: lines of the given width, one under
// the other, wrapped at words when the item wraps.
const GridDelegate::KeptText* GridDelegate::keptText(const QStyleOptionViewItem& option, int lineWidth) const
{
    const bool wrap = option.features & QStyleOptionViewItem::WrapText;
    const Qt::Alignment alignment = QStyle::visualAlignment(option.direction, option.displayAlignment);
    const TextKey key{option.text, option.font, lineWidth, int(wrap), int(alignment), int(option.direction)};
    if (const KeptText* kept = m_texts.object(key))
        return kept;
    auto* kept = new KeptText;
    QTextOption textOption;
    textOption.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
    textOption.setTextDirection(option.direction);
    textOption.setAlignment(alignment);
    kept->layout.setText(option.text);
    kept->layout.setFont(option.font);
    kept->layout.setTextOption(textOption);
    kept->layout.setCacheEnabled(true); // keeps the shaped glyphs for the next paints
    kept->layout.beginLayout();
    for (QTextLine line = kept->layout.createLine(); line.isValid(); line = kept->layout.createLine()) {
        line.setLineWidth(lineWidth);
        line.setPosition(QPointF(0, kept->height));
        kept->height += line.height();
        kept->width = qMax(kept->width, line.width());
        kept->naturalWidth = qMax(kept->naturalWidth, line.naturalTextWidth());
    }
    kept->layout.endLayout();
    m_texts.insert(key, kept, qMax<qsizetype>(1, option.text.size()));
    return kept;
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    const bool plainText = !opt.text.isEmpty() && opt.text.size() <= 10000
                           && opt.features
                                  == (opt.features
                                      & (QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::WrapText
                                         | QStyleOptionViewItem::Alternate))
                           && !(opt.state & (QStyle::State_HasFocus | QStyle::State_Editing));
    if (!m_keepLayouts || !plainText || !paintsAtScreenResolution(painter)) {
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        return;
    }
    // The style's text rectangle of an item with text alone: the item less a margin each side.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect textRect = opt.rect.adjusted(margin, 0, -margin, 0);
    const KeptText* kept = keptText(opt, textRect.width());
    if (kept->height > textRect.height() || kept->naturalWidth > textRect.width()) {
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget); // shortened with "..."
        return;
    }

    QStyleOptionViewItem background = opt;
    background.text.clear();
    background.features &= ~QStyleOptionViewItem::HasDisplay;
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);

    QPalette::ColorGroup group = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(opt.state & QStyle::State_Active))
        group = QPalette::Inactive;
    const QRect layoutRect =
        QStyle::alignedRect(opt.direction, opt.displayAlignment, QSize(int(kept->width), int(kept->height)), textRect);
    painter->save();
    painter->setClipRect(opt.rect);
    painter->setPen(
        opt.palette.color(group, opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    kept->layout.draw(painter, layoutRect.topLeft());
    painter->restore();
}

} // namespace kit
