/*
 * Answers lookups by content type or extension through one shared walk of the map, with a few
 * recent types tried before the hash.
 */
#include "pagework/FileTypeRows.h"

namespace links {

const std::vector<int>& FileTypeRows::Rows(QHash<QString, std::vector<int>>& found, int column,
                                           const QString& cell) const
{
    if (m_remember) {
        const auto known = found.constFind(cell);
        if (known != found.cend())
            return *known;
    }
    m_walked.clear();
    // Most cells differ in length, which FoldedEquals looks at first.
    for (int row = 1; row <= m_map.LastRow(); ++row)
        if (FoldedEquals(m_map.Cell(row, column), cell))
            m_walked.push_back(row);
    // A cell that matches no row is stored too, as an empty list, so asking again costs no walk.
    return m_remember ? *found.insert(cell, m_walked) : m_walked;
}

const std::vector<int>& FileTypeRows::OfType(const QString& type) const
{
    // Unremembered lists all share m_walked, so a pointer kept to one would show a later lookup's
    // rows.
    if (!m_remember)
        return Rows(m_byType, 2, type);
    for (const Recent& recent : m_recent)
        if (recent.rows && recent.type == type)
            return *recent.rows;
    // An unchanged size after Rows means a hit, which leaves the kept pointers valid.
    const qsizetype known = m_byType.size();
    const std::vector<int>& rows = Rows(m_byType, 2, type);
    if (m_byType.size() != known)
        for (Recent& recent : m_recent)
            recent.rows = nullptr; // the table grew: rows may have moved
    m_recent[m_nextRecent] = {type, &rows};
    // Slots refill in turn (0, 1, 2, 3, 0); a match above doesn't advance it.
    m_nextRecent = (m_nextRecent + 1) % m_recent.size();
    return rows;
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
