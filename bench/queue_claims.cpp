// Row claims on a dump queue: six workers claim rows the way the crawler's
// workers do (scan mark, row count, owner column of each row from 25 rows
// before the mark, lock), then either finish the row or release it again.
// Prints the time per claim-and-release for queues of 1,000, 10,000 and
// 100,000 rows; it should stay flat as the queue grows. Then the time to
// seed such queues from a numeric range while a table view shows them.

#include "crawler/HTTP_InterfaceHandler.h"
#include "dump/DumpEngine.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>

#include <cstdio>

namespace {

class NullView : public DumpView {
public:
    void SetPushStart(const QString&, bool, bool, bool) override {}
    void SetToolItemEnabled(ToolItem, bool) override {}
    void SetDumpButtonCaption(const QString&) override {}
    QString StartText() const override { return {}; }
    void FocusStartText() override {}
    void SetStartTextEnabled(bool) override {}
    void SetAuthEnabled(bool) override {}
    QString WindowTitle() const override { return {}; }
    void SetLabelText(Label, const QString&) override {}
    void SetCanvasPicture(Canvas, const DumpPicture&) override {}
    void SetProgressVisible(bool) override {}
    void SetProgress(double, qint64) override {}
    void SelectQueueRow(qint64) override {}
    void URLHistory_Add(const QString&) override {}
    void RefreshMenus() override {}
    void Redraw() override {}
    void Beep() override {}
    void ShowAlert(const platform::MessageBoxContent&) override {}
    bool ApplicationActive() const override { return false; }
    bool CommandKeyHeld() const override { return false; }
};

// One claim as a worker makes it; answers the row, or -1 when none is free.
qint64 claim(HTTP_InterfaceHandler& bridge, qint64 worker)
{
    const qint64 start = std::max<qint64>(bridge.Send_GetLastIndex() - 25, 0);
    const qint64 count = bridge.Send_GetListCount();
    for (qint64 row = start; row < count; ++row) {
        if (!bridge.Send_GetListData(row, QueueColumn::Owner).isEmpty())
            continue;
        if (bridge.Send_SelectionLock(row, worker))
            return row;
    }
    return -1;
}

void fill(DumpEngine& engine, qint64 rows)
{
    engine.Queue().Clear();
    engine.Status_CurrentIndex = 0;
    for (qint64 i = 0; i < rows; ++i)
        engine.Bridge().Send_NewURL(QString(), QStringLiteral("http://site.example/p%1").arg(i), QString(), QString(),
                                    0, 1);
}

double nanosecondsPerClaim(qint64 rows, qint64 claims)
{
    NullView view;
    DumpEngine engine(view, {}, {});
    HTTP_InterfaceHandler& bridge = engine.Bridge();
    fill(engine, rows);

    QElapsedTimer timer;
    qint64 elapsed = 0;
    qint64 done = 0;
    for (qint64 i = 0; i < claims; ++i) {
        const qint64 worker = i % 6;
        timer.start();
        qint64 row = claim(bridge, worker);
        if (row >= 0) {
            // Three claims in four finish their row; the fourth lets it go.
            if (i % 4 != 3)
                bridge.Send_FileDownloadDone(row, QStringLiteral("text/html"), QStringLiteral("p.html"), 2048);
            else
                bridge.Send_SelectionRelease(worker, row);
        }
        elapsed += timer.nsecsElapsed();
        if (row < 0 || ++done % rows == 0) {
            // Every row finished: start over on a fresh queue (not timed).
            fill(engine, rows);
        }
    }
    return static_cast<double>(elapsed) / static_cast<double>(claims);
}

// Seeding a queue of `rows` rows from one numeric range while a table view
// shows the queue.
double millisecondsToSeed(qint64 rows)
{
    NullView view;
    DumpEngine engine(view, {}, {});
    QTableView table;
    table.setModel(&engine.Queue());
    QElapsedTimer timer;
    timer.start();
    engine.ProcessURL(QStringLiteral("http://site.example/p[1-%1].html").arg(rows));
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Adding `rows` rows one by one, as workers report new links, while a
// table view shows the queue.
double millisecondsToAddOneByOne(qint64 rows)
{
    NullView view;
    DumpEngine engine(view, {}, {});
    QTableView table;
    table.setModel(&engine.Queue());
    QElapsedTimer timer;
    timer.start();
    for (qint64 i = 0; i < rows; ++i)
        engine.Bridge().Send_NewURL(QStringLiteral("link"), QStringLiteral("http://site.example/p%1").arg(i), QString(),
                                    QString(), 0, 1);
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const qint64 claims = 100000;
    std::printf("claims and releases per queue size (%lld claims each)\n", static_cast<long long>(claims));
    for (qint64 rows : {1000, 10000, 100000}) {
        const double ns = nanosecondsPerClaim(rows, claims);
        std::printf("%8lld rows: %8.2f us per claim\n", static_cast<long long>(rows), ns / 1000.0);
    }
    for (qint64 rows : {1000, 10000, 100000})
        std::printf("seeding %6lld rows from a range, with a table view: %8.1f ms\n", static_cast<long long>(rows),
                    millisecondsToSeed(rows));
    for (qint64 rows : {1000, 10000, 100000})
        std::printf("adding %6lld rows one by one, with a table view:   %8.1f ms\n", static_cast<long long>(rows),
                    millisecondsToAddOneByOne(rows));
    return 0;
}
