#pragma once
// The file-type map read for naming many files (the addresses of a page):
// the rows of each content type and extension asked for are found once, by
// walking the map, and remembered (a page asks for a few of them, many
// times), so that each name costs a lookup instead of a walk over every row.

#include "common/StringTable.h"

#include <QHash>
#include <QString>

#include <vector>

namespace links {

class FileTypeRows {
public:
    // map must outlive this object and stay unchanged. Without remember,
    // each lookup walks the rows again (for naming one file).
    explicit FileTypeRows(const StringTable& map, bool remember = true) : m_map(map), m_remember(remember) {}
    // Not copied: the last type's rows are kept by their place in this object.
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

private:
    const StringTable& m_map;
    bool m_remember;
    // The rows found, by the text asked for exactly as it was asked.
    mutable QHash<QString, std::vector<int>> m_byType;
    mutable QHash<QString, std::vector<int>> m_byExtension;
    mutable std::vector<int> m_walked;
    // The type asked for last and its rows (remembered ones only): a page's
    // names mostly ask for one type after another of the same.
    mutable QString m_lastType;
    mutable const std::vector<int>* m_lastTypeRows = nullptr;

    const std::vector<int>& Rows(QHash<QString, std::vector<int>>& found, int column, const QString& cell) const;
};

} // namespace links
