/*
 * Checks that a page set into the view is shown as text only, and that a clicked link is resolved
 * against the page's address before it is reported and perhaps opened. The link test emits the
 * click signal itself, then compares what LinkClicked delivered with what the recording desktop
 * services were asked to open.
 */
#include "platform/DesktopServices.h"
#include "platform/HtmlView.h"

#include <QTemporaryDir>
#include <QTextDocument>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Installed for the lifetime of the object, so the destructor takes the pointer to the member back
// even when a failed ASSERT leaves the test early.
struct BrowserRecorder {
    BrowserRecorder() { platform::DesktopServices::Install(&services); }
    ~BrowserRecorder() { platform::DesktopServices::Install(nullptr); }
    platform::RecordingDesktopServices services;
};

} // namespace

TEST(HtmlView, ShowsThePageTextWithoutRunningOrLoadingAnything)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString local = QUrl::fromLocalFile(dir.filePath("secret.png")).toString();

    platform::HtmlView view;
    view.SetPage(QStringLiteral("<html><head><script>document.write('RAN')</script></head>"
                                "<body><p>Hello</p><img src=\"%1\"><img src=\"https://example.invalid/x.png\">"
                                "</body></html>")
                     .arg(local),
                 QUrl("https://maker.example/kb/"));

    const QString text = view.document()->toPlainText();
    EXPECT_TRUE(text.contains("Hello"));
    // The word stands in the script's own source, so this fails if the script ran and also if its
    // source were shown as text.
    EXPECT_FALSE(text.contains("RAN"));
    // Neither the local file nor the remote picture is read.
    EXPECT_FALSE(view.loadResource(QTextDocument::ImageResource, QUrl(local)).isValid());
    EXPECT_FALSE(view.loadResource(QTextDocument::ImageResource, QUrl("https://example.invalid/x.png")).isValid());
    EXPECT_TRUE(view.searchPaths().isEmpty());
}

TEST(HtmlView, LinksOpenInTheBrowserOnlyForWebAndMailAddresses)
{
    BrowserRecorder browser;
    platform::HtmlView view;
    view.SetPage("<a href=\"page.html\">x</a>", QUrl("https://maker.example/kb/index.php"));
    QList<QUrl> clicked;
    QObject::connect(&view, &platform::HtmlView::LinkClicked, [&](const QUrl& url) { clicked.append(url); });

    // Relative links follow the base address: "page.html" replaces "index.php" under /kb/, while
    // "/site/x" replaces the whole path. The file and javascript links must still be reported
    // through LinkClicked, but not opened.
    const struct {
        const char* link;
        const char* expected;
        bool opened;
    } cases[] = {
        {"page.html", "https://maker.example/kb/page.html", true},
        {"/site/x", "https://maker.example/site/x", true},
        {"mailto:help@maker.example", "mailto:help@maker.example", true},
        {"file:///etc/passwd", "file:///etc/passwd", false},
        {"javascript:alert(1)", "javascript:alert(1)", false},
    };
    for (const auto& c : cases) {
        // Cleared for each case so that the count below is 0 or 1 for this link alone.
        browser.services.urls.clear();
        Q_EMIT view.anchorClicked(QUrl(QString::fromLatin1(c.link)));
        ASSERT_FALSE(clicked.isEmpty());
        EXPECT_EQ(clicked.last(), QUrl(QString::fromLatin1(c.expected))) << c.link;
        EXPECT_EQ(browser.services.urls.size(), c.opened ? 1 : 0) << c.link;
    }
}
