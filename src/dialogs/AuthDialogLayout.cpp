/*
 * Computes the dialog's rectangles from two measured text widths and fixed rows, without touching
 * a widget. Widths are taken as given, so they must not be negative.
 */
#include "dialogs/AuthDialogLayout.h"

#include <algorithm>

namespace {
constexpr int kNameTop = 18;
constexpr int kPasswordTop = 54;
constexpr int kRowHeight = 22;
constexpr int kFieldWidth = 200;
constexpr int kButtonTop = 91;
constexpr int kButtonWidth = 90;
constexpr int kButtonHeight = 20;
constexpr int kWindowHeight = 131;
} // namespace

AuthDialogLayout LayOutAuthDialog(int nameTextWidth, int passwordTextWidth)
{
    AuthDialogLayout layout;
    // With texts 100 and 80 wide, labelWidth is 105, the fields start at 20 + 105 + 5 = 130, and
    // the window is 130 + 200 + 20 = 350 wide. OK then starts at 350 - 90 - 20 = 240.
    const int labelWidth = std::max(nameTextWidth, passwordTextWidth) + AuthDialogLayout::kGap;
    layout.nameLabel = QRect(AuthDialogLayout::kMargin, kNameTop, labelWidth, kRowHeight);
    layout.passwordLabel = QRect(AuthDialogLayout::kMargin, kPasswordTop, labelWidth, kRowHeight);
    const int fieldLeft = AuthDialogLayout::kMargin + labelWidth + AuthDialogLayout::kGap;
    layout.userIDField = QRect(fieldLeft, kNameTop, kFieldWidth, kRowHeight);
    layout.passwordField = QRect(fieldLeft, kPasswordTop, kFieldWidth, kRowHeight);
    const int width = fieldLeft + kFieldWidth + AuthDialogLayout::kMargin;
    layout.window = QSize(width, kWindowHeight);
    const int okLeft = width - kButtonWidth - AuthDialogLayout::kMargin;
    layout.okButton = QRect(okLeft, kButtonTop, kButtonWidth, kButtonHeight);
    // Placed leftwards from OK: 240 - 90 - 10 = 140 in that example.
    layout.cancelButton
        = QRect(okLeft - kButtonWidth - AuthDialogLayout::kButtonGap, kButtonTop, kButtonWidth, kButtonHeight);
    return layout;
}
