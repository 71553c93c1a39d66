// The shared progress window: its designed state, the bar values and where
// the Cancel button goes.

#include "about/Dlg_Progress.h"

#include "testkit/QtPrinters.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Drives the one progress window that Instance() hands out, through its public widgets and its
// signals. The window is shared state that outlives a single test, so the fixture closes it after
// each one and the next Instance() call starts from a new window. A driver sets the maximum and
// reports progress through UpdateStatus, while the Cancel button only reports back to it.
class ProgressWindow : public ::testing::Test {
protected:
    // Also runs after tests that have closed the window themselves, so it has to cope with none
    // being open.
    void TearDown() override { Dlg_Progress::CloseIfOpen(); }
};

} // namespace

TEST_F(ProgressWindow, FreshWindowIsInItsDesignedState)
{
    Dlg_Progress& window = Dlg_Progress::Instance();
    EXPECT_TRUE(window.isVisible()); // shows the moment it is made
    EXPECT_FALSE(window.isModal());
    EXPECT_EQ(window.windowTitle(), "Progress");
    EXPECT_EQ(window.size(), QSize(400, 64));
    EXPECT_EQ(window.ST_Status->text(), " ");
    EXPECT_EQ(window.ST_Status->geometry(), QRect(16, 39, 364, 16));
    EXPECT_EQ(window.ProgressBar1->geometry(), QRect(16, 14, 364, 18));
    EXPECT_EQ(window.ProgressBar1->maximum(), 0);
    EXPECT_EQ(window.Value(), 0);
    EXPECT_EQ(window.PB_Cancel->geometry(), QRect(422, 13, 90, 20)); // beyond the right edge
    EXPECT_EQ(window.PB_Cancel->text(), "Cancel");
    EXPECT_FALSE(window.PB_Cancel->isDefault());
    EXPECT_FALSE(window.isCancelled());
    EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint);
}

TEST_F(ProgressWindow, BarValuesAreUnroundedAndUnclamped)
{
    Dlg_Progress& window = Dlg_Progress::Instance();
    window.UpdateStatus("one step"); // on a fresh window: 1 against a maximum of 0
    EXPECT_EQ(window.Value(), 1);
    EXPECT_EQ(window.ST_Status->text(), "one step");

    // With a maximum of 100 the values read as percentages: 3 of 8 gives 3 / 8 * 100 = 37.5, and
    // 150 of 100 stays 150.
    window.SetMaximum(100);
    const struct {
        qint64 total;
        qint64 done;
        double value;
    } cases[] = {{8, 3, 37.5}, {3, 1, 100.0 / 3}, {100, 150, 150}, {1000, 0, 0}, {4096, 4096, 100}};
    for (const auto& c : cases) {
        window.UpdateStatus("Downloading new version...", c.total, c.done);
        EXPECT_DOUBLE_EQ(window.Value(), c.value) << c.total << " " << c.done;
        // The Qt bar holds whole numbers up to its maximum, so it shows 37 for 37.5 and 100 for
        // 150. The exact figure has to come from Value().
        EXPECT_EQ(window.ProgressBar1->value(), std::min(100, int(c.value))) << c.total << " " << c.done;
    }
    EXPECT_EQ(window.ST_Status->text(), "Downloading new version...");
    window.UpdateStatus("nothing known", 0, 0); // no guard of its own, and no failure
    EXPECT_TRUE(window.isVisible());
}

TEST_F(ProgressWindow, CancelButtonGeometry)
{
    Dlg_Progress& window = Dlg_Progress::Instance();
    // The second pass proves that the positions are absolute: a repeated call neither moves the
    // button nor narrows the bar again.
    for (int call = 0; call < 2; ++call) {
        window.ShowCancelButton(true);
        EXPECT_EQ(window.PB_Cancel->geometry(), QRect(290, 13, 90, 20));
        EXPECT_TRUE(window.PB_Cancel->isVisible());
        EXPECT_EQ(window.ProgressBar1->geometry(), QRect(16, 14, 260, 18));
    }
    window.ShowCancelButton(false);
    EXPECT_TRUE(window.PB_Cancel->isHidden());
    EXPECT_EQ(window.PB_Cancel->pos(), QPoint(290, 13));
    // Hiding the button does not bring back the first layout: the bar becomes 380 wide, not 364,
    // and the button keeps its place at 290 instead of returning to 422.
    EXPECT_EQ(window.ProgressBar1->geometry(), QRect(16, 14, 380, 18));
}

TEST_F(ProgressWindow, CancelRaisesTheFlagAndLeavesTheWindowAlone)
{
    Dlg_Progress& window = Dlg_Progress::Instance();
    window.ShowCancelButton(true);
    window.SetStatus("Checking for updates...");
    int cancelled = 0;
    QObject::connect(&window, &Dlg_Progress::CancelRequested, [&] { ++cancelled; });
    window.PB_Cancel->click();
    // A second click emits the signal again although the flag is already up, so a receiver must
    // accept repeated requests.
    window.PB_Cancel->click();
    EXPECT_TRUE(window.isCancelled());
    EXPECT_EQ(cancelled, 2);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.ST_Status->text(), "Checking for updates...");
}

TEST_F(ProgressWindow, AClosedWindowIsReplacedByAFreshOne)
{
    Dlg_Progress& first = Dlg_Progress::Instance();
    first.ShowCancelButton(true);
    first.PB_Cancel->click();
    first.setWindowTitle("Quarrow Update");
    // A QPointer turns null when its window is deleted, so a new window that happens to reuse the
    // old address is not mistaken for the old one.
    QPointer<Dlg_Progress> old = &first;
    first.Close();
    EXPECT_FALSE(Dlg_Progress::IsOpen());
    Dlg_Progress& fresh = Dlg_Progress::Instance();
    EXPECT_NE(&fresh, old.data());
    EXPECT_FALSE(fresh.isCancelled());
    EXPECT_EQ(fresh.ProgressBar1->width(), 364);
    EXPECT_EQ(fresh.PB_Cancel->x(), 422);
    EXPECT_EQ(fresh.windowTitle(), "Progress");
}

// Quitting the program closes every window: the progress window lets it,
// and tells the task it shows; its driver's own Close() does not.
TEST_F(ProgressWindow, ClosedFromOutsideIsReported)
{
    Dlg_Progress& window = Dlg_Progress::Instance();
    int dismissed = 0;
    QObject::connect(&window, &Dlg_Progress::Dismissed, [&] { ++dismissed; });
    EXPECT_TRUE(window.close());
    EXPECT_EQ(dismissed, 1);
    EXPECT_FALSE(Dlg_Progress::IsOpen());

    // Needs a new window and its own counter, because the connection above belongs to the window
    // that was just closed.
    Dlg_Progress& driven = Dlg_Progress::Instance();
    int dismissedByDriver = 0;
    QObject::connect(&driven, &Dlg_Progress::Dismissed, [&] { ++dismissedByDriver; });
    driven.Close();
    EXPECT_EQ(dismissedByDriver, 0);
}
