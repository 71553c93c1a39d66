// Quitting the program while an update check or its download runs: the
// program ends, and neither a window nor a request nor a partial file is
// left.

#include "update_fixture.h"

#include "about/Dlg_Progress.h"
#include "shell/Menu.h"

#include "testkit/QtPrinters.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>

using platform::MessageBoxButton;
using testsupport::ScriptedResponse;

namespace {

class QuitDuringCheck : public UpdateCheckTest {
protected:
    void SetUp() override
    {
        UpdateCheckTest::SetUp();
        Menu::ResetForTests();
    }
    void TearDown() override
    {
        Menu::ResetForTests();
        UpdateCheckTest::TearDown();
    }

    // Starts a check, waits until `ready` holds, then chooses File > Exit
    // and runs the application's event loop; true when that loop ended.
    bool QuitWhen(bool manual, const std::function<bool()>& ready)
    {
        checker = new cVersionChecker;
        checker->Check("5", "Quarrow", manual);
        QElapsedTimer waited;
        waited.start();
        while (!ready() && waited.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (!ready())
            return false;

        bool ended = false;
        QTimer::singleShot(0, [] { Menu::Shared().Item("FileQuit")->Action()->trigger(); });
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        watchdog.start(20000);
        ended = QApplication::exec() == 0;
        watchdog.stop();
        return ended;
    }

    static bool VisibleWindowLeft()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible())
                return true;
        return false;
    }
};

} // namespace

TEST_F(QuitDuringCheck, WhileTheServerDoesNotAnswer)
{
    server.Set(kVersionPath, ScriptedResponse::Stall());
    ASSERT_TRUE(QuitWhen(true, [&] { return server.RequestCount(kVersionPath) == 1; }));
    EXPECT_TRUE(checker.isNull()); // gone with its request
    EXPECT_FALSE(Dlg_Progress::IsOpen());
    EXPECT_FALSE(VisibleWindowLeft());
    EXPECT_TRUE(dialogs.Calls().empty());
}

TEST_F(QuitDuringCheck, WhileTheNewVersionDownloads)
{
    const QString target = QDir(downloads.path()).filePath("q.exe");
    server.Set(kVersionPath, ScriptedResponse::Ok("3.5"));
    server.Set(kLinkPath, ScriptedResponse::Ok((server.BaseUrl() + "/files/q.exe").toUtf8()));
    server.Set("/files/q.exe",
               ScriptedResponse::Trickle(QByteArray(256 * 1024, 'q'), "application/octet-stream", 50, 1024));
    choosers.saveFiles << target;
    dialogs.SetDefaultAnswer(MessageBoxButton::Action);

    ASSERT_TRUE(QuitWhen(false, [&] { return Dlg_Progress::IsOpen() && Dlg_Progress::Instance().Value() > 0; }));
    EXPECT_TRUE(checker.isNull());
    EXPECT_FALSE(VisibleWindowLeft());
    EXPECT_TRUE(DownloadFolderFiles().isEmpty());
    EXPECT_EQ(dialogs.Calls().size(), 1u); // the offer; quitting says nothing
}
