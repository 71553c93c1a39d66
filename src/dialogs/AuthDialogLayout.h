#pragma once
// Where the controls of the site authentication dialog go: both labels are
// as wide as the wider label text plus 5, the fields follow the labels, the
// dialog is as wide as the fields need, and OK and Cancel keep to its right
// edge. The height never changes.

#include <QRect>
#include <QSize>

struct AuthDialogLayout {
    static constexpr int kMargin = 20;
    static constexpr int kGap = 5;
    static constexpr int kButtonGap = 10;

    QRect nameLabel;
    QRect passwordLabel;
    QRect userIDField;
    QRect passwordField;
    QRect okButton;
    QRect cancelButton;
    QSize window;
};

// The layout for the measured widths of the two label texts.
AuthDialogLayout LayOutAuthDialog(int nameTextWidth, int passwordTextWidth);
