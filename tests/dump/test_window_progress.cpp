// The progress bar as the dump window draws it: the engine's reports reach
// the real bar, and a start or a pause shows it empty.

#include "WindowTestFixture.h"

#include "common/NamedTexts.h"
#include "shell/Toolbar_Main.h"

#include <QComboBox>
#include <QProgressBar>

using windowtest::WindowTest;

namespace {

class ProgressBarTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        window = OpenIdleWindow();
        window->CB_URL->setEditText(QStringLiteral("https://site.example/"));
    }

    HTTP_InterfaceHandler& Bridge() { return window->Engine().Bridge(); }
    // The share of the bar that is filled, in percent.
    int Filled() const
    {
        const QProgressBar* bar = window->ProgressBar1;
        return bar->maximum() > 0 ? 100 * (bar->value() - bar->minimum()) / (bar->maximum() - bar->minimum()) : -1;
    }
    void Start() { window->ToolbarMain->Press(QStringLiteral("DumpButton")); }
    void RowDone(qint64 row)
    {
        Bridge().Send_FileDownloadDone(row, QStringLiteral("text/html"), QStringLiteral("p.html"), 10);
    }
    void AddRow(const QString& url) { Bridge().Send_NewURL(url, url, QStringLiteral("site.example"), QString(), 1, 1); }

    Dlg_Quarrow* window = nullptr;
};

TEST_F(ProgressBarTest, ASecondDumpInTheSameWindowStartsEmpty)
{
    Start();
    ASSERT_TRUE(window->Engine().IsRunning());
    EXPECT_FALSE(window->ProgressBar1->isHidden());
    EXPECT_EQ(Filled(), 0);
    RowDone(0);
    EXPECT_EQ(Filled(), 100);
    Bridge().Send_Finish(kErrors::kStatus_DownloadComplete(), QStringLiteral("IconNote"));
    ASSERT_TRUE(window->IsIdle());
    EXPECT_TRUE(window->ProgressBar1->isHidden());

    Start();
    ASSERT_TRUE(window->Engine().IsRunning());
    EXPECT_FALSE(window->ProgressBar1->isHidden());
    EXPECT_EQ(Filled(), 0);
    // Progress that does not rise keeps the bar where it is.
    AddRow(QStringLiteral("https://site.example/a.html"));
    AddRow(QStringLiteral("https://site.example/b.html"));
    AddRow(QStringLiteral("https://site.example/c.html"));
    RowDone(0);
    EXPECT_EQ(Filled(), 25);
    AddRow(QStringLiteral("https://site.example/d.html"));
    Bridge().Send_SelectionLock(1, 0);
    RowDone(1); // 2 of 5 rows: 40 percent
    EXPECT_EQ(Filled(), 40);
    for (int i = 0; i < 5; ++i)
        AddRow(QStringLiteral("https://site.example/more%1.html").arg(i));
    Bridge().Send_SelectionLock(2, 0);
    RowDone(2); // 3 of 10 rows: the share fell, the bar stays
    EXPECT_EQ(Filled(), 40);
}

TEST_F(ProgressBarTest, APauseShowsTheBarEmptyAndTheResumeFillsItAgain)
{
    Start();
    AddRow(QStringLiteral("https://site.example/a.html"));
    RowDone(0);
    ASSERT_EQ(Filled(), 50);

    window->ToolbarMain->Press(QStringLiteral("PauseButton"));
    ASSERT_TRUE(window->Engine().Status_isPaused);
    EXPECT_EQ(window->ToolbarMain->DumpButton->Caption(), QStringLiteral("Resume"));
    EXPECT_FALSE(window->ProgressBar1->isHidden());
    EXPECT_EQ(Filled(), 0);

    window->ToolbarMain->Press(QStringLiteral("DumpButton"));
    ASSERT_TRUE(window->Engine().IsRunning());
    EXPECT_EQ(Filled(), 0);
    Bridge().Send_SelectionLock(1, 0);
    RowDone(1);
    EXPECT_EQ(Filled(), 100);
}

} // namespace
