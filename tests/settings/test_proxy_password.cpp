// The proxy password: kept in the secret store, never in the file.

#include "SettingsFixture.h"

#include "settings/PreferencesFile.h"

#include <QCoreApplication>

using ProxyPasswordTest = SettingsTest;

namespace {
const QString kEntry = QStringLiteral("Quarrow/ProxyPassword");
}

TEST_F(ProxyPasswordTest, SaveStoresThePasswordAndTheFileLineStaysEmpty)
{
    store.Prefs_Load();
    store.Prefs_ProxyPassword = QStringLiteral("hunter2");
    store.Prefs_Save();
    EXPECT_EQ(secrets.entries.value(kEntry), "hunter2");
    const QByteArray file = ReadFile(PrefsFile());
    EXPECT_TRUE(file.contains("\r\nProxyPassword=\t\r\n"));
    EXPECT_FALSE(file.contains("hunter2"));
    EXPECT_FALSE(file.contains("uhagre2"));

    // A changed password changes the entry, not the file.
    store.Prefs_ProxyPassword = QStringLiteral("changed");
    store.Prefs_Save();
    EXPECT_EQ(secrets.entries.value(kEntry), "changed");
    EXPECT_EQ(ReadFile(PrefsFile()), file);

    // Saving again without a change does not touch the store.
    const int writes = secrets.writes;
    store.Prefs_Save();
    EXPECT_EQ(secrets.writes, writes);

    // An emptied password removes the entry.
    store.Prefs_ProxyPassword.clear();
    store.Prefs_Save();
    EXPECT_FALSE(secrets.entries.contains(kEntry));
}

TEST_F(ProxyPasswordTest, StoredPasswordWinsOverARotatedOneInTheFile)
{
    secrets.entries.insert(kEntry, QStringLiteral("from-store"));
    WriteFile(PrefsFile(), "ProxyPassword=\tsebz-svyr\r\n");
    store.Prefs_Load();
    EXPECT_EQ(store.Prefs_ProxyPassword, "from-store");
}

TEST_F(ProxyPasswordTest, RotatedPasswordOfAnOlderFileMovesToTheStoreAtTheNextSave)
{
    WriteFile(PrefsFile(), "ProxyUserID=\tme\r\nProxyPassword=\tbyq-cnff\r\n" + kOneMapRow);
    store.Prefs_Load();
    EXPECT_EQ(store.Prefs_ProxyPassword, "old-pass");
    store.Prefs_Save();
    EXPECT_EQ(secrets.entries.value(kEntry), "old-pass");
    const QByteArray file = ReadFile(PrefsFile());
    EXPECT_FALSE(file.contains("byq-cnff"));
    EXPECT_FALSE(file.contains("old-pass"));
    EXPECT_TRUE(store.log.isEmpty());
}

TEST_F(ProxyPasswordTest, WithoutAStoreThePasswordLivesForTheRunOnly)
{
    secrets.available = false;
    WriteFile(PrefsFile(), "ProxyUserID=\tme\r\nProxyPassword=\tbyq-cnff\r\n" + kOneMapRow);
    store.Prefs_Load();
    EXPECT_EQ(store.Prefs_ProxyPassword, "old-pass"); // usable for this run
    store.Prefs_ProxyPassword = QStringLiteral("typed-now");
    store.Prefs_Save();
    store.Prefs_Save();
    EXPECT_EQ(store.Prefs_ProxyPassword, "typed-now");

    const QByteArray file = ReadFile(PrefsFile());
    EXPECT_TRUE(file.contains("\r\nProxyPassword=\t\r\n"));
    for (const char* secret : {"old-pass", "byq-cnff", "typed-now", "glcrq-abj"})
        EXPECT_FALSE(file.contains(secret)) << secret;

    // Said once, and without the password.
    ASSERT_EQ(store.log.size(), 1);
    EXPECT_TRUE(store.log[0].startsWith("[Main] LoadSettings (method) - Secret store unavailable"));
    EXPECT_TRUE(store.log[0].contains("kept for this run only"));
    EXPECT_FALSE(store.log[0].contains("old-pass"));
    EXPECT_FALSE(store.log[0].contains("typed-now"));
}

TEST_F(ProxyPasswordTest, ARunThatNeverReadTheStoreDoesNotWipeIt)
{
    secrets.entries.insert(kEntry, QStringLiteral("keep me"));
    store.Prefs_Save(); // no load before: the empty password means nothing
    EXPECT_EQ(secrets.entries.value(kEntry), "keep me");
}

// The desktop's Secret Service. The test command runs every test inside a
// private D-Bus session with an unlocked keyring of its own (with-keyring.sh);
// run alone without one, the test is skipped rather than touch the user's
// own keyring.
TEST(SecretServiceTest, RealStoreRoundTripAndSettingsThroughIt)
{
    if (!qEnvironmentVariableIsSet("QUARROW_SECRET_SERVICE"))
        GTEST_SKIP() << "needs the private keyring of tools/with-keyring.sh";

    platform::KeychainSecretStore keychain;
    const QString service = QStringLiteral("Quarrow-test-%1").arg(QCoreApplication::applicationPid());
    EXPECT_EQ(keychain.Read(service, "ProxyPassword").status, platform::SecretStore::Status::NotFound);
    QString error;
    ASSERT_EQ(keychain.Write(service, "ProxyPassword", QStringLiteral("pä$$ wörd"), &error),
              platform::SecretStore::Status::Ok)
        << error.toStdString();
    const auto read = keychain.Read(service, "ProxyPassword");
    ASSERT_EQ(read.status, platform::SecretStore::Status::Ok) << read.error.toStdString();
    EXPECT_EQ(read.secret, QStringLiteral("pä$$ wörd"));
    EXPECT_EQ(keychain.Remove(service, "ProxyPassword"), platform::SecretStore::Status::Ok);
    EXPECT_EQ(keychain.Read(service, "ProxyPassword").status, platform::SecretStore::Status::NotFound);

    // The settings through the default (real) store: saved, then read back
    // by a fresh run; the file never holds the password.
    QTemporaryDir dir;
    platform::SecretStore::Install(nullptr);
    TestStore first;
    first.secretService = service;
    first.Folder_Prefs = dir.path();
    first.Prefs_Load();
    first.Prefs_ProxyPassword = QStringLiteral("real-secret");
    first.Prefs_Save();
    EXPECT_TRUE(first.log.isEmpty()) << first.log.join('\n').toStdString();
    const QByteArray file = [&] {
        QFile f(QDir(dir.path()).filePath("Preferences.ini"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    EXPECT_FALSE(file.contains("real-secret"));
    EXPECT_FALSE(file.contains(PreferencesFile::Rot13("real-secret").toUtf8()));

    TestStore second;
    second.secretService = service;
    second.Folder_Prefs = dir.path();
    second.Prefs_Load();
    EXPECT_EQ(second.Prefs_ProxyPassword, "real-secret");
    second.Prefs_ProxyPassword.clear();
    second.Prefs_Save();
    EXPECT_EQ(platform::SecretStore::Default().Read(service, "ProxyPassword").status,
              platform::SecretStore::Status::NotFound);
}
