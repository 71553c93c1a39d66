/*
 * Checks when the review prompt is due, where a window centred over another one lands, and how
 * windows are shown modeless and modal. IsReviewDue and CenteredPosition are tested as plain
 * calculations, ShowCenteredOver and ShowReviewIfDue with real widgets. A modal show does not
 * return until its window closes, so those tests queue a timer first, and the timer looks at the
 * window and closes it from inside the modal event loop.
 */
#include "common/CenteredWindow.h"
#include "support/ReviewPrompt.h"

#include "support/Dlg_Review.h"
#include "testkit/FakeScreens.h"
#include "testkit/QtPrinters.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

TEST(ReviewPrompt, DueAtFifteenAndEveryTwentyFifthLaunchUntilReviewed)
{
    // Multiples of 25 are due, 0 and -25 included, and 15 is due on its own: 30 is a multiple of
    // 15 but not of 25, so it is not. A reviewed program is not asked again, even at 15, 25 or 0.
    const struct {
        qint64 launches;
        bool reviewed;
        bool due;
    } cases[] = {
        {15, false, true},  {25, false, true},  {50, false, true},  {75, false, true},  {100, false, true},
        {0, false, true},   {16, false, false}, {24, false, false}, {40, false, false}, {1, false, false},
        {30, false, false}, {-25, false, true}, {15, true, false},  {25, true, false},  {0, true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsReviewDue(c.launches, c.reviewed), c.due) << c.launches << (c.reviewed ? " reviewed" : "");
}

TEST(CenteredWindow, CentresInFloatingPointCutTowardZero)
{
    // Across: 100 + (800 - 400) / 2 = 300. Down: 100 + (601 - 300) / 2 = 250.5, cut to 250; the
    // odd height is there to produce the half.
    EXPECT_EQ(CenteredPosition(QRect(0, 0, 400, 300), QRect(100, 100, 800, 601)), QPoint(300, 250));
    // A window larger than its parent goes above and left of it, even off screen.
    EXPECT_EQ(CenteredPosition(QRect(0, 0, 1000, 800), QRect(50, 20, 400, 300)), QPoint(-250, -230));
    // Cut toward zero, not down: -0.5 becomes 0.
    EXPECT_EQ(CenteredPosition(QRect(0, 0, 2, 2), QRect(-1, -1, 3, 3)), QPoint(0, 0));
}

TEST(CenteredWindow, ShowsModelessAtOnceAndKeepsPlaceWithoutParent)
{
    QWidget parent;
    parent.setGeometry(100, 100, 800, 601);
    QWidget window;
    window.resize(400, 300);
    window.move(10, 20);
    // The place is read back after the move, so the check compares with what Qt reports and not
    // with the requested 10, 20.
    const QPoint before = window.pos();
    ShowCenteredOver(&window, nullptr, false);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.pos(), before);
    // Hidden again, so that the next visibility check proves the second call showed the window.
    window.hide();

    ShowCenteredOver(&window, &parent, false);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.geometry().topLeft(), QPoint(300, 250));
}

TEST(CenteredWindow, ACentredWindowThatWouldLeaveTheScreenIsMovedOntoIt)
{
    // A dump window at the screen's left edge, narrower than the window
    // centred over it: centring alone would put the left edge at -85.
    FakeScreens screens({{QRect(0, 0, 1280, 800), QRect(0, 0, 1280, 800)}});
    QWidget parent;
    parent.setGeometry(0, 100, 430, 500);
    QWidget window;
    window.resize(600, 600);
    EXPECT_EQ(CenteredPosition(window.geometry(), parent.geometry()), QPoint(-85, 50));
    ShowCenteredOver(&window, &parent, false);
    // Only the left edge had to move, from -85 to 0. Vertically 50 + 600 = 650 fits in the 800
    // available, so the centred top stays.
    EXPECT_EQ(window.geometry(), QRect(0, 50, 600, 600));
    window.hide();

    // Where centring fits, it stands.
    parent.setGeometry(300, 100, 800, 650);
    ShowCenteredOver(&window, &parent, false);
    EXPECT_EQ(window.geometry().topLeft(), QPoint(400, 125));
}

TEST(CenteredWindow, ModalShowReturnsWhenTheWindowCloses)
{
    QWidget parent;
    parent.setGeometry(0, 0, 600, 400);
    QWidget window;
    window.resize(200, 100);
    bool wasModalAndVisible = false;
    // Must be queued before the modal call below, which blocks until the window closes. If that
    // call returned at once, the flag would still be false and the test would fail.
    QTimer::singleShot(20, &window, [&] {
        wasModalAndVisible = window.isVisible() && window.windowModality() == Qt::ApplicationModal;
        window.close();
    });
    ShowCenteredOver(&window, &parent, true);
    EXPECT_TRUE(wasModalAndVisible);
    EXPECT_FALSE(window.isVisible());
}

TEST(ReviewPrompt, DuePromptShowsTheOneReviewWindowModallyOverTheDumpWindow)
{
    QWidget dumpWindow;
    dumpWindow.setGeometry(100, 100, 900, 700);
    dumpWindow.show();

    // Launch 16 is not due. Exists() is asked first, so Instance() is not called when there is no
    // review window.
    ShowReviewIfDue(&dumpWindow, 16, false);
    EXPECT_FALSE(Dlg_Review::Exists() && Dlg_Review::Instance()->isVisible());

    bool shownModal = false;
    // Cancel is clicked from inside the modal loop; without it the call for launch 25 would not
    // return.
    QTimer::singleShot(20, [&] {
        Dlg_Review* review = Dlg_Review::Instance();
        shownModal = review->isVisible() && review->windowModality() == Qt::ApplicationModal
                     && QApplication::activeModalWidget() == review;
        review->PB_Cancel->click(); // "Not yet"
    });
    ShowReviewIfDue(&dumpWindow, 25, false);
    EXPECT_TRUE(shownModal);
    // The review window outlives its closing: it is hidden, and Instance() still gives the same
    // object.
    Dlg_Review* review = Dlg_Review::Instance();
    EXPECT_FALSE(review->isVisible());
    EXPECT_EQ(review, Dlg_Review::Instance());
    EXPECT_EQ(review->windowTitle(), QStringLiteral("Write a Review"));
    EXPECT_EQ(review->geometry().topLeft(), CenteredPosition(review->geometry(), dumpWindow.geometry()));
    // Placed over the dump window without being its child, hence the comparison of geometries
    // above.
    EXPECT_EQ(review->parentWidget(), nullptr);
}
