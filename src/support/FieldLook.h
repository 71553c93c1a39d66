#pragma once
// The text fields of the review and ticket forms: black text on white,
// whatever the desktop's colours; single-line ones named by their hint.

#include <QRect>
#include <QString>

class QLineEdit;
class QWidget;

void BlackOnWhite(QWidget* field);

// A single-line field at its place with its hint (shown while it is empty).
QLineEdit* NewTextField(QWidget* parent, const char* objectName, const QRect& place, const QString& hint);
