#include "pagework/ThreadFileTypes.h"

#include <memory>
#include <optional>

namespace links {

FileTypeReading ThreadFileTypes(const StringTable& map)
{
    // Each thread its own: what a FileTypeRows remembers is not guarded.
    // The map is kept as a copy, which shares its rows with the dump's
    // settings, so that the test for the same map mostly compares the
    // places of the rows (a row shared is the same row) rather than texts.
    struct Read {
        explicit Read(const StringTable& table) : map(table), downloaded(map) { rows.emplace(map); }
        const StringTable map;
        const DownloadedTypes downloaded; // of map, the copy above
        std::optional<FileTypeRows> rows; // likewise
    };
    thread_local std::unique_ptr<Read> read;
    // A site may send a new type or extension with every file: what is
    // remembered is dropped now and then rather than growing for the whole dump.
    constexpr qsizetype kMostRemembered = 512;
    if (!read || read->map != map)
        read = std::make_unique<Read>(map);
    else if (read->rows->Remembered() > kMostRemembered)
        read->rows.emplace(read->map);
    return {*read->rows, read->downloaded};
}

} // namespace links
