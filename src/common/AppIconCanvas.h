#pragma once
// The header picture of the program's small windows (the review form among
// them): the application icon drawn to fill the whole canvas, or the
// built-in picture "Icon_App_Default" when the program has no icon.

#include <QIcon>
#include <QWidget>

class QPainter;

// Draws the icon (or the default picture) stretched over the area.
void Canvas1_Paint(QPainter& painter, const QRect& area, const QIcon& appIcon);

class AppIconCanvas : public QWidget {
    Q_OBJECT
public:
    explicit AppIconCanvas(const QIcon& appIcon, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QIcon m_icon;
};
