/*
 * Checks which screen holds a point, how a point is pulled back onto a screen, and how a whole
 * window is moved into a screen's available area. The functions under test take no screen list; a
 * FakeScreens object supplies the layout and must exist before they are called. Points and windows
 * are treated differently: a point past the right or bottom edge is left alone and reported as off
 * screen, while a window there is moved back.
 */
#include "common/ScreenPlacement.h"

#include "testkit/FakeScreens.h"
#include "testkit/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// 1920 x 1080 with a 40-pixel task bar at the bottom.
const platform::ScreenArea kMain{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)};
// A second screen to the right, no task bar.
const platform::ScreenArea kRight{QRect(1920, 0, 1280, 1024), QRect(1920, 0, 1280, 1024)};
// 1920 x 1080 with a 60-pixel task bar docked at the left.
const platform::ScreenArea kLeftDocked{QRect(0, 0, 1920, 1080), QRect(60, 0, 1860, 1080)};

// One point with its expected results. Index 0 stands for the main screen and also for a point on
// no screen, so onScreen is needed to tell the two apart.
struct PlacementCase {
    const char* layout;
    std::vector<platform::ScreenArea> screens;
    qint64 x, y;
    int index;        // GetScreenIndexAt
    qint64 left, top; // after EnsureOnScreen
    bool onScreen;
};

} // namespace

TEST(ScreenPlacement, IndexAndPullBackOnScreenTables)
{
    // Only a left or top overshoot is corrected: -50, -70 becomes 0, 0, and with the docked bar 10
    // becomes 60. A point too far right or down keeps its values and gives false. At x = 2000, y =
    // 1020 is still on the second screen, 1024 high; y = 1030 is below it, so the main screen is
    // used, whose right edge at 1920 is already passed.
    const std::vector<PlacementCase> cases = {
        {"one", {kMain}, 100, 100, 0, 100, 100, true},
        {"one", {kMain}, -50, 30, 0, 0, 30, true},
        {"one", {kMain}, 2500, 100, 0, 2500, 100, false},
        {"one", {kMain}, 100, 1050, 0, 100, 1050, false}, // under the task bar
        {"one", {kMain}, -50, -70, 0, 0, 0, true},
        {"one", {kMain}, 0, 0, 0, 0, 0, true},
        {"one", {kMain}, 1919, 1039, 0, 1919, 1039, true},
        {"one", {kMain}, 1920, 1039, 0, 1920, 1039, false}, // right edge excluded
        {"two", {kMain, kRight}, 2000, 500, 1, 2000, 500, true},
        {"two", {kMain, kRight}, 1920, 0, 1, 1920, 0, true}, // left edge belongs to the second
        {"two", {kMain, kRight}, 3500, 500, 0, 3500, 500, false},
        {"two", {kMain, kRight}, 2000, 1020, 1, 2000, 1020, true},
        {"two", {kMain, kRight}, 2000, 1030, 0, 2000, 1030, false},
        {"two", {kMain, kRight}, 100, 1050, 0, 100, 1050, false},
        {"offset", {kLeftDocked}, 10, 10, 0, 60, 10, true},
        {"offset", {kLeftDocked}, 1900, 500, 0, 1900, 500, true},
        {"offset", {kLeftDocked}, 1920, 500, 0, 1920, 500, false},
        {"offset", {kLeftDocked}, -4000, -4000, 0, 60, 0, true},
    };
    for (const PlacementCase& c : cases) {
        // Built anew in each pass, so a case sees its own layout and not the previous one.
        FakeScreens screens(c.screens);
        SCOPED_TRACE(testing::Message() << c.layout << " screen(s), point " << c.x << "," << c.y);
        EXPECT_EQ(GetScreenIndexAt(c.x, c.y), c.index);
        // Copies, because EnsureOnScreen writes the corrected point back into its arguments and
        // the case is const.
        qint64 left = c.x;
        qint64 top = c.y;
        EXPECT_EQ(EnsureOnScreen(left, top), c.onScreen);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(top, c.top);
    }
}

TEST(ScreenPlacement, PullsBackAgainstTheScreenThatHoldsThePoint)
{
    // A second screen above-right of the main one: a point left of it but
    // inside no screen is measured against the main screen.
    const platform::ScreenArea upper{QRect(1920, -1024, 1280, 1024), QRect(1920, -1000, 1280, 1000)};
    FakeScreens screens({kMain, upper});
    // These are int where the table uses qint64. The arguments are changed in place, so
    // EnsureOnScreen has to accept both types by reference.
    int left = 1900;
    int top = -500;
    EXPECT_TRUE(EnsureOnScreen(left, top)); // top pulled down to the main screen
    EXPECT_EQ(left, 1900);
    EXPECT_EQ(top, 0);
}

TEST(ScreenPlacement, NoScreensMeansNothingIsOnScreen)
{
    FakeScreens screens({});
    // The index is 0 even with an empty screen list, so it does not prove that a screen with that
    // index exists.
    EXPECT_EQ(GetScreenIndexAt(10, 10), 0);
    qint64 left = -5;
    qint64 top = 7;
    EXPECT_FALSE(EnsureOnScreen(left, top));
    EXPECT_EQ(left, -5);
}

TEST(ScreenPlacement, PlacedWindowsAreMovedInsideTheAvailableArea)
{
    // The window rectangle excludes the frame, whose margins are kept on the screen as well: with
    // 1 at the left and 30 on top, a window at 0, 0 goes to 1, 30. Sizes do not change. At the
    // right and bottom the limits are 1920 - 600 = 1320 and 1040 - 400 = 640. In the second-screen
    // case the centre is at x = 3199, the last column of that screen, so the left edge becomes
    // 3200 - 600 = 2600. A window too large for the area keeps its top-left corner visible instead
    // of its far edges.
    const struct {
        const char* about;
        std::vector<platform::ScreenArea> screens;
        QRect window;
        QMargins frame;
        QRect placed;
    } cases[] = {
        {"inside stays", {kMain}, QRect(100, 100, 600, 600), {}, QRect(100, 100, 600, 600)},
        // Centred over a narrower window at the screen's left edge.
        {"left of the screen", {kMain}, QRect(-85, 100, 600, 600), {}, QRect(0, 100, 600, 600)},
        {"under the task bar", {kMain}, QRect(100, 700, 600, 400), {}, QRect(100, 640, 600, 400)},
        {"right and below", {kMain}, QRect(1500, 900, 600, 400), {}, QRect(1320, 640, 600, 400)},
        {"frame kept inside too", {kMain}, QRect(0, 0, 600, 400), QMargins(1, 30, 1, 1), QRect(1, 30, 600, 400)},
        {"left panel", {kLeftDocked}, QRect(10, 10, 300, 300), {}, QRect(60, 10, 300, 300)},
        {"larger than the screen: top-left on the area",
         {kMain},
         QRect(-10, -10, 2500, 1200),
         {},
         QRect(0, 0, 2500, 1200)},
        {"on the second screen, by its centre",
         {kMain, kRight},
         QRect(2900, 100, 600, 400),
         {},
         QRect(2600, 100, 600, 400)},
        {"centre on no screen: the main one",
         {kMain, kRight},
         QRect(5000, 2000, 600, 400),
         {},
         QRect(1320, 640, 600, 400)},
        {"no screens: unchanged", {}, QRect(-85, 100, 600, 600), {}, QRect(-85, 100, 600, 600)},
    };
    for (const auto& c : cases) {
        FakeScreens screens(c.screens);
        EXPECT_EQ(KeepInsideAvailableArea(c.window, c.frame), c.placed) << c.about;
    }
}
