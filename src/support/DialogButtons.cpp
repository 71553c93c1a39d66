/*
 * Lays out a button pair from the window's right edge inwards: the cancelling button is sized and
 * placed first, and the other is then set against its left side. The arithmetic works on plain
 * numbers in one overload; the other measures the captions, calls it and applies the result.
 */
#include "support/DialogButtons.h"

#include "common/ControlLayout.h"

#include <QApplication>
#include <QPushButton>

#include <algorithm>

namespace {
constexpr int kCaptionPadding = 20;
constexpr int kMinimumWidth = 100;
constexpr int kRightMargin = 20;
constexpr int kGap = 8;
} // namespace

// Example: a window 532 wide with text widths 50 and 90 gives a cancel button 100 wide at 412 and
// an action button 110 wide at 294.
ButtonPairPlace PlaceButtonPair(int windowWidth, int cancelTextWidth, int actionTextWidth)
{
    ButtonPairPlace place;
    place.cancelWidth = std::max(cancelTextWidth + kCaptionPadding, kMinimumWidth);
    place.cancelLeft = windowWidth - place.cancelWidth - kRightMargin;
    place.actionWidth = std::max(actionTextWidth + kCaptionPadding, kMinimumWidth);
    place.actionLeft = place.cancelLeft - place.actionWidth - kGap;
    return place;
}

int CaptionWidth(const QPushButton* button)
{
    const QFont font = button->font();
    // A button in the system font at its default size is measured at that
    // default size (size 0).
    const bool defaultFont = font == QApplication::font(button);
    return GetTextWidth(button->text(), font.family(), defaultFont ? 0 : int(font.pointSizeF()), false);
}

void PlaceButtonPair(const QWidget* window, QPushButton* cancel, QPushButton* action)
{
    const ButtonPairPlace place = PlaceButtonPair(window->width(), CaptionWidth(cancel), CaptionWidth(action));
    cancel->setGeometry(place.cancelLeft, cancel->y(), place.cancelWidth, cancel->height());
    action->setGeometry(place.actionLeft, action->y(), place.actionWidth, action->height());
}
