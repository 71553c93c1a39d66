/*
 * Collects a response body in memory and moves it to a temporary file once it would exceed the
 * limit. Expect, called before the first Write, picks the place from an announced length; each
 * Write then appends there, and a body that has moved stays in the file. At the end Spooled tells
 * whether TakeFile or TakeBytes has it.
 */
#include "platform/HttpBody.h"

#include <QDir>
#include <QTemporaryFile>
#include <utility>

namespace platform {

HttpBody::HttpBody(qint64 spoolLimit, const QString& spoolFolder)
    : m_limit(spoolLimit),
      m_folder(spoolFolder.isEmpty() ? QDir::tempPath() : spoolFolder)
{
}

HttpBody::~HttpBody() = default;

bool HttpBody::Expect(qint64 length)
{
    if (m_file || m_size > 0 || length < 0)
        return true;
    if (length > m_limit)
        return toFile();
    if (length > 0) {
        m_bytes.reserve(length);
        m_memoryPeak = qMax(m_memoryPeak, qint64(m_bytes.capacity()));
    }
    return true;
}

bool HttpBody::Write(QByteArrayView bytes)
{
    m_size += bytes.size();
    if (!m_file && m_bytes.size() + bytes.size() > m_limit && !toFile())
        return false;
    if (m_file)
        return m_file->write(bytes.data(), bytes.size()) == bytes.size();
    keepInMemory(bytes);
    return true;
}

// What is in memory moves to the file, and the memory is given back.
bool HttpBody::toFile()
{
    QDir().mkpath(m_folder);
    auto file = std::make_unique<QTemporaryFile>(m_folder + QStringLiteral("/.quarrow-XXXXXX.part"));
    // m_file is set only after the copy succeeded, so on failure the bytes stay in memory and the
    // temporary file is removed.
    if (!file->open() || file->write(m_bytes) != m_bytes.size())
        return false;
    m_file = std::move(file);
    m_bytes = QByteArray();
    return true;
}

void HttpBody::keepInMemory(QByteArrayView bytes)
{
    // A body of unknown length grows geometrically, but never past the
    // limit: what would not fit went to the file instead.
    const qint64 needed = qint64(m_bytes.size()) + bytes.size();
    // With a limit of 100 and a capacity of 40, needing 50 reserves 80; at capacity 80, needing 90
    // reserves 100 rather than 160.
    if (needed > m_bytes.capacity())
        m_bytes.reserve(qMin(qMax(needed, 2 * qint64(m_bytes.capacity())), qMax(needed, m_limit)));
    m_bytes.append(bytes);
    m_memoryPeak = qMax(m_memoryPeak, qint64(m_bytes.capacity()));
}

QByteArray HttpBody::TakeBytes()
{
    return std::exchange(m_bytes, QByteArray());
}

QString HttpBody::TakeFile()
{
    if (!m_file)
        return {};
    m_file->flush();
    m_file->setAutoRemove(false);
    // Read before reset destroys the object; with auto-removal off, the file outlives it.
    QString name = m_file->fileName();
    m_file.reset();
    return name;
}

} // namespace platform
