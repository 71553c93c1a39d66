#pragma once
// Why a file could not be saved, as far as it matters to the dump: a full
// disk or a folder that cannot be written fails every later file the same
// way, so the dump stops; any other cause (a name in the way, a file the
// system refuses) fails that one file only.

#include <QString>

namespace links {

enum class SaveFailure {
    None,
    DiskFull,       // no space (or no room for another file) left
    FolderReadOnly, // the folder, or its file system, cannot be written
    Other,
};

// Whether the dump must stop for it.
inline bool StopsTheDump(SaveFailure failure)
{
    return failure == SaveFailure::DiskFull || failure == SaveFailure::FolderReadOnly;
}

// The cause of a failed write in folder: from the system's error number when
// it tells (errorNumber 0 when none is known), else from a look at the
// folder (or the nearest folder above it that exists) and its file system.
SaveFailure WriteFailureIn(const QString& folder, int errorNumber);

// Whether files can be saved in the download folder now: it is made when
// missing, then a small file is written into it and removed again. On a
// failure *why (when given) holds the system's words.
SaveFailure CheckDownloadFolder(const QString& folder, QString* why = nullptr);

} // namespace links
