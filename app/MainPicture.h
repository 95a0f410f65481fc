#pragma once
// The decoration of the main window's client area: a landscape of terraced hills under a morning
// sky with the program's title, drawn to fit any size.
#include <QWidget>

class MainPicture : public QWidget {
    Q_OBJECT
public:
    explicit MainPicture(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
