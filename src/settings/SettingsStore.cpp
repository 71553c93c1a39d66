#include "settings/SettingsStore.h"

#include "platform/Faults.h"
#include "platform/SecretStore.h"
#include "platform/SpecialFolders.h"
#include "settings/FileWriting.h"
#include "settings/PreferencesFile.h"
#include "settings/ProgressDisplay.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Reading and writing "Preferences.ini", and the proxy password in the
// secret store.

namespace {

const QString kLoadPlace = QStringLiteral("[Main] LoadSettings (method)");
const QString kSavePlace = QStringLiteral("[Main] SaveSettings (method)");

} // namespace

// Gives an older "Quarrow.ini" the current name; never replaces an existing
// "Preferences.ini" (the older file is then left where it is).
void SettingsStore::RenameOlderPreferencesFile()
{
    if (Folder_Prefs.isEmpty())
        throw platform::NilObjectException(QStringLiteral("Folder_Prefs"));
    const QDir folder(Folder_Prefs);
    const QString older = folder.filePath(OlderPreferencesFileName());
    const QString current = folder.filePath(PreferencesFileName());
    if (QFileInfo(older).isFile() && !QFileInfo::exists(current))
        QFile::rename(older, current); // QFile::rename never overwrites
}

void SettingsStore::Prefs_Load()
{
    m_loadRepair = PreferencesRepair();
    try {
        RenameOlderPreferencesFile();
        Prefs_SetDefaults();
        const QString path = QDir(Folder_Prefs).filePath(PreferencesFileName());
        bool readable = true;
        if (!QFileInfo::exists(path))
            readable = WriteFirstRunFile(path);
        if (readable) {
            ReadPreferencesFile(path);
            // Saved with the next save of the preferences (every dump
            // window saves them when it closes).
            Map_AddNewBuiltInRows();
        }
        LoadProxyPassword();
    } catch (const platform::RuntimeFault& fault) {
        Log_Exception(kLoadPlace, fault.FaultText());
    }
}

// A file that gives no setting at all is unreadable; one cut short, or one
// without file types (with which a dump would save nothing), is incomplete.
void SettingsStore::ReadPreferencesFile(const QString& path)
{
    QByteArray bytes;
    QString error;
    if (!FileWriting::ReadWholeFile(path, &bytes, &error)) {
        Log_Exception(kLoadPlace, QStringLiteral("Could not read the preferences file: ") + error);
        RepairPreferencesFile(path, PreferencesDamage::Unreadable, nullptr);
        return;
    }
    const QByteArray read = bytes;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    bool cut = false;
    const QString text = PreferencesFile::WholeLines(QString::fromUtf8(bytes), &cut);
    const PreferencesFile::ReadSummary summary
        = PreferencesFile::Read(*this, text, [this](const QStringList& columns, qint64 iconNumber) {
              Map_SetEntry(columns.value(0), columns.value(1), columns.value(2), columns.value(3), columns.value(4),
                           columns.value(5), columns.value(6), columns.value(7), iconNumber);
          });
    if (summary.knownLines == 0) {
        RepairPreferencesFile(path, PreferencesDamage::Unreadable, &read);
    } else if (cut || summary.mapRows == 0) {
        // A file cut off in its file types holds only some of them: the
        // built-in map replaces them.
        if (cut && summary.endsInMap)
            etx_map.Clear();
        RepairPreferencesFile(path, PreferencesDamage::Incomplete, &read);
    }
}

// Keeps what was read, takes the built-in file types when none were read,
// keeps the damaged file aside and writes the repaired one in its place.
void SettingsStore::RepairPreferencesFile(const QString& path, PreferencesDamage damage, const QByteArray* bytes)
{
    m_loadRepair.damage = damage;
    if (etx_map.LastRow() == 0)
        Map_Init();
    m_loadRepair.keptAs = KeepDamagedFile(path, bytes);
    if (m_loadRepair.keptAs.isEmpty()) {
        m_keepDamagedFile = true;
        Log_Exception(kLoadPlace, QStringLiteral("The damaged preferences file could not be kept aside; the "
                                                 "settings are not saved in this run"));
        return;
    }
    Log_Exception(kLoadPlace,
                  QStringLiteral("The preferences file was damaged; it was kept as ") + m_loadRepair.keptAs);
    QString error;
    if (!FileWriting::WriteWholeFile(path, PreferencesFile::Compose(*this, PreferencesFile::Layout::Saved), &error))
        Log_Exception(kLoadPlace, QStringLiteral("Could not save the preferences file: ") + error);
}

// The default file: the defaults just given and the built-in file-type map,
// which comes back into the map when the file is read. When the file cannot
// be written the built-in map stays in memory, so that this run still knows
// its file types.
bool SettingsStore::WriteFirstRunFile(const QString& path)
{
    Map_Init();
    const QByteArray bytes = PreferencesFile::Compose(*this, PreferencesFile::Layout::FirstRun);
    QString error;
    if (FileWriting::WriteWholeFile(path, bytes, &error)) {
        etx_map.Clear();
        return true;
    }
    Log_Exception(kLoadPlace, QStringLiteral("Could not create the preferences file: ") + error);
    return false;
}

void SettingsStore::Prefs_Save()
{
    if (m_keepDamagedFile)
        return;
    try {
        RenameOlderPreferencesFile();
        const QString path = QDir(Folder_Prefs).filePath(PreferencesFileName());
        StoreProxyPassword();
        const QByteArray bytes = PreferencesFile::Compose(*this, PreferencesFile::Layout::Saved);
        QString error;
        if (!FileWriting::WriteWholeFile(path, bytes, &error))
            Log_Exception(kSavePlace, QStringLiteral("Could not save the preferences file: ") + error);
    } catch (const platform::RuntimeFault& fault) {
        Log_Exception(kSavePlace, fault.FaultText());
    }
}

// The password kept in the secret store wins over one found (rotated) in an
// older file; that one stays in memory and moves to the store at the next save.
void SettingsStore::LoadProxyPassword()
{
    const auto result = platform::SecretStore::Default().Read(ProxyPasswordService(), SecretKeyProxyPassword());
    switch (result.status) {
    case platform::SecretStore::Status::Ok:
        Prefs_ProxyPassword = result.secret;
        m_storedProxyPassword = result.secret;
        m_storedProxyPasswordKnown = true;
        break;
    case platform::SecretStore::Status::NotFound:
        m_storedProxyPassword.clear();
        m_storedProxyPasswordKnown = true;
        break;
    case platform::SecretStore::Status::Unavailable:
        m_storedProxyPasswordKnown = false;
        // Only worth a line in the error log when a proxy login is set up.
        if (!Prefs_ProxyPassword.isEmpty() || !Prefs_ProxyUserID.isEmpty())
            ReportSecretStoreUnavailable(kLoadPlace, result.error);
        break;
    }
}

// Writes the store only when the password differs from what it holds. An
// empty password removes the entry, but only one this run knows of, so that
// a run that never read the store cannot wipe it.
void SettingsStore::StoreProxyPassword()
{
    if (m_storedProxyPasswordKnown && Prefs_ProxyPassword == m_storedProxyPassword)
        return;
    if (!m_storedProxyPasswordKnown && Prefs_ProxyPassword.isEmpty())
        return;
    // The store may run the event loop while it answers: work on a copy.
    const QString password = Prefs_ProxyPassword;
    auto& store = platform::SecretStore::Default();
    QString error;
    platform::SecretStore::Status status;
    if (password.isEmpty())
        status = store.Remove(ProxyPasswordService(), SecretKeyProxyPassword(), &error);
    else
        status = store.Write(ProxyPasswordService(), SecretKeyProxyPassword(), password, &error);
    if (status == platform::SecretStore::Status::Unavailable) {
        ReportSecretStoreUnavailable(kSavePlace, error);
        return;
    }
    m_storedProxyPassword = password;
    m_storedProxyPasswordKnown = true;
}

// Said once per run. The text names the store's complaint, never a secret.
void SettingsStore::ReportSecretStoreUnavailable(const QString& place, const QString& why)
{
    if (m_secretStoreReported)
        return;
    m_secretStoreReported = true;
    QString text = QStringLiteral("Secret store unavailable");
    if (!why.isEmpty())
        text += QStringLiteral(" (") + why + QLatin1Char(')');
    text += QStringLiteral(": the proxy password is kept for this run only");
    Log_Exception(place, text);
}

ProgressDisplay& SettingsStore::ProgressWindow()
{
    // Shows nothing and is never cancelled.
    class NoProgress : public ProgressDisplay {
    public:
        void Show() override {}
        void SetStatus(const QString&) override {}
        void SetMaximum(int) override {}
        void SetValue(double) override {}
        void ShowCancelButton(bool) override {}
        bool CancelPressed() const override { return false; }
        void Close() override {}
    };
    static NoProgress none;
    return none;
}

QString SettingsStore::OldLogsFolder() const
{
    return platform::ApplicationFolder();
}

QString SettingsStore::OldPreferencesFolder() const
{
    return platform::PreferencesFolder();
}
