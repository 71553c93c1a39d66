// The end of a dump, whatever the reason (out of rows, cancel, refused start
// text, pause), the pause and the cancel, and the shutdown before the window
// goes away.

#include "dump/DumpEngine.h"

#include "common/NamedTexts.h"
#include "crawler/HTTP_InterfaceHandler.h"
#include "pagework/CrawlerLogs.h"
#include "platform/Faults.h"

void DumpEngine::Dump_Finish(const QString& message, const DumpPicture& picture)
{
    try {
        const bool running = IsRunning();
        const bool stopping = m_state == DumpState::Stopping;

        // Idle workers are released; a busy one keeps the dump going. A
        // worker is busy from its request until its row is reported: while
        // its connection is up, and while it holds a claimed row (between a
        // failed request and its retry, say).
        bool finished = true;
        for (size_t slot = 0; slot < HTTPSocket.size(); ++slot) {
            if (!HTTPSocket[slot])
                continue;
            if (HTTPSocket[slot]->isConnected || m_queue.HasRowsClaimedBy(HTTPSocket[slot]->id))
                finished = false;
            else
                releaseWorker(slot);
        }
        // Work left in the queue: a free row, or a row a worker has claimed
        // and not reported yet.
        if ((running || Status_isPaused) && (m_queue.FreeCount() > 0 || m_queue.ClaimedCount() > 0))
            finished = false;

        if (stopping || Status_isPaused) {
            for (size_t slot = 0; slot < HTTPSocket.size(); ++slot)
                if (HTTPSocket[slot])
                    releaseWorker(slot);
            if (Status_isPaused) {
                // Keep the queue for the resume: every unfinished row is free again.
                for (qint64 row = m_queue.FirstUnfinishedFrom(0); row >= 0;
                     row = m_queue.FirstUnfinishedFrom(row + 1)) {
                    m_queue.EditRow(row, [](QueueModel::RowEditor& edit) {
                        edit.Set(QueueColumn::Type, QString());
                        edit.SetState(RowState::None());
                        edit.SetOwner(RowOwner::Free());
                    });
                }
            } else {
                for (qint64 row = 0; row < m_queue.Count(); ++row) {
                    if (!m_queue.Owner(row).IsDone()) {
                        m_queue.EditRow(row, [](QueueModel::RowEditor& edit) {
                            edit.SetState(RowState::Cancelled());
                            edit.SetOwner(RowOwner::Cancelled());
                            edit.SetPicture(DumpPicture::Named(DumpPictures::IconStop()));
                        });
                    } else if (m_queue.State(row).Is(RowState::Status::Processing)) {
                        m_queue.SetState(row, RowState::Done());
                    }
                }
            }
            finished = true;
        }

        if (!finished)
            return;

        if (HTTPTimer)
            HTTPTimer->SetMode(0);
        // The crawler keeps the day's log files open while workers write;
        // a finished, paused or cancelled dump lets them go.
        links::CloseLogFiles();

        if (!Status_isPaused) {
            m_view.SetAuthEnabled(true);
            enterState(DumpState::Idle, true, m_pushStartDefault, m_pushStartCancel);
            m_view.SetDumpButtonCaption(Multilingua::kDump());
            m_view.SetToolItemEnabled(DumpView::ToolItem::DumpButton, true);
            m_view.SetToolItemEnabled(DumpView::ToolItem::StopButton, false);
            m_view.SetToolItemEnabled(DumpView::ToolItem::PauseButton, false);
            m_view.SetToolItemEnabled(DumpView::ToolItem::AuthenticationButton, true);
            m_view.SetToolItemEnabled(DumpView::ToolItem::PreferencesButton, true);
            m_view.SetProgressVisible(false);
            m_view.SetCanvasPicture(DumpView::Canvas::SecureIcon, DumpPicture::None());
            setLabel(DumpView::Label::ConnectionStatus, GenericStatus::kStatus_Idle());
            m_view.SetCanvasPicture(DumpView::Canvas::ConnectionIcon,
                                    DumpPicture::Named(DumpPictures::IconUnplugged()));
            QString status = message;
            DumpPicture statusPicture = picture;
            if (m_cancelledByWorker) {
                // A worker gave the dump up (nothing could be fetched): its
                // message says why; the person cancelled nothing.
                statusPicture = DumpPicture::Named(DumpPictures::IconStop());
            } else if (Status_isCancelled && !Status_InvalidURL) {
                status = kErrors::kStatus_DownloadCanceledByUser();
                statusPicture = DumpPicture::Named(DumpPictures::IconStop());
            } else if (message.compare(kErrors::kStatus_DownloadComplete(), Qt::CaseInsensitive) == 0) {
                endOfDumpStatus(status, statusPicture);
            }
            setLabel(DumpView::Label::GeneralStatus, status);
            m_view.SetCanvasPicture(DumpView::Canvas::StatusIcon, statusPicture);
            m_view.SetStartTextEnabled(true);
            setLabel(DumpView::Label::DownloadCount, countsText(TotalFilesDumped, m_queue.Count()));
            m_view.Redraw();
            m_view.RefreshMenus();
            if (m_view.ApplicationActive() && !Status_isCancelled && Status_FinishSound) {
                Status_FinishSound = false;
                m_view.Beep();
            }
        } else {
            setLabel(DumpView::Label::GeneralStatus, message);
            m_view.SetCanvasPicture(DumpView::Canvas::StatusIcon, picture);
            m_progressValue = 0;
            m_progressMaximum = 0;
            m_view.SetProgress(0, 0);
        }
        m_view.FocusStartText();
    } catch (const platform::RuntimeFault& fault) {
        logFault(QStringLiteral("[Dlg_Quarrow] Dump_Finish (method)"), fault);
    }
}

void DumpEngine::Dump_Pause()
{
    if (!IsRunning())
        return; // only a running dump can be paused
    Status_isPaused = true;
    m_view.FocusStartText();
    m_pushStartDefault = true;
    m_pushStartCancel = false;
    enterState(DumpState::Paused, true, true, false);
    m_view.SetDumpButtonCaption(kStandardButtons::kResumeBtn());
    m_view.SetToolItemEnabled(DumpView::ToolItem::DumpButton, true);
    m_view.SetToolItemEnabled(DumpView::ToolItem::StopButton, true);
    m_view.SetToolItemEnabled(DumpView::ToolItem::PauseButton, false);
    Dump_Finish(kErrors::kStatus_DownloadPaused(), DumpPicture::Named(DumpPictures::IconNote()));
    m_view.RefreshMenus();
}

void DumpEngine::Dump_Cancel()
{
    try {
        Status_isCancelled = true;
        for (auto& worker : HTTPSocket)
            if (worker)
                worker->isCancelled = true;
        m_view.FocusStartText();
        m_pushStartDefault = true;
        m_pushStartCancel = false;
        enterState(DumpState::Stopping, false, true, false);
        m_view.SetToolItemEnabled(DumpView::ToolItem::DumpButton, false);
        m_view.SetToolItemEnabled(DumpView::ToolItem::StopButton, false);
        m_view.SetToolItemEnabled(DumpView::ToolItem::PauseButton, false);
        Status_isPaused = false;
        m_view.RefreshMenus();
    } catch (const platform::RuntimeFault& fault) {
        logFault(QStringLiteral("[Dlg_Quarrow] Dump_Cancel (method)"), fault);
    }
}

void DumpEngine::Dump_Stop()
{
    Dump_Cancel();
    Dump_Finish(kErrors::kStatus_DownloadCanceledByUser(), DumpPicture::Named(DumpPictures::IconStop()));
}

void DumpEngine::Shutdown()
{
    if (m_shutDown)
        return;
    if (!IsIdle())
        Dump_Stop();
    m_shutDown = true;
    if (HTTPTimer)
        HTTPTimer->SetMode(0);
    for (size_t slot = 0; slot < HTTPSocket.size(); ++slot)
        if (HTTPSocket[slot])
            releaseWorker(slot);
    *m_bridge = HTTP_InterfaceHandler{};
}
