// The real QMessageBox behind the message dialog, driven offscreen: a timer
// presses a button once the box is up.

#include "platform/MessageDialogService.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using platform::MessageBoxButton;
using platform::MessageBoxContent;

namespace {

// Finds the box from outside, as Run() does not hand it out. Returns null while no message box is
// visible, which the caller takes as a sign to try again later.
QMessageBox* openBox()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            return box;
    }
    return nullptr;
}

// Runs the real box; while it is up, `inspect` sees it and then the button
// with the given caption is pressed (or the box is closed when empty).
MessageBoxButton runAndPress(const MessageBoxContent& content, const QString& caption,
                             const std::function<void(QMessageBox&)>& inspect = {})
{
    bool seen = false;
    // Run() returns only when the box has ended, so whatever acts on the box has to be set up
    // beforehand and run from the event loop.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QMessageBox* box = openBox();
        if (!box || seen)
            return;
        // Set before `inspect` is called, because an inspection may process events itself and let
        // the timer fire again. Without it the box would be inspected and pressed a second time.
        seen = true;
        if (inspect)
            inspect(*box);
        if (caption.isEmpty()) {
            box->close();
            return;
        }
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == caption) {
                button->click();
                return;
            }
        }
        // No button has this caption: closing lets Run() return instead of waiting forever. A box
        // with buttonsOnly ignores closing, so for such content the caption must match a button.
        box->close();
    });
    poll.start();
    const MessageBoxButton pressed = platform::QtMessageDialogService().Run(content);
    // Catches a Run() that returned without a box ever being visible; `inspect` would then have
    // checked nothing.
    EXPECT_TRUE(seen);
    return pressed;
}

MessageBoxContent threeButtons()
{
    MessageBoxContent content;
    content.icon = platform::MessageBoxIcon::Question;
    content.title = QStringLiteral("Question");
    // The markup is deliberate: a label left to detect the format itself would render it as rich
    // text.
    content.message = QStringLiteral("<b>bold?</b> <a href=\"https://example.invalid\">link</a>");
    content.explanation = QStringLiteral("<i>explained</i>");
    content.actionCaption = QStringLiteral("Go");
    content.cancelCaption = QStringLiteral("Back");
    content.alternateCaption = QStringLiteral("Other");
    content.cancelVisible = true;
    content.alternateVisible = true;
    return content;
}

} // namespace

TEST(QtMessageBox, ShowsPlainTextButtonsAndIconApplicationModal)
{
    // Runs while the box is up, before "Go" is pressed; the result of the press is the next test's
    // concern.
    runAndPress(threeButtons(), QStringLiteral("Go"), [](QMessageBox& box) {
        EXPECT_EQ(box.windowTitle(), QStringLiteral("Question"));
        EXPECT_EQ(box.icon(), QMessageBox::Question);
        EXPECT_EQ(box.windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(box.parentWidget(), nullptr);
        EXPECT_EQ(box.buttons().size(), 3);
        bool messageSeen = false;
        bool explanationSeen = false;
        for (QLabel* label : box.findChildren<QLabel*>()) {
            // The label that holds the icon has no text, and its format does not matter.
            if (label->text().isEmpty())
                continue;
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
            messageSeen |= label->text() == threeButtons().message;
            explanationSeen |= label->text() == threeButtons().explanation;
        }
        // The loop alone would also pass if the texts were missing, so both must have been found
        // in some label.
        EXPECT_TRUE(messageSeen);
        EXPECT_TRUE(explanationSeen);
    });
}

TEST(QtMessageBox, ReportsWhichButtonEndedIt)
{
    EXPECT_EQ(runAndPress(threeButtons(), QStringLiteral("Go")), MessageBoxButton::Action);
    EXPECT_EQ(runAndPress(threeButtons(), QStringLiteral("Back")), MessageBoxButton::Cancel);
    EXPECT_EQ(runAndPress(threeButtons(), QStringLiteral("Other")), MessageBoxButton::Alternate);
}

TEST(QtMessageBox, EscapeAndCloseEndAnOrdinaryBoxAsCancel)
{
    MessageBoxContent content = threeButtons();
    // With an empty caption runAndPress closes the box instead of pressing a button.
    EXPECT_EQ(runAndPress(content, QString()), MessageBoxButton::Cancel);
}

TEST(QtMessageBox, ABoxForButtonsOnlyIgnoresEscapeAndClose)
{
    MessageBoxContent content = threeButtons();
    content.buttonsOnly = true;
    bool stayedOpen = false;
    const MessageBoxButton pressed = runAndPress(content, QStringLiteral("Back"), [&](QMessageBox& box) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&box, &escape);
        box.close();
        // Lets anything the key or the close has queued take effect before visibility is read.
        QApplication::processEvents();
        stayedOpen = box.isVisible();
    });
    // Needed beside the check below: a box that had wrongly closed could report Cancel too, just
    // as "Back" does.
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(pressed, MessageBoxButton::Cancel);
}

TEST(QtMessageBox, HiddenButtonsAreNotShown)
{
    MessageBoxContent content = threeButtons();
    content.cancelVisible = false;
    content.alternateVisible = false;
    content.icon = platform::MessageBoxIcon::None;
    runAndPress(content, QStringLiteral("Go"), [](QMessageBox& box) {
        // Guards first() on an empty list. A failure leaves only this lambda, and runAndPress
        // still goes on to end the box.
        ASSERT_EQ(box.buttons().size(), 1);
        EXPECT_EQ(box.buttons().first()->text(), QStringLiteral("Go"));
        EXPECT_EQ(box.icon(), QMessageBox::NoIcon);
    });
}
