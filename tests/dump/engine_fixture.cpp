/*
 * Plays a whole dump without network or timers, with scripted workers and a pacer that moves one
 * step per Tick. A worker claims a queue row in Connect or GotoNextURLinList and holds it until
 * Complete reports the page, which makes it look for the next row; when none is left, HTTP_Close
 * reports the finish. Workers reach the queue only through the bridge, while the pacer works on
 * the engine directly. The fixture wires both into a DumpEngine and keeps a plain pointer to each
 * worker it creates.
 */
#include "engine_fixture.h"

#include "common/NamedTexts.h"

#include <QCoreApplication>
#include <QEvent>

FakeWorker::FakeWorker(const QString& startURL, qint64 number, HTTP_InterfaceHandler& bridge)
    : Bridge(bridge),
      StartURL(startURL)
{
    id = number;
    CurrentReferer = startURL;
}

FakeWorker::~FakeWorker()
{
    // The flag belongs to the test and must outlive the worker.
    if (Alive)
        *Alive = false;
}

void FakeWorker::Connect()
{
    ++ConnectCalls;
    // The start address is row 0 and is taken once, without a lock; later calls search the queue.
    if (FetchStartAddress) {
        FetchStartAddress = false;
        QueueIndex = 0;
        isConnected = true;
        Fetched.push_back(0);
        if (FetchCount)
            ++(*FetchCount)[0];
        return;
    }
    GotoNextURLinList();
}

void FakeWorker::GotoNextURLinList()
{
    if (isCancelled) {
        HTTP_Close();
        return;
    }
    // The search begins 25 rows before the last index: 40 gives row 15, while 10 is clamped to row
    // 0.
    const qint64 start = std::max<qint64>(Bridge.Send_GetLastIndex() - 25, 0);
    const qint64 count = Bridge.Send_GetListCount();
    const QString me = QString::number(id);
    for (qint64 row = start; row < count; ++row) {
        QString owner = Bridge.Send_GetListData(row, QueueColumn::Owner);
        // A row still under this worker's own id is given back first and can then be claimed again
        // by the lock below.
        if (owner == me) {
            Bridge.Send_UpdateListRow(row, QueueColumn::Type, QString());
            Bridge.Send_UpdateRowState(row, RowState::None());
            Bridge.Send_UpdateListRow(row, QueueColumn::Owner, QString());
            owner.clear();
        }
        if (!owner.isEmpty())
            continue;
        // The lock can be refused even for a row without an owner; the search then moves on.
        if (Bridge.Send_SelectionLock(row, id)) {
            QueueIndex = row;
            isConnected = true;
            Fetched.push_back(row);
            if (FetchCount)
                ++(*FetchCount)[row];
            return;
        }
    }
    HTTP_Close();
}

void FakeWorker::Complete(bool failed, const QStringList& links)
{
    // Links are queued before the page is reported, so they are already there when this worker
    // looks for its next row.
    const QString referer = Bridge.Send_GetListData(QueueIndex, QueueColumn::Address);
    for (const QString& link : links)
        if (!Bridge.Send_isURLDuplicate(link, 1))
            Bridge.Send_NewURL(QStringLiteral("link"), link, QStringLiteral("site.example"), referer, 0, 1);
    if (failed) {
        Bridge.Send_FileDownloadError(QueueIndex, 404, QStringLiteral("Not Found"), 4);
    } else {
        // Saved as the crawler saves a page: one file per row, in the site's folder.
        if (Saved)
            Saved->Add(QStringLiteral("%1/site.example/p%2.html").arg(Prefs_Download_Path).arg(QueueIndex));
        Bridge.Send_FileDownloadDone(QueueIndex, QStringLiteral("text/html"), QStringLiteral("page.html"), 1536);
    }
    isConnected = false;
    GotoNextURLinList();
}

void FakeWorker::HTTP_Close()
{
    ClearBuffer();
    // The row is released and the state set before the finish is reported, because the engine may
    // react within that call.
    Bridge.Send_SelectionRelease(id, QueueIndex);
    isConnected = false;
    isLocked = false;
    Closed = true;
    Bridge.Send_Finish(kErrors::kStatus_DownloadComplete(), QStringLiteral("IconNote"));
}

void FakePacer::Tick()
{
    if (m_mode == 0)
        return;
    if (Engine.Status_isPaused)
        Engine.Status_isPaused = false;
    const qint64 highest = Engine.Settings().Prefs_Connections;
    // With 5 connections this needs at least 11 rows. Until then the mode is kept, so a later Tick
    // tries again.
    if (Engine.Queue().Count() <= 2 * highest)
        return;
    // Counting starts at 1, leaving out the first worker.
    for (qint64 i = 1; i <= highest && i < static_cast<qint64>(Engine.HTTPSocket.size()); ++i) {
        DumpWorker* worker = Engine.HTTPSocket[static_cast<size_t>(i)].get();
        if (worker && !worker->isLocked) {
            worker->isLocked = true;
            worker->Connect();
            if (m_mode == 0)
                return; // the dump ended inside the start
        }
    }
    m_mode = 0;
}

EngineTest::EngineTest()
{
    platform::Clock::Install(&clock);
    view.pushStartCaption = QStringLiteral("Dump");
    engine = std::make_unique<DumpEngine>(
        view,
        [this](const QString& startURL, qint64 id, HTTP_InterfaceHandler& bridge) {
            auto worker = std::make_unique<FakeWorker>(startURL, id, bridge);
            worker->FetchCount = &fetchCount;
            created.push_back(worker.get());
            return worker;
        },
        [](DumpEngine& target, qint64 period, int mode) { return std::make_unique<FakePacer>(target, period, mode); });
    engine->SetURLListSource([this] { return &lists; });
    engine->Settings().Prefs_Connections = 5;
    engine->Settings().Prefs_Download_Path = downloads.path();
}

EngineTest::~EngineTest()
{
    // The engine goes first, while the view, the clock and the lists it uses still exist.
    engine.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    platform::Clock::Install(nullptr);
}

qint64 EngineTest::AddRow(const QString& url)
{
    engine->Bridge().Send_NewURL(QString(), url, QString(), QString(), 0, 1);
    return engine->Queue().Count() - 1;
}

void EngineTest::SetOwner(qint64 row, const QString& owner)
{
    engine->Bridge().Send_UpdateListRow(row, QueueColumn::Owner, owner);
}
