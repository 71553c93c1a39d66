#pragma once
// The named URL lists as the settings keep them: one table row per entry
// (address, list name, "1" or "0" for enabled), in the order the lists
// window shows them. These are the rules for filling the window from the
// table and for building the table back from the window's rows.

#include "common/StringTable.h"

#include <QString>
#include <vector>

struct URLListEntry {
    QString address; // as typed or dropped; surrounding spaces kept
    QString listName;
    bool enabled = true;

    bool operator==(const URLListEntry&) const = default;
};

// The entries of a stored table, from row 1 on. Only the text "1" counts
// as enabled.
std::vector<URLListEntry> URLListEntriesFrom(const StringTable& table);

// The table for the window's rows, top to bottom: a row whose address is
// blank (empty or white space only) is left out; every text is kept as it
// stands, untrimmed. `columns` is the width of the settings' table.
StringTable URLListTableFrom(const std::vector<URLListEntry>& rows, int columns);
