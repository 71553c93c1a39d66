// The progress bar, the amount in transit, the elapsed time and the average
// transfer rate.

#include "dump/DumpEngine.h"

#include "common/DumpFormat.h"
#include "common/NamedTexts.h"
#include "platform/Clock.h"
#include "platform/Faults.h"

#include <cmath>
#include <utility>

// Files done out of queue rows, in whole percent. The bar never moves back:
// when the percentage has not risen (the queue grew, or is empty) the
// maximum becomes 0 and the value stays.
void DumpEngine::Interface_UpdateProgressBar()
{
    try {
        const qint64 rows = m_queue.Count();
        // An empty queue gives -1, which avoids dividing by zero. The floor keeps 3 of 8 rows at
        // 37, not 38.
        const double percentage = rows > 0 ? std::floor(static_cast<double>(TotalFilesDumped) / rows * 100.0) : -1;
        // If the queue then grows to 10 rows, 3 done make 30, which is not above 37: the value
        // stays 37 and the maximum becomes 0.
        if (rows > 0 && percentage > m_progressValue) {
            m_progressMaximum = 100;
            m_progressValue = percentage;
        } else {
            m_progressMaximum = 0;
        }
        m_view.SetProgress(m_progressValue, m_progressMaximum);
    } catch (const platform::RuntimeFault& fault) {
        logFault(QStringLiteral("[Dlg_Quarrow] UpdateProgressBar (method)"), fault);
    }
}

qint64 DumpEngine::pendingBytes() const
{
    qint64 pending = 0;
    // The bound is inclusive and cut to the last slot: a setting of 4 with 3 slots gives 2. The
    // size is made signed before the subtraction, so no slots give -1 and the loop does not run.
    const qint64 highest = std::min<qint64>(m_settings.Prefs_Connections, static_cast<qint64>(HTTPSocket.size()) - 1);
    for (qint64 i = 0; i <= highest; ++i)
        if (const auto& worker = HTTPSocket[static_cast<size_t>(i)])
            pending += worker->BufferLength();
    return pending;
}

// Kilobytes up to 1,000 KB, then megabytes (so 1,024,000 bytes read 1.0 MB).
std::pair<QString, QString> DumpEngine::amountTexts(qint64 bytes)
{
    if (bytes < 1024)
        return {DumpFormat::Grouped(bytes), GenericStrings::kBytes()};
    // The whole-number division puts the switch at exactly 1,024,000 bytes: 1,023,999 / 1024 is
    // 999 and stays in kilobytes.
    if (bytes < 1048576 && bytes / 1024 < 1000)
        return {DumpFormat::OneDecimal(static_cast<double>(bytes) / 1024.0), GenericStrings::kKBytes()};
    return {DumpFormat::OneDecimal(static_cast<double>(bytes) / 1048576.0), GenericStrings::kMBytes()};
}

// The formatter chooses the unit along with the value, so both labels must be set from the same
// figure.
void DumpEngine::showElapsed(double seconds)
{
    const DumpFormat::Figure elapsed = DumpFormat::Elapsed(seconds);
    setLabel(DumpView::Label::Time, elapsed.value);
    setLabel(DumpView::Label::TimeUnit, elapsed.unit);
}

void DumpEngine::showRate(double kilobytesPerSecond)
{
    const DumpFormat::Figure rate = DumpFormat::Rate(kilobytesPerSecond);
    setLabel(DumpView::Label::Rate, rate.value);
    setLabel(DumpView::Label::RateUnit, rate.unit);
}

// Reads the live figures and sets the labels at once, whereas ShowProgress works from those held
// by the last status line.
void DumpEngine::Interface_UpdateRateData()
{
    try {
        StopChrono = platform::Ticks();
        const auto [amount, unit] = amountTexts(pendingBytes());
        setLabel(DumpView::Label::CurrentRate, amount);
        setLabel(DumpView::Label::CurrentRateUnit, unit);
        // A tick difference of 300 gives 5, the value that both the elapsed time and the average
        // rate are based on.
        Tiempo = static_cast<double>(StopChrono - StartChrono) / 60.0;
        showElapsed(Tiempo);
        // At zero elapsed time the rate label keeps its earlier text.
        if (Tiempo != 0)
            showRate(static_cast<double>(TotalDownloaded) / Tiempo / 1024.0);
    } catch (const platform::RuntimeFault& fault) {
        logFault(QStringLiteral("[Dlg_Quarrow] UpdateRateData (method)"), fault);
    }
}

void DumpEngine::ShowProgress()
{
    // The marks are taken and cleared in one step before any label is set, so a mark made while
    // the labels are being written is kept for the next call. A second call with nothing new
    // returns at once.
    const unsigned held = std::exchange(m_heldLabels, 0);
    if (held == 0)
        return;
    const auto isHeld = [held](DumpView::Label which) { return (held & (1u << static_cast<size_t>(which))) != 0; };
    const HeldProgress& figures = m_heldProgress;
    try {
        // In the order a status line always set them.
        for (DumpView::Label which :
             {DumpView::Label::ConnectionStatus, DumpView::Label::DownloadCount, DumpView::Label::GeneralStatus}) {
            if (!isHeld(which))
                continue;
            // The counts are held as numbers and become text only here, so this is the first point
            // where an unchanged text can be skipped.
            if (which == DumpView::Label::DownloadCount) {
                const QString counts = countsText(figures.files, figures.rows);
                if (label(which).compare(counts, Qt::CaseInsensitive) != 0)
                    setLabel(which, counts);
            } else {
                // holdLabel has already stored this text and found it changed, so it is passed on
                // without another comparison.
                setLabel(which, label(which));
            }
        }
        // One mark decides for both number and unit, since amountTexts makes them as a pair.
        if (isHeld(DumpView::Label::CurrentRate)) {
            const auto [amount, unit] = amountTexts(figures.pending);
            setLabel(DumpView::Label::CurrentRate, amount);
            setLabel(DumpView::Label::CurrentRateUnit, unit);
        }
        if (isHeld(DumpView::Label::Time))
            showElapsed(figures.elapsed);
        if (isHeld(DumpView::Label::Rate))
            showRate(figures.rate);
    } catch (const platform::RuntimeFault& fault) {
        logFault(QStringLiteral("[Dlg_Quarrow] UpdateRateData (method)"), fault);
    }
}
