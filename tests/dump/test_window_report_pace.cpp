// While a dump runs, the workers' reports come far faster than a person can
// read: the window shows the row reported last and the last status texts at
// its next repaint, not after every report, and the addresses one page queues
// reach the queue list together.

#include "WindowTestFixture.h"

#include "common/NamedTexts.h"
#include "dump/QueueView.h"
#include "dump/WindowPictures.h"
#include "shell/Toolbar_Main.h"
#include "testkit/WaitFor.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTableView>

using windowtest::WindowTest;

namespace {

class ReportPaceTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        window = OpenIdleWindow();
        window->CB_URL->setEditText(QStringLiteral("https://site.example/"));
        window->ToolbarMain->Press(QStringLiteral("DumpButton"));
        ASSERT_TRUE(window->Engine().IsRunning());
    }

    HTTP_InterfaceHandler& Bridge() { return window->Engine().Bridge(); }
    void AddRow(const QString& url) { Bridge().Send_NewURL(url, url, QStringLiteral("site.example"), QString(), 1, 1); }
    void RowDone(qint64 row)
    {
        Bridge().Send_FileDownloadDone(row, QStringLiteral("text/html"), QStringLiteral("p.html"), 10);
    }
    int CurrentRow() const { return window->LB_Queue->currentIndex().row(); }

    Dlg_Quarrow* window = nullptr;
};

TEST_F(ReportPaceTest, ABurstOfReportsShowsTheLastRowAndTextsOnce)
{
    for (int i = 0; i < 6; ++i)
        AddRow(QStringLiteral("https://site.example/p%1.html").arg(i));
    int currentMoves = 0;
    QObject::connect(window->LB_Queue->selectionModel(), &QItemSelectionModel::currentChanged, [&] { ++currentMoves; });

    // Four files finish in one go, each with its status line.
    for (qint64 row = 0; row < 4; ++row) {
        Bridge().Send_SelectionLock(row, 1);
        Bridge().Send_UpdateProgress(QStringLiteral("[1] Receiving site.example/p%1.html").arg(row));
        RowDone(row);
    }

    // The row after the last one reported is selected, the last status line
    // shows, and the current row moved once for the whole burst.
    ASSERT_TRUE(testsupport::WaitFor([&] { return CurrentRow() == 4; }, 2000)) << CurrentRow();
    EXPECT_EQ(window->ST_ConnectionStatus->text(), "[1] Receiving site.example/p3.html");
    EXPECT_EQ(window->ST_GeneralStatus->text(), "p3.html");
    // Counted when the last status line came, before its file finished.
    EXPECT_EQ(window->ST_DownloadCount->text(), "3/7");
    EXPECT_EQ(currentMoves, 1);
}

TEST_F(ReportPaceTest, TheLastPicturesGivenShowAtTheNextRepaint)
{
    // A picture as the window draws it.
    const auto drawn = [&](const DumpPicture& picture) {
        const qreal ratio = window->devicePixelRatioF();
        const QIcon icon = picture.kind == DumpPicture::Kind::Named ? WindowPictures::Icon(picture.name)
                                                                    : ResolveDumpPicture(picture);
        return icon.pixmap(QSize(16, 16), ratio)
            .scaled(QSize(16, 16) * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation)
            .toImage();
    };
    const auto status = [&] { return window->Canvas1->pixmap().toImage(); };
    const auto lock = [&] { return window->CV_Secure->pixmap().toImage(); };
    const DumpPicture locked = DumpPicture::Named(QStringLiteral("Icon_Locked_Grey"));
    ASSERT_FALSE(drawn(locked).isNull());
    AddRow(QStringLiteral("https://site.example/b.png"));

    Bridge().Send_UpdateSecure(false);
    Bridge().Send_SelectionLock(0, 1);
    Bridge().Send_FileDownloadDone(0, QStringLiteral("text/html"), QStringLiteral("a.html"), 10);
    Bridge().Send_UpdateSecure(true);
    Bridge().Send_SelectionLock(1, 1);
    Bridge().Send_FileDownloadDone(1, QStringLiteral("image/png"), QStringLiteral("b.png"), 10);

    const DumpPicture image = DumpPicture::FileType(QStringLiteral("image/png"), QStringLiteral("b.png"), 0);
    EXPECT_EQ(window->CanvasPicture(DumpView::Canvas::StatusIcon), image);
    EXPECT_EQ(window->CanvasPicture(DumpView::Canvas::SecureIcon), locked);
    EXPECT_TRUE(testsupport::WaitFor([&] { return status() == drawn(image) && lock() == drawn(locked); }, 2000));

    // When the dump ends, the last pictures given show at once.
    Bridge().Send_UpdateDocumentIcon(QStringLiteral("text/html"), QStringLiteral("a.html"));
    Bridge().Send_UpdateSecure(false);
    Bridge().Send_Finish(kErrors::kStatus_DownloadComplete(), QString());
    ASSERT_TRUE(window->IsIdle());
    EXPECT_EQ(status(), drawn(window->CanvasPicture(DumpView::Canvas::StatusIcon)));
    EXPECT_EQ(window->CanvasPicture(DumpView::Canvas::SecureIcon), DumpPicture::None());
    EXPECT_TRUE(window->CV_Secure->pixmap().isNull());
}

TEST_F(ReportPaceTest, WhenTheDumpEndsEverythingReportedShowsAtOnce)
{
    AddRow(QStringLiteral("https://site.example/a.html"));
    Bridge().Send_SelectionLock(0, 1);
    Bridge().Send_UpdateProgress(QStringLiteral("[1] Receiving site.example/a.html"));
    RowDone(0);
    Bridge().Send_SelectionLock(1, 1);
    RowDone(1);
    Bridge().Send_Finish(kErrors::kStatus_DownloadComplete(), QStringLiteral("IconNote"));
    ASSERT_TRUE(window->IsIdle());
    // No turn of the event loop since the reports: the last row reported
    // (the last of the queue) is selected already, and the texts set by the
    // end of the dump replace the held status line.
    EXPECT_EQ(CurrentRow(), 1);
    EXPECT_EQ(window->ST_ConnectionStatus->text(), "Idle...");
    EXPECT_NE(window->ST_GeneralStatus->text(), "a.html");
    testsupport::RunFor(150);
    EXPECT_EQ(window->ST_ConnectionStatus->text(), "Idle...");
}

TEST_F(ReportPaceTest, TheAddressesOfOnePageReachTheListAsOneInsertion)
{
    QAbstractItemModel* shown = window->LB_Queue->model();
    std::vector<std::pair<int, int>> insertions;
    QObject::connect(shown, &QAbstractItemModel::rowsInserted,
                     [&](const QModelIndex&, int first, int last) { insertions.emplace_back(first, last); });
    const int before = shown->rowCount();

    // One page queues three addresses, one call each, then is reported.
    Bridge().Send_SelectionLock(0, 1);
    for (const char* name : {"x.html", "y.html", "z.html"})
        AddRow(QStringLiteral("https://site.example/") + QLatin1String(name));
    // The workers see every row at once.
    EXPECT_EQ(Bridge().Send_GetListCount(), before + 3);
    EXPECT_EQ(Bridge().Send_GetListData(before + 2, QueueColumn::Address), "https://site.example/z.html");
    RowDone(0);

    ASSERT_EQ(insertions.size(), 1u);
    EXPECT_EQ(insertions[0], std::make_pair(before, before + 2));
    EXPECT_EQ(shown->rowCount(), before + 3);
    EXPECT_EQ(shown->index(before + 1, QueueColumn::Address).data().toString(), "https://site.example/y.html");

    // Rows queued with no report after them still reach the list.
    AddRow(QStringLiteral("https://site.example/late.html"));
    ASSERT_TRUE(testsupport::WaitFor([&] { return shown->rowCount() == before + 4; }, 2000));
    EXPECT_EQ(insertions.size(), 2u);
}

} // namespace
