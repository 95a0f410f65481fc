#pragma once
// The status bar of numbered text panels that the main window and the report windows show.
#include <QLabel>
#include <QList>
#include <QStatusBar>

namespace kit {

class StatusPanel;

// A status bar made of numbered text panels (0, 1, 2, ...). Each panel is as wide as its text
// when there is room; when the bar is too narrow, panels give up width (those named by
// setShrinkOrder first, then the others from the last panel back) and show their text cut short
// with "…", the whole text then being their tool tip. A panel's accessible name is always its
// whole text, so a screen reader reads it however narrow the panel is.
class PanelStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit PanelStatusBar(QWidget* parent = nullptr);
    void setPanelCount(int count);
    int panelCount() const { return int(m_panels.size()); }
    void setPanelText(int index, const QString& text);
    // The whole text, also while the panel shows it cut short.
    QString panelText(int index) const;
    // The text the panel shows now (cut short with "…" when it does not fit).
    QString shownPanelText(int index) const;
    // The width a panel keeps at least while the bar has room for it.
    void setPanelWidth(int index, int width);
    // The panels that give up width first when the bar is too narrow, in this order.
    void setShrinkOrder(const QList<int>& panels);
    QLabel* panel(int index) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    void fitPanels();

    QList<StatusPanel*> m_panels;
    QList<int> m_shrinkOrder;
    bool m_fitting = false;
};

} // namespace kit
