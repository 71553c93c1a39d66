#include "common/ControlLayout.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetricsF>
#include <QImage>
#include <QLayout>
#include <QPushButton>

#include <cmath>

namespace {

constexpr int kButtonHeight = 24;
constexpr int kButtonRise = 2;
constexpr int kPopupMenuHeight = 28;
constexpr int kPopupMenuRise = 3;

bool isSegmentedButton(const QWidget* control)
{
    return control->property("segmentedButton").toBool();
}

// Sets a control's height and raises its top. A control placed by a layout
// keeps the height as its fixed height, since the layout decides its place.
void setHeightAndRaise(QWidget* control, int height, int rise)
{
    const QRect old = control->geometry();
    control->setGeometry(old.x(), old.y() - rise, old.width(), height);
    const QWidget* parent = control->parentWidget();
    if (parent && parent->layout() && parent->layout()->indexOf(control) >= 0)
        control->setFixedHeight(height);
}

} // namespace

int GetTextWidth(const QString& text, const QString& fontName, int fontSize, bool bold)
{
    // Measured against a small 32-bit picture, as text is drawn on screen.
    const QImage scratch(10, 10, QImage::Format_ARGB32);
    QFont font = QGuiApplication::font();
    if (!fontName.isEmpty())
        font.setFamily(fontName);
    if (fontSize > 0)
        font.setPointSizeF(fontSize);
    font.setBold(bold);
    const QFontMetricsF metrics(font, &scratch);
    return int(std::trunc(metrics.horizontalAdvance(text)));
}

void SwapControlsLeft(QWidget* first, QWidget* second)
{
    const int firstLeft = first->x();
    first->move(second->x(), first->y());
    second->move(firstLeft, second->y());
}

void AdjustButtonHeight(QWidget* control)
{
    if (!control)
        return;
    if (qobject_cast<QPushButton*>(control) || isSegmentedButton(control))
        setHeightAndRaise(control, kButtonHeight, kButtonRise);
}

void AdjustPopupMenuHeights(QWidget* window)
{
    const auto popupMenus = window->findChildren<QComboBox*>();
    for (QComboBox* popupMenu : popupMenus)
        setHeightAndRaise(popupMenu, kPopupMenuHeight, kPopupMenuRise);
}
