#pragma once
// Whether a file name is of a downloaded type: it ends with the extension
// (column 3, letter case ignored) of a map row whose download flag (column
// 7) is 1. A whole suffix: "x.json" is not a ".js" file, nor "a.html5" a
// ".htm" one.
//
// DownloadedTypes answers the same with the map's rows read once: the
// extensions of the downloaded types, those beginning with "." tested only
// where the name has a "." (a case-insensitive search per row and address
// was the costliest step of re-linking), and there only those whose letter
// after the "." the name's next character folds to. A map too narrow for the
// flag is left to IsDownloadedType, which reports it.

#include "common/StringTable.h"

#include <QString>
#include <QStringView>

#include <array>
#include <vector>

namespace links {

bool IsDownloadedType(QStringView name, const StringTable& map);

class DownloadedTypes {
public:
    explicit DownloadedTypes(const StringTable& map);

    // IsDownloadedType(name, map), for the map given.
    bool Contains(QStringView name) const;

private:
    static constexpr char32_t kAscii = 128;

    // QChar::toCaseFolded, ASCII by hand.
    static char32_t Folded(char16_t c)
    {
        if (c >= kAscii)
            return QChar::toCaseFolded(char32_t(c));
        return c >= u'A' && c <= u'Z' ? char32_t(c | 0x20) : char32_t(c);
    }
    const StringTable& m_map;
    bool m_read;
    std::array<std::vector<QString>, kAscii> m_byLetter;
    std::vector<QString> m_dotted;
    std::vector<QString> m_other;
};

} // namespace links
