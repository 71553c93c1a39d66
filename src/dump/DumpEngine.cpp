// Construction and destruction, the bridge's wiring, the dump state, and the
// private helpers the steps share (labels, releasing and disposing of
// workers, logging faults).

#include "dump/DumpEngine.h"

#include "common/DumpFormat.h"
#include "crawler/HTTP_InterfaceHandler.h"
#include "platform/Faults.h"
#include "shell/AppBase.h"

#include <QObject>

namespace {

// Keeps a released worker (or pacing timer) and the bridge it talks to alive
// until the event loop is back at the level it was released from: the object
// may be inside one of its own methods right now.
class DeferredDisposal : public QObject {
public:
    // A holder carries either a worker or a pacer; the other pointer stays null.
    std::unique_ptr<DumpWorker> worker;
    std::unique_ptr<DumpPacer> pacer;
    // Shared with the engine, so the bridge object stays in existence while a holder waits, even
    // if the engine is already gone.
    std::shared_ptr<HTTP_InterfaceHandler> bridge;
};

} // namespace

DumpEngine::DumpEngine(DumpView& view, DumpWorkerFactory workerFactory, DumpPacerFactory pacerFactory)
    : m_view(view),
      m_workerFactory(std::move(workerFactory)),
      m_pacerFactory(std::move(pacerFactory)),
      m_bridge(std::make_shared<HTTP_InterfaceHandler>())
{
    // The bound callbacks keep a plain pointer to this engine, so they must be emptied before the
    // engine is destroyed.
    attachBridge();
}

// Stops the timer first, then the workers, and last empties the bridge in place. Assigning into
// the same object, not making a new one, is what cuts off workers that still share it while they
// wait for disposal.
DumpEngine::~DumpEngine()
{
    // The window is going away: touch nothing of it, only stop the work.
    m_shutDown = true;
    Status_isCancelled = true;
    if (HTTPTimer)
        HTTPTimer->SetMode(0);
    disposeLater(std::move(HTTPTimer));
    // Every worker is marked before the first one is released, so none is disconnected while
    // another still lacks the flag.
    for (auto& worker : HTTPSocket)
        if (worker)
            worker->isCancelled = true;
    // Releasing empties a slot but does not shorten the array, so the index stays valid throughout
    // the loop.
    for (size_t slot = 0; slot < HTTPSocket.size(); ++slot)
        if (HTTPSocket[slot])
            releaseWorker(slot);
    *m_bridge = HTTP_InterfaceHandler{};
}

void DumpEngine::attachBridge()
{
    using namespace std::placeholders;
    // A reference to the shared object: the callbacks set here are seen by everyone who holds the
    // bridge.
    HTTP_InterfaceHandler& bridge = *m_bridge;
    // The placeholders pass the caller's arguments on in their order, so their number must fit the
    // handler's parameters.
    bridge.FileDownloadDone = std::bind(&DumpEngine::InterfaceHandler_FileDownloadDone, this, _1, _2, _3, _4, _5);
    bridge.UpdateProgress = std::bind(&DumpEngine::InterfaceHandler_UpdateProgress, this, _1, _2);
    bridge.NewURL = std::bind(&DumpEngine::InterfaceHandler_NewURL, this, _1, _2, _3, _4, _5, _6, _7);
    bridge.SelectionLock = std::bind(&DumpEngine::InterfaceHandler_SelectionLock, this, _1, _2, _3);
    bridge.SelectionRelease = std::bind(&DumpEngine::InterfaceHandler_SelectionRelease, this, _1, _2, _3);
    bridge.Finish = std::bind(&DumpEngine::InterfaceHandler_Finish, this, _1, _2, _3);
    bridge.UpdateListRow = std::bind(&DumpEngine::InterfaceHandler_UpdateListRow, this, _1, _2, _3, _4);
    bridge.UpdateRowState = std::bind(&DumpEngine::InterfaceHandler_UpdateRowState, this, _1, _2, _3);
    bridge.GetListCount = std::bind(&DumpEngine::InterfaceHandler_GetListCount, this, _1);
    bridge.GetListData = std::bind(&DumpEngine::InterfaceHandler_GetListData, this, _1, _2, _3);
    bridge.UpdateRowOwner = std::bind(&DumpEngine::InterfaceHandler_UpdateRowOwner, this, _1, _2, _3);
    bridge.GetRowOwner = std::bind(&DumpEngine::InterfaceHandler_GetRowOwner, this, _1, _2);
    bridge.UpdateDocumentIcon = std::bind(&DumpEngine::InterfaceHandler_UpdateDocumentIcon, this, _1, _2, _3);
    bridge.SetListRowPicture = std::bind(&DumpEngine::InterfaceHandler_SetListRowPicture, this, _1, _2, _3);
    bridge.AddRowToList = std::bind(&DumpEngine::InterfaceHandler_AddRowToList, this, _1);
    bridge.UpdateTotalDownloaded = std::bind(&DumpEngine::InterfaceHandler_UpdateTotalDownloaded, this, _1, _2);
    bridge.CancelDump = std::bind(&DumpEngine::InterfaceHandler_CancelDump, this, _1);
    bridge.IncrementErrorCount = std::bind(&DumpEngine::InterfaceHandler_IncrementErrorCount, this, _1);
    bridge.isEmailDuplicate = std::bind(&DumpEngine::InterfaceHandler_isEmailDuplicate, this, _1, _2, _3, _4);
    bridge.isURLDuplicate = std::bind(&DumpEngine::InterfaceHandler_isURLDuplicate, this, _1, _2, _3);
    bridge.FileDownloadError = std::bind(&DumpEngine::InterfaceHandler_FileDownloadError, this, _1, _2, _3, _4, _5);
    bridge.GetLastIndex = std::bind(&DumpEngine::InterfaceHandler_GetLastIndex, this, _1);
    bridge.isPaused = std::bind(&DumpEngine::InterfaceHandler_isPaused, this, _1);
    bridge.isCancelled = std::bind(&DumpEngine::InterfaceHandler_isCancelled, this, _1);
    bridge.UpdateSecure = std::bind(&DumpEngine::InterfaceHandler_UpdateSecure, this, _1, _2);
    bridge.isEmailValid = std::bind(&DumpEngine::InterfaceHandler_isEmailValid, this, _1, _2, _3, _4, _5);
    bridge.SaveStopped = std::bind(&DumpEngine::InterfaceHandler_SaveStopped, this, _1, _2, _3);
}

void DumpEngine::enterState(DumpState state, bool enabled, bool isDefault, bool isCancel)
{
    // Stored before the view is told: the window's SetPushStart calls back into ShowProgress,
    // which must already find the new state.
    m_state = state;
    m_view.SetPushStart(DumpStateCaption(state), enabled, isDefault, isCancel);
}

// Keeps the engine's own copy of the text, then passes it to the view, which may show it later.
void DumpEngine::setLabel(DumpView::Label which, const QString& text)
{
    // The label's value serves as array index and as bit number. Value 3, for example, gives 1u <<
    // 3 = 8, and the mask clears that bit alone. New labels must fit both the array and the bits
    // of the mask.
    const auto index = static_cast<size_t>(which);
    m_labels[index] = text;
    m_heldLabels &= ~(1u << index); // a text held back is replaced
    m_view.SetLabelText(which, text);
}

// Gives the text set last, which can be newer than what the window shows while it holds reports
// back. The reference follows later setLabel calls, so copy it to keep an old text.
const QString& DumpEngine::label(DumpView::Label which) const
{
    return m_labels[static_cast<size_t>(which)];
}

// Files come first: 12 files and 40 rows give 12/40.
QString DumpEngine::countsText(qint64 files, qint64 rows)
{
    return DumpFormat::Grouped(files) + QLatin1Char('/') + DumpFormat::Grouped(rows);
}

// Releasing a worker: its time-out off, not connected, its buffer emptied,
// disconnected, its slot emptied.
void DumpEngine::releaseWorker(size_t slot)
{
    // Refers to the slot itself, so the move at the end leaves it null. The slot must hold a
    // worker, since it is used unchecked.
    std::unique_ptr<DumpWorker>& worker = HTTPSocket[slot];
    worker->StopTimeOut();
    // Cleared before Disconnect, so anyWorkerBusy no longer counts this worker should the call
    // lead back into the engine.
    worker->isConnected = false;
    worker->ClearBuffer();
    worker->Disconnect();
    disposeLater(std::move(worker));
}

void DumpEngine::disposeLater(std::unique_ptr<DumpWorker> worker)
{
    // A null pointer is accepted, so callers need not check first.
    if (!worker)
        return;
    auto* holder = new DeferredDisposal;
    holder->worker = std::move(worker);
    holder->bridge = m_bridge;
    // The holder has no parent; this request alone frees it, and the worker with it, once the
    // event loop takes over again.
    holder->deleteLater();
}

void DumpEngine::disposeLater(std::unique_ptr<DumpPacer> pacer)
{
    // The destructor relies on this check when it hands over a timer that may never have been
    // made.
    if (!pacer)
        return;
    auto* holder = new DeferredDisposal;
    holder->pacer = std::move(pacer);
    holder->bridge = m_bridge;
    holder->deleteLater();
}

bool DumpEngine::anyWorkerBusy() const
{
    // Released slots stay in the array as null, hence the check before reading the flag.
    for (const auto& worker : HTTPSocket)
        if (worker && worker->isConnected)
            return true;
    return false;
}

void DumpEngine::logFault(const QString& place, const std::exception& fault) const
{
    // Without the application object there is no log to write to, and the fault is dropped
    // quietly.
    if (!HasMain())
        return;
    // The pointer form of the cast gives null for other exceptions instead of throwing; their
    // what() text is then read as UTF-8.
    const auto* runtime = dynamic_cast<const platform::RuntimeFault*>(&fault);
    Main().Log_Exception(place, runtime ? runtime->FaultText() : QString::fromUtf8(fault.what()));
}
