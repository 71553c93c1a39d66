#include "conn_queue_fixture.h"

#include "common/NamedTexts.h"
#include "platform/Faults.h"

namespace conntest {

namespace {

QueueRow& rowAt(std::vector<QueueRow>& rows, qint64 row)
{
    if (row < 0 || row >= static_cast<qint64>(rows.size()))
        throw platform::OutOfBoundsException(QStringLiteral("row %1").arg(row));
    return rows[static_cast<size_t>(row)];
}

} // namespace

FakeQueue::FakeQueue()
{
    using Sender = HTTP_InterfaceHandler&;
    Bridge.FileDownloadDone = [this](Sender, qint64 row, const QString& type, const QString&, qint64 bytes) {
        QueueRow& r = rowAt(Rows, row);
        DoneReports.append(row);
        DoneBytes.append(bytes);
        if (r.cells[15] == Multilingua::kDone())
            return;
        r.cells[15] = Multilingua::kDone();
        r.cells[3] = type;
        r.cells[4] = QString::number(bytes);
    };
    Bridge.UpdateProgress = [this](Sender, const QString& text) { Progress.append(text); };
    Bridge.NewURL = [this](Sender, const QString& linkText, const QString& url, const QString&, const QString& referer, qint64 secure,
                           qint64 depth) {
        const qint64 row = Add(url, referer);
        Rows[static_cast<size_t>(row)].cells[9] = QString::number(secure);
        Rows[static_cast<size_t>(row)].cells[HTTP_InterfaceHandler::kDepthColumn] = QString::number(depth);
        Q_UNUSED(linkText);
    };
    Bridge.SelectionLock = [this](Sender, qint64 row, qint64 worker) {
        QueueRow& r = rowAt(Rows, row);
        if (!r.cells[15].isEmpty())
            return false;
        r.cells[15] = QString::number(worker);
        Lockers.insert(worker);
        r.cells[3].clear();
        r.cells[4] = QStringLiteral("[%1] ").arg(worker) + GenericLabels::kActivated();
        return true;
    };
    Bridge.SelectionRelease = [this](Sender, qint64 worker, qint64 row) {
        for (qint64 i = qMax<qint64>(0, CurrentIndex - 25); i <= row + 25 && i < static_cast<qint64>(Rows.size()); ++i) {
            QueueRow& r = Rows[static_cast<size_t>(i)];
            if (r.cells[15] == QString::number(worker)) {
                r.cells[3].clear();
                r.cells[4].clear();
                r.cells[15].clear();
            }
        }
    };
    Bridge.Finish = [this](Sender, const QString& message, const QString& picture) {
        Finishes.append({message, picture});
        if (OnFinish)
            OnFinish();
    };
    Bridge.UpdateListRow = [this](Sender, qint64 row, qint64 column, const QString& text) {
        rowAt(Rows, row).cells[column] = text;
    };
    Bridge.GetListCount = [this](Sender) { return static_cast<qint64>(Rows.size()); };
    Bridge.GetListData = [this](Sender, qint64 row, qint64 column) { return rowAt(Rows, row).cells[column]; };
    Bridge.SetListRowPicture = [this](Sender, qint64 row, const QString& picture) { rowAt(Rows, row).picture = picture; };
    Bridge.UpdateTotalDownloaded = [this](Sender, qint64 bytes) { TotalBytes += bytes; };
    Bridge.CancelDump = [this](Sender) { ++Cancels; };
    Bridge.IncrementErrorCount = [this](Sender) { ++Errors; };
    Bridge.isURLDuplicate = [this](Sender, const QString& url, qint64) {
        if (Seen.contains(url))
            return true;
        Seen.insert(url);
        return false;
    };
    Bridge.FileDownloadError = [this](Sender, qint64 row, qint64 code, const QString& text, qint64 retries) {
        QueueRow& r = rowAt(Rows, row);
        if (r.cells[15] == Multilingua::kDone())
            return;
        r.cells[15] = Multilingua::kDone();
        r.picture = QStringLiteral("IconAlert");
        r.cells[3] = text;
        r.cells[4] = QLatin1Char('[') + GenericStrings::kError() + QLatin1Char(' ') + QString::number(code) + QLatin1Char(']');
        r.cells[13] = GenericStrings::kError();
        r.cells[14] = QString::number(retries);
    };
    Bridge.GetLastIndex = [this](Sender) {
        for (qint64 i = CurrentIndex; i < static_cast<qint64>(Rows.size()); ++i) {
            if (Rows[static_cast<size_t>(i)].cells[15] != Multilingua::kDone()) {
                CurrentIndex = i == 0 ? 0 : i - 1;
                return CurrentIndex;
            }
        }
        return CurrentIndex;
    };
    Bridge.isPaused = [this](Sender) { return Paused; };
}

qint64 FakeQueue::Add(const QString& address, const QString& referer)
{
    QueueRow row;
    row.cells[1] = address;
    row.cells[2] = address;
    row.cells[4] = Multilingua::kQueued();
    row.cells[10] = referer;
    Rows.push_back(row);
    return static_cast<qint64>(Rows.size()) - 1;
}

int FakeQueue::DoneCount() const
{
    int count = 0;
    for (const auto& row : Rows)
        count += row.cells[15] == Multilingua::kDone() ? 1 : 0;
    return count;
}

} // namespace conntest
