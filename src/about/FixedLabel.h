#pragma once
// The labels of the About box and the server page windows: placed at fixed
// bounds, in their own font and text colour, taking no focus and not
// selectable.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

// Colours of the product name and of the version and notice lines.
inline const QColor kNameColour(0x4F, 0x4F, 0x4F);
inline const QColor kVersionColour(0x2D, 0x53, 0x82);

QLabel* MakeFixedLabel(QWidget* parent, const QRect& bounds, const QString& text, const QFont& font,
                       const QColor& colour, Qt::Alignment alignment);
