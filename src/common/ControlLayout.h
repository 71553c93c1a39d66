#pragma once
// Small helpers that windows call while they open, to size and place their
// controls. They work on a control's left, top and height only.

#include <QString>

class QWidget;

// Width in pixels of the text in the font (name, size in points, bold),
// cut toward zero. An empty or unknown font name means the program's font;
// a size of 0 or less keeps that font's size.
int GetTextWidth(const QString& text, const QString& fontName, int fontSize, bool bold);

// Exchanges the horizontal positions of two controls; tops and sizes stay.
void SwapControlsLeft(QWidget* first, QWidget* second);

// A push button or a segmented button gets height 24 and moves up 2
// pixels (again on every call); any other control, or none, is left alone.
// A segmented button is a widget with the property "segmentedButton" set to
// true (a row of joined buttons).
void AdjustButtonHeight(QWidget* control);

// Every pop-up menu of the window (QComboBox, editable or not) gets height
// 28 and moves up 3 pixels (again on every call).
void AdjustPopupMenuHeights(QWidget* window);
