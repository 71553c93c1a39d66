#pragma once
// The pacing timer of a dump: starts workers 1 and up once the queue holds
// more than twice the window's highest worker index, then switches itself
// off. It reads and changes the dump's state directly (the one crawler
// object that does).

#include "crawler/DumpWorker.h"

#include <QObject>
#include <QTimer>
#include <algorithm>
#include <memory>

// What a tick reads and changes of the dump.
class HTTP_TimerTarget {
public:
    virtual ~HTTP_TimerTarget() = default;
    virtual qint64 Timer_Connections() const = 0; // highest worker index of the pool (c)
    virtual qint64 Timer_RowCount() const = 0;    // queue rows (n)
    virtual bool Timer_isPaused() const = 0;
    virtual void Timer_ClearPaused() = 0;
    // Worker i of the pool, nullptr for an empty slot. Throws
    // platform::OutOfBoundsException for an index outside the pool.
    virtual DumpWorker* Timer_Worker(qint64 i) = 0;
};

class HTTP_Timer : public QObject, public DumpPacer {
    Q_OBJECT
public:
    // mode: 0 off, 1 fires once, 2 repeats; period in milliseconds.
    HTTP_Timer(HTTP_TimerTarget* targetDlg, qint64 period, int mode);
    // The same, owning the target (the dump engine's adapter).
    HTTP_Timer(std::unique_ptr<HTTP_TimerTarget> target, qint64 period, int mode);
    ~HTTP_Timer() override;

    void SetMode(int mode) override;
    int Mode() const override { return m_mode; }
    qint64 Period() const { return m_timer.interval(); }

    // One tick (run by the timer; public for tests).
    void Event_Action();

private:
    std::unique_ptr<HTTP_TimerTarget> m_ownTarget;
    HTTP_TimerTarget* m_target = nullptr;
    QTimer m_timer;
    int m_mode = 0;
};
