// The support window: the article list and pages from the fake maker's
// server, the busy bar, the contact button and the ticket form it opens.

#include "SupportFixture.h"

#include "common/ControlLayout.h"
#include "platform/HtmlView.h"
#include "support/Dlg_NewTicket.h"
#include "support/Dlg_Tickets.h"
#include "support/KnowledgeBase.h"
#include "support/KnowledgeBaseDelegate.h"
#include "support/SplitterBar.h"
#include "testkit/FakeScreens.h"
#include "testkit/QtPrinters.h"

#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

using namespace supporttest;

namespace {

// Drives the support window against scripted server replies and checks what it asks for and what
// it shows. Making the window sends the list request, the reply fills the tree, choosing a row
// asks for that article by its id, and the reply's page goes to the viewer. The busy bar is
// visible while a load runs, so several tests wait for it to vanish. Replies for the list have to
// be scripted before the window is made, and nothing arrives until a wait lets events run.
const QByteArray kListPath = "/store/get_knowledge_base.php?sku=5";
// The article's id is appended percent-encoded. For an empty id this is already the whole address.
const QByteArray kArticlePath = "/store/get_knowledge_base.php?id=";

// Builds an article reply of tab-separated fields with the page as Base64 in the fifth. The
// encoding keeps tabs and line breaks of the HTML from being taken for separators.
QByteArray ArticleReply(const QByteArray& html)
{
    return "id\ttitle\t0\t1\t" + html.toBase64() + "\t";
}

class SupportWindowTest : public SupportTest {
protected:
    void SetUp() override
    {
        SupportTest::SetUp();
        // One article per line, fields split by tabs: the id comes first, the third field is the
        // code for the flag, then the title in UTF-8 and the kind. The codes 0, 2 and 9 are there
        // because 9 has no flag.
        server.Set(QString::fromLatin1(kListPath),
                   ScriptedResponse::Ok("12\tx\t0\tGetting started\t1\n13\tx\t2\tCaf\xC3\xA9\t2\n14\tx\t9\tPlain\t0",
                                        "text/plain"));
    }
    void TearDown() override
    {
        // Instance makes a window when there is none, so Exists is asked first; otherwise a test
        // that closed its window would get a new one here.
        if (Dlg_Tickets::Exists())
            delete Dlg_Tickets::Instance();
        SupportTest::TearDown();
    }

    // Returns once the list has at least one row, so the scripted list must not be empty. A
    // timeout is recorded as a failure but the window is still returned, because a fatal assertion
    // needs a function returning void.
    Dlg_Tickets* OpenWithList()
    {
        Dlg_Tickets* window = Dlg_Tickets::Instance();
        window->show();
        EXPECT_TRUE(WaitFor([&] { return window->LB_KnowledgeBase->topLevelItemCount() > 0; }));
        return window;
    }

    // Changes the selection without mouse events. Choosing the row that is already current and
    // selected changes nothing, so a test that wants a second request has to visit another row in
    // between.
    static void Select(Dlg_Tickets* window, int row)
    {
        window->LB_KnowledgeBase->setCurrentItem(window->LB_KnowledgeBase->topLevelItem(row));
    }

    // 1,920 x 1,040 with a panel of 25 pixels at the top.
    FakeScreens screens{{{QRect(0, 0, 1920, 1080), QRect(0, 25, 1920, 1015)}}};
};

} // namespace

TEST_F(SupportWindowTest, OpensLaidOutAndFillsTheListFromTheServersReply)
{
    Dlg_Tickets* window = Dlg_Tickets::Instance();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Help"));
    EXPECT_EQ(window->minimumSize(), QSize(600, 600));
    EXPECT_EQ(window->size(), QSize(600, 600));
    EXPECT_EQ(window->LB_KnowledgeBase->geometry(), QRect(20, 20, 560, 250));
    // The panes follow from the bar's top at 272: the list ends 2 pixels above it, at 20 + 250 =
    // 270, and the view starts 20 below it, at 292. The view's 251 pixels end at 543, which leaves
    // 57 for the strip with the button.
    EXPECT_EQ(window->Window_Splitter->geometry(), QRect(0, 272, 600, 17));
    EXPECT_EQ(window->HTMLViewer_Ticket->geometry(), QRect(20, 292, 560, 251));
    EXPECT_EQ(window->Progress_Bar->geometry(), QRect(20, 0, 560, 20));
    EXPECT_EQ(window->PB_Contact->text(), QStringLiteral("Contact Support"));
    // QRect counts its last pixel as inside, so 579 in a window of 600 means a margin of 20.
    EXPECT_EQ(window->PB_Contact->geometry().bottomRight(), QPoint(579, 579));
    window->show();
    EXPECT_TRUE(window->Progress_Bar->isVisible());
    // No wait has run yet, so the reply cannot have been handled and the list must still be empty.
    EXPECT_EQ(window->LB_KnowledgeBase->topLevelItemCount(), 0);

    ASSERT_TRUE(WaitFor([&] { return window->LB_KnowledgeBase->topLevelItemCount() == 3; }));
    EXPECT_FALSE(window->Progress_Bar->isVisible());
    const QList<RecordedRequest> asked = RequestsFor(kListPath);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].method, "GET");

    const QTreeWidgetItem* first = window->LB_KnowledgeBase->topLevelItem(0);
    EXPECT_EQ(first->text(0), QStringLiteral("Getting started"));
    EXPECT_TRUE(first->font(0).bold());
    EXPECT_FALSE(first->icon(0).isNull());
    EXPECT_EQ(first->data(0, kArticleIdRole).toString(), QStringLiteral("12"));
    EXPECT_EQ(first->data(kArticleKindColumn, kArticleKindRole).toString(), QStringLiteral("1"));
    EXPECT_EQ(first->text(2), LanguageFlag(QStringLiteral("0")));
    const QTreeWidgetItem* third = window->LB_KnowledgeBase->topLevelItem(2);
    EXPECT_EQ(third->text(2), QString()); // code 9: no flag
    // Filling the list must not choose a row, or an article would be requested before the user
    // picked one.
    EXPECT_TRUE(window->LB_KnowledgeBase->selectedItems().isEmpty());
}

TEST_F(SupportWindowTest, ChoosingAnArticleAsksForItAndShowsItsPage)
{
    server.Set(QString::fromLatin1(kArticlePath) + QStringLiteral("13"),
               ScriptedResponse::Ok(ArticleReply("<p>Caf\xC3\xA9 cr\xC3\xA8me <a href=\"more.html\">more</a></p>"
                                                 "<script>document.write('ran')</script>"),
                                    "text/plain"));
    Dlg_Tickets* window = OpenWithList();
    Select(window, 1);
    // At once: busy, plain title, request on its way.
    EXPECT_TRUE(window->Progress_Bar->isVisible());
    // The title loses its bold face on being chosen, before the reply is there, and the other row
    // keeps its own.
    EXPECT_FALSE(window->LB_KnowledgeBase->topLevelItem(1)->font(0).bold());
    EXPECT_TRUE(window->LB_KnowledgeBase->topLevelItem(0)->font(0).bold());

    ASSERT_TRUE(WaitFor([&] { return !window->Progress_Bar->isVisible(); }));
    EXPECT_EQ(RequestsFor(kArticlePath + "13").size(), 1);
    const QString shown = window->HTMLViewer_Ticket->toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("Caf\u00e9 cr\u00e8me"))) << shown.toStdString();
    // The word also stands in the script's source, so its absence shows both that the script did
    // not run and that its text is not displayed.
    EXPECT_FALSE(shown.contains(QStringLiteral("ran")));
    // Links resolve against the article's address on the maker's server.
    EXPECT_EQ(window->HTMLViewer_Ticket->BaseUrl().scheme(), QStringLiteral("https"));
    // A relative link replaces the last part of the article's address, query included:
    // /store/get_knowledge_base.php?id=13 with more.html gives /store/more.html.
    EXPECT_EQ(window->HTMLViewer_Ticket->BaseUrl().resolved(QUrl(QStringLiteral("more.html"))).toString(),
              server.BaseUrl() + QStringLiteral("/store/more.html"));

    // The same article again asks again.
    Select(window, 0);
    // Going by way of row 0 makes this a real change of selection. The second request shows that
    // the page is not kept from the first time.
    Select(window, 1);
    ASSERT_TRUE(WaitFor([&] { return RequestsFor(kArticlePath + "13").size() == 2; }));
}

TEST_F(SupportWindowTest, AnOlderReplyNeverReplacesTheNewerArticle)
{
    // Article 12 answers slowly, article 13 at once.
    server.Set(QString::fromLatin1(kArticlePath) + QStringLiteral("12"),
               ScriptedResponse::Trickle(ArticleReply("<p>OLD</p>"), "text/plain", 30, 8));
    server.Set(QString::fromLatin1(kArticlePath) + QStringLiteral("13"),
               ScriptedResponse::Ok(ArticleReply("<p>NEW</p>"), "text/plain"));
    Dlg_Tickets* window = OpenWithList();
    Select(window, 0);
    // Article 13 is chosen only after the server has recorded the request for 12, so the older
    // load is under way when the newer one starts.
    ASSERT_TRUE(WaitFor([&] { return RequestsFor(kArticlePath + "12").size() == 1; }));
    Select(window, 1);
    ASSERT_TRUE(WaitFor([&] { return window->HTMLViewer_Ticket->toPlainText().contains(QStringLiteral("NEW")); }));
    RunFor(600); // long enough for the slow reply to have finished
    // The wait above shows that article 13 arrived; only this second look, after the pause, can
    // catch a late article 12 replacing it.
    EXPECT_TRUE(window->HTMLViewer_Ticket->toPlainText().contains(QStringLiteral("NEW")));
    EXPECT_FALSE(window->HTMLViewer_Ticket->toPlainText().contains(QStringLiteral("OLD")));
}

TEST_F(SupportWindowTest, IdsGoPercentEncodedAndAShortReplyShowsAnEmptyPage)
{
    // Sent as it stands, this id would end at the & and add a second sku parameter. Encoded, the
    // space becomes %20, & becomes %26 and = becomes %3D. The second record has no id but still
    // gets a row.
    server.Set(QString::fromLatin1(kListPath),
               ScriptedResponse::Ok("a b&sku=9\tx\t0\tOdd id\t0\n\tx\t0\tNo id\t0", "text/plain"));
    server.Set(QStringLiteral("/store/get_knowledge_base.php?id=a%20b%26sku%3D9"),
               ScriptedResponse::Ok("only\tthree\tfields", "text/plain"));
    Dlg_Tickets* window = OpenWithList();
    // Gives the viewer some text first, so that finding it empty later proves the short reply
    // replaced the page.
    window->HTMLViewer_Ticket->SetPage(QStringLiteral("<p>before</p>"));
    Select(window, 0);
    ASSERT_TRUE(WaitFor([&] { return !window->Progress_Bar->isVisible(); }));
    EXPECT_EQ(RequestsFor("/store/get_knowledge_base.php?id=a%20b%26sku%3D9").size(), 1);
    EXPECT_TRUE(window->HTMLViewer_Ticket->toPlainText().trimmed().isEmpty());

    Select(window, 1); // an empty id: the address ends in "id="
    ASSERT_TRUE(WaitFor([&] { return RequestsFor(kArticlePath).size() == 1; }));
}

TEST_F(SupportWindowTest, ClearingTheChoiceBeepsAndAsksForNothing)
{
    Dlg_Tickets* window = OpenWithList();
    // Drops the list request from the record, so the count at the end covers only what the
    // selection caused.
    server.ClearRequests();
    window->LB_KnowledgeBase->clearSelection(); // nothing chosen yet: no change
    EXPECT_EQ(dialogs.Beeps(), 0);
    Select(window, 0);
    window->LB_KnowledgeBase->clearSelection();
    EXPECT_EQ(dialogs.Beeps(), 1);
    // The bar goes at once, although the request for the row chosen before may still be on its
    // way.
    EXPECT_FALSE(window->Progress_Bar->isVisible());
    ASSERT_TRUE(WaitFor([&] { return !server.Requests().isEmpty(); }));
    // The wait ends at the first request; the extra time lets an unwanted second one show up
    // before counting.
    RunFor(200);
    EXPECT_EQ(server.Requests().size(), 1); // the one for the row chosen before
}

// Offline: no endless busy bar over empty panes, but the window's own words,
// why, and Try Again, which asks once more for what failed.
TEST_F(SupportWindowTest, AListOrArticleThatCannotBeHadSaysSoAndCanBeAskedForAgain)
{
    // Has to be set before Instance, which sends the list request.
    server.Set(QString::fromLatin1(kListPath), ScriptedResponse::Reset());
    Dlg_Tickets* window = Dlg_Tickets::Instance();
    window->show();
    ASSERT_TRUE(WaitFor([&] { return window->PB_TryAgain->isVisible(); }));
    EXPECT_FALSE(window->Progress_Bar->isVisible());
    EXPECT_EQ(window->LB_KnowledgeBase->topLevelItemCount(), 0);
    // The failure text takes the place of the article in the viewer: first what could not be
    // loaded, then why.
    EXPECT_EQ(window->HTMLViewer_Ticket->toPlainText(),
              "The knowledge base could not be loaded. The Velmora server could not be reached. Check your "
              "connection to the Internet, then try again.");
    EXPECT_EQ(window->PB_TryAgain->text(), "Try Again");
    EXPECT_EQ(window->PB_TryAgain->geometry().bottom(), window->PB_Contact->geometry().bottom());

    // The click repeats the list request, so the working reply must be in place first.
    server.Set(QString::fromLatin1(kListPath), ScriptedResponse::Ok("12\tx\t0\tGetting started\t1", "text/plain"));
    window->PB_TryAgain->click();
    EXPECT_TRUE(window->Progress_Bar->isVisible());
    ASSERT_TRUE(WaitFor([&] { return window->LB_KnowledgeBase->topLevelItemCount() == 1; }));
    EXPECT_FALSE(window->PB_TryAgain->isVisible());
    EXPECT_FALSE(window->Progress_Bar->isVisible());

    // An article the server answers with an error: the same, for that article.
    server.Set(QString::fromLatin1(kArticlePath) + QStringLiteral("12"), ScriptedResponse::Status(500, "oops"));
    Select(window, 0);
    ASSERT_TRUE(WaitFor([&] { return window->PB_TryAgain->isVisible(); }));
    // The reason depends on the failure: an answer with an error status names its number, while
    // the dropped connection above led to advice about the Internet connection.
    EXPECT_EQ(window->HTMLViewer_Ticket->toPlainText(),
              "The article could not be loaded. The Velmora server answered with error 500. Please try again later.");
    server.Set(QString::fromLatin1(kArticlePath) + QStringLiteral("12"),
               ScriptedResponse::Ok(ArticleReply("<p>Start here</p>"), "text/plain"));
    window->PB_TryAgain->click();
    ASSERT_TRUE(WaitFor([&] { return !window->Progress_Bar->isVisible(); }));
    // One failed request and one from Try Again: the button repeats the load that failed last,
    // here the article and not the list.
    EXPECT_EQ(RequestsFor(kArticlePath + "12").size(), 2);
    EXPECT_TRUE(window->HTMLViewer_Ticket->toPlainText().contains("Start here"));
    EXPECT_FALSE(window->PB_TryAgain->isVisible());
}

TEST_F(SupportWindowTest, OneWindowAndANewListAfterClosing)
{
    Dlg_Tickets* window = OpenWithList();
    // While the window exists, Instance hands back the same one and sends no second list request.
    EXPECT_EQ(Dlg_Tickets::Instance(), window);
    EXPECT_EQ(RequestsFor(kListPath).size(), 1);
    window->close();
    // The closed window is deleted here, so Exists is asked only afterwards.
    DeleteClosedWindows();
    EXPECT_FALSE(Dlg_Tickets::Exists());
    Dlg_Tickets* again = Dlg_Tickets::Instance();
    EXPECT_EQ(again->LB_KnowledgeBase->topLevelItemCount(), 0);
    // The record still holds the first window's request, so 2 means the new window asked once
    // itself.
    ASSERT_TRUE(WaitFor([&] { return RequestsFor(kListPath).size() == 2; }));
}

TEST_F(SupportWindowTest, ContactButtonIsItsCaptionPlusFortyFromTheRightEdge)
{
    Dlg_Tickets* window = OpenWithList();
    for (const int width : {600, 913}) {
        window->resize(width, 640);
        window->Event_Activated();
        const QFont font = window->PB_Contact->font();
        // Measured in the button's own font, so the expected width holds whatever font the
        // platform supplies.
        const int expected
            = GetTextWidth(QStringLiteral("Contact Support"), font.family(), int(font.pointSizeF()), false) + 40;
        EXPECT_EQ(window->PB_Contact->width(), expected) << width;
        // right() is the last pixel inside, so adding 1 gives the edge: 580 at a width of 600, 893
        // at 913.
        EXPECT_EQ(window->PB_Contact->geometry().right() + 1, width - 20) << width;
        EXPECT_EQ(window->PB_Contact->geometry().bottom() + 1, 640 - 20) << width;
    }
}

TEST_F(SupportWindowTest, ContactAndReturnOpenTheTicketFormModallyOverTheWindow)
{
    Dlg_Tickets* window = OpenWithList();
    for (const bool returnKey : {false, true}) {
        bool shownOverWindow = false;
        // Scheduled before the form is opened because opening it does not return until the form is
        // closed. The timer fires while the form is up, notes its state and cancels it; without
        // the cancel the test would hang.
        QTimer::singleShot(50, [&] {
            // Instance would make a form if none were open. With one open it returns that form, so
            // the parent checked below is the one the window gave it.
            if (Dlg_NewTicket::Exists()) {
                Dlg_NewTicket* form = Dlg_NewTicket::Instance(nullptr);
                shownOverWindow
                    = form->isVisible() && form->parentWidget() == window && form->windowModality() == Qt::WindowModal;
                form->PB_Cancel->click();
            }
        });
        if (returnKey) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(window->LB_KnowledgeBase, &key);
        } else {
            window->PB_Contact->click();
        }
        EXPECT_TRUE(shownOverWindow) << (returnKey ? "Return" : "button");
        DeleteClosedWindows();
        // The form must be gone before the second round, so that Return has to open one of its
        // own.
        EXPECT_FALSE(Dlg_NewTicket::Exists());
    }
}
