#include "pagework/FileTypeRows.h"

#include <algorithm>

namespace links {

namespace {

constexpr auto CI = Qt::CaseInsensitive;

bool IsAscii(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 128; });
}

// For ASCII texts, equal without regard to letter case is equal once
// lowered; a text with other characters may equal an ASCII one (the long s
// folds to "s") and is never looked up by key.
QString Key(const QString& text)
{
    return text.toLower();
}

const std::vector<int> kNoRows;

} // namespace

FileTypeRows::FileTypeRows(const StringTable& map, bool index) : m_map(map), m_indexed(index && map.Columns() >= 3)
{
    // (A map too narrow is left to the walk, which reports it.)
    if (!m_indexed)
        return;
    for (int row = 1; row <= map.LastRow(); ++row) {
        if (!IsAscii(map.Cell(row, 2)) || !IsAscii(map.Cell(row, 3))) {
            m_indexed = false;
            m_byType.clear();
            m_byExtension.clear();
            return;
        }
        m_byType[Key(map.Cell(row, 2))].push_back(row);
        const QString extension = Key(map.Cell(row, 3));
        if (!m_byExtension.contains(extension))
            m_byExtension.insert(extension, row);
    }
}

const std::vector<int>& FileTypeRows::OfType(const QString& type) const
{
    if (m_indexed && IsAscii(type)) {
        const auto found = m_byType.constFind(Key(type));
        return found == m_byType.cend() ? kNoRows : *found;
    }
    m_walked.clear();
    for (int row = 1; row <= m_map.LastRow(); ++row)
        if (m_map.Cell(row, 2).compare(type, CI) == 0)
            m_walked.push_back(row);
    return m_walked;
}

int FileTypeRows::FirstOfExtension(const QString& extension) const
{
    if (m_indexed && IsAscii(extension))
        return m_byExtension.value(Key(extension), 0);
    for (int row = 1; row <= m_map.LastRow(); ++row)
        if (m_map.Cell(row, 3).compare(extension, CI) == 0)
            return row;
    return 0;
}

} // namespace links
