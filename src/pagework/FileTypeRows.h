#pragma once
// The file-type map read once for naming many files (the addresses of a
// page): its rows by content type and by extension, letter case ignored, so
// that each name costs a lookup instead of a walk over every row.

#include "common/StringTable.h"

#include <QHash>
#include <QString>

#include <vector>

namespace links {

class FileTypeRows {
public:
    // map must outlive this object and stay unchanged. Without index, each
    // lookup walks the rows (cheaper for naming one file).
    explicit FileTypeRows(const StringTable& map, bool index = true);

    const StringTable& Map() const { return m_map; }
    // The rows whose content type (column 2) is type, in the map's order.
    const std::vector<int>& OfType(const QString& type) const;
    // The rows whose extension (column 3) is extension, in the map's order.
    const std::vector<int>& OfExtension(const QString& extension) const;
    // The first of them; 0 when none.
    int FirstOfExtension(const QString& extension) const;

private:
    const StringTable& m_map;
    // False when a cell holds other than ASCII: letter case is then told
    // apart by Qt's comparison, row by row, as the map is walked.
    bool m_indexed;
    QHash<QString, std::vector<int>> m_byType;
    QHash<QString, std::vector<int>> m_byExtension;
    mutable std::vector<int> m_walked;

    const std::vector<int>& Rows(const QHash<QString, std::vector<int>>& index, int column, const QString& cell) const;
};

} // namespace links
