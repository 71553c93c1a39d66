// What a dump that ran out of work tells the person: the number of files it
// saved (never the number of queue rows), how many addresses failed, and the
// folder the copy went to; or, when nothing was saved and an address failed,
// that failure, so that a refused certificate or a missing start page is not
// reported as a success.

#include "dump/DumpEngine.h"

#include "common/ConnectionErrors.h"
#include "common/DumpFormat.h"
#include "common/NamedTexts.h"

#include <QDir>

#include <limits>

namespace {

// The folder as the person reads it: the home folder written "~".
QString shownFolder(const QString& folder)
{
    const QString home = QDir::homePath();
    QString shown = folder;
    if (!home.isEmpty() && home != QLatin1String("/") && folder.startsWith(home + QLatin1Char('/')))
        shown = QLatin1Char('~') + folder.mid(home.size());
    return QDir::toNativeSeparators(shown);
}

// The error number of a failed row, as the connection-error texts know
// them; 0 for any other state, or for a number no such text has (a status
// far beyond any real one).
int errorNumberOf(const RowState& state)
{
    const qint64 number = state.ErrorNumber();
    const bool fits = number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
    return fits ? static_cast<int>(number) : 0;
}

} // namespace

bool DumpEngine::RowFailed(qint64 row) const
{
    if (!m_queue.Owner(row).IsDone())
        return false;
    if (row < static_cast<qint64>(m_rowReportedDone.size()) && m_rowReportedDone[static_cast<size_t>(row)])
        return false;
    return !m_queue.State(row).Is(RowState::Status::Skipped);
}

QString DumpEngine::FailureText(qint64 row) const
{
    const RowState& rowState = m_queue.State(row);
    const QString state = rowState.Caption().trimmed();
    QString reason = m_queue.TypeText(row).trimmed();
    if (reason.isEmpty() || reason == QLatin1String("--"))
        reason = ConnectionErrorText(errorNumberOf(rowState));
    QString text = state;
    if (!reason.isEmpty() && !state.contains(reason, Qt::CaseInsensitive))
        text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + reason;
    const QString address = m_queue.Shown(row);
    return text.isEmpty() ? address : text + QStringLiteral(": ") + address;
}

void DumpEngine::endOfDumpStatus(QString& text, DumpPicture& picture) const
{
    qint64 failed = 0;
    qint64 firstFailed = -1;
    for (qint64 row = 0; row < m_queue.Count(); ++row) {
        if (RowFailed(row)) {
            ++failed;
            if (firstFailed < 0)
                firstFailed = row;
        }
    }
    const qint64 saved = m_saved->Count();
    if (saved == 0 && failed > 0) {
        text = FailureText(firstFailed);
        picture = DumpPicture::Named(DumpPictures::IconStop());
        return;
    }
    text = kErrors::kStatus_DownloadComplete();
    const qsizetype percent = text.indexOf(QLatin1Char('%'));
    if (percent >= 0)
        text.replace(percent, 1, DumpFormat::Grouped(saved));
    if (failed > 0) {
        text += QLatin1Char(' ') + kErrors::kStatus_AddressesFailed().arg(DumpFormat::Grouped(failed));
        picture = DumpPicture::Named(DumpPictures::IconAlert());
    }
    const QString folder = m_saved->SiteFolder();
    if (!folder.isEmpty())
        text += QLatin1Char(' ') + kErrors::kStatus_SavedIn().arg(shownFolder(folder));
}
