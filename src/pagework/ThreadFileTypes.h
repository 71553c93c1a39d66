#pragma once
// The file-type map as a page thread reads it for naming and re-linking
// files one page after another: its rows (remembered) and its downloaded
// types, worked out once per thread while the map stays the same.

#include "common/StringTable.h"
#include "pagework/DownloadedTypes.h"
#include "pagework/FileTypeRows.h"

namespace links {

struct FileTypeReading {
    const FileTypeRows& rows;
    const DownloadedTypes& downloaded;
};

// The reading of map for this thread's use until its next call (which may
// replace it). A map unlike the one of the last call is read again.
FileTypeReading ThreadFileTypes(const StringTable& map);

} // namespace links
