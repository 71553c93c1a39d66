#pragma once
// Numeric ranges in a start address. A range is written between "[" and "]",
// the first and the last number joined by "-"; it stands for one address per
// number, each number zero-padded to the length of the first number as typed
// (at most 10 digits of padding). Several ranges expand one inside the
// other, the first being the outer one.
//
// A range that cannot be used (no "-", a number below 1, the first greater
// than the last, a "[" whose "]" is missing) stands for nothing.

#include <QString>
#include <QStringList>

// Whether the address holds both a "[" and a "]" (in any order).
bool HoldsRangeBrackets(const QString& url);

// Every address the ranges of `url` stand for, in order; empty when it holds
// no usable range. More than `cap` addresses give an empty list and set
// *tooMany.
QStringList ExpandStartAddress(const QString& url, qint64 cap, bool* tooMany = nullptr);
