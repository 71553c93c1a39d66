// The workers' reports: a file finished or failed, status lines, the end of
// the work, a cancel request, the counters, the document and lock icons and
// the two state questions.

#include "dump/DumpEngine.h"

#include "common/NamedTexts.h"
#include "platform/Clock.h"
#include "platform/Faults.h"

// Turns what the workers report into changes of queue rows, counters and labels. A saved or failed
// file marks its row done, raises the shared file count, moves the progress bar and then moves the
// selection on. Status lines take a slower path: their texts and figures are held, with one bit
// per label in m_heldLabels, until ShowProgress writes them out. Finish and cancel requests are
// passed on to Dump_Finish and Dump_Cancel, which decide whether the dump really ends.
void DumpEngine::selectAfter(qint64 row)
{
    // The rows the page queued are shown with its report.
    m_queue.AnnounceRows();
    // The last row has no successor and stays selected itself: with 5 rows, row 3 selects 4 and
    // row 4 selects 4.
    m_view.SelectQueueRow(row + 1 <= m_queue.Count() - 1 ? row + 1 : row);
}

void DumpEngine::InterfaceHandler_FileDownloadDone(Sender, qint64 row, const QString& contentType, const QString& name,
                                                   qint64 bytes)
{
    try {
        if (m_queue.Owner(row).IsDone())
            return; // the first report for a row wins
        m_queue.EditRow(row, [&](QueueModel::RowEditor& edit) {
            edit.SetOwner(RowOwner::Done());
            m_view.SetCanvasPicture(DumpView::Canvas::StatusIcon, DumpPicture::FileType(contentType, name, 0));
            edit.SetPicture(DumpPicture::FileType(contentType, name, 2));
            edit.Set(QueueColumn::Type, contentType);
            edit.SetState(RowState::Saved(bytes));
        });
        // The flags reach only as far as the highest saved row: row 7 against a size of 5 resizes
        // to 8. RowFailed takes a row beyond the end as not saved.
        if (row >= static_cast<qint64>(m_rowReportedDone.size()))
            m_rowReportedDone.resize(static_cast<size_t>(row) + 1);
        // Saved and failed rows both end with the owner Done; this flag is what lets RowFailed
        // tell them apart.
        m_rowReportedDone[static_cast<size_t>(row)] = true;
        ++TotalFilesDumped;
        // The bar computes its percentage from TotalFilesDumped, so the count has to rise first.
        Interface_UpdateProgressBar();
        selectAfter(row);
    } catch (const platform::RuntimeFault& fault) {
        logFault(QStringLiteral("[InterfaceHandler] FileDownloadDone (method)"), fault);
    }
}

void DumpEngine::InterfaceHandler_FileDownloadError(Sender, qint64 row, qint64 code, const QString& text,
                                                    qint64 retries)
{
    try {
        // A late error can neither overwrite a row already reported nor count it twice.
        if (m_queue.Owner(row).IsDone())
            return;
        m_queue.EditRow(row, [&](QueueModel::RowEditor& edit) {
            edit.SetOwner(RowOwner::Done());
            edit.SetPicture(DumpPicture::Named(DumpPictures::IconAlert()));
            // The reason goes into the type column, where FailureText looks for it when the dump
            // ends with nothing saved.
            edit.Set(QueueColumn::Type, text);
            edit.SetState(RowState::Failed(code));
            edit.Set(QueueColumn::ErrorMark, GenericStrings::kError());
            edit.Set(QueueColumn::Retries, QString::number(retries));
        });
        // A failed row counts as handled too, otherwise the bar would stall below 100. The final
        // summary takes its number of saved files from m_saved instead.
        ++TotalFilesDumped;
        Interface_UpdateProgressBar();
        selectAfter(row);
    } catch (const platform::RuntimeFault& fault) {
        logFault(QStringLiteral("[InterfaceHandler] FileDownloadError (method)"), fault);
    }
}

void DumpEngine::InterfaceHandler_UpdateProgress(Sender, const QString& text)
{
    try {
        // Status lines come many times per file: a label changes only when
        // its text does (letter case ignored).
        holdLabel(DumpView::Label::ConnectionStatus, text);
        // The general status shows what follows the last slash: "host/a/pic.gif" gives "pic.gif".
        // A text without a slash, or with only blanks after it, gives "/".
        QStringView name = u"/";
        const qsizetype slash = text.lastIndexOf(QLatin1Char('/'));
        if (slash >= 0) {
            const QStringView last = QStringView(text).mid(slash + 1).trimmed();
            if (!last.isEmpty())
                name = last;
        }
        holdLabel(DumpView::Label::GeneralStatus, name.toString());
        // The counts and amounts of this moment; their texts are made when
        // they are shown.
        m_heldProgress.files = TotalFilesDumped;
        m_heldProgress.rows = m_queue.Count();
        StopChrono = platform::Ticks();
        m_heldProgress.pending = pendingBytes();
        Tiempo = static_cast<double>(StopChrono - StartChrono) / 60.0;
        m_heldProgress.elapsed = Tiempo;
        // These figures are marked without comparing them with what is shown; ShowProgress makes
        // that comparison for the counts.
        for (DumpView::Label figure : {DumpView::Label::DownloadCount, DumpView::Label::CurrentRate,
                                       DumpView::Label::CurrentRateUnit, DumpView::Label::Time})
            m_heldLabels |= 1u << static_cast<size_t>(figure);
        // With no time elapsed there is nothing to divide by, so the rate is neither computed nor
        // marked. Otherwise 1,024,000 bytes over a Tiempo of 5 give 200.
        if (Tiempo != 0) {
            m_heldProgress.rate = static_cast<double>(TotalDownloaded) / Tiempo / 1024.0;
            m_heldLabels |= 1u << static_cast<size_t>(DumpView::Label::Rate);
        }
    } catch (const platform::RuntimeFault& fault) {
        logFault(QStringLiteral("[HTTP_Socket] UpdateProgressData (method)"), fault);
    }
    // This stands outside the try block, so whatever was held before a fault is still shown. When
    // the view answers true, the marks stay set until ShowProgress is called.
    if (!m_view.HoldProgress())
        ShowProgress();
}

// Compares with the last stored text, not with what is on screen, and stores the new one at once.
// ShowProgress later passes the stored text on, so of several texts held in between only the last
// appears.
void DumpEngine::holdLabel(DumpView::Label which, const QString& text)
{
    // The label's value is also its bit position in m_heldLabels, so it must stay below the number
    // of bits in an unsigned.
    const auto index = static_cast<size_t>(which);
    if (m_labels[index].compare(text, Qt::CaseInsensitive) == 0)
        return;
    m_labels[index] = text;
    m_heldLabels |= 1u << index;
}

// The completion text reaches Dump_Finish as it is: the dump's end fills in
// the number of files saved and what failed (DumpEngine9Summary.cpp).
void DumpEngine::InterfaceHandler_Finish(Sender, const QString& message, const QString& picture)
{
    // One worker's finish need not end the dump: Dump_Finish returns early while another worker is
    // connected or rows are still open, unless the dump is stopping or paused.
    Dump_Finish(message, DumpPicture::Named(picture));
}

void DumpEngine::InterfaceHandler_CancelDump(Sender)
{
    // Makes Dump_Finish keep the worker's own message instead of saying that the person cancelled.
    // Dump_Cancel itself only sets flags and the Stopping state; the workers are released in
    // Dump_Finish.
    m_cancelledByWorker = true;
    Dump_Cancel();
}

void DumpEngine::InterfaceHandler_IncrementErrorCount(Sender)
{
    ++HTTP_Errors;
    setLabel(DumpView::Label::Errors, QString::number(HTTP_Errors));
}

void DumpEngine::InterfaceHandler_UpdateTotalDownloaded(Sender, qint64 bytes)
{
    // No label changes here; the new total shows when the rate is next computed.
    TotalDownloaded += bytes;
}

void DumpEngine::InterfaceHandler_UpdateDocumentIcon(Sender, const QString& contentType, const QString& url)
{
    m_view.SetCanvasPicture(DumpView::Canvas::StatusIcon, DumpPicture::FileType(contentType, url, 0));
}

void DumpEngine::InterfaceHandler_UpdateSecure(Sender, bool isSecure)
{
    m_view.SetCanvasPicture(DumpView::Canvas::SecureIcon,
                            isSecure ? DumpPicture::Named(DumpPictures::Icon_Locked_Grey()) : DumpPicture::None());
}

bool DumpEngine::InterfaceHandler_isPaused(Sender)
{
    return Status_isPaused;
}

bool DumpEngine::InterfaceHandler_isCancelled(Sender)
{
    return Status_isCancelled;
}
