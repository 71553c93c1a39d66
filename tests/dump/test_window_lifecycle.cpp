// A dump window's life: its Window-menu entry, the application's counts,
// and what its closing writes back — also while its dump runs.

#include "WindowTestFixture.h"

#include "shell/cWindowMenuItem.h"

#include <QComboBox>
#include <QPointer>
#include <QPushButton>

using windowtest::IdlePacers;
using windowtest::IdleWorkers;
using windowtest::WindowTest;

namespace {

// Opens windows through the application's document factory, so that counts, window numbers and
// menu entries are those of real use, with idle workers in place of working ones. Open() creates a
// document and takes the window from the application's QuarrowDlg, which names the one opened
// last. Closing only schedules a window's deletion, so the tests deliver the deferred deletes
// themselves before checking that windows and workers are gone.
class LifecycleTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        app->DocumentFactory = [] { return new Dlg_Quarrow(IdleWorkers(), IdlePacers()); };
    }
    // Opens a window as File > New does.
    Dlg_Quarrow* Open()
    {
        app->Document_Create();
        auto* window = qobject_cast<Dlg_Quarrow*>(app->QuarrowDlg.data());
        // EXPECT, not ASSERT: a fatal assertion returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_NE(window, nullptr);
        return window;
    }
};

} // namespace

TEST_F(LifecycleTest, WindowMenuEntriesFollowActivationAndClosing)
{
    // QPointer turns null when its window is deleted, which the end of the test relies on.
    QPointer<Dlg_Quarrow> first = Open();
    QPointer<Dlg_Quarrow> second = Open();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->WindowNumber, 0);
    EXPECT_EQ(second->WindowNumber, 1);
    EXPECT_EQ(app->MainWindowCount, 2);
    cWindowMenuItem* base = app->WindowMenuUntitled();
    cWindowMenuItem* entry1 = app->WindowMenuItem(1);
    ASSERT_TRUE(base && entry1);

    // Activation is reported by hand, so the check marks do not depend on the window system's
    // focus.
    first->Event_Activated();
    EXPECT_TRUE(base->HasCheckMark());
    first->Event_Deactivated();
    second->Event_Activated();
    EXPECT_FALSE(base->HasCheckMark());
    EXPECT_TRUE(entry1->HasCheckMark());

    // Typing renames the window and its entry.
    second->CB_URL->setEditText(QStringLiteral("https://second.example/"));
    EXPECT_EQ(entry1->Text(), "https://second.example/");
    first->CB_URL->setEditText(QStringLiteral("https://first.example/"));
    EXPECT_EQ(base->Text(), "https://first.example/");

    // Closing a window clears the application's reference whichever window
    // it named, removes the entry and writes the bounds and dump type.
    second->Settings().Prefs_ExtractLinks = 1;
    second->SetOuterBounds(QRect(30, 40, 700, 500));
    ASSERT_EQ(app->QuarrowDlg.data(), second.data());
    first->close();
    QApplication::processEvents();
    EXPECT_TRUE(app->QuarrowDlg.isNull());
    EXPECT_EQ(app->MainWindowCount, 1);
    // Window 0 uses the permanent untitled entry, which is only hidden; the entry of window 1 is
    // removed altogether.
    EXPECT_FALSE(base->Visible());

    second->close();
    // processEvents leaves deferred deletes waiting when no event loop runs, so they are sent
    // explicitly.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(app->MainWindowCount, 0);
    EXPECT_EQ(app->WindowMenuItem(1), nullptr);
    EXPECT_EQ(app->Prefs_ExtractLinks, 1);
    EXPECT_EQ(app->Prefs_Window_Left, 30);
    EXPECT_EQ(app->Prefs_Window_Top, 40);
    EXPECT_EQ(app->Prefs_Window_Width, 700);
    EXPECT_EQ(app->Prefs_Window_Height, 500);
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
}

TEST_F(LifecycleTest, ClosingDuringADumpReleasesItsWorkersFirst)
{
    // Workers that count themselves in and out.
    struct Tally {
        int made = 0;
        int gone = 0;
    };
    // Shared ownership keeps the counters alive for as long as a worker or the factory still
    // refers to them.
    auto tally = std::make_shared<Tally>();
    struct CountedWorker : windowtest::IdleWorker {
        explicit CountedWorker(std::shared_ptr<Tally> t) : tally(std::move(t)) { ++tally->made; }
        ~CountedWorker() override { ++tally->gone; }
        std::shared_ptr<Tally> tally;
    };
    app->DocumentFactory = [tally] {
        return new Dlg_Quarrow(
            [tally](const QString&, qint64 id, HTTP_InterfaceHandler&) {
                auto worker = std::make_unique<CountedWorker>(tally);
                worker->id = id;
                return std::unique_ptr<DumpWorker>(std::move(worker));
            },
            IdlePacers());
    };
    app->Prefs_Connections = 3;
    QPointer<Dlg_Quarrow> window = Open();
    window->Event_Activated();
    window->CB_URL->setEditText(QStringLiteral("https://127.0.0.1:9/"));
    window->Engine().Dump_Start();
    ASSERT_EQ(window->Push_Start->text(), "Cancel");
    // Without this check a dump that made no worker would pass the last comparison as 0 equal to
    // 0.
    ASSERT_GT(tally->made, 0);

    window->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    // A second round catches objects whose deletion was requested only while the first round and
    // the events were handled.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(app->MainWindowCount, 0);
    EXPECT_EQ(tally->gone, tally->made);
}
