// Test main shared by every test program: a QApplication (tests run with
// QT_QPA_PLATFORM=offscreen) and a private home folder, so that no test
// reads or writes the user's real settings.

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QTemporaryDir home;
    if (!home.isValid())
        return 2;
    const QByteArray root = home.path().toLocal8Bit();
    qputenv("HOME", root);
    qputenv("XDG_CONFIG_HOME", root + "/.config");
    qputenv("XDG_DATA_HOME", root + "/.local/share");
    qputenv("XDG_CACHE_HOME", root + "/.cache");
    qputenv("XDG_DOCUMENTS_DIR", root + "/Documents");
    // Windows that ask the maker's server for something as they open reach
    // no real host in a test: the default points at a local port where
    // nothing answers. Tests that play the server set their own address.
    if (!qEnvironmentVariableIsSet("QUARROW_MAKER_SERVER"))
        qputenv("QUARROW_MAKER_SERVER", "https://127.0.0.1:9");

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quarrow"));
    QApplication::setOrganizationName(QStringLiteral("Velmora"));

    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
