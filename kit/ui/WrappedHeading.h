#pragma once
#include <QWidget>

class QLabel;

namespace kit {

// A word-wrapped heading whose text follows the current row (a sub-plan's name above a sheet).
// A QLabel's new text invalidates the layout around it every time, and laying out again a page
// of wrapped editors costs far more than the heading itself. Here the label sits alone in this
// widget: the page is laid out again only when the new text needs another height at the
// heading's width (a longer name wraps to more lines, the heading grows). Texts are set on
// label() as on any QLabel.
class WrappedHeading : public QWidget {
    Q_OBJECT
public:
    explicit WrappedHeading(const QString& text = QString(), QWidget* parent = nullptr);

    QLabel* label() const { return m_label; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int neededHeight() const;
    void fitHeight();

    QLabel* m_label;
    int m_height = 0;
};

} // namespace kit
