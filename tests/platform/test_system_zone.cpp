// The system's zone file is read once at start-up, and again when it
// changes while the program runs: local times follow the file as they
// did when the C library looked it up at every conversion.

#include "platform/SystemZone.h"

#include "platform/DesktopServices.h"

#include "testkit/ScopedTimeZone.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QThread>

#include <ctime>

namespace {

// A zone file of one fixed offset from UTC (the oldest form of the format:
// no transitions, one local time type).
QByteArray FixedZoneFile(qint32 secondsEastOfUtc)
{
    auto bigEndian = [](quint32 value) {
        QByteArray bytes(4, '\0');
        for (int i = 0; i < 4; ++i)
            bytes[i] = static_cast<char>((value >> (24 - 8 * i)) & 0xff);
        return bytes;
    };
    QByteArray file = "TZif";
    file += QByteArray(16, '\0'); // version 1, reserved
    for (const quint32 count :
         {0u, 0u, 0u, 0u, 1u, 4u}) // UT/local, standard/wall, leap seconds, transitions, types, name bytes
        file += bigEndian(count);
    file += bigEndian(static_cast<quint32>(secondsEastOfUtc));
    file += '\0'; // not daylight-saving time
    file += '\0'; // name at 0
    file += QByteArray("ZZZ", 4);
    return file;
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path); // replaced in one step, as the system's tools do
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

int LocalOffset()
{
    return QDateTime(QDate(2026, 6, 1), QTime(12, 0)).offsetFromUtc();
}

} // namespace

using platform::SystemZone;

// TZ not set, and a zone file of +1 h read at start-up.
class PinnedZone : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(WriteFile(path, FixedZoneFile(3600)));
        SystemZone::ReadOnce(QFile::encodeName(path));
    }

    const testkit::ScopedTimeZone saved{nullptr};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("localtime"));
};

TEST_F(PinnedZone, ZoneFileChangedWhileRunningIsFollowed)
{
    EXPECT_EQ(qgetenv("TZ"), ":" + QFile::encodeName(path));
    EXPECT_EQ(LocalOffset(), 3600);

    const SystemZone follower;
    struct Change {
        const char* what;
        qint32 offset;
    };
    const Change changes[] = {{"file replaced", 3 * 3600}, {"replaced again", -5 * 3600}, {"back", 3600}};
    for (const Change& change : changes) {
        ASSERT_TRUE(WriteFile(path, FixedZoneFile(change.offset))) << change.what;
        const QDeadlineTimer deadline(10000);
        while (LocalOffset() != change.offset && !deadline.hasExpired()) {
            QCoreApplication::processEvents();
            QThread::msleep(5);
        }
        EXPECT_EQ(LocalOffset(), change.offset) << change.what;
        EXPECT_EQ(qgetenv("TZ"), ":" + QFile::encodeName(path)) << change.what;
    }
}

TEST(SystemZone, ZoneChosenByTheUserIsLeftAlone)
{
    const testkit::ScopedTimeZone saved(nullptr);
    qputenv("TZ", "XXX-2");
    tzset();
    SystemZone::ReadOnce("/nonexistent/localtime");
    EXPECT_EQ(qgetenv("TZ"), QByteArray("XXX-2"));
    const SystemZone follower;
    EXPECT_EQ(LocalOffset(), 2 * 3600);
    EXPECT_FALSE(SystemZone::Pinned());
    EXPECT_EQ(SystemZone::ChildEnvironment().value(QStringLiteral("TZ")), QStringLiteral("XXX-2"));
}

// A browser or file manager started to open a saved page finds the
// system's zone as it would on its own, not the TZ pinned here.
TEST_F(PinnedZone, ProgramsOpenedGetTheEnvironmentWithoutThePinnedZone)
{
    ASSERT_TRUE(SystemZone::Pinned());

    // A stand-in opener that writes down what it got.
    const QString report = dir.filePath(QStringLiteral("opened"));
    const QString opener = dir.filePath(QStringLiteral("xdg-open"));
    ASSERT_TRUE(WriteFile(opener, "#!/bin/sh\nprintf '%s|%s' \"${TZ-none}\" \"$1\" > \"$0.part\" && mv \"$0.part\" '"
                                      + QFile::encodeName(report) + "'\n"));
    ASSERT_TRUE(QFile::setPermissions(opener, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QByteArray searchPath = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(dir.path()) + ":" + searchPath);

    platform::SystemDesktopServices services;
    const bool opened = services.OpenUrl(QUrl(QStringLiteral("https://example.org/a page?x=1")));
    qputenv("PATH", searchPath);
    ASSERT_TRUE(opened);
    const QDeadlineTimer deadline(10000);
    while (!QFile::exists(report) && !deadline.hasExpired())
        QThread::msleep(5);
    QFile file(report);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("none|https://example.org/a%20page?x=1"));
    // This program keeps its own.
    EXPECT_EQ(qgetenv("TZ"), ":" + QFile::encodeName(path));
}
