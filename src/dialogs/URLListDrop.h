#pragma once
// What a drop on the lists window adds: dropped text and the text of
// dropped files, cut into pieces that each become one entry. Pieces are
// not trimmed and empty ones are kept (an empty entry is simply not saved).

#include <QByteArray>
#include <QString>
#include <QStringList>

// Dropped files larger than this are refused (10 MB).
inline constexpr qint64 kDroppedFileLimit = 10 * 1024 * 1024;

// Dropped text, cut at CR LF only: text whose lines end in LF or CR alone
// stays one piece.
QStringList PiecesOfDroppedText(const QString& text);

// The bytes of a dropped file as UTF-8 text (a leading byte-order mark
// dropped), cut at every line end: CR LF, LF and CR alike. An empty file
// gives no piece.
QStringList PiecesOfDroppedFile(const QByteArray& bytes);

struct DroppedFile {
    enum class Kind {
        Lines,      // read: `lines` holds its pieces
        Skipped,    // a folder or anything but a regular file: not read
        TooLarge,   // larger than the limit: not read
        Unreadable, // could not be opened or read
    };
    Kind kind = Kind::Skipped;
    QStringList lines;
};

// Reads one dropped item: only a regular file, and only up to `limit`
// bytes (a file that grows past the limit while it is read is refused too).
DroppedFile ReadDroppedFile(const QString& path, qint64 limit = kDroppedFileLimit);
