/*
 * Checks that ShowMessageDialog turns its plain arguments into the content of a message box and
 * the pressed button into a number. A fake dialog stands in for the real box: it records the
 * content of each call, counts beeps and answers from a script or with its default. The newest
 * fake alive receives the calls, so each test creates one before it shows a box.
 */
#include "common/MessageDialog.h"

#include "testkit/FakeMessageDialog.h"
#include "testkit/QtPrinters.h"

#include <QWidget>
#include <gtest/gtest.h>

using platform::MessageBoxButton;
using platform::MessageBoxIcon;

namespace {

// Fixes the kind and all texts, so a test varies only the button flags, the parent and the beep.
// The captions are passed even for hidden buttons.
int showQuestion(bool cancelVisible, bool alternateVisible, QWidget* parent = nullptr, bool beep = false)
{
    return ShowMessageDialog(3, QStringLiteral("Title"), QStringLiteral("Message"), QStringLiteral("Explanation"),
                             QStringLiteral("Go"), QStringLiteral("Stop it"), QStringLiteral("Other"), cancelVisible,
                             alternateVisible, parent, beep);
}

} // namespace

TEST(ShowMessageDialog, IconFollowsKindAndOtherKindsShowNone)
{
    // Kinds 0 to 3 each have an icon. Values on either side, -1 as well as 4 and 99, show the box
    // without one and are not treated as errors.
    const struct {
        qint64 kind;
        MessageBoxIcon icon;
    } cases[] = {
        {0, MessageBoxIcon::Note},     {1, MessageBoxIcon::Caution}, {2, MessageBoxIcon::Stop},
        {3, MessageBoxIcon::Question}, {4, MessageBoxIcon::None},    {-1, MessageBoxIcon::None},
        {99, MessageBoxIcon::None},
    };
    for (const auto& c : cases) {
        FakeMessageDialog dialogs;
        const int result = ShowMessageDialog(c.kind, QStringLiteral("T"), QStringLiteral("M"), QString(),
                                             QStringLiteral("OK"), QString(), QString(), false, false, nullptr, false);
        ASSERT_EQ(dialogs.Calls().size(), 1u) << c.kind;
        EXPECT_EQ(dialogs.LastCall().content.icon, c.icon) << c.kind;
        // A fake made without an answer presses the action button, which gives 1.
        EXPECT_EQ(result, 1) << c.kind;
    }
}

TEST(ShowMessageDialog, TextsAndCaptionsArePassedAsGiven)
{
    FakeMessageDialog dialogs;
    ShowMessageDialog(1, QString(), QStringLiteral("<b>Remove \"x\"?</b>"), QString(), QStringLiteral("OK"),
                      QStringLiteral("Cancel"), QString(), true, false, nullptr, true);
    // Refers to the record inside the fake, so the fake must outlive it. No further box is shown
    // while it is in use.
    const platform::MessageBoxContent& box = dialogs.LastCall().content;
    EXPECT_TRUE(box.title.isEmpty());
    // Tags and quotation marks arrive unchanged: the text is neither escaped nor stripped on the
    // way.
    EXPECT_EQ(box.message, QStringLiteral("<b>Remove \"x\"?</b>"));
    EXPECT_TRUE(box.explanation.isEmpty());
    EXPECT_EQ(box.actionCaption, QStringLiteral("OK"));
    EXPECT_EQ(box.cancelCaption, QStringLiteral("Cancel"));
    EXPECT_TRUE(box.cancelVisible);
    EXPECT_FALSE(box.alternateVisible);
    EXPECT_TRUE(box.alternateCaption.isEmpty());
}

TEST(ShowMessageDialog, ButtonVisibilityFollowsFlags)
{
    const struct {
        bool cancel;
        bool alternate;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const auto& c : cases) {
        FakeMessageDialog dialogs;
        showQuestion(c.cancel, c.alternate);
        EXPECT_EQ(dialogs.LastCall().content.cancelVisible, c.cancel);
        EXPECT_EQ(dialogs.LastCall().content.alternateVisible, c.alternate);
        EXPECT_EQ(dialogs.LastCall().content.actionCaption, QStringLiteral("Go"));
    }
}

TEST(ShowMessageDialog, ResultMapsPressedButton)
{
    // Cancel and no button at all both give 0, so a caller cannot tell a dismissed box from a
    // cancelled one.
    const struct {
        MessageBoxButton pressed;
        int result;
    } cases[] = {
        {MessageBoxButton::Action, 1},
        {MessageBoxButton::Cancel, 0},
        {MessageBoxButton::Alternate, 2},
        {MessageBoxButton::None, 0},
    };
    for (const auto& c : cases) {
        // A new fake for each case keeps scripted answers and recorded calls from carrying over.
        FakeMessageDialog dialogs;
        dialogs.Answer(c.pressed);
        EXPECT_EQ(showQuestion(true, true), c.result);
    }
}

TEST(ShowMessageDialog, BeepsOnceBeforeTheBoxOnlyWhenAsked)
{
    FakeMessageDialog dialogs;
    showQuestion(true, false, nullptr, false);
    EXPECT_EQ(dialogs.LastCall().beepsBefore, 0);
    showQuestion(true, false, nullptr, true);
    // This is the count taken when the box opened, so 1 shows that the beep came first. The total
    // below confirms that none followed.
    EXPECT_EQ(dialogs.LastCall().beepsBefore, 1);
    EXPECT_EQ(dialogs.Beeps(), 1);
}

TEST(ShowMessageDialog, ParentIsIgnored)
{
    FakeMessageDialog dialogs;
    QWidget window;
    dialogs.Answer(MessageBoxButton::Alternate);
    // With a parent given, the answer and the title come through just as they do without one.
    EXPECT_EQ(showQuestion(true, true, &window), 2);
    EXPECT_EQ(dialogs.LastCall().content.title, QStringLiteral("Title"));
}

TEST(ShowMessageDialog, NestedFakesHandBackToTheOuterOne)
{
    FakeMessageDialog outer(MessageBoxButton::Cancel);
    {
        // While the inner fake lives it takes the call and the beep. When its block ends, the
        // outer one is in force again, and its counts of 1 show that it saw nothing of the inner
        // call.
        FakeMessageDialog inner(MessageBoxButton::Alternate);
        EXPECT_EQ(showQuestion(true, true, nullptr, true), 2);
        EXPECT_EQ(inner.Beeps(), 1);
    }
    EXPECT_EQ(showQuestion(true, true, nullptr, true), 0);
    EXPECT_EQ(outer.Calls().size(), 1u);
    EXPECT_EQ(outer.Beeps(), 1);
}

TEST(ShowMessageDialog, ScriptedAnswersComeInOrderThenTheDefault)
{
    FakeMessageDialog dialogs(MessageBoxButton::Cancel);
    dialogs.Answer(MessageBoxButton::Action);
    dialogs.Answer(MessageBoxButton::Alternate);
    // Queued answers are used up first in, first out, giving 1 and then 2. The third call finds
    // the queue empty and falls back to the constructor's Cancel, which is 0.
    EXPECT_EQ(showQuestion(true, true), 1);
    EXPECT_EQ(showQuestion(true, true), 2);
    EXPECT_EQ(showQuestion(true, true), 0);
    EXPECT_EQ(dialogs.Calls().size(), 3u);
}
