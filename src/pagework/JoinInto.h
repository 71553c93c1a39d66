#pragma once
// Texts put together in a string reused from address to address: one size
// change and plain copies. Qt's appends cost more in their checks than in
// their copy on the few dozen characters of an address.

#include <QString>
#include <QStringView>

#include <algorithm>
#include <initializer_list>

namespace links {

// to becomes the pieces one after the other, in the room it has when that
// is enough. No piece may be a view of to itself.
inline void JoinInto(QString& to, std::initializer_list<QStringView> pieces)
{
    qsizetype size = 0;
    for (QStringView piece : pieces)
        size += piece.size();
    to.resize(size);
    char16_t* out = reinterpret_cast<char16_t*>(to.data());
    for (QStringView piece : pieces)
        out = std::copy_n(piece.utf16(), piece.size(), out);
}

} // namespace links
