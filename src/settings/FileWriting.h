#pragma once
// Whole-file writes that never leave a half-written file behind: the bytes
// go to a temporary file beside the target, which then replaces it.

#include <QByteArray>
#include <QString>

namespace FileWriting {

// Writes the file whole; on failure the old file (if any) is untouched and
// `error` (when given) says why.
bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Reads a file whole; on failure `error` (when given) says why.
bool ReadWholeFile(const QString& path, QByteArray* bytes, QString* error = nullptr);

} // namespace FileWriting
