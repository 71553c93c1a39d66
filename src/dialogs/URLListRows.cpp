/*
 * Translates URL lists between the settings' table and the window's rows; blank addresses are
 * dropped only on the way back to the table.
 */
#include "dialogs/URLListRows.h"

namespace {
const QString kEnabled = QStringLiteral("1");
const QString kDisabled = QStringLiteral("0");
} // namespace

std::vector<URLListEntry> URLListEntriesFrom(const StringTable& table)
{
    std::vector<URLListEntry> entries;
    entries.reserve(static_cast<size_t>(table.LastRow()));
    for (int row = 1; row <= table.LastRow(); ++row)
        entries.push_back({table.Cell(row, 1), table.Cell(row, 2), table.Cell(row, 3) == kEnabled});
    return entries;
}

StringTable URLListTableFrom(const std::vector<URLListEntry>& rows, int columns)
{
    StringTable table(columns);
    for (const URLListEntry& row : rows) {
        // Trimming serves this test alone: " a " is stored with its spaces, "  " is skipped.
        if (row.address.trimmed().isEmpty())
            continue;
        table.AppendRow({row.address, row.listName, row.enabled ? kEnabled : kDisabled});
    }
    return table;
}
