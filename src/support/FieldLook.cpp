/*
 * Gives form fields their fixed colours through the palette and creates line fields that already
 * have them.
 */
#include "support/FieldLook.h"

#include <QLineEdit>
#include <QPalette>
#include <QWidget>

void BlackOnWhite(QWidget* field)
{
    // Starting from the field's own palette keeps its other colour roles as they were.
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    field->setPalette(palette);
}

QLineEdit* NewTextField(QWidget* parent, const char* objectName, const QRect& place, const QString& hint)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(objectName));
    field->setGeometry(place);
    field->setPlaceholderText(hint);
    BlackOnWhite(field);
    return field;
}
