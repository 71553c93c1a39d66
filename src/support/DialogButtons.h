#pragma once
// The two buttons at the bottom right of the review and ticket forms: each
// as wide as its caption plus 20 pixels (at least 100), the cancelling one
// 20 pixels from the window's right edge and the other 8 pixels left of it.

class QPushButton;
class QWidget;

struct ButtonPairPlace {
    int cancelLeft = 0;
    int cancelWidth = 0;
    int actionLeft = 0;
    int actionWidth = 0;
};

// From the captions' text widths in pixels.
ButtonPairPlace PlaceButtonPair(int windowWidth, int cancelTextWidth, int actionTextWidth);

// The caption's width in the button's own font, measured as every window
// of the program measures text.
int CaptionWidth(const QPushButton* button);

// Sizes and places both buttons in the window; tops and heights stay.
void PlaceButtonPair(const QWidget* window, QPushButton* cancel, QPushButton* action);
