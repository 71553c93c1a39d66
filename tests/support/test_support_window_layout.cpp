// The support window's split layout, the bar after a change of size, and
// the bounds restored from the settings against tables of screens.

#include "support/KnowledgeBaseLayout.h"
#include "testkit/FakeScreens.h"
#include "testkit/QtPrinters.h"

#include <gtest/gtest.h>

TEST(SupportWindowLayout, SplitFollowsTheBar)
{
    const struct {
        int barTop, contentHeight;
        SplitGeometry split;
    } cases[] = {
        {272, 600, {250, 292, 251}}, // the window as laid out
        {300, 600, {278, 320, 223}},  {350, 600, {328, 370, 173}}, {272, 900, {250, 292, 551}},
        {700, 600, {678, 720, -177}}, // a saved bar beyond the window: heights below 0 are possible
    };
    for (const auto& c : cases) {
        const SplitGeometry split = SplitLayout(c.barTop, 17, 20, c.contentHeight);
        EXPECT_EQ(split.listHeight, c.split.listHeight) << c.barTop;
        EXPECT_EQ(split.viewTop, c.split.viewTop) << c.barTop;
        EXPECT_EQ(split.viewHeight, c.split.viewHeight) << c.barTop;
    }
}

TEST(SupportWindowLayout, BarMovesUpOnlyWhenTooLittleIsLeftBelowIt)
{
    const struct {
        int contentHeight, barTop;
        std::optional<int> newTop;
    } cases[] = {
        {600, 272, std::nullopt}, // 350 left below the top
        {900, 272, std::nullopt}, // growing never moves it
        {600, 350, std::nullopt}, // exactly the minimum: stays
        {600, 351, 350},          {700, 500, 450}, {600, 0, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BarTopAfterResize(c.contentHeight, 250, c.barTop), c.newTop) << c.contentHeight << "/" << c.barTop;
    // After such a move the view is the minimum area less the bar, the gap and the bottom strip.
    EXPECT_EQ(SplitLayout(*BarTopAfterResize(600, 250, 400), 17, 20, 600).viewHeight, 173);
}

namespace {
const platform::ScreenArea kMain{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)};
const platform::ScreenArea kTopPanel{QRect(0, 0, 1920, 1080), QRect(0, 27, 1920, 1053)};
const platform::ScreenArea kRight{QRect(1920, 0, 1280, 1024), QRect(1920, 0, 1280, 1024)};
const platform::ScreenArea kSmall{QRect(0, 0, 1024, 500), QRect(0, 0, 1024, 500)};
} // namespace

TEST(SupportWindowLayout, RestoredBoundsAgainstTheScreens)
{
    const QSize minimum(600, 600);
    const QSize maximum(32000, 32000);
    const QSize created(600, 600);
    const struct {
        const char* about;
        std::vector<platform::ScreenArea> screens;
        SavedBounds saved;
        std::optional<QRect> bounds;
    } cases[] = {
        {"first use: nothing saved", {kMain}, {0, 0, 0, 0}, QRect(0, 0, 600, 600)},
        {"first use under a top panel", {kTopPanel}, {0, 0, 0, 0}, QRect(0, 27, 600, 600)},
        {"saved place and size", {kMain}, {100, 80, 800, 700}, QRect(100, 80, 800, 700)},
        {"too small becomes the minimum", {kMain}, {100, 80, 599, 300}, QRect(100, 80, 600, 600)},
        {"exactly the minimum", {kMain}, {100, 80, 600, 600}, QRect(100, 80, 600, 600)},
        {"above and left of the screen: raised", {kMain}, {-300, -50, 700, 650}, QRect(0, 0, 700, 650)},
        {"on the second screen", {kMain, kRight}, {2000, 100, 700, 650}, QRect(2000, 100, 700, 650)},
        {"right of every screen: not placed", {kMain, kRight}, {4000, 100, 700, 650}, std::nullopt},
        {"below every screen: not placed", {kMain}, {100, 1500, 700, 650}, std::nullopt},
        {"a screen lower than the window: minimum height", {kSmall}, {10, 10, 800, 900}, QRect(10, 10, 800, 600)},
        {"a huge saved size is held at the maximum",
         {kMain},
         {10, 10, 99999999999LL, 40000},
         QRect(10, 10, 32000, 32000)},
        {"no screens at all", {}, {10, 10, 800, 700}, std::nullopt},
    };
    for (const auto& c : cases) {
        FakeScreens screens(c.screens);
        EXPECT_EQ(RestoredBounds(c.saved, minimum, maximum, created), c.bounds) << c.about;
    }

    // The screen test compares with the window's current size, not the saved one.
    FakeScreens narrow({{QRect(0, 0, 700, 1000), QRect(0, 0, 700, 1000)}});
    EXPECT_EQ(RestoredBounds({10, 10, 900, 800}, minimum, maximum, QSize(800, 600)), QRect(10, 10, 600, 800));
    EXPECT_EQ(RestoredBounds({10, 10, 900, 800}, minimum, maximum, QSize(650, 600)), QRect(10, 10, 900, 800));
}
