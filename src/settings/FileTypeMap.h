#pragma once
// Helpers of the file-type map that need no application object: which
// sample a file-type icon is looked up for.

#include "common/StringTable.h"

#include <QString>

namespace FileTypeMap {

int BuiltInRowCount();

// What an icon stands for: a file named like the sample, or the icons
// folder itself (the name "{Folder}").
struct Sample {
    enum class Kind { File, Folder };
    Kind kind = Kind::File;
    QString name; // "tempfile" + extension, or "index.html"; empty for a folder
    bool operator==(const Sample&) const = default;
};

// The sample for an address or file name: the extension of its last path
// segment (query cut off, lower case); without one, the extension of the
// first map row of the MIME type; "index.html" for an empty name.
Sample SampleFor(const StringTable& map, const QString& mimeType, const QString& address);

// The extension whose icon is shown for a sample: 1 to 10 letters and
// digits, else empty (the generic file icon).
QString IconExtension(const Sample& sample);

} // namespace FileTypeMap
