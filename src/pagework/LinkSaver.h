#pragma once
// Saving a received file under the download folder: the local name (query
// cut off, ":" removed, an extension for the content type), the folder tree
// (one folder per level, or one per host), the existing-file policy and the
// server's date.
//
// Nothing a site sends can write outside the download folder: "." and ".."
// levels and empty levels are skipped, control characters (also a decoded
// "%00") become "_", over-long names are shortened, a level that exists as
// a link or a file is never entered, and every file is written to a
// temporary name in its folder and renamed into place, so that a link or
// file planted at the target is replaced, not followed, and a crash leaves
// no half-written file under the target name.

#include "common/StringTable.h"
#include "pagework/FileTypeRows.h"
#include "pagework/SaveFailure.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace links {

struct SaveSettings {
    QString downloadPath;
    qint64 rebuildHierarchy = 1;  // 1: one folder per level; else one per host
    qint64 fileHandling = 0;      // 0 overwrite, 1 if newer, 2 rename, 3 skip
    // The file-type map, not copied (it is read for every file): it must
    // outlive the calls given these settings. None: no type is downloaded.
    const StringTable* map = nullptr;
};

// What one call did.
struct SaveOutcome {
    enum class Status {
        Skipped,  // nothing to write (type not downloaded, ".." name, probe...)
        Written,
        Failed,   // the file could not be written: error holds why
    };
    Status status = Status::Skipped;
    QString localFile;    // the file written, or the one probed
    QString error;
    // Why it failed, and the folder it could not write in.
    SaveFailure failure = SaveFailure::None;
    QString failedFolder;
    // Set by the policies that look at the existing file (1 and 3).
    bool policyLooked = false;
    bool fileExists = false;
    QDateTime fileModified;  // policy 1 only
};

// The path as the disk sees it: percent-decoded (each escape one byte, the
// bytes read as UTF-8 when they form it) and "///", then "//", made "/".
QString LocalPathText(const QString& path);

// The local file name for the last level of a path and a content type: the
// query cut off, ":" removed, "index.html" for a folder, and the extension of
// the content type appended when the name does not already end with one the
// map gives that type. A page ("text/html") not ending in ".htm" or ".html"
// gets ".htm", so that it opens as a page from disk; a name with an
// extension keeps it when the type says nothing of the content (none, or
// "application/octet-stream").
QString LocalFileName(const QString& decodedPath, const QString& contentType, const StringTable& map);
// The same with the map's rows read once for many names.
QString LocalFileName(const QString& decodedPath, const QString& contentType, const FileTypeRows& types);

// The local name a file of the site will most likely get, worked out from
// its address alone (the decoded last level, its query removed) before it is
// fetched: what LocalFileName gives for the type a server sends for such a
// name. A name the map takes for a page whose type the desktop knows only as
// a program source (".php", ".asp"...), or any such name with a query, is
// expected as a page.
QString ExpectedFileName(const QString& decodedName, bool hasQuery, const StringTable& map);
QString ExpectedFileName(const QString& decodedName, bool hasQuery, const FileTypeRows& types);

// The folder of a site under the download folder: its host, with the port
// after an "_" when the address names one ("127.0.0.1_8443"), so that two
// sites on one host never share a folder.
QString SiteFolderName(const QString& hostLevel);

// True when a download-flagged extension of the map occurs in the name.
bool IsDownloadedType(const QString& name, const StringTable& map);
// (DownloadedTypes answers the same with the map read once for many names.)

// A level or file name made safe for the disk; empty when it must not be used.
QString SafeName(const QString& name);

// The first free name in folder for name: name, then "base #1.ext", ...
QString FreeName(const QString& folder, const QString& name);

// Saves content (write true) or looks at the local file (write false).
// fileDate (the server's Last-Modified, when valid) dates the file.
// spoolFile, when not empty, is a file holding the content to move in place.
SaveOutcome SaveFile(const QString& path, const QByteArray& content, const QString& contentType,
                     const QDateTime& fileDate, bool write, const SaveSettings& settings,
                     const QString& spoolFile = QString());

} // namespace links
