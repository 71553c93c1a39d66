#pragma once
// Fakes for the dump engine's tests: a view that records what the engine
// shows, workers that run the claim cycle through the bridge without a
// network, a pacing timer ticked by hand and a tick clock set by hand.

#include "crawler/HTTP_InterfaceHandler.h"
#include "dump/DumpEngine.h"
#include "platform/Clock.h"
#include "testkit/QtPrinters.h"

#include <QHash>
#include <QMap>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

inline void PrintTo(const DumpPicture& picture, std::ostream* out)
{
    switch (picture.kind) {
    case DumpPicture::Kind::None:
        *out << "(no picture)";
        break;
    case DumpPicture::Kind::Named:
        *out << "picture " << picture.name.toStdString();
        break;
    case DumpPicture::Kind::FileType:
        *out << "file-type icon (" << picture.mimeType.toStdString() << ", " << picture.address.toStdString() << ", "
             << picture.state << ")";
        break;
    }
}

class FakeDumpView : public DumpView {
public:
    QString pushStartCaption;
    bool pushStartEnabled = true;
    bool pushStartDefault = true;
    bool pushStartCancel = false;
    QMap<ToolItem, bool> toolEnabled;
    QString dumpButtonCaption = QStringLiteral("Dump");
    QString startText;
    QString title = QStringLiteral("untitled");
    bool startTextEnabled = true;
    bool authEnabled = true;
    QMap<Label, QString> labels;
    QMap<Canvas, DumpPicture> canvases;
    bool progressVisible = false;
    double progressValue = 0;
    qint64 progressMaximum = 0;
    qint64 selectedRow = -1;
    QStringList history;
    int focusCount = 0;
    int menuRefreshes = 0;
    int beeps = 0;
    int idleTransitions = 0; // times the caption became "Dump"
    bool active = true;
    bool commandKey = false;
    bool holdProgress = false; // put progress texts on only when the test asks (ShowProgress)

    void SetPushStart(const QString& caption, bool enabled, bool isDefault, bool isCancel) override
    {
        if (caption == QStringLiteral("Dump") && pushStartCaption != caption)
            ++idleTransitions;
        pushStartCaption = caption;
        pushStartEnabled = enabled;
        pushStartDefault = isDefault;
        pushStartCancel = isCancel;
    }
    void SetToolItemEnabled(ToolItem item, bool enabled) override { toolEnabled[item] = enabled; }
    void SetDumpButtonCaption(const QString& caption) override { dumpButtonCaption = caption; }
    QString StartText() const override { return startText; }
    void FocusStartText() override { ++focusCount; }
    void SetStartTextEnabled(bool enabled) override { startTextEnabled = enabled; }
    void SetAuthEnabled(bool enabled) override { authEnabled = enabled; }
    QString WindowTitle() const override { return title; }
    void SetLabelText(Label label, const QString& text) override { labels[label] = text; }
    bool HoldProgress() override { return holdProgress; }
    void SetCanvasPicture(Canvas canvas, const DumpPicture& picture) override { canvases[canvas] = picture; }
    void SetProgressVisible(bool visible) override { progressVisible = visible; }
    void SetProgress(double value, qint64 maximum) override
    {
        progressValue = value;
        progressMaximum = maximum;
    }
    void SelectQueueRow(qint64 row) override { selectedRow = row; }
    void URLHistory_Add(const QString& address) override { history.append(address); }
    void RefreshMenus() override { ++menuRefreshes; }
    void Redraw() override {}
    void Beep() override { ++beeps; }
    void ShowAlert(const platform::MessageBoxContent& alert) override { alerts.push_back(alert); }
    std::vector<platform::MessageBoxContent> alerts;
    bool ApplicationActive() const override { return active; }
    bool CommandKeyHeld() const override { return commandKey; }

    bool Enabled(ToolItem item) const { return toolEnabled.value(item, true); }
    QString Text(Label label) const { return labels.value(label); }
};

// A worker that claims rows through the bridge like the crawler's worker
// does and "fetches" nothing: the test decides when its row completes.
class FakeWorker : public DumpWorker {
public:
    FakeWorker(const QString& startURL, qint64 number, HTTP_InterfaceHandler& bridge);
    ~FakeWorker() override;

    HTTP_InterfaceHandler& Bridge;
    QString StartURL;
    qint64 Buffer = 0;
    int InitCalls = 0;
    int ConnectCalls = 0;
    int DisconnectCalls = 0;
    int SecurityCalls = 0;
    bool Closed = false;
    std::vector<qint64> Fetched;                 // rows this worker started to fetch
    QHash<qint64, qint64>* FetchCount = nullptr; // shared across workers when set
    bool* Alive = nullptr;

    void Init() override { ++InitCalls; }
    void HTTP_SetSecurity() override { ++SecurityCalls; }
    void Connect() override;
    void Disconnect() override { ++DisconnectCalls; }
    void StopTimeOut() override {}
    qint64 BufferLength() const override { return Buffer; }
    void ClearBuffer() override { Buffer = 0; }

    // The claim: scan from 25 rows before the mark for a free row, lock it
    // and start the request; when none is left, close.
    void GotoNextURLinList();
    // The current row is finished (or failed): report it, then claim the next.
    void Complete(bool failed = false, const QStringList& links = {});
    void HTTP_Close();
};

class FakePacer : public DumpPacer {
public:
    FakePacer(DumpEngine& engine, qint64 period, int mode) : Engine(engine), Period(period), m_mode(mode) {}
    void SetMode(int mode) override { m_mode = mode; }
    int Mode() const override { return m_mode; }
    // One tick of the pacing rule: workers 1 and up start once the queue
    // holds more than twice as many rows as the highest worker number.
    void Tick();

    DumpEngine& Engine;
    qint64 Period;

private:
    int m_mode;
};

class FakeClock : public platform::Clock {
public:
    qint64 ticks = 1000;
    qint64 Ticks() const override { return ticks; }
    qint64 Microseconds() const override { return ticks * 1000000 / 60; }
    QDateTime Now() const override { return QDateTime(QDate(2026, 1, 1), QTime(12, 0)); }
};

// An engine over a fake view, with fake workers and a fake pacing timer.
class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    FakeWorker* Worker(qint64 i)
    {
        return static_cast<FakeWorker*>(engine->HTTPSocket.at(static_cast<size_t>(i)).get());
    }
    FakePacer* Pacer() { return static_cast<FakePacer*>(engine->HTTPTimer.get()); }
    // Appends a row through the bridge, as a worker's link discovery does.
    qint64 AddRow(const QString& url);
    // Sets the owner column of a row directly.
    void SetOwner(qint64 row, const QString& owner);
    HTTP_InterfaceHandler& Bridge() { return engine->Bridge(); }
    QueueModel& Queue() { return engine->Queue(); }
    QString Cell(qint64 row, int column) { return engine->Queue().Cell(row, column); }

    QTemporaryDir downloads; // the download folder a start checks
    FakeDumpView view;
    FakeClock clock;
    StringTable lists{5};
    std::unique_ptr<DumpEngine> engine;
    std::vector<FakeWorker*> created;
    QHash<qint64, qint64> fetchCount; // fetches per row, over every worker
};
