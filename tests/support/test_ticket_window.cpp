// The ticket form: how it opens, when Send is possible, and what sending
// does with each answer of the (fake) help desk.

#include "SupportFixture.h"

#include "support/DialogButtons.h"
#include "support/Dlg_NewTicket.h"
#include "support/TicketForm.h"
#include "testkit/QtPrinters.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

using namespace supporttest;

namespace {

// Kept as bytes for looking up recorded requests; scripting the server takes a QString, hence the
// fromLatin1() in the tests.
const QByteArray kTicketPath = "/site/support/helpdesk.php";

// Adds opening and filling the form to SupportTest. A test scripts the server and the dialog
// answers first and clicks afterwards, because a click on Send runs the whole exchange, message
// boxes included, before the expectations are checked.
class TicketWindowTest : public SupportTest {
protected:
    // Goes through Instance(), so a form closed earlier must be destroyed before this can return a
    // fresh one; the last test does that with DeleteClosedWindows().
    Dlg_NewTicket* Open()
    {
        Dlg_NewTicket* form = Dlg_NewTicket::Instance(nullptr);
        form->show();
        return form;
    }
    // Leaves the category alone, so a test that doesn't choose one sends the default. The blank
    // after "Bob", the percent sign and the line break are there to show that the texts are sent
    // exactly as typed.
    static void Fill(Dlg_NewTicket* form)
    {
        form->ED_Name->setText(QStringLiteral("Bob "));
        form->ED_Email->setText(QStringLiteral("bob@example.org"));
        form->ED_Subject->setText(QStringLiteral("Stops at 50%"));
        form->ED_Message->setPlainText(QStringLiteral("It stops.\nEvery time."));
    }
};

} // namespace

TEST_F(TicketWindowTest, OpensEmptyWithSetupTroublesChosenAndSendOff)
{
    Dlg_NewTicket* form = Open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Contact Support"));
    EXPECT_EQ(form->size(), QSize(532, 605));
    EXPECT_EQ(form->minimumSize(), QSize(500, 600));
    EXPECT_EQ(form->ED_Name->placeholderText(), QStringLiteral("Name"));
    EXPECT_EQ(form->ED_Email->placeholderText(), QStringLiteral("E-mail Address"));
    EXPECT_EQ(form->ED_Subject->placeholderText(), QStringLiteral("Subject"));
    // Has to hold before itemData(6) below is asked for the last of the seven entries.
    ASSERT_EQ(form->Popup_Severity->count(), 7);
    EXPECT_EQ(form->Popup_Severity->currentIndex(), 1);
    EXPECT_EQ(form->Popup_Severity->currentText(), QStringLiteral("Troubles with setup"));
    EXPECT_EQ(form->Popup_Severity->itemData(6).toString(), QStringLiteral("8;Miscellaneous"));
    EXPECT_FALSE(form->PB_Submit->isEnabled());

    // The widths come from the captions as they measure on this machine, so the expected places
    // are computed rather than written down. Vertically the numbers are fixed: 565 + 20 leaves 20
    // below the buttons in a window 605 high.
    const ButtonPairPlace place = PlaceButtonPair(532, CaptionWidth(form->PB_Cancel), CaptionWidth(form->PB_Submit));
    EXPECT_EQ(form->PB_Cancel->geometry(), QRect(place.cancelLeft, 565, place.cancelWidth, 20));
    EXPECT_EQ(form->PB_Submit->geometry(), QRect(place.actionLeft, 565, place.actionWidth, 20));
    // QRect::right() is left + width - 1, so the 1 is added back to get the real edge: 512, which
    // is 20 short of the window's 532.
    EXPECT_EQ(form->PB_Cancel->geometry().right() + 1, 512);

    // Tab order: the texts, the buttons, then the category menu.
    const QList<QWidget*> order = {form->ED_Name,   form->ED_Email,  form->ED_Subject,     form->ED_Message,
                                   form->PB_Submit, form->PB_Cancel, form->Popup_Severity, form->ED_Name};
    // The list repeats the first field at its end, so the last pair checks that Tab wraps from the
    // category menu back to the name.
    for (qsizetype i = 0; i + 1 < order.size(); ++i) {
        QWidget* next = order[i]->nextInFocusChain();
        // The focus chain also runs through widgets that take no focus and through children of the
        // listed ones; both are skipped. The chain is a ring that contains the listed fields, so
        // the walk ends.
        while (next->focusPolicy() == Qt::NoFocus || !order.contains(next))
            next = next->nextInFocusChain();
        EXPECT_EQ(next, order[i + 1]) << i;
    }

    // Resizing moves and stretches nothing.
    const QRect message = form->ED_Message->geometry();
    const QRect cancel = form->PB_Cancel->geometry();
    // Goes down to the minimum size and then well above the opening size, so that a layout
    // reacting in either direction would show.
    form->resize(500, 600);
    form->resize(900, 800);
    EXPECT_EQ(form->ED_Message->geometry(), message);
    EXPECT_EQ(form->PB_Cancel->geometry(), cancel);
}

// Changes one input at a time and checks the button after it, so the button has to follow both the
// text fields and the category menu, in both directions.
TEST_F(TicketWindowTest, SendIsOnlyWhileEveryTextHoldsMoreThanBlanks)
{
    Dlg_NewTicket* form = Open();
    form->ED_Name->setText(QStringLiteral("Bob"));
    form->ED_Email->setText(QStringLiteral("bob"));
    form->ED_Subject->setText(QStringLiteral("Hi"));
    // The message is now the one text still missing: blanks, line breaks and tabs do not count as
    // content.
    form->ED_Message->setPlainText(QStringLiteral(" \n\t"));
    EXPECT_FALSE(form->PB_Submit->isEnabled());
    form->ED_Message->setPlainText(QStringLiteral(" x")); // the keystroke that makes it complete
    EXPECT_TRUE(form->PB_Submit->isEnabled());
    form->ED_Subject->setText(QStringLiteral("   "));
    EXPECT_FALSE(form->PB_Submit->isEnabled());
    form->ED_Subject->setText(QStringLiteral("Hi"));
    // An index of -1 leaves the menu without a choice, which turns Send off although all four
    // texts are filled.
    form->Popup_Severity->setCurrentIndex(-1);
    EXPECT_FALSE(form->PB_Submit->isEnabled());
    form->Popup_Severity->setCurrentIndex(4);
    EXPECT_TRUE(form->PB_Submit->isEnabled());
}

TEST_F(TicketWindowTest, AnAcceptedTicketGoesWithEveryFieldAndClosesTheForm)
{
    // The answer "1" with status 200 is what the form takes as accepted.
    server.Set(QString::fromLatin1(kTicketPath), ScriptedResponse::Ok("1", "text/plain"));
    Dlg_NewTicket* form = Open();
    Fill(form);
    form->Popup_Severity->setCurrentIndex(6);
    form->PB_Submit->click();

    const QList<RecordedRequest> posts = RequestsFor(kTicketPath);
    ASSERT_EQ(posts.size(), 1);
    EXPECT_EQ(posts[0].method, "POST");
    TicketEntry sent;
    sent.name = QStringLiteral("Bob ");
    sent.email = QStringLiteral("bob@example.org");
    // The system description depends on the machine running the test, so it is asked from the form
    // instead of being spelled out.
    sent.system = form->GetSystemName();
    sent.severity = QStringLiteral("8;Miscellaneous");
    sent.subject = QStringLiteral("Stops at 50%");
    sent.message = QStringLiteral("It stops.\nEvery time.");
    // The boundary is read back from the request's own header; the expected body is then built
    // with it and compared byte for byte, which covers the order of the fields as well as their
    // contents.
    const QByteArray boundary
        = posts[0].Header("Content-Type").mid(QByteArray("multipart/form-data; boundary=").size());
    EXPECT_EQ(posts[0].body, MultipartForm(QString::fromLatin1(boundary), TicketFormFields(sent)));
    EXPECT_TRUE(sent.system.contains(QStringLiteral(";MS ")));
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(dialogs.Calls().empty());
    EXPECT_TRUE(SavedSettings().isEmpty()); // nothing of a ticket is stored
}

// An answer that arrives but is an error gets the Stop box, unlike the unreachable server in the
// next test, which gets a Caution box with Try Again.
TEST_F(TicketWindowTest, ARefusedTicketIsReportedAndTheFormKeepsTheMessage)
{
    server.Set(QString::fromLatin1(kTicketPath), ScriptedResponse::Status(500, "<html>error</html>"));
    Dlg_NewTicket* form = Open();
    Fill(form);
    form->PB_Submit->click();
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    EXPECT_EQ(dialogs.Calls()[0].content.icon, platform::MessageBoxIcon::Stop);
    EXPECT_EQ(dialogs.Calls()[0].content.message,
              QStringLiteral("Unable to send your message. Please try again later."));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->ED_Message->toPlainText(), QStringLiteral("It stops.\nEvery time."));
}

// The server drops the connection without answering. The first half declines to retry and checks
// that nothing typed is lost; the second half retries and gets through.
TEST_F(TicketWindowTest, WhenTheHelpDeskCannotBeReachedItSaysSoAndKeepsTheForm)
{
    server.Set(QString::fromLatin1(kTicketPath), ScriptedResponse::Reset());
    // Try Again would send into the same reset and bring up the box again, so the default answer
    // has to be Cancel to end after one box.
    dialogs.SetDefaultAnswer(platform::MessageBoxButton::Cancel);
    Dlg_NewTicket* form = Open();
    Fill(form);
    form->PB_Submit->click();
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    const platform::MessageBoxContent& alert = dialogs.LastCall().content;
    EXPECT_EQ(alert.icon, platform::MessageBoxIcon::Caution);
    EXPECT_EQ(alert.message, QStringLiteral("Your message could not be sent."));
    EXPECT_EQ(alert.explanation, QStringLiteral("The Velmora server could not be reached. Check your connection to "
                                                "the Internet, then try again. What you typed is kept."));
    EXPECT_EQ(alert.actionCaption, QStringLiteral("Try Again"));
    EXPECT_TRUE(alert.cancelVisible);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->ED_Subject->text(), QStringLiteral("Stops at 50%"));
    EXPECT_EQ(form->ED_Message->toPlainText(), QStringLiteral("It stops.\nEvery time."));
    EXPECT_TRUE(form->PB_Submit->isEnabled());

    // Try Again sends it again once the help desk answers.
    const qsizetype triedBefore = RequestsFor(kTicketPath).size();
    // Only a lower bound is checked here; the exact count serves as the baseline for the check at
    // the end.
    EXPECT_GE(triedBefore, 1);
    dialogs.Answer(platform::MessageBoxButton::Action);
    // OnShow runs while the box is up, before its answer is returned, so the server already
    // accepts when Try Again sends the ticket a second time.
    dialogs.OnShow = [this](const platform::MessageBoxContent&) {
        server.Set(QString::fromLatin1(kTicketPath), ScriptedResponse::Ok("1", "text/plain"));
    };
    server.Set(QString::fromLatin1(kTicketPath), ScriptedResponse::Reset());
    form->PB_Submit->click();
    // Taken out again so that no later box changes the server's script.
    dialogs.OnShow = nullptr;
    EXPECT_EQ(dialogs.Calls().size(), 2u);
    EXPECT_FALSE(form->isVisible());
    // The two further requests are the one that was reset and the one that was accepted.
    EXPECT_EQ(RequestsFor(kTicketPath).size(), triedBefore + 2);
}

TEST_F(TicketWindowTest, CancelClosesAndTheNextFormStartsAfresh)
{
    Dlg_NewTicket* form = Open();
    Fill(form);
    // Any index other than the default 1 will do: it lets the check below tell a fresh form from
    // the old one.
    form->Popup_Severity->setCurrentIndex(0);
    form->PB_Cancel->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(server.Requests().isEmpty());
    // The closed form has to be gone before Open() is called again, or its texts could turn up in
    // the next one.
    DeleteClosedWindows();
    EXPECT_FALSE(Dlg_NewTicket::Exists());
    Dlg_NewTicket* next = Open();
    EXPECT_TRUE(next->ED_Name->text().isEmpty());
    EXPECT_EQ(next->Popup_Severity->currentIndex(), 1);
    // Closes the second form so that it doesn't stay open past the test.
    next->PB_Cancel->click();
}
