#pragma once
// What the dump engine (dump/) needs of a worker connection and of the pacing
// timer. The crawler's HTTP_Socket and HTTP_Timer implement these; tests use
// fakes.
//
// Lifetime: the engine owns its workers through the pool `HTTPSocket`. A
// released worker is never deleted on the spot (it may be inside one of its
// own methods, e.g. reporting Finish): the engine hands it to the event loop,
// which deletes it once control is back there. The bridge a worker was given
// outlives it.

#include "crawler/SavedFiles.h"
#include "settings/DumpSettings.h"

#include <QString>
#include <QtGlobal>
#include <memory>

class DumpWorker : public DumpSettings {
public:
    virtual ~DumpWorker() = default;

    // The worker's own copy of the dump's settings (the engine assigns it).
    DumpSettings& Settings() { return *this; }
    const DumpSettings& Settings() const { return *this; }

    qint64 id = 0;            // worker number, written into the owner column of claimed rows
    bool isConnected = false; // busy: from its request until its row is reported
    bool isLocked = false;    // started (by the engine for worker 0, by the pacing timer otherwise)
    bool isCancelled = false; // stop at the next claim or failed request
    qint64 QueueIndex = 0;    // the row it works on
    QString CurrentReferer;   // after construction: the start address as the worker resolved it

    // True for worker 0 on a fresh start only: its first fetch is its start
    // address, queue row 0, which the engine has already locked for it. When
    // false (every other worker, and every worker of a resume) Connect claims
    // the next free row like any later claim.
    bool FetchStartAddress = false;

    // The dump's record of the files written, shared by its workers and the
    // engine: a worker adds every file it writes. May be empty (nothing is
    // recorded).
    std::shared_ptr<SavedFiles> Saved;

    // Sets the request method from Prefs_HeadBeforeGet ("HEAD" for 1, else "GET").
    virtual void Init() = 0;
    // Asks the bridge for the secure flag of the worker's current row.
    virtual void HTTP_SetSecurity() = 0;
    // Starts the fetch cycle.
    virtual void Connect() = 0;
    // Abandons the request in progress; nothing more is reported for it.
    virtual void Disconnect() = 0;
    // Switches the worker's time-out timer off.
    virtual void StopTimeOut() = 0;
    // HTTP_Buffer: what the worker holds of the current row's response (the
    // head of a file the header phase took, while its body arrives).
    virtual qint64 BufferLength() const = 0;
    virtual void ClearBuffer() = 0;
};

// The pacing timer of one dump: starts workers 1 and up as the queue grows.
class DumpPacer {
public:
    virtual ~DumpPacer() = default;
    // 0 stops it, 2 makes it repeat.
    virtual void SetMode(int mode) = 0;
    virtual int Mode() const = 0;
};
