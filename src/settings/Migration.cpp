#include "settings/SettingsStore.h"

#include "common/NamedTexts.h"
#include "platform/Faults.h"
#include "settings/FileWriting.h"
#include "settings/LegacyText.h"
#include "settings/ProgressDisplay.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Carries the settings file and the log folders of older versions into the
// current settings file and data folders, then moves each old item into
// "Old files" so that it is not met again.

namespace {

const QString kPlace = QStringLiteral("[Main] Prefs_CopyOldFiles (method)");
constexpr int kSteps = 4;

QString RequireFolder(const QString& folder, const char* what)
{
    if (folder.isEmpty())
        throw platform::NilObjectException(QString::fromLatin1(what));
    return folder;
}

// Copies a folder tree; false when anything could not be copied.
bool CopyTree(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to))
        return false;
    bool complete = true;
    const QDir source(from);
    const auto entries
        = source.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        const QString target = QDir(to).filePath(entry.fileName());
        if (entry.isDir() && !entry.isSymLink())
            complete = CopyTree(entry.filePath(), target) && complete;
        else
            complete = QFile::copy(entry.filePath(), target) && complete;
    }
    return complete;
}

// Moves an item into a folder under its own name, or "name (2)" and so on
// when that name is taken there. Falls back to copy and delete when a plain
// rename cannot cross file systems. A move that fails leaves the item where
// it was and is not an error. Returns where the item is afterwards.
QString MoveAside(const QString& item, const QString& folder)
{
    const QFileInfo info(item);
    QString target = QDir(folder).filePath(info.fileName());
    for (int n = 2; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++n)
        target = QDir(folder).filePath(QStringLiteral("%1 (%2)").arg(info.fileName()).arg(n));
    if (QDir().rename(item, target))
        return target;
    if (info.isDir()) {
        if (CopyTree(item, target)) {
            QDir(item).removeRecursively();
            return target;
        }
        QDir(target).removeRecursively();
    } else if (QFile::copy(item, target)) {
        QFile::remove(item);
        return target;
    }
    return item;
}

// The proxy password line of an old settings file, emptied: the password
// now lives in the new settings file until the next save moves it to the
// secret store, and the copy kept in "Old files" must not hold it.
QByteArray WithoutProxyPassword(const QByteArray& text)
{
    QByteArray out;
    out.reserve(text.size());
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n')
            ++end;
        QByteArray line = text.mid(start, end - start);
        const qsizetype tab = line.indexOf('\t');
        if (tab >= 0 && line.left(tab).compare("ProxyPassword=", Qt::CaseInsensitive) == 0)
            line.truncate(tab + 1);
        out += line;
        qsizetype next = end;
        if (next < text.size() && text[next] == '\r')
            ++next;
        if (next < text.size() && text[next] == '\n')
            ++next;
        out += text.mid(end, next - end);
        start = next;
    }
    return out;
}

} // namespace

void SettingsStore::Prefs_CopyOldFiles()
{
    bool shown = false;
    auto show = [&](int startValue) {
        if (shown)
            return;
        ProgressDisplay& progress = ProgressWindow();
        progress.Show();
        progress.SetStatus(Multilingua::kUpdatingPreferences());
        progress.SetValue(startValue);
        progress.SetMaximum(kSteps);
        shown = true;
    };

    try {
        // 1. The old settings file, only while there is no current one.
        const QString oldSettings = QDir(OldPreferencesFolder()).filePath(QStringLiteral("Quarrow Preferences"));
        if (QFileInfo(oldSettings).isFile()) {
            const QString settingsFile
                = QDir(RequireFolder(Folder_Prefs, "Folder_Prefs")).filePath(PreferencesFileName());
            if (!QFileInfo::exists(settingsFile)) {
                show(0);
                QByteArray bytes;
                QString error;
                if (!FileWriting::ReadWholeFile(oldSettings, &bytes, &error)) {
                    Log_Exception(kPlace, QStringLiteral("Could not read the old settings file: ") + error);
                } else if (!FileWriting::WriteWholeFile(settingsFile, LegacyText::Decode(bytes).toUtf8(), &error)) {
                    Log_Exception(kPlace, QStringLiteral("Could not write the settings file: ") + error);
                } else {
                    // Only a file carried over is moved aside, so nothing is lost.
                    const QString kept = MoveAside(oldSettings, RequireFolder(Folder_Trash, "Folder_Trash"));
                    const QByteArray scrubbed = WithoutProxyPassword(bytes);
                    if (scrubbed != bytes)
                        FileWriting::WriteWholeFile(kept, scrubbed);
                }
                ProgressWindow().SetValue(1);
            }
        }

        // 2. The old log folders beside the program.
        const struct {
            const char* oldName;
            QString SettingsStore::*destination;
            const char* property;
        } logFolders[] = {
            {"Connection Logs", &SettingsStore::Folder_ConnectionLogs, "Folder_ConnectionLogs"},
            {"Contents Logs", &SettingsStore::Folder_Contents, "Folder_Contents"},
            {"Error Logs", &SettingsStore::Folder_ErrorLogs, "Folder_ErrorLogs"},
        };
        for (int step = 0; step < 3; ++step) {
            const auto& folder = logFolders[step];
            const QFileInfo old(QDir(OldLogsFolder()).filePath(QString::fromLatin1(folder.oldName)));
            if (!old.isDir() || old.isHidden())
                continue;
            show(step + 1);
            const QDir destination(RequireFolder(this->*folder.destination, folder.property));
            bool complete = true;
            // Plain files only: a pipe or device could block start-up when read.
            const auto entries = QDir(old.filePath()).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
            for (const QFileInfo& entry : entries) {
                const QString target = destination.filePath(entry.fileName());
                if (entry.isHidden() || QFileInfo::exists(target) || QFileInfo(target).isSymLink())
                    continue; // what is there already is never overwritten
                QByteArray bytes;
                QString error;
                if (!FileWriting::ReadWholeFile(entry.filePath(), &bytes, &error)) {
                    Log_Exception(kPlace, QStringLiteral("Could not read an old log file: ") + error);
                    complete = false;
                    continue;
                }
                if (!FileWriting::WriteWholeFile(target, LegacyText::Decode(bytes).toUtf8(), &error)) {
                    Log_Exception(kPlace, QStringLiteral("Could not write a log file: ") + error);
                    complete = false;
                }
            }
            // A folder not wholly carried over stays, to be tried again next start.
            if (complete)
                MoveAside(old.filePath(), RequireFolder(Folder_Trash, "Folder_Trash"));
            ProgressWindow().SetValue(step + 2);
        }

        if (shown)
            CloseProgressWindow();
    } catch (const platform::RuntimeFault& fault) {
        CloseProgressWindow();
        Log_Exception(kPlace, fault.FaultText());
    }
}
