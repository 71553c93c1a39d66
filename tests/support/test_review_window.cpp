// The review form: opening (buttons, drafts, counter, rating summary from
// the fake maker's server), the stars and Submit, the anonymous switch,
// Not yet, and how a posted review ends.

#include "SupportFixture.h"

#include "common/MessageDialog.h"
#include "support/CharacterCounter.h"
#include "support/DialogButtons.h"
#include "support/Dlg_Review.h"
#include "support/HtmlLabel.h"
#include "support/ReviewForm.h"
#include "support/StarCanvas.h"
#include "testkit/QtPrinters.h"

#include <QCheckBox>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace supporttest;

namespace {

// Drives the real review form against the local server, with clicks and keys sent straight to its
// widgets. Opening the form loads the drafts from the application object and asks for the rating
// summary; Submit posts the form, shows a scripted dialog and then closes or stays, depending on
// the answer. There is one form at a time, shared through Instance, and a closed one goes only
// when deferred deletions run. Tests therefore script the server and set drafts before opening,
// and clear away closed forms before they expect a new one.
const QByteArray kSummaryPath = "/store/get_rating_and_review_data.php?sku=5";
const QByteArray kPostPath = "/store/add_rating_and_review.php";

// Adds a scripted summary reply to the shared fixture, and helpers that act on the form as a
// pointer would.
class ReviewWindowTest : public SupportTest {
protected:
    // The base set-up comes first, because it checks that the server is listening. The summary is
    // scripted here since every form asks for it on opening; a test that needs another reply
    // overrides it before Open.
    void SetUp() override
    {
        SupportTest::SetUp();
        server.Set(QString::fromLatin1(kSummaryPath), ScriptedResponse::Ok("4.46;1234", "text/plain"));
    }
    // A form a test leaves open goes with it: the next test opens a new one.
    void TearDown() override
    {
        // Exists is asked first, since Instance would create a form just to have it deleted. The
        // form is deleted at once and ahead of the base tear-down, which destroys the application
        // object the form works with.
        if (Dlg_Review::Exists())
            delete Dlg_Review::Instance();
        SupportTest::TearDown();
    }

    // Shows the existing form if there is one and otherwise a new one. A loop that leaves its form
    // open thus gets the same form in its next round.
    Dlg_Review* Open()
    {
        Dlg_Review* review = Dlg_Review::Instance();
        review->show();
        return review;
    }

    // The event goes directly to the star and is handled before this returns, so neither a real
    // pointer nor its position on the screen matters.
    static void Enter(StarCanvas* star)
    {
        QEnterEvent event(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(star, &event);
    }
    static void Press(StarCanvas* star)
    {
        QMouseEvent event(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(star, &event);
    }
    // The pictures the five stars paint now.
    static std::vector<StarPicture> Painted(Dlg_Review* review)
    {
        std::vector<StarPicture> pictures;
        for (StarCanvas* star : review->CV_Star) {
            // Rendering the star makes it paint now; without this PaintedPicture could still
            // report the picture from before the last change.
            star->grab();
            pictures.push_back(star->PaintedPicture());
        }
        return pictures;
    }
};

using P = StarPicture;

} // namespace

TEST_F(ReviewWindowTest, OpensWithItsButtonsTheDraftsAndTheRatingSummary)
{
    // Set before Open, because the form takes its drafts while it opens.
    app->Review_Title = QStringLiteral("Good tool");
    app->Review_Text = QString(1030, QLatin1Char('r'));
    Dlg_Review* review = Open();

    EXPECT_EQ(review->size(), QSize(420, 391));
    // Caption widths depend on the font of the machine, so the expected places are computed from
    // the actual captions. The fixed distances are checked separately below.
    const ButtonPairPlace place
        = PlaceButtonPair(420, CaptionWidth(review->PB_Cancel), CaptionWidth(review->PB_Submit));
    EXPECT_EQ(review->PB_Cancel->geometry(), QRect(place.cancelLeft, 339, place.cancelWidth, 20));
    EXPECT_EQ(review->PB_Submit->geometry(), QRect(place.actionLeft, 339, place.actionWidth, 20));
    // right() of a QRect is its last pixel, one less than the edge, hence the + 1. The edge at 400
    // leaves a margin of 20 in the 420 wide window.
    EXPECT_EQ(review->PB_Cancel->geometry().right() + 1, 400);
    // Submit stands to the left of Cancel with a gap of 8 pixels.
    EXPECT_EQ(review->PB_Submit->geometry().right() + 1 + 8, review->PB_Cancel->x());

    // The drafts, and the counter for them at once.
    EXPECT_EQ(review->ED_Title->text(), QStringLiteral("Good tool"));
    // A draft over the limit is not cut: all 1,030 characters stay, and the counter shows 1024 -
    // 1030 = -6 in red.
    EXPECT_EQ(review->ED_Review->toPlainText().size(), 1030);
    EXPECT_EQ(review->GL_CharCount->Text(),
              CharacterCounterMarkup(QString(1030, QLatin1Char('r')), QStringLiteral("%1 characters remaining")));
    EXPECT_TRUE(review->GL_CharCount->Text().contains(
        QStringLiteral("\"#C83400\" face=\"Arial, Helvetica, Verdana\" size=\"11\">-6<")));

    // Nothing else is set; the summary shows once the server has answered.
    EXPECT_EQ(review->Status_FinalRating, 0);
    EXPECT_FALSE(review->PB_Submit->isEnabled());
    EXPECT_FALSE(review->CK_Anonymous->isChecked());
    EXPECT_TRUE(review->ED_Name->text().isEmpty());
    EXPECT_TRUE(review->ED_Name->isEnabled());
    // Must be checked before the wait below: the reply can only be handled once the event loop
    // runs.
    EXPECT_FALSE(review->ST_Rating->isVisible());
    ASSERT_TRUE(WaitFor([&] { return review->ST_RatingCount->isVisible(); }));
    EXPECT_TRUE(review->ST_Rating->isVisible());
    EXPECT_EQ(review->ST_Rating->text(), QStringLiteral("4.5 ★★★★☆"));
    EXPECT_EQ(review->ST_RatingCount->text(), QStringLiteral("1,234 reviews"));
    // The path includes the query, so this also proves that the product number was sent. One
    // request shows that opening asks just once.
    const QList<RecordedRequest> asked = RequestsFor(kSummaryPath);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].method, "GET");
    EXPECT_TRUE(asked[0].body.isEmpty());

    // Typing updates the counter.
    review->ED_Review->setPlainText(QString(1023, QLatin1Char('r')));
    // 1024 - 1023 leaves 1, and the number is blue again.
    EXPECT_TRUE(review->GL_CharCount->Text().contains(
        QStringLiteral("\"#003DB8\" face=\"Arial, Helvetica, Verdana\" size=\"11\">1<")));
}

TEST_F(ReviewWindowTest, WithoutAnAnswerTheSummaryStaysHiddenAndTheFormWorks)
{
    // Replaces the reply from SetUp, so it has to come before the form opens and asks.
    server.Set(QString::fromLatin1(kSummaryPath), ScriptedResponse::Reset());
    Dlg_Review* review = Open();
    // Waits until the request has arrived and then a little longer, so the form has time to deal
    // with the dropped connection. Without this the labels would be hidden merely because nothing
    // had happened yet.
    ASSERT_TRUE(WaitFor([&] { return !RequestsFor(kSummaryPath).isEmpty(); }));
    RunFor(300);
    EXPECT_FALSE(review->ST_Rating->isVisible());
    EXPECT_FALSE(review->ST_RatingCount->isVisible());
    Press(review->CV_Star[1]);
    EXPECT_TRUE(review->PB_Submit->isEnabled());
}

TEST_F(ReviewWindowTest, StarsFollowThePointerUntilOneIsClicked)
{
    // The form keeps two numbers: the star last pointed at, and the star clicked. The first
    // decides the pictures only while the second is 0.
    Dlg_Review* review = Open();
    EXPECT_EQ(Painted(review), std::vector<P>(5, P::Off));

    // Pointer over star 4, then away: the hover stays, Submit stays off.
    Enter(review->CV_Star[3]);
    // Stars are indexed from 0 but rated from 1, so index 3 means a rating of 4.
    EXPECT_EQ(review->Status_PreSelected_Rating, 4);
    EXPECT_EQ(Painted(review), (std::vector<P>{P::Hover, P::Hover, P::Hover, P::Hover, P::Off}));
    EXPECT_FALSE(review->PB_Submit->isEnabled());

    // Press on star 3, then the pointer over star 5: three stars stay on.
    Press(review->CV_Star[2]);
    Enter(review->CV_Star[4]);
    EXPECT_EQ(review->Status_FinalRating, 3);
    // Still 4 although the pointer went to star 5: once a star is clicked, hovering is no longer
    // recorded.
    EXPECT_EQ(review->Status_PreSelected_Rating, 4);
    EXPECT_EQ(Painted(review), (std::vector<P>{P::On, P::On, P::On, P::Off, P::Off}));
    EXPECT_TRUE(review->PB_Submit->isEnabled());

    // Press on 5, then on 1.
    Press(review->CV_Star[4]);
    // A later click replaces the earlier one, downwards as well: from five stars to one.
    Press(review->CV_Star[0]);
    EXPECT_EQ(review->Status_FinalRating, 1);
    EXPECT_EQ(Painted(review), (std::vector<P>{P::On, P::Off, P::Off, P::Off, P::Off}));
    EXPECT_TRUE(review->PB_Submit->isEnabled());
}

TEST_F(ReviewWindowTest, AnonymousDisablesNameAndAddressKeepingTheirTexts)
{
    Dlg_Review* review = Open();
    review->ED_Name->setText(QStringLiteral("Ann"));
    review->ED_Email->setText(QStringLiteral("ann@example.org"));
    // Puts the focus elsewhere first, so that finding it on the name field below is due to the
    // switch being turned off.
    review->ED_Title->setFocus();
    review->CK_Anonymous->setChecked(true);
    EXPECT_FALSE(review->ED_Name->isEnabled());
    EXPECT_FALSE(review->ED_Email->isEnabled());
    review->CK_Anonymous->setChecked(false);
    EXPECT_TRUE(review->ED_Name->isEnabled());
    EXPECT_TRUE(review->ED_Email->isEnabled());
    // focusWidget names the form's own focus child, even when the window is not the active one on
    // the desktop.
    EXPECT_EQ(review->focusWidget(), review->ED_Name);
    EXPECT_EQ(review->ED_Name->text(), QStringLiteral("Ann"));
    EXPECT_EQ(review->ED_Email->text(), QStringLiteral("ann@example.org"));
}

TEST_F(ReviewWindowTest, NotYetAndEscapeKeepTheDraftsAndClose)
{
    // The second round enters empty texts over the drafts of the first, which shows that clearing
    // a field is stored too and does not bring the old draft back.
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Not yet");
        Dlg_Review* review = Open();
        review->ED_Title->setText(escape ? QString() : QStringLiteral("Title \u2605"));
        review->ED_Review->setPlainText(escape ? QString() : QStringLiteral("Line 1\nLine 2"));
        Press(review->CV_Star[4]);
        review->CK_Anonymous->setChecked(true);
        if (escape) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            // Sent to the title field, as if the user were typing there: Escape has to work from
            // inside a field, not only on the form itself.
            QCoreApplication::sendEvent(review->ED_Title, &key);
        } else {
            review->PB_Cancel->click();
        }
        EXPECT_FALSE(review->isVisible());
        EXPECT_EQ(app->Review_Title, escape ? QString() : QStringLiteral("Title \u2605"));
        EXPECT_EQ(app->Review_Text, escape ? QString() : QStringLiteral("Line 1\nLine 2"));
        EXPECT_FALSE(app->Reviewed);
        // The form writes the file as it closes, so it can be read right away.
        const QByteArray saved = SavedSettings();
        EXPECT_TRUE(saved.contains("Reviewed=\t0"));
        // Texts are stored as the Base64 of their UTF-8 form, which keeps stars and line ends
        // within one line. The line end is part of the search because an empty title would
        // otherwise match any stored title; both kinds are accepted.
        EXPECT_TRUE(saved.contains("Review_Title=\t" + app->Review_Title.toUtf8().toBase64() + "\n")
                    || saved.contains("Review_Title=\t" + app->Review_Title.toUtf8().toBase64() + "\r\n"));
        EXPECT_TRUE(dialogs.Calls().empty());

        // The next form is a new one: drafts back, stars and choice gone.
        DeleteClosedWindows();
        // Closing only schedules the deletion. Without the call above, the old form would still
        // exist and Open would return it with its stars set.
        EXPECT_FALSE(Dlg_Review::Exists());
        Dlg_Review* next = Open();
        EXPECT_EQ(next->ED_Title->text(), app->Review_Title);
        EXPECT_EQ(next->Status_FinalRating, 0);
        EXPECT_FALSE(next->CK_Anonymous->isChecked());
        // Leaves no form for the next round. This stores the drafts once more, unchanged.
        next->PB_Cancel->click();
        DeleteClosedWindows();
    }
}

TEST_F(ReviewWindowTest, AnAcceptedReviewIsThankedRememberedAndClosed)
{
    // Only the post is scripted here; the summary keeps its reply from SetUp.
    server.Set(QString::fromLatin1(kPostPath), ScriptedResponse::Ok("1", "text/plain"));
    Dlg_Review* review = Open();
    Press(review->CV_Star[3]);
    review->ED_Title->setText(QStringLiteral("Works well"));
    review->ED_Review->setPlainText(QStringLiteral("Copied my whole site."));
    review->ED_Name->setText(QStringLiteral("Ann"));
    review->ED_Email->setText(QStringLiteral("ann@example.org"));
    review->CK_Anonymous->setChecked(true);
    // The click returns only after the post has ended and the scripted dialog has been answered,
    // so the results can be checked without waiting.
    review->PB_Submit->click();

    const QList<RecordedRequest> posts = RequestsFor(kPostPath);
    ASSERT_EQ(posts.size(), 1);
    // The expected body comes from the same field function the multipart tests check byte for
    // byte. What is tested here is that the form fills the entry correctly, including the
    // language, which the test never enters.
    ReviewEntry sent;
    sent.score = 4;
    sent.title = QStringLiteral("Works well");
    sent.review = QStringLiteral("Copied my whole site.");
    sent.language = QStringLiteral("US");
    sent.name = QStringLiteral("Ann"); // sent although anonymous
    sent.email = QStringLiteral("ann@example.org");
    sent.anonymous = true;
    // Cuts off the fixed start of the header; the rest is the boundary this post used.
    const QByteArray boundary
        = posts[0].Header("Content-Type").mid(QByteArray("multipart/form-data; boundary=").size());
    EXPECT_EQ(posts[0].body, MultipartForm(QString::fromLatin1(boundary), ReviewFormFields(sent)));

    ASSERT_EQ(dialogs.Calls().size(), 1u);
    const platform::MessageBoxContent& note = dialogs.Calls()[0].content;
    EXPECT_EQ(note.title, QStringLiteral("Thank You!"));
    // Four filled stars of five for the rating, then the title; the review text goes into the
    // explanation.
    EXPECT_EQ(note.message, QStringLiteral("★★★★☆ - Works well"));
    EXPECT_EQ(note.explanation, QStringLiteral("Copied my whole site."));
    EXPECT_EQ(note.actionCaption, QStringLiteral("OK"));
    EXPECT_EQ(note.icon, platform::MessageBoxIcon::Note);
    EXPECT_EQ(dialogs.Calls()[0].beepsBefore, 0);

    EXPECT_TRUE(app->Reviewed);
    // An accepted review is stored like a draft as well, so its texts are not cleared.
    EXPECT_EQ(app->Review_Title, QStringLiteral("Works well"));
    EXPECT_EQ(app->Review_Text, QStringLiteral("Copied my whole site."));
    EXPECT_TRUE(SavedSettings().contains("Reviewed=\t1"));
    EXPECT_FALSE(review->isVisible());
}

TEST_F(ReviewWindowTest, ARefusedReviewIsReportedAndKeptAsDrafts)
{
    // All of these are answers, just not exactly "1". The form treats them as a refusal: one alert
    // without a second try, the texts stored as drafts, and the form closed.
    for (const ScriptedResponse& refusal :
         {ScriptedResponse::Ok("0", "text/plain"), ScriptedResponse::Ok("1\n", "text/plain"),
          ScriptedResponse::Ok("", "text/plain"), ScriptedResponse::Status(500, "<html>error</html>")}) {
        SCOPED_TRACE(refusal.body.constData());
        server.Set(QString::fromLatin1(kPostPath), refusal);
        // The dialog keeps a record of its calls, so it is emptied to let each round count from
        // zero.
        dialogs.Clear();
        Dlg_Review* review = Open();
        Press(review->CV_Star[1]);
        review->ED_Title->setText(QStringLiteral("Try again"));
        review->PB_Submit->click();

        ASSERT_EQ(dialogs.Calls().size(), 1u);
        const platform::MessageBoxContent& alert = dialogs.Calls()[0].content;
        EXPECT_EQ(alert.icon, platform::MessageBoxIcon::Stop);
        EXPECT_EQ(alert.title, QStringLiteral("Error"));
        EXPECT_EQ(alert.message, QStringLiteral("Unable to post review. Please try again later."));
        EXPECT_TRUE(alert.explanation.isEmpty());
        // Alerts beep once before they appear; the thank-you note does not.
        EXPECT_EQ(dialogs.Calls()[0].beepsBefore, 1);
        EXPECT_FALSE(app->Reviewed);
        EXPECT_EQ(app->Review_Title, QStringLiteral("Try again"));
        EXPECT_TRUE(SavedSettings().contains("Reviewed=\t0"));
        EXPECT_FALSE(review->isVisible());
        // Lets the closed form go, so that the next round opens a new one instead of this one.
        DeleteClosedWindows();
    }
}

// No answer from the server: an alert says so in the form's words and offers
// to try again; Cancel leaves the form open with what was typed, nothing stored.
TEST_F(ReviewWindowTest, WhenTheServerIsDownItSaysSoAndKeepsTheForm)
{
    // Cancel is the answer that ends the attempt. With Try Again as the standing answer, the form
    // would post again each time the server failed.
    dialogs.SetDefaultAnswer(platform::MessageBoxButton::Cancel);
    for (const ScriptedResponse& failure : {ScriptedResponse::Reset(), ScriptedResponse::Raw("garbage\r\n\r\n")}) {
        server.Set(QString::fromLatin1(kPostPath), failure);
        dialogs.Clear();
        // In the second round this is still the form of the first, since Cancel leaves it open;
        // the same texts and rating are entered again.
        Dlg_Review* review = Open();
        Press(review->CV_Star[4]);
        review->ED_Title->setText(QStringLiteral("Unsent"));
        review->ED_Review->setPlainText(QStringLiteral("Text"));
        review->PB_Submit->click();

        ASSERT_EQ(dialogs.Calls().size(), 1u);
        const platform::MessageBoxContent& alert = dialogs.LastCall().content;
        EXPECT_EQ(alert.icon, platform::MessageBoxIcon::Caution);
        EXPECT_EQ(alert.title, QStringLiteral("Error"));
        EXPECT_EQ(alert.message, QStringLiteral("Your review could not be sent."));
        EXPECT_EQ(alert.explanation, QStringLiteral("The Velmora server could not be reached. Check your connection "
                                                    "to the Internet, then try again. What you typed is kept."));
        EXPECT_EQ(alert.actionCaption, QStringLiteral("Try Again"));
        EXPECT_EQ(alert.cancelCaption, QStringLiteral("Cancel"));
        EXPECT_TRUE(alert.cancelVisible);
        EXPECT_EQ(dialogs.LastCall().beepsBefore, 1);

        EXPECT_TRUE(review->isVisible());
        EXPECT_EQ(review->ED_Title->text(), QStringLiteral("Unsent"));
        EXPECT_EQ(review->ED_Review->toPlainText(), QStringLiteral("Text"));
        EXPECT_EQ(review->Status_FinalRating, 5);
        EXPECT_FALSE(app->Reviewed);
        EXPECT_TRUE(app->Review_Title.isEmpty());
        // Empty means that no settings file was written at all. Unlike a refusal, a post without
        // an answer stores no drafts.
        EXPECT_TRUE(SavedSettings().isEmpty());
    }

    // Try Again sends it again: once the server answers, the review goes.
    dialogs.Clear();
    dialogs.Answer(platform::MessageBoxButton::Action);
    // The server is repaired while the alert is showing: the first post still fails and the one
    // after Try Again succeeds. The hook also runs for the thank-you note, where it merely sets
    // the same reply again.
    dialogs.OnShow = [this](const platform::MessageBoxContent&) {
        server.Set(QString::fromLatin1(kPostPath), ScriptedResponse::Ok("1", "text/plain"));
    };
    // The failed posts of the loop were recorded too, so the count is taken first. This click adds
    // two: the one that fails and the one that is accepted.
    const qsizetype triedBefore = RequestsFor(kPostPath).size();
    // Uses the form left open by the loop, with its rating and texts still in place.
    Dlg_Review::Instance()->PB_Submit->click();
    dialogs.OnShow = nullptr;
    // The first call is the alert, the second the thank-you note.
    ASSERT_EQ(dialogs.Calls().size(), 2u);
    EXPECT_EQ(dialogs.Calls()[1].content.title, QStringLiteral("Thank You!"));
    EXPECT_EQ(RequestsFor(kPostPath).size(), triedBefore + 2);
    EXPECT_TRUE(app->Reviewed);
}

TEST_F(ReviewWindowTest, WhenNothingListensTheSameIsSaid)
{
    dialogs.SetDefaultAnswer(platform::MessageBoxButton::Cancel);
    // Changed after SetUp and before Open, so the summary request goes to the closed port as well.
    // TearDown sets the variable again, so nothing is restored here.
    qputenv("QUARROW_MAKER_SERVER",
            QStringLiteral("https://127.0.0.1:%1").arg(TestHttpsServer::RefusedPort()).toUtf8());
    Dlg_Review* review = Open();
    Press(review->CV_Star[2]);
    review->PB_Submit->click();
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    // A refused connection gives the same message as a dropped one or a garbled reply: the form
    // does not tell the user which of them happened.
    EXPECT_EQ(dialogs.LastCall().content.message, QStringLiteral("Your review could not be sent."));
    EXPECT_TRUE(review->isVisible());
    EXPECT_TRUE(SavedSettings().isEmpty());
}
