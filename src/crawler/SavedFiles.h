#pragma once
// The files one dump has written, as its workers save them. A file written
// twice (two addresses that differ only in their query, say) counts once,
// so the count never claims more files than the dump left on disk. The
// folders right under the download folder that received files tell where
// the copy of a site is.
//
// Files are remembered by a 64-bit hash of their path, not by the path:
// a dump of a million files keeps a few megabytes less, and two paths
// sharing a hash are far less likely than a disk error.

#include <QSet>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class SavedFiles {
public:
    // Forgets everything; later files are placed under this download folder.
    void Reset(const QString& downloadFolder);
    // A file was written (its full path).
    void Add(const QString& file);

    qint64 Count() const { return m_files.size(); }
    // The one folder right under the download folder that holds every file
    // saved (the site's folder); the download folder itself when files went
    // to several such folders or straight into it; empty when none was saved.
    QString SiteFolder() const;

private:
    QString m_root;
    QSet<size_t> m_files;
    QStringList m_topFolders; // in the order first written; "" for the download folder itself
};
