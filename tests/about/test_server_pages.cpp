// The what's-new and licence windows: the page each asks for, the busy
// wheel, a fresh request on every activation, and pages that can't run
// anything.

#include "about/BusyWheel.h"
#include "about/Dlg_LicenseAgreement.h"
#include "about/Dlg_VersionHistory.h"
#include "platform/DesktopServices.h"
#include "platform/HtmlView.h"
#include "platform/TrustedAuthorities.h"
#include "shell/PaintCanvas.h"
#include "testkit/QtPrinters.h"
#include "testkit/TestHttpsServer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTextDocument>
#include <gtest/gtest.h>

using testsupport::ScriptedResponse;

namespace {

// Runs the two page windows against a local HTTPS server that answers with scripted pages. An
// environment variable points the windows at that server, an activation event makes a window
// request its page, and WaitForPage runs the event loop until DocumentComplete arrives. After that
// the tests read the viewer's text, the wheel and the server's record of requests. Activation has
// to come before the wait, since nothing else in these tests but Try Again starts a load.
class ServerPages : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test runs without
        // its server.
        ASSERT_TRUE(server.IsListening());
        platform::TrustedAuthorities::Reload();
        qputenv("QUARROW_MAKER_SERVER", server.BaseUrl().toUtf8());
    }
    // The variable belongs to the whole process; left set, it would point later tests at a server
    // that no longer exists.
    void TearDown() override { qunsetenv("QUARROW_MAKER_SERVER"); }

    // Waits for the window to show a page (or why it has none).
    static bool WaitForPage(ServerPageWindow& window, int pages = 1)
    {
        // Counting starts after the caller has activated the window, so a page counts only if it
        // completes in the event loop below. A page that could not be had completes as well.
        int complete = 0;
        const auto counting = QObject::connect(&window, &ServerPageWindow::DocumentComplete, [&] { ++complete; });
        QElapsedTimer waited;
        waited.start();
        // The limit of 20 seconds turns a page that never completes into a failed test instead of
        // a hang.
        while (complete < pages && waited.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // The window outlives this call, and the lambda writes to a local counter, so a later
        // signal would otherwise write to a variable that is gone.
        QObject::disconnect(counting);
        return complete >= pages;
    }
    static void Activate(QWidget& window)
    {
        // Sent straight to the window, so it needs neither to be shown nor to get the focus from
        // the platform.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&window, &activate);
    }

    testsupport::TestHttpsServer server;
};

} // namespace

TEST_F(ServerPages, EachWindowAsksForItsPage)
{
    const QString news = "/store/getnews.php?sku=5&fromversion=3.4.0&toversion=3.5&output=html";
    const QString licence = "/site/support/us/common/license_agreement.php?sku=5&output=html";
    server.Set(news, ScriptedResponse::Ok("<html><body><h1>New in 3.5</h1></body></html>"));
    server.Set(licence, ScriptedResponse::Ok("<html><body><p>You may use Quarrow.</p></body></html>"));

    Dlg_VersionHistory whatsNew("What's new?", "5", "3.4.0", "3.5");
    EXPECT_EQ(whatsNew.windowTitle(), "What's new?");
    // The window itself is not shown yet, so isVisible() would be false for every child;
    // isVisibleTo() tells whether the wheel would appear along with it.
    EXPECT_TRUE(whatsNew.Progress_Wheel->isVisibleTo(&whatsNew));
    Activate(whatsNew);
    ASSERT_TRUE(WaitForPage(whatsNew));
    EXPECT_EQ(server.RequestCount(news), 1);
    EXPECT_TRUE(whatsNew.HTML_Viewer->document()->toPlainText().contains("New in 3.5"));
    EXPECT_TRUE(whatsNew.Progress_Wheel->isHidden());

    Dlg_LicenseAgreement agreement("License Agreement", "5");
    EXPECT_EQ(agreement.PageAddress(), server.BaseUrl() + licence);
    Activate(agreement);
    ASSERT_TRUE(WaitForPage(agreement));
    EXPECT_EQ(server.RequestCount(licence), 1);
    EXPECT_TRUE(agreement.HTML_Viewer->document()->toPlainText().contains("You may use Quarrow."));
}

// Coming back to the window asks for the page again; the wheel stays away.
TEST_F(ServerPages, EveryActivationLoadsThePageAgain)
{
    int served = 0;
    // Numbering the pages tells a fresh load from the old text still standing in the viewer.
    server.SetHandler([&](const testsupport::RecordedRequest&) {
        return ScriptedResponse::Ok("<html><body>page " + QByteArray::number(++served) + "</body></html>");
    });
    Dlg_LicenseAgreement window("License Agreement", "5");
    Activate(window);
    ASSERT_TRUE(WaitForPage(window));
    Activate(window);
    ASSERT_TRUE(WaitForPage(window));
    EXPECT_EQ(served, 2);
    EXPECT_TRUE(window.HTML_Viewer->document()->toPlainText().contains("page 2"));
    EXPECT_TRUE(window.Progress_Wheel->isHidden());
}

// A page's script is not run and nothing it names is fetched; its links
// go to the system browser.
TEST_F(ServerPages, PagesRunAndLoadNothing)
{
    const QString licence = "/site/support/us/common/license_agreement.php?sku=5&output=html";
    // The page names a script file, a stylesheet and two images, one of them a local file, and
    // also carries a script of its own.
    server.Set(licence,
               ScriptedResponse::Ok("<html><head><script src=\"/evil.js\"></script>"
                                    "<script>document.write('SCRIPT RAN')</script>"
                                    "<link rel=\"stylesheet\" href=\"/style.css\"></head>"
                                    "<body><p>Terms</p><img src=\"/pixel.png\"><img src=\"file:///etc/hostname\">"
                                    "<a href=\"/site/terms.html\">full terms</a></body></html>"));
    Dlg_LicenseAgreement window("License Agreement", "5");
    Activate(window);
    ASSERT_TRUE(WaitForPage(window));
    const QString text = window.HTML_Viewer->document()->toPlainText();
    EXPECT_TRUE(text.contains("Terms"));
    EXPECT_FALSE(text.contains("SCRIPT RAN"));
    // An ASSERT, because the next line reads the first entry.
    ASSERT_EQ(server.Requests().size(), 1); // the page alone
    EXPECT_EQ(server.Requests()[0].path, licence);

    platform::RecordingDesktopServices browser;
    // The recorder notes the address in place of opening a browser.
    platform::DesktopServices::Install(&browser);
    // Emitted by hand in place of a click. The link is relative, so the window has to complete it
    // with the server's address.
    Q_EMIT window.HTML_Viewer->anchorClicked(QUrl("/site/terms.html"));
    // The recorder is a local object and must be taken out before it goes. This comes ahead of the
    // ASSERT, which leaves the test at once when it fails.
    platform::DesktopServices::Install(nullptr);
    ASSERT_EQ(browser.urls.size(), 1);
    EXPECT_EQ(browser.urls[0].toString(), server.BaseUrl() + "/site/terms.html");
}

// Each window says in its own words that its page could not be had and
// why, and offers to try again; Try Again shows the page once it is there.
TEST_F(ServerPages, APageThatCannotBeHadSaysSoAndCanBeAskedForAgain)
{
    const QString news = "/store/getnews.php?sku=5&fromversion=&toversion=3.4.6&output=html";
    const QString licence = "/site/support/us/common/license_agreement.php?sku=5&output=html";
    // Both windows live through all their rounds, so each new failure must also replace the text
    // of the one before.
    Dlg_VersionHistory whatsNew("What's new?", "5", "", "3.4.6");
    Dlg_LicenseAgreement agreement("License Agreement", "5");
    const struct {
        ServerPageWindow* window;
        QString path;
        const char* firstWords;
    } windows[] = {
        {&whatsNew, news, "The list of changes could not be loaded. "},
        {&agreement, licence, "The license agreement could not be loaded. "},
    };
    // One failure gives no HTTP answer at all, the other a status with a body. The exact
    // comparison below also proves that the body "no" is not shown.
    const struct {
        ScriptedResponse response;
        const char* why;
    } failures[] = {
        {ScriptedResponse::Reset(),
         "The Velmora server could not be reached. Check your connection to the Internet, then try again."},
        {ScriptedResponse::Status(404, "<p>no</p>"),
         "The Velmora server answered with error 404. Please try again later."},
    };
    for (const auto& w : windows) {
        for (const auto& f : failures) {
            SCOPED_TRACE(std::string(w.firstWords) + f.why);
            server.Set(w.path, f.response);
            Activate(*w.window);
            ASSERT_TRUE(WaitForPage(*w.window));
            EXPECT_EQ(w.window->HTML_Viewer->document()->toPlainText(), QString(w.firstWords) + f.why);
            EXPECT_TRUE(w.window->Progress_Wheel->isHidden());
            EXPECT_FALSE(w.window->PB_TryAgain->isHidden());
            EXPECT_EQ(w.window->PB_TryAgain->text(), "Try Again");
        }
        // The answer must be in place before the click, which sends the request.
        server.Set(w.path, ScriptedResponse::Ok("<html><body><p>Here now.</p></body></html>"));
        w.window->PB_TryAgain->click();
        // No events have run since the click, so the button goes away as the request starts, not
        // when the page arrives.
        EXPECT_TRUE(w.window->PB_TryAgain->isHidden());
        ASSERT_TRUE(WaitForPage(*w.window));
        EXPECT_EQ(w.window->HTML_Viewer->document()->toPlainText(), "Here now.");
    }
}

TEST_F(ServerPages, LayoutFollowsTheWindowSize)
{
    Dlg_VersionHistory window("What's new?", "5", "", "3.4.6");
    EXPECT_EQ(window.size(), QSize(900, 500));
    EXPECT_EQ(window.minimumSize(), QSize(600, 300));
    // The view leaves a strip of 57 at the bottom: 500 - 57 = 443 here and 300 - 57 = 243 after
    // the resize. The close button stays 120 from the right edge and 40 from the bottom, which
    // gives 780, 460 and then 480, 260.
    EXPECT_EQ(window.HTML_Viewer->geometry(), QRect(0, 0, 900, 443));
    EXPECT_EQ(window.PB_Close->geometry(), QRect(780, 460, 100, 20));
    EXPECT_TRUE(window.PB_Close->isDefault());
    EXPECT_EQ(window.StaticText7->text(), "Quarrow");
    EXPECT_TRUE(window.StaticText4->text().endsWith(" 64bit"));

    window.show(); // a hidden window lays out when it shows
    // This is the minimum size, so it is the tightest layout: both texts end at 50 + 420 = 470,
    // just 10 short of the close button.
    window.resize(600, 300);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.HTML_Viewer->geometry(), QRect(0, 0, 600, 243));
    EXPECT_EQ(window.PB_Close->geometry(), QRect(480, 260, 100, 20));
    EXPECT_EQ(window.Progress_Wheel->geometry(), QRect(452, 263, 16, 16));
    EXPECT_EQ(window.Canvas1->geometry(), QRect(9, 256, 32, 32));
    EXPECT_EQ(window.StaticText7->geometry(), QRect(50, 254, 420, 20));
    EXPECT_EQ(window.StaticText4->geometry(), QRect(50, 272, 420, 20));
}

TEST_F(ServerPages, CloseButtonClosesAndEachOpeningIsANewWindow)
{
    // Made with new because closing such a window also deletes it; the guard below turns null when
    // that happens.
    auto* first = new Dlg_LicenseAgreement("License Agreement", "5");
    auto* second = new Dlg_LicenseAgreement("License Agreement", "5");
    QPointer<Dlg_LicenseAgreement> firstGuard = first;
    first->Show();
    second->Show();
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    first->PB_Close->click();
    // Deletion is only posted on closing, so it has to be delivered here before the guard can be
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(firstGuard.isNull()); // closed and released
    EXPECT_TRUE(second->isVisible());
    second->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
