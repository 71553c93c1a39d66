#pragma once
// Where a queue row stands, as its state column shows it: queued, claimed,
// on its way (connected, waiting, receiving, processing, retried), or at an
// end (saved, failed, skipped, moved, cancelled). The workers and the dump
// engine write a row's state as this type; the column shows its caption,
// and whoever asks about a row (has it failed? was it skipped?) asks the
// state, never the caption.

#include <QString>
#include <QtGlobal>

struct RowState {
    enum class Status : quint8 {
        None,       // nothing shown: a fresh row, or one freed again
        Queued,     // waiting to be claimed
        Activated,  // claimed by a worker
        Connected,  // the worker's connection is up
        Waiting,    // request sent, no answer yet
        Receiving,  // the answer is coming in
        Processing, // a received page is being worked on
        Retrying,   // fetched again after an error or a time-out
        TimedOut,   // the answer took too long
        Moved,      // redirected: the target is queued in its place
        Failed,     // given up on with an error number
        Skipped,    // dropped by a header rule
        Saved,      // finished and saved
        Cancelled,  // the dump was cancelled before the row finished
        Done,       // was being processed when a cancel ended the dump
    };

    Status status = Status::None;
    // The number the status carries: the worker (Activated, Connected,
    // Waiting), the share received in percent (Receiving), the retry
    // (Retrying), the error number (Failed), the bytes saved (Saved).
    qint64 number = 0;

    static RowState None() { return {}; }
    static RowState Queued() { return {Status::Queued, 0}; }
    static RowState Activated(qint64 worker) { return {Status::Activated, worker}; }
    static RowState Connected(qint64 worker) { return {Status::Connected, worker}; }
    static RowState Waiting(qint64 worker) { return {Status::Waiting, worker}; }
    static RowState Receiving(qint64 percent) { return {Status::Receiving, percent}; }
    static RowState Processing() { return {Status::Processing, 0}; }
    static RowState Retrying(qint64 retry) { return {Status::Retrying, retry}; }
    static RowState TimedOut() { return {Status::TimedOut, 0}; }
    static RowState Moved() { return {Status::Moved, 0}; }
    static RowState Failed(qint64 errorNumber) { return {Status::Failed, errorNumber}; }
    static RowState Skipped() { return {Status::Skipped, 0}; }
    static RowState Saved(qint64 bytes) { return {Status::Saved, bytes}; }
    static RowState Cancelled() { return {Status::Cancelled, 0}; }
    static RowState Done() { return {Status::Done, 0}; }

    bool Is(Status wanted) const { return status == wanted; }
    // The error number of a failed row; 0 for any other state.
    qint64 ErrorNumber() const { return status == Status::Failed ? number : 0; }

    // The state column's text, e.g. "Queued...", "[3] Activated", "53 %",
    // "Retry #2", "[Error 404]", "1.5 KB" (named texts in the user's language).
    QString Caption() const;

    bool operator==(const RowState&) const = default;
};
