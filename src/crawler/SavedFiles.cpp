#include "crawler/SavedFiles.h"

#include <QDir>
#include <QHash>

namespace {

// Whether QDir::cleanPath could change path: a doubled or trailing slash,
// a "." or ".." segment (any segment starting with a dot is taken as one)
// or a leading dot. Saved files' paths are clean already: no copy for them.
bool MayNeedCleaning(const QString& path)
{
    return path.isEmpty() || path.startsWith(QLatin1Char('.')) || (path.size() > 1 && path.endsWith(QLatin1Char('/')))
           || path.contains(QLatin1String("//")) || path.contains(QLatin1String("/."));
}

} // namespace

void SavedFiles::Reset(const QString& downloadFolder)
{
    m_root = downloadFolder.isEmpty() ? QString() : QDir::cleanPath(downloadFolder);
    m_files.clear();
    m_topFolders.clear();
}

void SavedFiles::Add(const QString& file)
{
    const QString path = MayNeedCleaning(file) ? QDir::cleanPath(file) : file;
    m_files.insert(qHash(path));
    if (m_root.isEmpty())
        return;
    QStringView relative;
    QString computed;
    const qsizetype rootLength = m_root.endsWith(QLatin1Char('/')) ? m_root.size() : m_root.size() + 1;
    if (path.size() > rootLength && path.startsWith(m_root) && path.at(rootLength - 1) == QLatin1Char('/')) {
        relative = QStringView(path).sliced(rootLength); // under the folder, the usual case: no path arithmetic
    } else {
        computed = QDir(m_root).relativeFilePath(path);
        if (computed.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(computed))
            return; // not under the download folder (the folder setting changed meanwhile)
        relative = computed;
    }
    const qsizetype slash = relative.indexOf(QLatin1Char('/'));
    const QStringView top = slash < 0 ? QStringView() : relative.first(slash);
    for (const QString& known : std::as_const(m_topFolders))
        if (known == top)
            return;
    m_topFolders.append(top.toString());
}

QString SavedFiles::SiteFolder() const
{
    if (m_topFolders.isEmpty())
        return m_files.isEmpty() ? QString() : m_root;
    if (m_topFolders.size() > 1 || m_topFolders.first().isEmpty())
        return m_root;
    return m_root + QLatin1Char('/') + m_topFolders.first();
}
