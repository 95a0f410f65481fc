#pragma once
#include <QLabel>

namespace kit {

// The caption strip at the top of a window: bold text on a shaded band.
class HeaderStrip : public QLabel {
    Q_OBJECT
public:
    explicit HeaderStrip(const QString& caption = QString(), QWidget* parent = nullptr);
    void setCaption(const QString& caption);
    QString caption() const { return text(); }
};

} // namespace kit
