#pragma once
// The file name offered in the save dialog for a downloaded new version.

#include <QString>

// The last path segment of the download link, with the query and fragment
// cut off and percent-escapes decoded; every character that cannot be part
// of a file name (path separators, the characters Windows forbids, control
// characters) becomes "_" and blanks at either end go. A link that leaves
// nothing, ".", or ".." gives the fallback instead, so the dialog never
// offers an empty or a folder name.
QString SuggestedFileName(const QString& link, const QString& fallback);
