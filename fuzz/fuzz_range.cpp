// Fuzzes the expansion of numeric ranges in start addresses ("[1-20]"):
// never more addresses than the cap, nothing for an address without
// brackets.

#include "FuzzSupport.h"

#include "dump/RangeExpansion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Setup();
    const QString url = fuzz::Text(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    constexpr qint64 kCap = 2000;
    bool tooMany = false;
    const QStringList addresses = ExpandStartAddress(url, kCap, &tooMany);
    if (addresses.size() > kCap || (tooMany && !addresses.isEmpty()))
        __builtin_trap();
    if (!HoldsRangeBrackets(url) && !addresses.isEmpty())
        __builtin_trap();
    return 0;
}
