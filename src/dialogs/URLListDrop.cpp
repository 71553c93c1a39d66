/*
 * Cuts dropped text and files into pieces; ReadDroppedFile checks type and size before opening,
 * then passes the bytes to PiecesOfDroppedFile.
 */
#include "dialogs/URLListDrop.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

QStringList PiecesOfDroppedText(const QString& text)
{
    if (text.isEmpty())
        return {};
    return text.split(QStringLiteral("\r\n"));
}

QStringList PiecesOfDroppedFile(const QByteArray& bytes)
{
    QString text = QString::fromUtf8(bytes);
    // A byte-order mark (as some editors write) is no part of the first address.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    if (text.isEmpty())
        return {};
    // CR LF has to come first, or "a\r\nb" would be cut twice and give an empty piece between.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    return text.split(lineEnd);
}

DroppedFile ReadDroppedFile(const QString& path, qint64 limit)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return {DroppedFile::Kind::Skipped, {}};
    if (info.size() > limit)
        return {DroppedFile::Kind::TooLarge, {}};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {DroppedFile::Kind::Unreadable, {}};
    // One byte beyond the limit is requested, so a file that grew after the size check shows up as
    // too large.
    const QByteArray bytes = file.read(limit + 1);
    if (file.error() != QFileDevice::NoError)
        return {DroppedFile::Kind::Unreadable, {}};
    if (bytes.size() > limit)
        return {DroppedFile::Kind::TooLarge, {}};
    return {DroppedFile::Kind::Lines, PiecesOfDroppedFile(bytes)};
}
