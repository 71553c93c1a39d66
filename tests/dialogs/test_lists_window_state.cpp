// The lists window's remembered state: bounds pulled back onto a screen,
// the sort column and directions, and the column widths.

#include "ListsFixture.h"

#include "dialogs/ListsWindowState.h"

#include <QFile>

using liststest::ListsTest;
using platform::ScreenArea;

namespace {

// Checks how stored placement, sort state and column widths become usable values and how they are
// stored again. The rule functions are tried first on tables of cases, with no window open. The
// later tests set the Prefs_ListWindow_ fields before OpenLists, look at the window, and read the
// fields back after opening or closing. A stored value that cannot be used leaves the window as it
// was laid out. This size is passed to the bounds rule both as the laid-out size and as the
// minimum.
const QSize kLaidOut(450, 350);

TEST(ListsWindowStateRules, SavedBoundsAreRestoredOnAScreen)
{
    // The first rectangle is the whole screen and the second the part windows may use; here the
    // top 25 pixels are taken.
    const ScreenArea main{QRect(0, 0, 1920, 1080), QRect(0, 25, 1920, 1055)};
    const ScreenArea plain{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1080)};
    const ScreenArea right{QRect(1920, 0, 1280, 1024), QRect(1920, 0, 1280, 1024)};
    const ScreenArea low{QRect(0, 0, 1024, 600), QRect(0, 0, 1024, 600)};
    const ScreenArea tiny{QRect(0, 0, 400, 300), QRect(0, 0, 400, 300)};
    struct Case {
        const char* what;
        std::vector<ScreenArea> screens;
        qint64 left, top, width, height;
        // No value means that the position cannot be used and the window is not moved or resized.
        std::optional<QRect> bounds;
    };
    // Left and top are treated differently by side: -50 is pulled in to 0, but 3000 on a 1920 wide
    // screen gives up altogether. A size is raised to at least 450 by 350. It is not cut to fit
    // the 1024 by 600 screen, yet on the 400 by 300 one 900 by 700 falls back to 450 by 350.
    const Case cases[] = {
        {"never saved: top-left of the available area", {main}, 0, 0, 0, 0, QRect(0, 25, 450, 350)},
        {"left of 3000 on one screen 1920 wide", {plain}, 3000, 10, 600, 400, std::nullopt},
        {"left -50 is raised to the screen's edge", {plain}, -50, 10, 500, 400, QRect(0, 10, 500, 400)},
        {"a small size becomes the minimum", {plain}, 100, 100, 300, 200, QRect(100, 100, 450, 350)},
        {"a large size stays", {plain}, 100, 100, 900, 700, QRect(100, 100, 900, 700)},
        {"a large size stays on a low screen", {low}, 10, 10, 900, 700, QRect(10, 10, 900, 700)},
        {"a screen smaller than the laid-out window", {tiny}, 10, 10, 900, 700, QRect(10, 10, 450, 350)},
        {"the second screen", {plain, right}, 2000, 100, 800, 600, QRect(2000, 100, 800, 600)},
        {"below every screen", {plain, right}, 100, 1200, 800, 600, std::nullopt},
        {"no screen at all", {}, 0, 0, 450, 350, std::nullopt},
    };
    for (const Case& c : cases) {
        // The rule asks for the screens itself instead of taking them as an argument, so each case
        // puts its own in place for the length of one pass.
        FakeScreens screens(c.screens);
        EXPECT_EQ(RestoredListsWindowBounds(c.left, c.top, c.width, c.height, kLaidOut, kLaidOut), c.bounds) << c.what;
    }
}

TEST(ListsWindowStateRules, SavedSortStateAndHeaderClicks)
{
    const ListSortState laidOut; // column 1, no direction
    struct Case {
        qint64 column, direction;
        ListSortState restored;
    };
    // The state keeps one direction for each column, and only the stored column's entry is set:
    // column 1 with direction 1 gives {0, 1}. An unknown direction still selects the column, while
    // an unknown column discards the direction too.
    const Case cases[] = {
        {0, 0, {0, {0, 0}}},   {1, 1, {1, {0, 1}}},
        {0, -1, {0, {-1, 0}}}, {0, 2, {0, {0, 0}}}, // an unknown direction changes no direction
        {5, 1, laidOut},                            // an unknown column is skipped
        {-1, -1, laidOut},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RestoredSort(laidOut, c.column, c.direction), c.restored) << c.column << "," << c.direction;

    // Column 0 starts descending and keeps its -1 through both clicks on column 1. Coming back to
    // it only selects it again; the next click in a row turns -1 into 1.
    ListSortState state{0, {-1, 0}};
    state = SortAfterHeaderClick(state, 1); // another column: ascending when it had none
    EXPECT_EQ(state, (ListSortState{1, {-1, 1}}));
    state = SortAfterHeaderClick(state, 1); // the same column turns over
    EXPECT_EQ(state, (ListSortState{1, {-1, -1}}));
    state = SortAfterHeaderClick(state, 0); // back to column 0 with its own direction
    EXPECT_EQ(state, (ListSortState{0, {-1, -1}}));
    state = SortAfterHeaderClick(state, 0);
    EXPECT_EQ(state, (ListSortState{0, {1, -1}}));
}

TEST(ListsWindowStateRules, ColumnWidthsTexts)
{
    struct Case {
        QString text;
        int listWidth;
        // The columns' shares in percent, or no value when the text is refused.
        std::optional<std::vector<double>> shares;
    };
    // Plain numbers are pixels of the list width: 360 of 450 is 80 percent. A star takes what is
    // left, so "100,*" at 400 gives 25 and 75, and "2*, *" splits two to one. A missing second
    // width gets the rest, as "60%" shows, and empty text shares equally. Words, a third width and
    // negative widths are refused.
    const Case cases[] = {
        {"80%,20%", 450, std::vector<double>{80, 20}},
        {"", 450, std::vector<double>{50, 50}},
        {"360,90", 450, std::vector<double>{80, 20}},
        {"100,*", 400, std::vector<double>{25, 75}},
        {"60%", 450, std::vector<double>{60, 40}},
        {"2*, *", 300, std::vector<double>{200.0 / 3, 100.0 / 3}},
        {"abc", 450, std::nullopt},
        {"10%,20%,30%", 450, std::nullopt},
        {"-5%,*", 450, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto shares = ColumnSharesFromText(c.text, 2, c.listWidth);
        // Once both sides agree on having a value, testing shares alone is enough before both are
        // read.
        ASSERT_EQ(shares.has_value(), c.shares.has_value()) << c.text.toStdString();
        if (!shares)
            continue;
        ASSERT_EQ(shares->size(), 2u);
        for (size_t i = 0; i < 2; ++i)
            EXPECT_NEAR((*shares)[i], (*c.shares)[i], 0.01) << c.text.toStdString();
    }
    // Shares are rounded to whole percents, 72.4 down and 27.6 up.
    EXPECT_EQ(ColumnWidthsText({72.4, 27.6}), "72%,28%");
    EXPECT_EQ(ColumnWidthsText({66.6, 33.3}), "67%,33%");
    // The round trip therefore gives back 72 and 28, not the fractions. Percentages do not depend
    // on the list width, so 999 has no effect.
    const auto back = ColumnSharesFromText(ColumnWidthsText({72.4, 27.6}), 2, 999);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, (std::vector<double>{72, 28}));
}

TEST_F(ListsTest, TheFirstOpeningPlacesTheWindowAndStoresWhereItWent)
{
    // The screens must be set before the window opens, because that is when it is placed. The
    // stored top of 0 becomes 25 and is written back at once, without waiting for a close.
    screens.Set({{QRect(0, 0, 1920, 1080), QRect(0, 25, 1920, 1055)}});
    OpenLists();
    EXPECT_EQ(lists->geometry(), QRect(0, 25, 450, 350));
    EXPECT_EQ(lists->LB_Addresses->ColumnWidths(), "80%,20%"); // none stored: as laid out
    EXPECT_EQ(lists->LB_Addresses->SortState(), (ListSortState{0, {0, 0}}));
    EXPECT_EQ(app->Prefs_ListWindow_Left, 0);
    EXPECT_EQ(app->Prefs_ListWindow_Top, 25);
    EXPECT_EQ(app->Prefs_ListWindow_Width, 450);
    EXPECT_EQ(app->Prefs_ListWindow_Height, 350);
}

TEST_F(ListsTest, AnUnplaceablePositionKeepsTheDefaultsButRestoresWidthsAndSort)
{
    app->Prefs_ListWindow_Left = 3000;
    app->Prefs_ListWindow_Top = 100;
    app->Prefs_ListWindow_Width = 700;
    app->Prefs_ListWindow_Height = 500;
    app->Prefs_ListWindow_ListColumnWidths = QStringLiteral("70%,30%");
    app->Prefs_ListWindow_ListSortColumn = 1;
    app->Prefs_ListWindow_ListSortDirection = -1;
    OpenLists();
    // The stored 700 by 500 is dropped along with the position, since bounds are restored as a
    // whole or not at all.
    EXPECT_EQ(lists->size(), QSize(450, 350));
    EXPECT_EQ(app->Prefs_ListWindow_Left, 3000); // left as they were
    EXPECT_EQ(app->Prefs_ListWindow_Width, 700);
    EXPECT_EQ(lists->LB_Addresses->ColumnWidths(), "70%,30%");
    // The stored direction belongs to column 1; column 0 has none.
    EXPECT_EQ(lists->LB_Addresses->SortState(), (ListSortState{1, {0, -1}}));
}

TEST_F(ListsTest, ClosingStoresTheStateThatTheNextOpeningRestores)
{
    // Neither the widths text nor column 9 can be used, so both fall back separately, and
    // direction 1 is dropped with its column.
    app->Prefs_ListWindow_ListColumnWidths = QStringLiteral("garbage");
    app->Prefs_ListWindow_ListSortColumn = 9;
    app->Prefs_ListWindow_ListSortDirection = 1;
    OpenLists();
    EXPECT_EQ(lists->LB_Addresses->ColumnWidths(), "80%,20%"); // laid out
    EXPECT_EQ(lists->LB_Addresses->SortState(), ListSortState{});
    // These values all differ from the laid-out ones, so finding them after reopening cannot be a
    // coincidence.
    lists->setGeometry(QRect(200, 150, 640, 480));
    ASSERT_TRUE(lists->LB_Addresses->SetColumnWidths(QStringLiteral("65%,35%")));
    lists->LB_Addresses->SetSortState({0, {1, 0}});
    CloseLists();

    EXPECT_EQ(app->Prefs_ListWindow_Left, 200);
    EXPECT_EQ(app->Prefs_ListWindow_Top, 150);
    EXPECT_EQ(app->Prefs_ListWindow_Width, 640);
    EXPECT_EQ(app->Prefs_ListWindow_Height, 480);
    EXPECT_EQ(app->Prefs_ListWindow_ListColumnWidths, "65%,35%");
    // One column and one direction are stored, those of the column sorted by.
    EXPECT_EQ(app->Prefs_ListWindow_ListSortColumn, 0);
    EXPECT_EQ(app->Prefs_ListWindow_ListSortDirection, 1);
    QFile file(folder.filePath(QStringLiteral("Preferences.ini")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // A line in the file is the key, an equals sign, a tab, the value and a CR LF ending.
    EXPECT_TRUE(text.contains("ListWindowWidth=\t640\r\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("ListWindowListColumnWidths=\t65%,35%\r\n"));

    OpenLists();
    EXPECT_EQ(lists->geometry(), QRect(200, 150, 640, 480));
    EXPECT_EQ(lists->LB_Addresses->ColumnWidths(), "65%,35%");
    EXPECT_EQ(lists->LB_Addresses->SortState(), (ListSortState{0, {1, 0}}));
}

} // namespace
