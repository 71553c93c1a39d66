#pragma once
// Shared set-up of the fuzz targets: one application object per process, in
// a private home folder, and helpers that cut a fuzzer's bytes into inputs.

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace fuzz {

// Creates, on the first call, a QApplication on the offscreen platform and
// the program's application object, with HOME and the XDG folders in a fresh
// temporary folder (so nothing a target writes lands in the user's folders),
// and silences Qt's message output. Returns that temporary folder.
const QString& Setup();

// The bytes cut at the separator byte 0xFF into exactly `count` parts
// (missing parts are empty, the last part keeps any further separators).
QList<QByteArray> Split(const uint8_t* data, size_t size, int count);

// The bytes read as UTF-8 (invalid sequences become replacement characters).
inline QString Text(const QByteArray& bytes)
{
    return QString::fromUtf8(bytes);
}

} // namespace fuzz
