// The support window's place and bar: restored from the settings when it
// opens, kept in order while it is resized or the bar is dragged, saved
// when it closes.

#include "SupportFixture.h"

#include "platform/HtmlView.h"
#include "support/Dlg_Tickets.h"
#include "support/SplitterBar.h"
#include "testkit/FakeScreens.h"
#include "testkit/QtPrinters.h"

#include <QMouseEvent>
#include <QTreeWidget>

using namespace supporttest;

namespace {

// Checks how the support window's bounds and bar travel between the settings and the screen. Each
// test fills the five KnowledgeBaseWindow preferences with Saved, then makes the window, which
// reads them while it is set up; the other order would have no effect on it. Resizing and dragging
// then move the bar within its limits and lay out the panes around it, and closing writes bounds
// and bar back to the preferences and the settings file.
class SupportWindowStateTest : public SupportTest {
protected:
    void TearDown() override
    {
        if (Dlg_Tickets::Exists())
            delete Dlg_Tickets::Instance();
        SupportTest::TearDown();
    }
    // Sets the values in memory only. All zeros stand for first use, and a splitter of 0 leaves
    // the bar at its built-in 272.
    void Saved(qint64 left, qint64 top, qint64 width, qint64 height, qint64 splitter)
    {
        app->Prefs_KnowledgeBaseWindow_Left = left;
        app->Prefs_KnowledgeBaseWindow_Top = top;
        app->Prefs_KnowledgeBaseWindow_Width = width;
        app->Prefs_KnowledgeBaseWindow_Height = height;
        app->Prefs_KnowledgeBaseWindow_Splitter_Top = splitter;
    }
    QRect SavedBoundsNow() const
    {
        return QRect(int(app->Prefs_KnowledgeBaseWindow_Left), int(app->Prefs_KnowledgeBaseWindow_Top),
                     int(app->Prefs_KnowledgeBaseWindow_Width), int(app->Prefs_KnowledgeBaseWindow_Height));
    }
    // Sends a press and a release with no move between them, so the bar has to take the distance
    // from the release alone. Both points are relative to the bar, which has not moved yet when
    // the second is mapped, so they lie exactly dy apart on the screen.
    static void Drag(SplitterBar* bar, int dy)
    {
        const QPointF grab(300, 8);
        QMouseEvent press(QEvent::MouseButtonPress, grab, bar->mapToGlobal(grab), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &press);
        const QPointF to = grab + QPointF(0, dy);
        QMouseEvent release(QEvent::MouseButtonRelease, to, bar->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &release);
    }

    // Together the screens reach from 0 to 3199 across, so a saved left of 2000 lies on the second
    // and 5000 on neither.
    FakeScreens screens{{{QRect(0, 0, 1920, 1080), QRect(0, 25, 1920, 1015)},
                         {QRect(1920, 0, 1280, 1024), QRect(1920, 0, 1280, 1024)}}};
};

} // namespace

TEST_F(SupportWindowStateTest, FirstUseTakesTheScreensTopLeftAtTheMinimumSize)
{
    Saved(0, 0, 0, 0, 0);
    Dlg_Tickets* window = Dlg_Tickets::Instance();
    EXPECT_EQ(window->geometry(), QRect(0, 25, 600, 600)); // raised below the panel
    // The corrected place goes back into the preferences on opening, but the bar's value below
    // stays 0 although the bar stands at 272.
    EXPECT_EQ(SavedBoundsNow(), QRect(0, 25, 600, 600));
    EXPECT_EQ(window->Window_Splitter->y(), 272);
    EXPECT_EQ(app->Prefs_KnowledgeBaseWindow_Splitter_Top, 0);
}

TEST_F(SupportWindowStateTest, SavedPlaceAndBarAreRestored)
{
    Saved(2000, 100, 700, 800, 300);
    Dlg_Tickets* window = Dlg_Tickets::Instance();
    EXPECT_EQ(window->geometry(), QRect(2000, 100, 700, 800));
    EXPECT_EQ(window->Window_Splitter->y(), 300);
    // With the bar at 300 the list is 300 - 22 = 278 high and the view starts at 320; both are the
    // window's 700 less 20 on each side.
    EXPECT_EQ(window->LB_KnowledgeBase->geometry(), QRect(20, 20, 660, 278));
    EXPECT_EQ(window->HTMLViewer_Ticket->geometry(), QRect(20, 320, 660, 800 - 320 - 57));
    EXPECT_EQ(window->Window_Splitter->width(), 700);
}

TEST_F(SupportWindowStateTest, APlaceOnNoScreenKeepsTheWindowWhereItWasMadeButTheBarMoves)
{
    Saved(5000, 100, 700, 800, 300);
    Dlg_Tickets* window = Dlg_Tickets::Instance();
    EXPECT_EQ(window->size(), QSize(600, 600));
    // The place that could not be used stays in the preferences while the window is open.
    EXPECT_EQ(SavedBoundsNow(), QRect(5000, 100, 700, 800));
    EXPECT_EQ(window->Window_Splitter->y(), 300);
    EXPECT_EQ(window->HTMLViewer_Ticket->geometry(), QRect(20, 320, 560, 223));
}

TEST_F(SupportWindowStateTest, ABarSavedBeyondTheWindowDoesNotBreakIt)
{
    // By the usual sums the view would be 600 - 5020 - 57 = -4477 high, so this checks that
    // neither pane ends up with a height below 0.
    Saved(100, 100, 600, 600, 5000);
    Dlg_Tickets* window = Dlg_Tickets::Instance();
    window->show();
    EXPECT_GE(window->HTMLViewer_Ticket->height(), 0);
    EXPECT_GE(window->LB_KnowledgeBase->height(), 0);
}

TEST_F(SupportWindowStateTest, ResizingMovesTheBarUpOnlyWhenTooLittleIsLeftBelowIt)
{
    Saved(100, 100, 600, 800, 0);
    Dlg_Tickets* window = Dlg_Tickets::Instance();
    window->show();
    window->resize(700, 900); // growing: the bar stays, the view grows
    EXPECT_EQ(window->Window_Splitter->y(), 272);
    EXPECT_EQ(window->HTMLViewer_Ticket->geometry(), QRect(20, 292, 660, 900 - 292 - 57));
    EXPECT_EQ(window->LB_KnowledgeBase->geometry(), QRect(20, 20, 660, 250));

    window->Window_Splitter->move(0, 500);
    // No mouse drag takes place here, so the test has to report the bar's move to the window
    // itself.
    window->Interface_SplitterHasMoved();
    window->resize(700, 750); // exactly 250 left: stays
    EXPECT_EQ(window->Window_Splitter->y(), 500);
    window->resize(700, 700); // 200 left: up to 450
    // 250 pixels must remain from the bar's top down: 700 - 250 = 450. The list then gets 450 - 22
    // = 428 and the view 700 - 470 - 57 = 173.
    EXPECT_EQ(window->Window_Splitter->y(), 450);
    EXPECT_EQ(window->LB_KnowledgeBase->height(), 428);
    EXPECT_EQ(window->HTMLViewer_Ticket->geometry(), QRect(20, 470, 660, 173));

    window->resize(400, 300); // no smaller than the minimum
    EXPECT_EQ(window->size(), QSize(600, 600));
}

TEST_F(SupportWindowStateTest, DraggingTheBarLaysTheListAndTheViewOut)
{
    Saved(100, 100, 600, 600, 0);
    Dlg_Tickets* window = Dlg_Tickets::Instance();
    window->show();
    Drag(window->Window_Splitter, 50);
    EXPECT_EQ(window->Window_Splitter->y(), 322);
    EXPECT_EQ(window->LB_KnowledgeBase->height(), 300);
    EXPECT_EQ(window->HTMLViewer_Ticket->geometry(), QRect(20, 342, 560, 201));
    // 322 + 200 would be 522, but the bar stops at 600 - 250 = 350.
    Drag(window->Window_Splitter, 200); // at most 250 left below it
    EXPECT_EQ(window->Window_Splitter->y(), 350);
    // 350 - 400 would be -50, so the bar stops at 250 and the list keeps 228.
    Drag(window->Window_Splitter, -400); // at least 250 above it
    EXPECT_EQ(window->Window_Splitter->y(), 250);
    EXPECT_EQ(window->LB_KnowledgeBase->height(), 228);
}

TEST_F(SupportWindowStateTest, ClosingSavesPlaceAndBarToTheSettingsFile)
{
    Saved(100, 100, 640, 700, 0);
    Dlg_Tickets* window = Dlg_Tickets::Instance();
    window->show();
    window->setGeometry(150, 120, 820, 760);
    // The window is not told of this move, so closing must save where the bar really is. At 333 it
    // is well above the limit of 760 - 250 = 510.
    window->Window_Splitter->move(0, 333);
    window->close();
    EXPECT_EQ(SavedBoundsNow(), QRect(150, 120, 820, 760));
    EXPECT_EQ(app->Prefs_KnowledgeBaseWindow_Splitter_Top, 333);
    const QByteArray saved = SavedSettings();
    for (const QByteArray& line :
         {QByteArray("KnowledgeBaseWindow_Top=\t120"), QByteArray("KnowledgeBaseWindow_Left=\t150"),
          QByteArray("KnowledgeBaseWindow_Width=\t820"), QByteArray("KnowledgeBaseWindow_Height=\t760"),
          QByteArray("KnowledgeBaseWindow_Splitter_Top=\t333")})
        EXPECT_TRUE(saved.contains(line)) << line.constData();

    // The next window opens there.
    DeleteClosedWindows();
    // The old window had to be deleted first, or Instance would return it and nothing would be
    // restored.
    Dlg_Tickets* next = Dlg_Tickets::Instance();
    EXPECT_EQ(next->geometry(), QRect(150, 120, 820, 760));
    EXPECT_EQ(next->Window_Splitter->y(), 333);
}
