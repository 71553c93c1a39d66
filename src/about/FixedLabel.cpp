/*
 * Builds a label that its parent widget owns and deletes; the colour is set in a copy of the
 * label's palette, so the other palette colours stay as they were.
 */
#include "about/FixedLabel.h"

#include <QLabel>

QLabel* MakeFixedLabel(QWidget* parent, const QRect& bounds, const QString& text, const QFont& font,
                       const QColor& colour, Qt::Alignment alignment)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(bounds);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setAlignment(alignment);
    label->setFocusPolicy(Qt::NoFocus);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}
