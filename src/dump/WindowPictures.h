#pragma once
// Pictures of the dump window, opened by name from the program's picture
// folder. When a file is missing, a plain drawn stand-in of the same
// meaning is returned, so that the window never shows an empty spot.

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace WindowPictures {

// name: a file name such as "IconNote.png", or a bare picture name such as
// "IconOK" as the workers report it. Results are cached.
QIcon Icon(const QString& name);
QPixmap Pixmap(const QString& name, int size = 16);

} // namespace WindowPictures
