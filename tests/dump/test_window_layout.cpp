// The dump window's layout: places and edge locks, the dump-type selector,
// and the collapsible lower part.

#include "WindowTestFixture.h"

#include "common/NamedTexts.h"
#include "dump/QueueView.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

using windowtest::WindowTest;

// Measures a real dump window's controls before and after resizes, menu choices and clicks on the
// disclosure triangle. Sizes settle through the event loop, so the tests call processEvents
// between a change and the reading of it. The dump type travels from the application's preference
// into the window's settings on opening, and back on a menu choice or on closing; the height to
// return to after a collapse is kept in FullHeight.
TEST_F(WindowTest, ControlsKeepTheirEdgesWhenTheWindowNarrows)
{
    Dlg_Quarrow* window = NewWindow();
    window->show();
    QWidget* panel = window->centralWidget();
    // The numbers further down are worked out from this panel size, so a different start ends the
    // test here.
    ASSERT_EQ(panel->size(), QSize(640, 437));
    // The right edge is at 53 + 452 = 505, which leaves 135 to the panel's edge. Keeping that gap
    // at a panel width of 540 gives the 352 expected after the resize.
    EXPECT_EQ(window->CB_URL->geometry(), QRect(53, 35, 452, 22));
    EXPECT_EQ(window->LB_Queue->geometry(), QRect(-1, 115, 642, 308));
    EXPECT_EQ(window->CV_Secure->geometry(), QRect(621, 2, 16, 16));

    // The change is relative because the window may be larger than its central panel; the panel
    // takes the whole difference.
    window->resize(window->width() - 100, window->height() + 50);
    QApplication::processEvents();
    ASSERT_EQ(panel->size(), QSize(540, 487));
    EXPECT_EQ(window->CB_URL->width(), 352);
    EXPECT_EQ(window->ST_ConnectionStatus->width(), 347);
    EXPECT_EQ(window->ST_GeneralStatus->width(), 446);
    // 642 - 100 = 542 and 308 + 50 = 358. The list now ends at 115 + 358 = 473, exactly where the
    // row of values below it begins.
    EXPECT_EQ(window->LB_Queue->geometry(), QRect(-1, 115, 542, 358)); // only the queue grows
    EXPECT_EQ(window->CV_Secure->x(), 521);
    EXPECT_EQ(window->Canvas2->x(), 412);
    EXPECT_EQ(window->ST_DownloadCount->x(), 434);
    EXPECT_EQ(window->StaticTiempo->geometry(), QRect(53, 473, 47, 12)); // 14 above the bottom
    EXPECT_GT(window->Push_Start->x(), panel->width());                  // never seen
}

TEST_F(WindowTest, OpeningState)
{
    Dlg_Quarrow* window = NewWindow();
    EXPECT_EQ(window->Push_Start->text(), "Dump");
    // isHidden reports a control's own hidden flag. isVisible would be false for every control
    // here as long as the window itself has not been shown.
    EXPECT_TRUE(window->Push_Start->isHidden());
    EXPECT_TRUE(window->ProgressBar1->isHidden());
    EXPECT_EQ(window->ST_ConnectionStatus->text(), "Idle...");
    EXPECT_EQ(window->ST_GeneralStatus->text(), kHelp::kHelp_Disclosure());
    EXPECT_EQ(window->ST_DownloadCount->text(), "-/-");
    for (QLabel* value : {window->StaticTiempo, window->StaticRate, window->StaticCurrentRate, window->ED_Errors})
        EXPECT_EQ(value->text(), "0");
    EXPECT_EQ(window->StaticText5->text(), "Bytes");
    EXPECT_EQ(window->LB_Queue->model()->columnCount(), 16);
    EXPECT_EQ(window->LB_Queue->model()->headerData(0, Qt::Horizontal).toString(), "Status");
    EXPECT_EQ(window->LB_Queue->model()->headerData(2, Qt::Horizontal).toString(), "URL");
    // Picture and the run from Shown to State are the visible columns. The range test relies on
    // those column numbers lying next to each other, so a column inserted between them would count
    // as visible.
    for (int column = 0; column < 16; ++column)
        EXPECT_EQ(window->LB_Queue->isColumnHidden(column),
                  !(column == QueueColumn::Picture || (column >= QueueColumn::Shown && column <= QueueColumn::State)))
            << column;
    EXPECT_FALSE(window->Canvas1->pixmap().isNull());
    EXPECT_FALSE(window->CV_ConnectionStatus->pixmap().isNull());
}

TEST_F(WindowTest, DumpTypeSelectorFollowsTheChoice)
{
    // Set before the window is made, because the window takes its dump type from the application
    // when it opens.
    app->Prefs_ExtractLinks = 1;
    Dlg_Quarrow* window = NewWindow();
    EXPECT_EQ(window->Settings().Prefs_ExtractLinks, 1);
    EXPECT_EQ(window->StaticText10->text(), "Web Site");

    QStringList offered;
    QList<bool> checked;
    QString answer;
    // Stands in for showing the menu: it records the items and their marks and returns the text
    // the user would pick. It captures by reference, so changing answer steers the next call, and
    // the two lists describe only the latest menu.
    window->PopupMenu = [&](QMenu& menu) {
        offered.clear();
        checked.clear();
        for (QAction* action : menu.actions()) {
            offered.append(action->text());
            checked.append(action->isChecked());
        }
        return answer;
    };

    answer = QStringLiteral("This Page");
    window->Canvas2_MouseDown();
    EXPECT_EQ(offered, QStringList({"Web Site", "This Page"}));
    // The marks were read while the menu was up, before the choice took effect, so Web Site is
    // still the marked one.
    EXPECT_EQ(checked, QList<bool>({true, false}));
    EXPECT_EQ(window->Settings().Prefs_ExtractLinks, 0);
    EXPECT_EQ(window->StaticText10->text(), "This Page");
    // A window opened while this one is open starts with the type just chosen.
    EXPECT_EQ(app->Prefs_ExtractLinks, 0);
    Dlg_Quarrow* second = NewWindow();
    EXPECT_EQ(second->StaticText10->text(), "This Page");
    second->close();

    answer = QString(); // dismissed: nothing changes
    window->Canvas2_MouseDown();
    EXPECT_EQ(checked, QList<bool>({false, true}));
    EXPECT_EQ(window->Settings().Prefs_ExtractLinks, 0);

    // The capitals show that the returned text is matched to an item without regard to letter
    // case.
    answer = QStringLiteral("WEB SITE");
    window->Canvas2_MouseDown();
    EXPECT_EQ(window->Settings().Prefs_ExtractLinks, 1);
    EXPECT_EQ(window->StaticText10->text(), "Web Site");

    // Neither value: neither item marked, "This Page" shown.
    window->Settings().Prefs_ExtractLinks = 7;
    // Writing the setting directly does not redraw the selector, so the label is refreshed by
    // hand.
    window->Interface_SelectDumpType();
    EXPECT_EQ(window->StaticText10->text(), "This Page");
    answer = QString();
    window->Canvas2_MouseDown();
    EXPECT_EQ(checked, QList<bool>({false, false}));

    // Closing hands the window's type to the windows opened later.
    window->Settings().Prefs_ExtractLinks = 0;
    // The setting was changed without the menu, so the close is what has to carry the 0 to the
    // application.
    window->close();
    EXPECT_EQ(app->Prefs_ExtractLinks, 0);
    EXPECT_EQ(NewWindow()->StaticText10->text(), "This Page");
}

TEST_F(WindowTest, CollapseAndExpandTheLowerPart)
{
    Dlg_Quarrow* window = NewWindow();
    window->show();
    QApplication::processEvents();
    ASSERT_EQ(window->Height(), 437);
    EXPECT_TRUE(window->DisclosureTriangle1->isChecked());

    window->DisclosureTriangle1->click(); // close
    QApplication::processEvents();
    // The queue list starts at 115, so a height of 114 ends just above it.
    EXPECT_EQ(window->Height(), 114);
    EXPECT_FALSE(window->DisclosureTriangle1->isChecked());
    for (QWidget* control : window->LowerPart())
        EXPECT_FALSE(control->isVisible()) << control->objectName().toStdString();
    EXPECT_TRUE(window->ST_GeneralStatus->isVisible());
    EXPECT_TRUE(window->CB_URL->isVisible());
    EXPECT_TRUE(window->DisclosureTriangle1->isVisible());

    window->DisclosureTriangle1->click(); // open again at the full height
    QApplication::processEvents();
    EXPECT_EQ(window->Height(), 437);
    for (QWidget* control : window->LowerPart())
        EXPECT_TRUE(control->isVisible()) << control->objectName().toStdString();

    // A taller window is remembered and restored after a collapse.
    window->SetHeight(520);
    QApplication::processEvents();
    EXPECT_EQ(window->FullHeight, 520);
    // The collapse must not store its own 114 as the height to come back to, or opening again
    // would have nothing to restore.
    window->ShowList(false);
    QApplication::processEvents();
    EXPECT_EQ(window->Height(), 114);
    window->ShowList(true);
    QApplication::processEvents();
    EXPECT_EQ(window->Height(), 520);

    // While open the window keeps its minimum height.
    window->SetHeight(300);
    QApplication::processEvents();
    // The request for 300 is raised to the minimum and is not taken as a collapse, so the triangle
    // stays open.
    EXPECT_GE(window->Height(), 437);
    EXPECT_TRUE(window->DisclosureTriangle1->isChecked());
}

TEST_F(WindowTest, DraggingACollapsedWindowTallerOpensIt)
{
    Dlg_Quarrow* window = NewWindow();
    window->show();
    window->ShowList(false);
    QApplication::processEvents();
    ASSERT_FALSE(window->DisclosureTriangle1->isChecked());
    // A height set from outside is treated like a drag: growing past the collapsed height opens
    // the lower part, and 600 becomes the new full height.
    window->SetHeight(600);
    QApplication::processEvents();
    EXPECT_TRUE(window->DisclosureTriangle1->isChecked());
    EXPECT_EQ(window->FullHeight, 600);
    EXPECT_TRUE(window->LB_Queue->isVisible());
}
