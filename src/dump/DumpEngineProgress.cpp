// The progress bar, the amount in transit, the elapsed time and the average
// transfer rate.

#include "dump/DumpEngine.h"

#include "common/NamedTexts.h"
#include "dump/DumpFormat.h"
#include "platform/Clock.h"
#include "platform/Faults.h"

#include <cmath>

// Files done out of queue rows, in whole percent. The bar never moves back:
// when the percentage has not risen (the queue grew, or is empty) the
// maximum becomes 0 and the value stays.
void DumpEngine::Interface_UpdateProgressBar()
{
    try {
        const qint64 rows = m_queue.Count();
        const double percentage = rows > 0 ? std::floor(static_cast<double>(TotalFilesDumped) / rows * 100.0) : -1;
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

void DumpEngine::Interface_UpdateRateData()
{
    try {
        StopChrono = platform::Ticks();

        qint64 pending = 0;
        const qint64 highest = std::min<qint64>(m_settings.Prefs_Connections, static_cast<qint64>(HTTPSocket.size()) - 1);
        for (qint64 i = 0; i <= highest; ++i)
            if (const auto& worker = HTTPSocket[static_cast<size_t>(i)])
                pending += worker->BufferLength();

        // Kilobytes up to 1,000 KB, then megabytes (so 1,024,000 bytes read 1.0 MB).
        if (pending < 1024) {
            setLabel(DumpView::Label::CurrentRate, DumpFormat::Grouped(pending));
            setLabel(DumpView::Label::CurrentRateUnit, GenericStrings::kBytes());
        } else if (pending < 1048576 && pending / 1024 < 1000) {
            setLabel(DumpView::Label::CurrentRate, DumpFormat::OneDecimal(static_cast<double>(pending) / 1024.0));
            setLabel(DumpView::Label::CurrentRateUnit, GenericStrings::kKBytes());
        } else {
            setLabel(DumpView::Label::CurrentRate, DumpFormat::OneDecimal(static_cast<double>(pending) / 1048576.0));
            setLabel(DumpView::Label::CurrentRateUnit, GenericStrings::kMBytes());
        }

        Tiempo = static_cast<double>(StopChrono - StartChrono) / 60.0;
        setLabel(DumpView::Label::Time, QString::number(std::llround(Tiempo)));
        if (Tiempo != 0)
            setLabel(DumpView::Label::Rate, DumpFormat::TwoDecimals(static_cast<double>(TotalDownloaded) / Tiempo / 1024.0));
    } catch (const platform::RuntimeFault& fault) {
        logFault(QStringLiteral("[Dlg_Quarrow] UpdateRateData (method)"), fault);
    }
}
