#pragma once
// The end of a text as a string of its own that shares the text's block
// instead of copying it. A found address is kept three times (the address
// to fetch, its form without scheme, its path), each the end of the one
// before: one block for the three saves two allocations and two releases
// per address, which were a fifth of link finding.
//
// The string is what Qt itself makes when the front of a string is removed
// (its data pointer past the block's start): Qt counts the block's users,
// copies it before any change while it is shared, and frees it with its
// last user.

#include <QString>

namespace pagework {

// whole from position from (0 <= from <= size) on.
inline QString SharedTail(const QString& whole, qsizetype from)
{
    Q_ASSERT(from >= 0 && from <= whole.size());
    QString::DataPointer tail = whole.data_ptr(); // one more user of the block
    tail.setBegin(tail.data() + from);
    tail.size -= from;
    return QString(std::move(tail));
}

} // namespace pagework
