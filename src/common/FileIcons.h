#pragma once
// File-type icons for the queue and the file-type map. Each extension and
// size asks the desktop once per run; later requests come from a cache.

#include <QPixmap>
#include <QString>

// The icon of a file, size pixels wide, or a null pixmap when the desktop
// has none. The file need not exist: then the icon of its type (by its
// extension) is given. Nothing is ever created on disk. An extension counts
// only when it is 1 to 10 letters or digits; a name without one is never
// answered from the cache. systemFlags is reserved (pass 0).
QPixmap GetFileIcon(const QString& fileName, int size, int systemFlags = 0);

// The icon of a type of file by its extension (with or without the leading
// dot) and, when known, its MIME type; cached like GetFileIcon, under the
// same key, so both share one entry per extension and size.
QPixmap GetFileTypeIcon(const QString& extension, const QString& mimeType, int size);

// The extension part of a file name as the icon cache keys it: "." and the
// lower-cased extension, or empty when the name has no usable extension.
QString FileIconExtensionPart(const QString& fileName);
