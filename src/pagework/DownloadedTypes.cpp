#include "pagework/DownloadedTypes.h"

#include "pagework/FileTypeRows.h"
#include "pagework/LinkAddress.h"
#include "pagework/TextScan.h"

namespace links {

bool IsDownloadedType(QStringView name, const StringTable& map)
{
    for (int row = 1; row <= map.LastRow(); ++row)
        if (FoldedEndsWith(name, map.Cell(row, 3)) && LeadingNumber(map.Cell(row, 7)) == 1)
            return true;
    return false;
}

DownloadedTypes::DownloadedTypes(const StringTable& map) : m_map(map), m_read(map.Columns() >= 7)
{
    if (!m_read)
        return;
    for (int row = 1; row <= map.LastRow(); ++row) {
        const QString& extension = map.Cell(row, 3);
        if (LeadingNumber(map.Cell(row, 7)) != 1)
            continue;
        if (!extension.startsWith(QLatin1Char('.'))) {
            m_other.push_back(extension);
            continue;
        }
        // A character of the name can only match an ASCII one that it
        // folds to; the rest ("." alone, letters beyond ASCII) are
        // tried at every ".".
        const char32_t second = extension.size() > 1 ? QChar::toCaseFolded(char32_t(extension.at(1).unicode())) : 0;
        (second != 0 && second < kAscii ? m_byLetter[second] : m_dotted).push_back(extension);
    }
}

bool DownloadedTypes::Contains(QStringView name) const
{
    if (!m_read)
        return IsDownloadedType(name, m_map);
    for (const QString& extension : m_other)
        if (FoldedEndsWith(name, extension))
            return true;
    // Only a "." folds to "."; so a dotted extension the name ends with
    // starts at one of its dots.
    for (qsizetype dot = FindIn(name, u'.'); dot >= 0; dot = FindIn(name, u'.', dot + 1)) {
        const QStringView rest = name.sliced(dot);
        for (const QString& extension : m_dotted)
            if (FoldedEquals(rest, extension))
                return true;
        if (rest.size() < 2)
            continue;
        const char32_t folded = Folded(rest.at(1).unicode());
        if (folded < kAscii)
            for (const QString& extension : m_byLetter[folded])
                if (FoldedEquals(rest, extension))
                    return true;
    }
    return false;
}

} // namespace links
