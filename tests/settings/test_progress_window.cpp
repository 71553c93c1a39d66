// The shared progress window.

#include "about/Dlg_Progress.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(ProgressWindowTest, ValueGivenBeforeTheMaximumIsKept)
{
    Dlg_Progress& window = Dlg_Progress::Instance();
    EXPECT_EQ(&Dlg_Progress::Instance(), &window); // one at a time
    EXPECT_EQ(window.ProgressBar1->maximum(), 0);
    EXPECT_EQ(window.windowTitle(), "Progress");
    window.Show();
    window.SetStatus("Updating Preferences...");
    // The maximum is still 0 here, and a QProgressBar ignores a value outside its range. The
    // window has to remember the 3 and apply it once the maximum is known.
    window.SetValue(3);
    window.SetMaximum(4);
    EXPECT_EQ(window.ST_Status->text(), "Updating Preferences...");
    EXPECT_EQ(window.ProgressBar1->maximum(), 4);
    EXPECT_EQ(window.ProgressBar1->value(), 3);
    EXPECT_GE(window.PB_Cancel->x(), window.width()); // out of sight until asked for
    EXPECT_FALSE(window.isModal());
    // A value above the maximum is held at the maximum, so 9 shows as 4.
    window.SetValue(9);
    EXPECT_EQ(window.ProgressBar1->value(), 4);

    // The new window may be given the address of the old one. QPointer turns null when its object
    // is deleted, so the comparison below does not depend on the address.
    QPointer<Dlg_Progress> first = &window;
    window.Close();
    Dlg_Progress& fresh = Dlg_Progress::Instance();
    EXPECT_NE(&fresh, first.data());
    EXPECT_EQ(fresh.ProgressBar1->value(), 0);
    EXPECT_EQ(fresh.ProgressBar1->maximum(), 0);
    // The window is shared by the whole process, so each test closes it to give the next one a
    // fresh window.
    Dlg_Progress::CloseIfOpen();
}

TEST(ProgressWindowTest, CancelButtonOnlyWhenAskedFor)
{
    Dlg_Progress& window = Dlg_Progress::Instance();
    window.Show();
    window.ShowCancelButton(true);
    EXPECT_TRUE(window.PB_Cancel->isVisible());
    EXPECT_FALSE(window.CancelPressed());
    bool signalled = false;
    // The lambda refers to a local variable, so the window must be closed before the test returns.
    QObject::connect(&window, &Dlg_Progress::CancelRequested, [&] { signalled = true; });
    window.PB_Cancel->click();
    EXPECT_TRUE(window.CancelPressed());
    EXPECT_TRUE(signalled);
    Dlg_Progress::CloseIfOpen();
}

TEST(ProgressWindowTest, EscapeNeverClosesTheWindowAndCancelsOnlyWhileTheButtonIsThere)
{
    Dlg_Progress& window = Dlg_Progress::Instance();
    window.Show();
    window.ShowCancelButton(false);
    static_cast<QDialog&>(window).reject(); // what Escape does
    EXPECT_FALSE(window.CancelPressed());
    EXPECT_TRUE(window.isVisible()); // a task without Cancel cannot be closed by the user
    // The button can appear while the window is open, and the same key press then counts as a
    // cancel request.
    window.ShowCancelButton(true);
    static_cast<QDialog&>(window).reject();
    EXPECT_TRUE(window.CancelPressed());
    EXPECT_TRUE(window.isVisible());
    Dlg_Progress::CloseIfOpen();
}
