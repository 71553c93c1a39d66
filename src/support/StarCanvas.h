#pragma once
// One star of the review form's rating row. It paints the picture the form
// says (on, hover or off) stretched over itself and tells the form when the
// pointer enters it and when the button is pressed on it.

#include "support/StarRating.h"

#include <QWidget>
#include <functional>

class StarCanvas : public QWidget {
    Q_OBJECT
public:
    StarCanvas(int number, QWidget* parent = nullptr);

    int Number() const { return m_number; }
    // Which picture the star shows now; asked at every paint.
    std::function<StarPicture(int number)> PictureFor;
    // The picture painted last (for tests and screenshots of the row).
    StarPicture PaintedPicture() const { return m_painted; }

Q_SIGNALS:
    void MouseEnter(int number);
    void MouseDown(int number);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int m_number;
    StarPicture m_painted = StarPicture::Off;
};
