#pragma once
// The file-type map read for naming many files (the addresses of a page):
// the rows of each content type and extension asked for are found once, by
// walking the map, and remembered (a page asks for a few of them, many
// times), so that each name costs a lookup instead of a walk over every row.

#include "common/StringTable.h"

#include <QHash>
#include <QString>
#include <QStringView>

#include <array>
#include <vector>

namespace links {

// Whether text begins with prefix, letter case ignored as Qt ignores it
// (QStringView::startsWith with Qt::CaseInsensitive): ASCII against ASCII
// directly, anything else by Qt (where "ſ" stands for "s" and the Kelvin
// sign for "k").
inline bool FoldedStartsWith(QStringView text, QStringView prefix)
{
    if (prefix.size() > text.size())
        return false;
    for (qsizetype i = 0; i < prefix.size(); ++i) {
        const char16_t t = text[i].unicode();
        const char16_t p = prefix[i].unicode();
        if (t >= 128 || p >= 128)
            return text.startsWith(prefix, Qt::CaseInsensitive);
        if (t == p)
            continue;
        const char16_t lower = t | 0x20;
        if (lower != (p | 0x20) || lower < u'a' || lower > u'z')
            return false;
    }
    return true;
}

inline bool FoldedEndsWith(QStringView text, QStringView suffix)
{
    return text.size() >= suffix.size() && FoldedStartsWith(text.sliced(text.size() - suffix.size()), suffix);
}

// Equal but for letter case, as Qt compares (which keeps the length).
inline bool FoldedEquals(QStringView a, QStringView b)
{
    return a.size() == b.size() && FoldedStartsWith(a, b);
}

class FileTypeRows {
public:
    // map must outlive this object and stay unchanged. Without remember,
    // each lookup walks the rows again (for naming one file).
    explicit FileTypeRows(const StringTable& map, bool remember = true) : m_map(map), m_remember(remember) {}
    // Not copied: the recent types' rows are kept by their place in this object.
    FileTypeRows(const FileTypeRows&) = delete;
    FileTypeRows& operator=(const FileTypeRows&) = delete;

    const StringTable& Map() const { return m_map; }
    // A list returned below holds until the next lookup (a remembered one
    // may move when another is added; a walked one is reused).
    // The rows whose content type (column 2) is type, in the map's order.
    const std::vector<int>& OfType(const QString& type) const;
    // The rows whose extension (column 3) is extension, in the map's order.
    const std::vector<int>& OfExtension(const QString& extension) const;
    // The first of them; 0 when none.
    int FirstOfExtension(const QString& extension) const;
    // How many types and extensions have their rows remembered.
    qsizetype Remembered() const { return m_byType.size() + m_byExtension.size(); }

private:
    const StringTable& m_map;
    bool m_remember;
    // The rows found, by the text asked for exactly as it was asked.
    mutable QHash<QString, std::vector<int>> m_byType;
    mutable QHash<QString, std::vector<int>> m_byExtension;
    mutable std::vector<int> m_walked;
    // The types asked for last and their rows (remembered ones only): a
    // page's names ask for a few types over and over. Forgotten when a type
    // is added to m_byType, which may move its rows.
    struct Recent {
        QString type;
        const std::vector<int>* rows = nullptr;
    };
    mutable std::array<Recent, 4> m_recent;
    mutable std::size_t m_nextRecent = 0;

    const std::vector<int>& Rows(QHash<QString, std::vector<int>>& found, int column, const QString& cell) const;
};

} // namespace links
