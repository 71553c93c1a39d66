// The site's credentials on the wire: a dump whose start page asks for
// Basic authentication gets it with the credentials given in the dialog,
// and no other host or port the dump reaches ever sees them.

#include "app/App.h"
#include "crawler/SiteCredentials.h"
#include "dialogs/Dlg_AuthSettings.h"
#include "dump/Dlg_Quarrow.h"
#include "dump/DumpEngine.h"
#include "dump/QueueModel.h"
#include "platform/SecretStore.h"
#include "shell/Toolbar_Main.h"
#include "testkit/FakeMessageDialog.h"
#include "testkit/TestHttpsServer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::RecordedRequest;
using testsupport::ScriptedResponse;
using testsupport::TestHttpsServer;

namespace {

// The rule is called directly, with no dump or server, so each row isolates one reason for a yes
// or a no. The dump tests below show the same rule at work on real requests.
TEST(SiteCredentialsRule, OnlyTheStartHostAndPortOverHttps)
{
    struct Case {
        const char* request;
        const char* startHost;
        qint64 startPort;
        bool allowed;
    };
    // A start port of 0 stands for the HTTPS default: with it, an address naming 443 matches and
    // one naming 8443 does not, while a start port of 8443 refuses an address that names no port.
    // Host names match whatever their case. The host has to be compared whole: site.example.evil
    // merely begins with the start host, and evil.example/site.example has it in the path. An
    // empty start host or an address that cannot be parsed gives false.
    const Case cases[] = {
        {"https://site.example/a.html", "site.example", 0, true},
        {"https://SITE.example:443/a.html", "site.example", 0, true},
        {"https://site.example/a.html", "Site.Example", 443, true},
        {"https://site.example:8443/a.html", "site.example", 8443, true},
        {"https://site.example:8443/a.html", "site.example", 0, false},
        {"https://site.example/a.html", "site.example", 8443, false},
        {"http://site.example/a.html", "site.example", 0, false},
        {"https://other.example/a.html", "site.example", 0, false},
        {"https://site.example.evil/a.html", "site.example", 0, false},
        {"https://evil.example/site.example", "site.example", 0, false},
        {"https://[::1]:9443/a", "[::1]", 9443, true},
        {"https://127.0.0.1:9443/a", "[::1]", 9443, false},
        {"https://site.example/a.html", "", 0, false},
        {"not an address", "site.example", 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SiteCredentialsAllowed(QString::fromLatin1(c.request), QString::fromLatin1(c.startHost), c.startPort),
                  c.allowed)
            << c.request << " / " << c.startHost << ":" << c.startPort;
}

// Drives the real App and dump window against local HTTPS servers, with secrets kept in memory. A
// test sets any special preferences first, then calls OpenWindow, GiveCredentials if wanted, and
// Dump; the last two use the window pointer, which is null before OpenWindow.
class CredentialsDump : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SecretStore::Install(&secrets);
        app = std::make_unique<App>();
        app->Prefs_CreateFolders();
        app->Prefs_Load();
        // Set after Prefs_Load so that loaded values cannot replace them. Links have to be
        // followed, external ones included, or the pages on the other host and port would not be
        // requested and the test would have nothing to check there.
        app->Prefs_Download_Path = downloads.path();
        app->Prefs_ExtractLinks = 1;
        app->Prefs_DephLevel = 500;
        app->Prefs_External_Links = 1;
        app->Prefs_Connections = 2;
        app->Prefs_FileHandling = 0;
        app->Prefs_FileSize1 = 0;
        app->Prefs_Bandwidth = 50;
        app->Prefs_TimeOut = 10;
    }
    void TearDown() override
    {
        // The runner is shared by all dialogs, not owned by this fixture, so the default exec is
        // put back; otherwise a later test would have its dialog answered with this test's pair.
        Dlg_AuthSettings::ModalRunner() = [](Dlg_AuthSettings& dialog) { dialog.exec(); };
        if (window)
            window->close();
        // The window goes before the App it works on, and events still pending are processed while
        // the App exists. The secret store is uninstalled last, since it points to a member of
        // this fixture.
        window.reset();
        QApplication::processEvents();
        app.reset();
        platform::SecretStore::Install(nullptr);
    }

    // Ticks the authentication box and answers the dialog with a pair.
    void GiveCredentials(const QString& user, const QString& password)
    {
        // The pair is captured by value because the runner stays installed after this method and
        // its arguments are gone.
        Dlg_AuthSettings::ModalRunner() = [user, password](Dlg_AuthSettings& dialog) {
            dialog.ED_UserID->setText(user);
            dialog.ED_Password->setText(password);
            dialog.Push_OK_Pressed();
        };
        // The runner has to be in place before the tick, because ticking opens the dialog at once.
        // The box is expected to be still ticked afterwards, which needs both values to have been
        // given.
        window->CK_Auth->setChecked(true);
        ASSERT_TRUE(window->CK_Auth->isChecked());
    }

    // Dumps from the start address until the window is idle again.
    void Dump(const QString& start)
    {
        window->CB_URL->setEditText(start);
        window->ToolbarMain->Press(QStringLiteral("DumpButton"));
        // The dump advances through events, so the loop keeps processing them, at most 20 ms a
        // pass. After 60 seconds it gives up, and a stuck dump fails with the window's status text
        // instead of hanging the run.
        const QDeadlineTimer deadline(60000);
        while (!window->IsIdle() && !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_TRUE(window->IsIdle()) << window->ST_GeneralStatus->text().toStdString();
    }

    // The state and type texts of the queue row for an address (a link
    // may be queued with either scheme; every request goes over HTTPS).
    QString StateOf(const QString& address) const
    {
        const QueueModel& queue = window->Engine().Queue();
        for (qint64 row = 0; row < queue.Count(); ++row)
            if (queue.Cell(row, QueueColumn::Address).section(QStringLiteral("://"), 1)
                == address.section(QStringLiteral("://"), 1))
                return queue.Cell(row, QueueColumn::State) + QLatin1Char('|') + queue.Cell(row, QueueColumn::Type);
        return QStringLiteral("not queued");
    }

    void OpenWindow()
    {
        window = std::make_unique<Dlg_Quarrow>();
        // The unique_ptr owns the window; if closing deleted it as well, the reset in TearDown
        // would free it twice.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        // Called directly, so the activation step does not depend on the desktop giving the window
        // focus.
        window->Event_Activated();
    }

    // Members are destroyed in reverse order, so the secret store, the message fake and the
    // download folder outlast the App and the window even if TearDown has not reset them.
    platform::MemorySecretStore secrets;
    FakeMessageDialog dialogs;
    QTemporaryDir downloads;
    std::unique_ptr<App> app;
    std::unique_ptr<Dlg_Quarrow> window;
};

bool Authorised(const RecordedRequest& request)
{
    // Any value counts, not just the right pair, which makes the checks that nothing was sent as
    // strict as possible.
    return !request.Header("Authorization").isEmpty();
}

TEST_F(CredentialsDump, TheStartSiteGetsTheCredentialsAndNoOtherHostOrPortDoes)
{
    TestHttpsServer site;
    TestHttpsServer other; // the same host name on another port
    const QString otherHost = QStringLiteral("https://localhost:%1").arg(site.Port()); // another name, same server
    const QByteArray index = "<html><body><a href=\"/inner.html\">in</a>"
                             "<a href=\""
                             + otherHost.toLatin1()
                             + "/named.html\">named</a>"
                               "<a href=\""
                             + other.BaseUrl().toLatin1() + "/port.html\">port</a></body></html>";
    // Every page asks for the pair, the foreign ones too. A page that arrives as text/html
    // therefore proves the credentials were sent, and a 401 shows that the request was made
    // without valid ones.
    site.Set(QStringLiteral("/index.html"), ScriptedResponse::Ok(index).WithCredentials("ann", "pw"));
    site.Set(QStringLiteral("/inner.html"), ScriptedResponse::Ok("<html>inner</html>").WithCredentials("ann", "pw"));
    site.Set(QStringLiteral("/named.html"), ScriptedResponse::Ok("<html>named</html>").WithCredentials("ann", "pw"));
    other.Set(QStringLiteral("/port.html"), ScriptedResponse::Ok("<html>port</html>").WithCredentials("ann", "pw"));

    OpenWindow();
    GiveCredentials(QStringLiteral("ann"), QStringLiteral("pw"));
    Dump(site.BaseUrl() + QStringLiteral("/index.html"));

    EXPECT_EQ(StateOf(site.BaseUrl() + "/index.html").section('|', 1), "text/html");
    EXPECT_EQ(StateOf(site.BaseUrl() + "/inner.html").section('|', 1), "text/html");
    EXPECT_TRUE(StateOf(otherHost + "/named.html").startsWith("[Error 401]"))
        << StateOf(otherHost + "/named.html").toStdString();
    EXPECT_TRUE(StateOf(other.BaseUrl() + "/port.html").startsWith("[Error 401]"));

    // Both host names reach the same server, so its requests are told apart by the Host header.
    int authorisedOnSite = 0;
    int askedByName = 0;
    for (const RecordedRequest& request : site.Requests()) {
        if (request.Header("Host").startsWith("localhost")) {
            ++askedByName;
            EXPECT_FALSE(Authorised(request)) << request.path.constData();
        } else if (Authorised(request)) {
            ++authorisedOnSite;
        }
    }
    // Two because index.html and inner.html each need an authorised request; more are allowed, as
    // the test does not fix how often a page is asked for.
    EXPECT_GE(authorisedOnSite, 2);
    // Without at least one request under the other name, the check inside the loop could pass
    // without ever having run. The check that the other server was asked at all serves the same
    // purpose.
    EXPECT_GE(askedByName, 1);
    ASSERT_FALSE(other.Requests().isEmpty());
    for (const RecordedRequest& request : other.Requests())
        EXPECT_FALSE(Authorised(request)) << request.path.constData();
}

TEST_F(CredentialsDump, WithoutTheSwitchTheSiteAnswers401)
{
    TestHttpsServer site;
    site.Set(QStringLiteral("/index.html"), ScriptedResponse::Ok("<html>x</html>").WithCredentials("ann", "pw"));
    // The pair is present but CK_Auth is never ticked, so the switch alone has to keep the header
    // off the wire.
    app->Prefs_UserID = QStringLiteral("ann"); // given earlier, switched off since
    app->Prefs_Password = QStringLiteral("pw");
    OpenWindow();
    Dump(site.BaseUrl() + QStringLiteral("/index.html"));
    EXPECT_TRUE(StateOf(site.BaseUrl() + "/index.html").startsWith("[Error 401]"));
    for (const RecordedRequest& request : site.Requests())
        EXPECT_FALSE(Authorised(request));
}

} // namespace
