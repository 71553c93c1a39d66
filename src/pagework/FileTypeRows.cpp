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
        m_byExtension[Key(map.Cell(row, 3))].push_back(row);
    }
}

const std::vector<int>& FileTypeRows::Rows(const QHash<QString, std::vector<int>>& index, int column, const QString& cell) const
{
    if (m_indexed && IsAscii(cell)) {
        const auto found = index.constFind(Key(cell));
        return found == index.cend() ? kNoRows : *found;
    }
    m_walked.clear();
    for (int row = 1; row <= m_map.LastRow(); ++row)
        if (m_map.Cell(row, column).compare(cell, CI) == 0)
            m_walked.push_back(row);
    return m_walked;
}

const std::vector<int>& FileTypeRows::OfType(const QString& type) const
{
    return Rows(m_byType, 2, type);
}

const std::vector<int>& FileTypeRows::OfExtension(const QString& extension) const
{
    return Rows(m_byExtension, 3, extension);
}

int FileTypeRows::FirstOfExtension(const QString& extension) const
{
    const std::vector<int>& rows = OfExtension(extension);
    return rows.empty() ? 0 : rows.front();
}

} // namespace links
