#include "crawler/SavedFiles.h"

#include <QDir>
#include <QHash>

void SavedFiles::Reset(const QString& downloadFolder)
{
    m_root = downloadFolder.isEmpty() ? QString() : QDir::cleanPath(downloadFolder);
    m_files.clear();
    m_topFolders.clear();
}

void SavedFiles::Add(const QString& file)
{
    const QString path = QDir::cleanPath(file);
    m_files.insert(qHash(path));
    if (m_root.isEmpty())
        return;
    const QString relative = QDir(m_root).relativeFilePath(path);
    if (relative.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(relative))
        return;  // not under the download folder (the folder setting changed meanwhile)
    const QString top = relative.contains(QLatin1Char('/')) ? relative.section(QLatin1Char('/'), 0, 0) : QString();
    if (!m_topFolders.contains(top))
        m_topFolders.append(top);
}

QString SavedFiles::SiteFolder() const
{
    if (m_topFolders.isEmpty())
        return m_files.isEmpty() ? QString() : m_root;
    if (m_topFolders.size() > 1 || m_topFolders.first().isEmpty())
        return m_root;
    return m_root + QLatin1Char('/') + m_topFolders.first();
}
