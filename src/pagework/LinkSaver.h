#pragma once
// Saving a received file under the download folder: at the local path of
// its address and type (LocalPath.h), under the existing-file policy, with
// the server's date.
//
// Nothing a site sends can write outside the download folder: "." and ".."
// levels and empty levels are skipped, control characters (also a decoded
// "%00") become "_", over-long names are shortened, a level that exists as
// a link or a file is never entered, and every file is written to a
// temporary name in its folder and renamed into place, so that a link or
// file planted at the target is replaced, not followed, and a crash leaves
// no half-written file under the target name.

#include "common/StringTable.h"
#include "pagework/SaveFailure.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace links {

struct SaveSettings {
    QString downloadPath;
    qint64 rebuildHierarchy = 1; // 1: one folder per level; else one per host
    qint64 fileHandling = 0;     // 0 overwrite, 1 if newer, 2 rename, 3 skip
    // The file-type map, not copied (it is read for every file): it must
    // outlive the calls given these settings. None: no type is downloaded.
    const StringTable* map = nullptr;
};

// What one call did.
struct SaveOutcome {
    enum class Status {
        Skipped, // nothing to write (type not downloaded, ".." name, probe...)
        Written,
        Failed, // the file could not be written: error holds why
    };
    Status status = Status::Skipped;
    QString localFile; // the file written, or the one probed
    QString error;
    // Why it failed, and the folder it could not write in.
    SaveFailure failure = SaveFailure::None;
    QString failedFolder;
    // Set by the policies that look at the existing file (1 and 3).
    bool policyLooked = false;
    bool fileExists = false;
    QDateTime fileModified; // policy 1 only
};

// The first free name in folder for name: name, then "base #1.ext", ...
QString FreeName(const QString& folder, const QString& name);

// Saves content (write true) or looks at the local file (write false) for
// path, the address as it is sent without its scheme
// ("host:port/folder/file?query").
// fileDate (the server's Last-Modified, when valid) dates the file.
// spoolFile, when not empty, is a file holding the content to move in place.
SaveOutcome SaveFile(const QString& path, const QByteArray& content, const QString& contentType,
                     const QDateTime& fileDate, bool write, const SaveSettings& settings,
                     const QString& spoolFile = QString());

} // namespace links
