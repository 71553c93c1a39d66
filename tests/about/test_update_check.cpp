// The update check against a fake maker's server: the version query, what
// the user is shown for each answer, the offer with its look at what is new,
// Cancel, and a server that is down, refuses or never answers.

#include "update_fixture.h"

#include "about/BusyWheel.h"
#include "about/Dlg_Progress.h"
#include "about/Dlg_VersionHistory.h"

#include "testkit/QtPrinters.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

using platform::MessageBoxButton;
using platform::MessageBoxIcon;
using testsupport::ScriptedResponse;

namespace {

constexpr const char* kOffer
    = "Version 3.5 is now available. You are using version 3.4.6. This is a free upgrade. Would you like to "
      "automatically download this update?";

void ExpectNoPlaceholder(const QStringList& texts)
{
    for (const QString& text : texts) {
        EXPECT_FALSE(text.contains("%1")) << text.toStdString();
        EXPECT_FALSE(text.contains("%2")) << text.toStdString();
    }
}

// Counts the activations of what's-new windows (each one asks for the page).
class ActivationCounter : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate && qobject_cast<Dlg_VersionHistory*>(watched))
            ++count;
        return false;
    }
};

} // namespace

TEST_F(UpdateCheckTest, QueriesGoToTheExactPathsOverHttpsWithTheUserAgent)
{
    // The configured address says http: the requests still go over https
    // (the fake server speaks nothing else).
    UseMakerServer("http://" + server.HostPort());
    server.Set(kVersionPath, ScriptedResponse::Ok("3.5", "text/plain"));
    server.Set(kLinkPath, ScriptedResponse::Ok("ERROR", "text/plain"));
    dialogs.Answer(MessageBoxButton::Action); // Download

    ASSERT_TRUE(RunCheck(true));
    const QList<testsupport::RecordedRequest> requests = server.Requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].path, kVersionPath);
    EXPECT_EQ(requests[1].path, kLinkPath);
    for (const auto& request : requests) {
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.Header("User-Agent"),
                  "Mozilla/5.0 (Windows NT 6.1; WOW64; Trident/7.0; AS; rv:11.0) like Gecko");
    }
}

TEST_F(UpdateCheckTest, WhatTheUserIsShownForEachReply)
{
    struct Case {
        const char* what;
        ScriptedResponse reply;
        bool manual;
        MessageBoxIcon icon; // None: no box at all
        const char* title;
        const char* message;
        const char* explanation;
    };
    const char* upToDate = "You are using the latest version of Quarrow.";
    const char* noUpdate = "There is no update for Quarrow available at this time. Please try again later.";
    const char* corrupt = "Could not retrieve version Data. Corrupt data.";
    const Case cases[] = {
        {"same version, asked", ScriptedResponse::Ok("3.4.6"), true, MessageBoxIcon::Note, "Caution", upToDate,
         noUpdate},
        {"same version, at launch", ScriptedResponse::Ok("3.4.6"), false, MessageBoxIcon::None, "", "", ""},
        {"older version, asked", ScriptedResponse::Ok("2.9.9"), true, MessageBoxIcon::Note, "Caution", upToDate,
         noUpdate},
        {"not a version, asked", ScriptedResponse::Ok("<html>hello</html>"), true, MessageBoxIcon::Note, "Caution",
         upToDate, noUpdate},
        {"newer, asked", ScriptedResponse::Ok("3.5"), true, MessageBoxIcon::Question, "Caution", kOffer, ""},
        {"newer, at launch", ScriptedResponse::Ok("3.5"), false, MessageBoxIcon::Question, "Caution", kOffer, ""},
        {"error, asked", ScriptedResponse::Ok("error"), true, MessageBoxIcon::Stop, "Error", corrupt, ""},
        {"error, at launch", ScriptedResponse::Ok("ERROR"), false, MessageBoxIcon::None, "", "", ""},
        {"blank, asked", ScriptedResponse::Ok("  \r\n"), true, MessageBoxIcon::Stop, "Error", corrupt, ""},
        {"404 with a version, asked", ScriptedResponse::Status(404, "4.0.0"), true, MessageBoxIcon::Stop, "Error",
         corrupt, ""},
        {"404 with a version, at launch", ScriptedResponse::Status(404, "4.0.0"), false, MessageBoxIcon::None, "", "",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.Clear();
        progressOpenAtBox.clear();
        server.ClearRequests();
        dialogs.Answer(MessageBoxButton::Cancel); // "Not yet" to an offer
        server.Set(kVersionPath, c.reply);
        bool progressShown = false;
        ASSERT_TRUE(RunCheck(c.manual, {}, [&] {
            if (Dlg_Progress::IsOpen()) {
                Dlg_Progress& window = Dlg_Progress::Instance();
                progressShown = window.ST_Status->text() == "Checking for updates..."
                                && window.PB_Cancel->geometry() == QRect(290, 13, 90, 20);
            }
        }));
        EXPECT_EQ(progressShown, c.manual);
        EXPECT_FALSE(Dlg_Progress::IsOpen());
        EXPECT_EQ(server.Requests().size(), 1); // nothing after the answer
        if (c.icon == MessageBoxIcon::None) {
            EXPECT_TRUE(dialogs.Calls().empty());
            continue;
        }
        ASSERT_EQ(dialogs.Calls().size(), 1u);
        const platform::MessageBoxContent& box = dialogs.LastCall().content;
        EXPECT_EQ(box.icon, c.icon);
        EXPECT_EQ(box.title, c.title);
        EXPECT_EQ(box.message, c.message);
        EXPECT_EQ(box.explanation, c.explanation);
        EXPECT_EQ(dialogs.LastCall().beepsBefore, c.icon == MessageBoxIcon::Stop ? 1 : 0);
        EXPECT_EQ(progressOpenAtBox, QList<bool>{false});
        ExpectNoPlaceholder(ShownTexts());
    }
}

// The offer shows the reply as the server sent it; "What's new?" shows the
// changes between the running version and that reply, then the offer again.
TEST_F(UpdateCheckTest, OfferLoopsThroughWhatsNewUntilNotYet)
{
    server.Set(kVersionPath, ScriptedResponse::Ok("3.5"));
    for (int i = 0; i < 3; ++i)
        dialogs.Answer(MessageBoxButton::Alternate);
    dialogs.Answer(MessageBoxButton::Cancel);

    ASSERT_TRUE(RunCheck(false));
    ASSERT_EQ(dialogs.Calls().size(), 4u);
    for (const auto& call : dialogs.Calls()) {
        EXPECT_EQ(call.content.icon, MessageBoxIcon::Question);
        EXPECT_EQ(call.content.message, kOffer);
        EXPECT_EQ(call.content.actionCaption, "Download");
        EXPECT_EQ(call.content.cancelCaption, "Not yet");
        EXPECT_EQ(call.content.alternateCaption, "What's new?");
        EXPECT_TRUE(call.content.cancelVisible);
        EXPECT_TRUE(call.content.alternateVisible);
    }
    ASSERT_EQ(whatsNew.size(), 3);
    for (const WhatsNewCall& call : whatsNew) {
        EXPECT_EQ(call.title, "What's new?");
        EXPECT_EQ(call.sku, "5");
        EXPECT_EQ(call.fromVersion, "3.4.6");
        EXPECT_EQ(call.toVersion, "3.5");
    }
    EXPECT_EQ(server.RequestCount(kLinkPath), 0); // "Not yet" asks for nothing more
}

// The real what's-new window, shown modally: each showing asks the server
// for the page once it is active, and the offer comes back after it closes.
TEST_F(UpdateCheckTest, WhatsNewWindowLoadsItsPageEachTime)
{
    const QString newsPath = "/store/getnews.php?sku=5&fromversion=3.4.0&toversion=4.0%0A&output=html";
    server.Set(kVersionPath, ScriptedResponse::Ok("4.0\n"));
    server.Set(newsPath, ScriptedResponse::Ok("<html><body><h1>Changes</h1></body></html>"));
    dialogs.Answer(MessageBoxButton::Alternate);
    dialogs.Answer(MessageBoxButton::Alternate);
    dialogs.Answer(MessageBoxButton::Cancel);
    recordWhatsNew = false;

    // Closes each what's-new window once its page is shown.
    ActivationCounter activations;
    qApp->installEventFilter(&activations);
    int closed = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* window = qobject_cast<Dlg_VersionHistory*>(widget);
            if (window && window->isVisible()) {
                if (!window->isActiveWindow())
                    window->activateWindow();
                if (window->Progress_Wheel->isHidden()) {
                    EXPECT_TRUE(window->isModal());
                    EXPECT_EQ(window->windowTitle(), "What's new?");
                    window->close();
                    ++closed;
                }
            }
        }
    });
    closer.start(20);
    ASSERT_TRUE(RunCheck(true, [](cVersionChecker& c) { c.RunningVersion = {3, 4, 0}; }));
    qApp->removeEventFilter(&activations);
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(dialogs.Calls().size(), 3u);
    // Each showing got its page; a window activated again while it is up
    // (the platform may hand activation back and forth on a busy machine)
    // asks again, and a request still running is replaced by the new one.
    EXPECT_GE(server.RequestCount(newsPath), 2);
    EXPECT_LE(server.RequestCount(newsPath), activations.count);
    EXPECT_EQ(dialogs.Calls()[0].content.message.left(21), "Version 4.0\n is now a"); // as received
}

// Cancel ends the check at once: the window closes, and the answer that
// would have offered a newer version shows nothing.
TEST_F(UpdateCheckTest, ACancelledCheckIgnoresItsReply)
{
    server.Set(kVersionPath, ScriptedResponse::Trickle("4.0.0", "text/plain", 200, 1));
    bool pressed = false;
    ASSERT_TRUE(RunCheck(true, {}, [&] {
        if (!pressed && Dlg_Progress::IsOpen() && server.Requests().size() == 1) {
            Dlg_Progress::Instance().PB_Cancel->click();
            pressed = true;
        }
    }));
    EXPECT_TRUE(pressed);
    EXPECT_FALSE(Dlg_Progress::IsOpen());
    // The reply would be complete by now; nothing comes of it.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 1500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(dialogs.Calls().empty());
    EXPECT_TRUE(whatsNew.isEmpty());
}

// A server that is down, refuses the request or never answers: the progress
// window closes, and the user who asked learns why in words without any
// placeholder left; a check at launch stays silent.
TEST_F(UpdateCheckTest, UnreachableServer)
{
    const struct {
        const char* what;
        bool down;
        ScriptedResponse reply;
        const char* message;
        const char* explanation;
    } cases[] = {
        {"down", true, ScriptedResponse::Ok(""),
         "The Velmora update server could not be contacted. Please check your Internet connection or try again later.",
         "Error #104"},
        {"never answers", false, ScriptedResponse::Stall(),
         "The Velmora update server could not be contacted. Please check your Internet connection or try again later.",
         "Error #22"},
        {"dropped", false, ScriptedResponse::Reset(),
         "The Velmora update server could not be contacted. Please check your Internet connection or try again later.",
         "Error #102"},
        {"404", false, ScriptedResponse::Status(404, "<html>Not found</html>"),
         "Could not retrieve version Data. Corrupt data.", ""},
    };
    for (const auto& c : cases) {
        for (const bool manual : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (manual ? ", asked" : ", at launch"));
            dialogs.Clear();
            progressOpenAtBox.clear();
            UseMakerServer(c.down
                               ? QStringLiteral("https://127.0.0.1:%1").arg(testsupport::TestHttpsServer::RefusedPort())
                               : server.BaseUrl());
            server.Set(kVersionPath, c.reply);
            ASSERT_TRUE(RunCheck(manual, [](cVersionChecker& checker) { checker.TimeoutSeconds = 1; }));
            EXPECT_FALSE(Dlg_Progress::IsOpen());
            if (!manual) {
                EXPECT_TRUE(dialogs.Calls().empty());
                continue;
            }
            ASSERT_EQ(dialogs.Calls().size(), 1u);
            EXPECT_EQ(dialogs.LastCall().content.title, "Error");
            EXPECT_EQ(dialogs.LastCall().content.message, c.message);
            EXPECT_EQ(dialogs.LastCall().content.explanation, c.explanation);
            EXPECT_EQ(progressOpenAtBox, QList<bool>{false});
            ExpectNoPlaceholder(ShownTexts());
        }
    }
}
