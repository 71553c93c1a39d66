#pragma once
// A settings store for tests: records what it reports to the error log,
// plays the progress window with a fake and takes its folders from a
// private temporary folder. The secret store is an in-memory one.

#include "platform/SecretStore.h"
#include "settings/ProgressDisplay.h"
#include "settings/SettingsStore.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// One file-type row: a whole preferences file has at least one (a file
// without any is repaired as incomplete).
inline const QByteArray kOneMapRow = "/Etx_Map_entry=\tWeb page\ttext/html\t.html\thtml\t\t\t1\t1\t610\r\n";

class FakeProgress : public ProgressDisplay {
public:
    void Show() override
    {
        calls << QStringLiteral("show");
        open = true;
    }
    void SetStatus(const QString& text) override { calls << QStringLiteral("status ") + text; }
    void SetMaximum(int maximum) override { calls << QStringLiteral("max %1").arg(maximum); }
    void SetValue(double value) override { calls << QStringLiteral("value %1").arg(value); }
    void ShowCancelButton(bool visible) override { calls << QStringLiteral("cancel %1").arg(visible); }
    bool CancelPressed() const override { return false; }
    void Close() override
    {
        calls << QStringLiteral("close");
        open = false;
    }

    QStringList calls;
    bool open = false;
};

class TestStore : public SettingsStore {
public:
    void Log_Exception(const QString& place, const QString& fault) override { log << place + " - " + fault; }

    QString OldLogsFolder() const override { return oldLogsFolder; }
    QString OldPreferencesFolder() const override { return oldPreferencesFolder; }
    ProgressDisplay& ProgressWindow() override { return progress; }
    void CloseProgressWindow() override { progress.Close(); }
    QString ProxyPasswordService() const override
    {
        return secretService.isEmpty() ? SettingsStore::ProxyPasswordService() : secretService;
    }

    QStringList log;
    FakeProgress progress;
    QString oldLogsFolder;
    QString oldPreferencesFolder;
    QString secretService;
};

// A fresh folder per test with the settings folder made and an in-memory
// secret store installed.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        platform::SecretStore::Install(&secrets);
        store.Folder_Prefs = Path("prefs");
        QDir().mkpath(store.Folder_Prefs);
    }
    void TearDown() override { platform::SecretStore::Install(nullptr); }

    QString Path(const QString& relative) const { return dir.filePath(relative); }
    QString PrefsFile() const { return QDir(store.Folder_Prefs).filePath(QStringLiteral("Preferences.ini")); }

    static QByteArray ReadFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void WriteFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        file.write(bytes);
    }

    QTemporaryDir dir;
    platform::MemorySecretStore secrets;
    TestStore store;
};
