#pragma once
// File names handed to the desktop's MIME database. Qt 6.4 walks its
// binary cache's suffix tree from the name's last character, and a NUL
// character in the name is taken for the tree's end-of-pattern mark: the
// walk then reads offsets that are not offsets and may fault. A site can
// name a file with "%00", so every name from outside goes through here.
// No glob pattern holds a NUL nor U+FFFD, so the answer is the same.

#include <QString>

namespace platform {

inline QString MimeLookupName(QString name)
{
    name.replace(QChar(0), QChar(0xFFFD));
    return name;
}

} // namespace platform
