#pragma once
// Who holds a queue row: nobody yet (free), one worker (claimed), or nobody
// any more because the row is finished (done, whatever its outcome) or the
// dump was cancelled before it finished.
//
// The owner column of the queue shows this as a caption: empty, the
// worker's number, "Done" or "Cancelled". The workers read and write the
// owner through the bridge as this type; FromCaption reads a caption back
// only where a text is written into the column itself.

#include <QString>
#include <QtGlobal>

struct RowOwner {
    enum class Status : quint8 { Free, Claimed, Done, Cancelled };

    Status status = Status::Free;
    qint32 worker = -1; // Claimed: the worker's number

    static RowOwner Free() { return {}; }
    static RowOwner ClaimedBy(qint64 workerId) { return {Status::Claimed, static_cast<qint32>(workerId)}; }
    static RowOwner Done() { return {Status::Done, -1}; }
    static RowOwner Cancelled() { return {Status::Cancelled, -1}; }

    bool IsFree() const { return status == Status::Free; }
    bool IsClaimed() const { return status == Status::Claimed; }
    bool IsDone() const { return status == Status::Done; }
    bool IsCancelled() const { return status == Status::Cancelled; }
    bool IsClaimedBy(qint64 workerId) const { return IsClaimed() && worker == workerId; }

    // The owner column's text: "", the worker's number, "Done" or "Cancelled".
    QString Caption() const;
    // The owner a caption stands for (letter case ignored). A text that is
    // none of the four captions throws platform::TypeMismatchException.
    static RowOwner FromCaption(const QString& caption);

    bool operator==(const RowOwner&) const = default;
};
