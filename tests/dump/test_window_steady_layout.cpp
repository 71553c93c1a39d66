// The dump window keeps still while its texts change: toolbar buttons keep
// their places when "Dump" becomes "Resume", and long status texts are cut
// with "…" before the progress bar and before the file count.

#include "WindowTestFixture.h"
#include "testkit/WaitFor.h"

#include "shell/Toolbar_Main.h"

#include <QComboBox>
#include <QHelpEvent>
#include <QProgressBar>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

using windowtest::WindowTest;

namespace {

class SteadyLayoutTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        window = OpenIdleWindow();
        window->resize(Dlg_Quarrow::kDesignWidth, 560);
        window->show();
        QApplication::processEvents();
        window->CB_URL->setEditText(QStringLiteral("https://site.example/"));
    }

    QToolButton* Button(const QString& name) const
    {
        QToolBar* bar = window->ToolbarMain->Widget();
        for (QAction* action : bar->actions())
            if (action->objectName() == name)
                return qobject_cast<QToolButton*>(bar->widgetForAction(action));
        return nullptr;
    }
    // The place of every toolbar button, in toolbar order.
    QList<QRect> ButtonPlaces() const
    {
        QList<QRect> places;
        for (platform::ToolbarItem* item : window->ToolbarMain->Items())
            if (item->IsButton())
                if (QToolButton* button = Button(item->Name()))
                    places.append(button->geometry());
        return places;
    }
    void Press(const char* item)
    {
        window->ToolbarMain->Press(QString::fromLatin1(item));
        QApplication::processEvents();
    }
    // Where a label's drawn text ends (left-aligned) or begins (right-aligned), in window coordinates.
    static int TextRight(const ElidedLabel* label)
    {
        return label->mapTo(label->window(), label->contentsRect().topLeft()).x()
               + label->fontMetrics().horizontalAdvance(label->ShownText());
    }
    static int TextLeft(const QLabel* label)
    {
        return label->mapTo(label->window(), label->contentsRect().topRight()).x()
               - label->fontMetrics().horizontalAdvance(label->text());
    }

    Dlg_Quarrow* window = nullptr;
};

TEST_F(SteadyLayoutTest, ToolbarButtonsKeepTheirPlacesWhenDumpBecomesResume)
{
    const QList<QRect> idle = ButtonPlaces();
    ASSERT_EQ(idle.size(), 8);
    Press("DumpButton");
    Press("PauseButton");
    ASSERT_EQ(window->ToolbarMain->DumpButton->Caption(), QStringLiteral("Resume"));
    EXPECT_EQ(ButtonPlaces(), idle);
    QToolButton* dump = Button(QStringLiteral("DumpButton"));
    ASSERT_NE(dump, nullptr);
    EXPECT_EQ(dump->text(), QStringLiteral("Resume"));
    EXPECT_GE(dump->width(), dump->fontMetrics().horizontalAdvance(QStringLiteral("Resume")));
    Press("DumpButton");
    Press("StopButton");
    ASSERT_EQ(window->ToolbarMain->DumpButton->Caption(), QStringLiteral("Dump"));
    EXPECT_EQ(ButtonPlaces(), idle);
}

TEST_F(SteadyLayoutTest, LongStatusTextsEndBeforeTheProgressBarAndTheCount)
{
    Press("DumpButton");
    ASSERT_FALSE(window->ProgressBar1->isHidden());
    const QString longName = QString(300, QLatin1Char('n')) + QStringLiteral(".html");
    const QString line = QStringLiteral("[01] Receiving: site.example/docs/") + longName;
    window->Engine().Bridge().Send_UpdateProgress(line);
    // Status texts reach the labels at the window's repaint pace.
    const ElidedLabel* connection = window->ST_ConnectionStatus;
    ASSERT_TRUE(testsupport::WaitFor([&] { return connection->text() == line; }, 2000));
    QApplication::processEvents();

    EXPECT_EQ(connection->text(), line); // the whole text is kept
    EXPECT_TRUE(connection->ShownText().endsWith(QChar(0x2026)));
    EXPECT_LT(TextRight(connection), window->ProgressBar1->mapTo(window, QPoint()).x());

    const ElidedLabel* general = window->ST_GeneralStatus;
    ASSERT_EQ(general->text(), longName);
    EXPECT_TRUE(general->ShownText().endsWith(QChar(0x2026)));
    ASSERT_FALSE(window->ST_DownloadCount->text().isEmpty());
    EXPECT_LT(TextRight(general), TextLeft(window->ST_DownloadCount));

    // A short text is shown whole.
    window->Engine().Bridge().Send_UpdateProgress(QStringLiteral("[01] Receiving: site.example/a.html"));
    ASSERT_TRUE(testsupport::WaitFor([&] { return general->text() == QStringLiteral("a.html"); }, 2000));
    EXPECT_EQ(connection->ShownText(), connection->text());
    EXPECT_EQ(general->ShownText(), QStringLiteral("a.html"));
}

// The text a finished dump leaves names the site's folder at its end: when
// it does not fit, its tooltip shows it whole.
TEST_F(SteadyLayoutTest, TheWholeCompletionTextIsInTheTooltip)
{
    const QString done
        = QStringLiteral("Web site download complete. 1,298 file(s) dumped! 12 address(es) failed. Saved in "
                         "/home/ann.example/Downloads/documentation.example.org_8443");
    static_cast<DumpView&>(*window).SetLabelText(DumpView::Label::GeneralStatus, done); // as the end of a dump sets it
    QApplication::processEvents();
    ElidedLabel* general = window->ST_GeneralStatus;
    ASSERT_EQ(general->text(), done);
    ASSERT_NE(general->ShownText(), done); // cut at the design width

    const QPoint inside(5, general->height() / 2);
    QHelpEvent help(QEvent::ToolTip, inside, general->mapToGlobal(inside));
    QApplication::sendEvent(general, &help);
    EXPECT_EQ(QToolTip::text(), done);
    QToolTip::hideText();
}

} // namespace
