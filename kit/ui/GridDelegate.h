#pragma once
// How a grid draws its cells: text wraps only in the columns declared with wrap, pictures are
// centred, and the laid-out text of the cells is kept.
//
// Laying out a cell's text (Thai word breaks, shaping, the lines of wrapped text) is most of the
// cost of painting a row, and the style does it three times for every cell at every repaint: a
// click repaints the row it leaves and the row it selects, whose texts did not change. The
// delegate keeps the layout of each text at each width (the most recent, up to 200,000 characters) and draws
// the cell's background, selection and focus through the style, then the kept text where the
// style would put it. A cell whose text does not fit (the style shortens it with "...") and a cell
// with the focus or being edited are drawn by the style as they are.
#include <QCache>
#include <QFont>
#include <QHashFunctions>
#include <QStyledItemDelegate>
#include <QTextLayout>

namespace kit {

class GridModel;

class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    GridDelegate(const GridModel* model, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // On by default; off draws every cell wholly through the style.
    void setKeepsTextLayouts(bool keep);
    bool keepsTextLayouts() const { return m_keepLayouts; }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    // What a cell text's layout depends on.
    struct TextKey {
        QString text;
        QFont font;
        int width = 0;
        int wrap = 0;
        int alignment = 0;
        int direction = 0;

        bool operator==(const TextKey&) const = default;
        friend size_t qHash(const TextKey& k, size_t seed = 0)
        {
            return qHashMulti(seed, k.text, k.font, k.width, k.wrap, k.alignment, k.direction);
        }
    };

    struct KeptText {
        QTextLayout layout;
        qreal height = 0;       // of all lines
        qreal width = 0;        // the widest line's width
        qreal naturalWidth = 0; // the widest line's text
    };
    const KeptText* keptText(const QStyleOptionViewItem& option, int lineWidth) const;

    const GridModel* m_model;
    bool m_keepLayouts = true;
    mutable QCache<TextKey, KeptText> m_texts;
};

} // namespace kit
