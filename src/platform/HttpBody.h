#pragma once
// Where the body of one response goes while it arrives: memory up to the
// spool limit, a temporary file in the spool folder beyond it. The memory
// it holds never passes the limit, however the body arrives (a buffer grown
// by doubling alone could reach twice it).

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <memory>

class QTemporaryFile;

namespace platform {

class HttpBody {
public:
    HttpBody(qint64 spoolLimit, const QString& spoolFolder);
    ~HttpBody();

    // The length the head announced (-1: none): a body that fits is given
    // its memory at once, a larger one goes to the file from its first byte.
    bool Expect(qint64 length);
    // False when the bytes could not be kept (the file could not be made
    // or written).
    bool Write(QByteArrayView bytes);

    qint64 Size() const { return m_size; }
    // The most memory the body held (capacity in bytes).
    qint64 MemoryPeak() const { return m_memoryPeak; }

    // Hands the body over: in memory, or (Spooled) in the file, which is
    // then the taker's to move or remove.
    bool Spooled() const { return m_file != nullptr; }
    QByteArray TakeBytes();
    QString TakeFile();

private:
    bool toFile();
    void keepInMemory(QByteArrayView bytes);

    qint64 m_limit;
    QString m_folder;
    QByteArray m_bytes;
    std::unique_ptr<QTemporaryFile> m_file;
    qint64 m_size = 0;
    qint64 m_memoryPeak = 0;
};

} // namespace platform
