#pragma once
// The program's pictures: image files shipped beside the program in the
// folder "pictures" and opened by name ("IconOK" opens "IconOK.png" with
// "IconOK@2x.png" and "IconOK@3x.png" when they exist). Each picture is
// loaded once and the same object is handed out afterwards.

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>

namespace platform {

// The folders searched for pictures, in order: beside the program, then the
// installed data folder. Tests may put a folder first.
QStringList PictureFolders();
void SetPictureFolderOverride(const QString& folder);

// The full path of "<name>.png" (or of another suffix such as "@2x.png");
// empty when no folder holds it.
QString PictureFile(const QString& fileName);

// The picture as an icon holding every resolution found; a null icon when
// the normal-size file is missing.
QIcon Picture(const QString& name);

// The picture at its natural size in points, drawn from the sharpest file
// for the given device pixel ratio; a null pixmap when missing.
QPixmap PicturePixmap(const QString& name, qreal devicePixelRatio = 1.0);

// Where the user guide and other documents ship.
QString DocumentFile(const QString& fileName);

} // namespace platform
