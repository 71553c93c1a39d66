/*
 * Builds the text of a row's state from its status and the one number it carries. The conversion
 * goes one way: nothing here reads a caption back, so the state itself has to be kept by whoever
 * needs it later.
 */
#include "crawler/RowState.h"

#include "common/DumpFormat.h"
#include "common/NamedTexts.h"

namespace {

// "[3] " + text: a state of one worker.
QString ofWorker(qint64 worker, const QString& text)
{
    return QLatin1Char('[') + QString::number(worker) + QStringLiteral("] ") + text;
}

} // namespace

QString RowState::Caption() const
{
    switch (status) {
    case Status::None:
        return QString();
    case Status::Queued:
        return Multilingua::kQueued();
    case Status::Activated:
        return ofWorker(number, GenericLabels::kActivated());
    case Status::Connected:
        return ofWorker(number, Multilingua::kConnected());
    case Status::Waiting:
        return ofWorker(number, Multilingua::kWaiting());
    case Status::Receiving:
        // The mask "###" shows nothing for 0.
        return (number == 0 ? QString() : QString::number(number)) + QStringLiteral(" %");
    case Status::Processing:
        return Multilingua::kProcessing();
    case Status::Retrying:
        return QStringLiteral("Retry #") + QString::number(number);
    case Status::TimedOut:
        return QStringLiteral("[Timeout]");
    case Status::Moved:
        return QStringLiteral("--");
    case Status::Failed:
        return QLatin1Char('[') + GenericStrings::kError() + QLatin1Char(' ') + QString::number(number)
               + QLatin1Char(']');
    case Status::Skipped:
        return Multilingua::kSkipped();
    case Status::Saved:
        // Divided as a floating-point number to keep the fraction: 1536 bytes are 1.5, where whole
        // numbers would give 1.
        return DumpFormat::OneDecimal(static_cast<double>(number) / 1024.0) + QLatin1Char(' ')
               + GenericStrings::kKBytes();
    case Status::Cancelled:
        return Multilingua::kCancelled();
    case Status::Done:
        return Multilingua::kDone();
    }
    // Reached only by a value outside the enumeration, since every status returns above. A new
    // status needs its own case, or its rows show nothing.
    return QString();
}
