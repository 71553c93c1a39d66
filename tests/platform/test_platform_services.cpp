/*
 * Checks small services that stand between the program and the desktop, mostly by replacing the
 * system's side with something the test can observe. Log, beep and localization take a
 * process-wide hook; a test installs one, makes its calls and then installs an empty one, which
 * brings back the default behaviour. Opening a file is tested with a script put first on PATH
 * under the name of the desktop's opener. Screens and the running system's description are
 * compared with what Qt reports or checked for plausible form.
 */
#include "platform/Beep.h"
#include "platform/DesktopServices.h"
#include "platform/Localization.h"
#include "platform/OperatingSystem.h"
#include "platform/Screens.h"
#include "platform/SystemLog.h"

#include "common/SystemDescription.h"
#include "testkit/QtPrinters.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

TEST(DesktopScreens, MainScreenComesFirstWithItsAvailableArea)
{
    const std::vector<platform::ScreenArea> screens = platform::DesktopScreens().List();
    ASSERT_EQ(screens.size(), size_t(QGuiApplication::screens().size()));
    // The checks below index the first entry, so an empty list has to stop the test here.
    ASSERT_FALSE(screens.empty());
    EXPECT_EQ(screens[0].full, QGuiApplication::primaryScreen()->geometry());
    EXPECT_EQ(screens[0].available, QGuiApplication::primaryScreen()->availableGeometry());
    EXPECT_FALSE(screens[0].available.isEmpty());
}

TEST(OperatingSystem, DescriptionNamesTheSystemOrSaysUnknown)
{
    // Empty, blank and "unknown" in any of the forms tried give the same answer, while a real name
    // passes through unchanged.
    EXPECT_EQ(platform::OperatingSystemDescriptionFrom(QString()), QStringLiteral("Unknown"));
    EXPECT_EQ(platform::OperatingSystemDescriptionFrom(QStringLiteral("  ")), QStringLiteral("Unknown"));
    EXPECT_EQ(platform::OperatingSystemDescriptionFrom(QStringLiteral("unknown")), QStringLiteral("Unknown"));
    EXPECT_EQ(platform::OperatingSystemDescriptionFrom(QStringLiteral("Debian GNU/Linux 12 (bookworm)")),
              QStringLiteral("Debian GNU/Linux 12 (bookworm)"));
    // The real name differs from machine to machine, so only its form is checked: not empty and
    // without outer spaces.
    const QString running = GetWindowsVersionName();
    EXPECT_FALSE(running.isEmpty());
    EXPECT_EQ(running, running.trimmed());
}

TEST(SystemLog, SendsOneLinePerCall)
{
    std::vector<QString> lines;
    platform::InstallSystemLogHook([&](const QString& line) { lines.push_back(line); });
    platform::SystemLog(QStringLiteral("*** DEBUG INFO: [HTTP_Socket] Connect (method)\r\nforged line"));
    // The hook holds a reference to `lines`, so it must be gone before the test returns.
    platform::InstallSystemLogHook({});
    ASSERT_EQ(lines.size(), 1u);
    // The carriage return and the line feed each become a space, hence two before "forged". Text
    // inside a message therefore cannot start a log line of its own.
    EXPECT_EQ(lines[0], QStringLiteral("*** DEBUG INFO: [HTTP_Socket] Connect (method)  forged line"));
    platform::SystemLog(QStringLiteral("quarrow test line with %s %n format characters")); // must not crash
}

TEST(Beep, HookReplacesTheSystemBeep)
{
    int beeps = 0;
    platform::InstallBeepHook([&] { ++beeps; });
    platform::Beep();
    platform::Beep();
    // Removed before the last beep, which must leave the count at 2.
    platform::InstallBeepHook({});
    EXPECT_EQ(beeps, 2);
    platform::Beep(); // the real one: no hook called
    EXPECT_EQ(beeps, 2);
}

TEST(Localization, AnswersTheDefaultUnlessALookupIsInstalled)
{
    EXPECT_EQ(platform::SystemGetLocalizedString(QStringLiteral("A.kB"), QStringLiteral("Default"), QString()),
              QStringLiteral("Default"));
    // The answer is built from the name and the language, "A.kB" and "FR" giving "A.kB/FR", which
    // shows that both reach the lookup and that the default is not used.
    platform::InstallLocalizedStringLookup([](const QString& name, const QString&, const QString& language) {
        return name + QLatin1Char('/') + language;
    });
    EXPECT_EQ(
        platform::SystemGetLocalizedString(QStringLiteral("A.kB"), QStringLiteral("Default"), QStringLiteral("FR")),
        QStringLiteral("A.kB/FR"));
    platform::InstallLocalizedStringLookup({});
    EXPECT_EQ(
        platform::SystemGetLocalizedString(QStringLiteral("A.kB"), QStringLiteral("Default"), QStringLiteral("FR")),
        QStringLiteral("Default"));
}

// The desktop's opener is watched to its end: its exit code says whether a
// program took the file (xdg-open exits 2 for a missing file, 3 when no
// program opens the type, 4 when the program failed).
TEST(DesktopServices, OpeningAFileReportsWhetherAProgramTookIt)
{
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    const QByteArray savedPath = qgetenv("PATH");
    // Put in front, so that the script is found before any installed xdg-open, while the shell's
    // own tools remain reachable.
    qputenv("PATH", QFile::encodeName(bin.path()) + ":" + savedPath);
    platform::SystemDesktopServices desktop;
    for (const int code : {0, 2, 3, 4}) {
        QFile opener(bin.filePath("xdg-open"));
        ASSERT_TRUE(opener.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The script notes its first argument and exits with the code under test. Were the path
        // split at its space, the note would hold only "/docs/User".
        opener.write("#!/bin/sh\necho \"$1\" > \"" + QFile::encodeName(bin.filePath("asked")) + "\"\nexit "
                     + QByteArray::number(code) + "\n");
        // Closed before it is run: this writes out the buffered text, and Linux refuses to execute
        // a file that is still open for writing.
        opener.close();
        opener.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

        // Empty until the callback runs, which keeps "no answer yet" apart from the answer false.
        std::optional<bool> opened;
        desktop.OpenFileThen(QStringLiteral("/docs/User Guide.rtf"), [&opened](bool answer) { opened = answer; });
        QElapsedTimer waited;
        waited.start();
        // The answer is delivered through the event loop, so events have to be processed while
        // waiting; the ten seconds only bound a failing run.
        while (!opened && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        ASSERT_TRUE(opened.has_value()) << code;
        EXPECT_EQ(*opened, code == 0) << code;
        QFile asked(bin.filePath("asked"));
        ASSERT_TRUE(asked.open(QIODevice::ReadOnly));
        // The line feed at the end comes from echo, not from the path.
        EXPECT_EQ(asked.readAll(), "/docs/User Guide.rtf\n");
    }
    qputenv("PATH", savedPath);
}
