#pragma once
// IsDownloadedType with the map's rows read once: the extensions of
// the downloaded types, those beginning with "." tested only where the name
// has a "." (a case-insensitive search per row and address was the costliest
// step of re-linking), and there only those whose letter after the "." the
// name's next character folds to. A map too narrow for the flag is left to
// IsDownloadedType, which reports it.

#include "common/StringTable.h"

#include <QString>
#include <QStringView>

#include <array>
#include <vector>

namespace links {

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
