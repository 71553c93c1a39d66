// Start, resume, pause, cancel and finish: the dump state, the controls and
// the counters.

#include "engine_fixture.h"

#include "common/NamedTexts.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>

using Tool = DumpView::ToolItem;
using Label = DumpView::Label;
using Canvas = DumpView::Canvas;

namespace {

DumpPicture named(const char* name)
{
    return DumpPicture::Named(QString::fromUtf8(name));
}

} // namespace

// Tests of the dump's states, driven through the same entry points as the window: start, pause,
// stop and shutdown. The helpers hold the checks that several tests share.
class EngineStateTest : public EngineTest {
protected:
    // What a start does depends on the state: a new dump when idle, a resume when paused, and very
    // little when one is running already.
    void Start(const QString& text)
    {
        view.startText = text;
        engine->Dump_Start();
    }
    // Adds `count` rows by a worker's discoveries.
    void Discover(int count)
    {
        // The number comes from the queue's length at each step, so later calls go on counting
        // instead of repeating addresses. After a start from one address the first discovery is
        // p1.
        for (int i = 0; i < count; ++i)
            AddRow(QStringLiteral("https://site.example/p%1.html").arg(Queue().Count()));
    }
    // While a dump runs the start button is the cancel button, so it gives up being the default
    // button, and the settings and the address box are locked. The caption of the Dump button is
    // left out; tests that care check it themselves.
    void ExpectRunningControls()
    {
        EXPECT_EQ(engine->State(), DumpState::Running);
        EXPECT_EQ(view.pushStartCaption, QStringLiteral("Cancel"));
        EXPECT_FALSE(view.pushStartDefault);
        EXPECT_TRUE(view.pushStartCancel);
        EXPECT_FALSE(view.Enabled(Tool::DumpButton));
        EXPECT_TRUE(view.Enabled(Tool::StopButton));
        EXPECT_TRUE(view.Enabled(Tool::PauseButton));
        EXPECT_FALSE(view.Enabled(Tool::AuthenticationButton));
        EXPECT_FALSE(view.Enabled(Tool::PreferencesButton));
        EXPECT_FALSE(view.startTextEnabled);
        EXPECT_EQ(view.canvases.value(Canvas::ConnectionIcon), named("IconPlugged"));
    }
    // The same look is expected after a refusal, a cancel, a fatal error and a normal end, so
    // nothing from the last dump may stay locked.
    void ExpectIdleControls()
    {
        EXPECT_TRUE(engine->IsIdle());
        EXPECT_EQ(view.pushStartCaption, QStringLiteral("Dump"));
        EXPECT_TRUE(view.pushStartEnabled);
        EXPECT_EQ(view.dumpButtonCaption, QStringLiteral("Dump"));
        EXPECT_TRUE(view.Enabled(Tool::DumpButton));
        EXPECT_FALSE(view.Enabled(Tool::StopButton));
        EXPECT_FALSE(view.Enabled(Tool::PauseButton));
        EXPECT_TRUE(view.Enabled(Tool::AuthenticationButton));
        EXPECT_TRUE(view.Enabled(Tool::PreferencesButton));
        EXPECT_TRUE(view.startTextEnabled);
        EXPECT_TRUE(view.authEnabled);
        EXPECT_FALSE(view.progressVisible);
        EXPECT_EQ(view.Text(Label::ConnectionStatus), QStringLiteral("Idle..."));
        EXPECT_EQ(view.canvases.value(Canvas::ConnectionIcon), named("IconUnplugged"));
        EXPECT_TRUE(view.canvases.value(Canvas::SecureIcon).IsNone());
        // A start refused early makes no pacing timer at all. If there is one it has to be
        // stopped, which is mode 0.
        EXPECT_TRUE(Pacer() == nullptr || Pacer()->Mode() == 0);
    }
    // A released worker leaves an empty slot behind, so the size of the pool does not tell how
    // many workers are left.
    int LiveWorkers() const
    {
        int live = 0;
        for (const auto& worker : engine->HTTPSocket)
            live += worker ? 1 : 0;
        return live;
    }
};

TEST_F(EngineStateTest, NewEngineIsIdle)
{
    EXPECT_TRUE(engine->IsIdle());
    EXPECT_EQ(engine->State(), DumpState::Idle);
    EXPECT_EQ(DumpStateCaption(engine->State()), QStringLiteral("Dump"));
    EXPECT_TRUE(engine->Status_FinishSound);
    EXPECT_FALSE(engine->Status_isPaused || engine->Status_isCancelled || engine->Status_InvalidURL);
    EXPECT_TRUE(engine->Status_List.isEmpty() && engine->Status_StartURL.isEmpty() && engine->Status_UserURL.isEmpty());
    EXPECT_EQ(engine->TotalFilesDumped + engine->TotalDownloaded + engine->HTTP_Errors + engine->Status_CurrentIndex,
              0);
    // The pool and the timer are made by the first start, not with the engine, so tests must start
    // a dump before they ask for a worker.
    EXPECT_TRUE(engine->HTTPSocket.empty());
    EXPECT_EQ(engine->HTTPTimer, nullptr);
}

// A box with only blanks falls back to the window title, and a title that is just "untitled", with
// or without a number, is no address either. Letter case and outer blanks make no difference.
TEST_F(EngineStateTest, RejectedStartTexts)
{
    for (const char* title : {"untitled", "Untitled", "  UNTITLED  ", "untitled 2", "Untitled 14", ""}) {
        view.title = QString::fromUtf8(title);
        // The count of beeps runs on through the loop, so each round compares with the value just
        // before its own start.
        const int beeps = view.beeps;
        Start(QStringLiteral("   "));
        EXPECT_EQ(view.beeps, beeps + 1) << title;
        EXPECT_TRUE(engine->Status_InvalidURL) << title;
        EXPECT_TRUE(engine->Status_isCancelled) << title;
        EXPECT_EQ(view.Text(Label::GeneralStatus), QStringLiteral("Your URL address is not valid!")) << title;
        EXPECT_EQ(view.canvases.value(Canvas::StatusIcon), named("IconStop")) << title;
        ExpectIdleControls();
        // The refusal comes before any worker is made.
        EXPECT_TRUE(engine->HTTPSocket.empty()) << title;
    }
}

// A title that merely begins with "untitled" is a usable address. It is trimmed before use.
TEST_F(EngineStateTest, TitleServesWhenTheBoxIsEmpty)
{
    view.title = QStringLiteral("  untitled.example/site  ");
    Start(QString());
    EXPECT_EQ(engine->Status_StartURL, QStringLiteral("untitled.example/site"));
    ExpectRunningControls();
}

// A refused text must leave no trace: no history entry, no queue row and no worker.
TEST_F(EngineStateTest, ATextThatIsNoAddressIsRefusedAndStaysOutOfTheHistory)
{
    Start(QStringLiteral("htps//not a url"));
    EXPECT_TRUE(engine->Status_InvalidURL);
    EXPECT_EQ(view.Text(Label::GeneralStatus), QStringLiteral("Your URL address is not valid!"));
    EXPECT_EQ(view.beeps, 1);
    EXPECT_TRUE(view.history.isEmpty());
    EXPECT_TRUE(engine->Status_UserURL.isEmpty());
    EXPECT_TRUE(engine->HTTPSocket.empty());
    EXPECT_EQ(Queue().Count(), 0);
    ExpectIdleControls();

    // The same window takes the address once it is typed right.
    Start(QStringLiteral("https://not.example/"));
    // The mark of an invalid address belongs to one start and is cleared by the next good one.
    EXPECT_FALSE(engine->Status_InvalidURL);
    EXPECT_EQ(view.history, QStringList{QStringLiteral("https://not.example/")});
    ExpectRunningControls();
}

// The full picture after a start from one address: labels, the first queue row, the worker pool
// and the pacing timer.
TEST_F(EngineStateTest, FreshStartFromOneAddress)
{
    // The settings are filled in before the start, because that is when the workers get their own
    // copies.
    engine->Settings().Prefs_Download_Path = downloads.filePath("dl");
    engine->Settings().Prefs_etx_map.AppendRow({"HTML", "text/html", ".html", "html", "TEXT", "MOSS", "1", "1", "600"});
    engine->Settings().Prefs_URL_Skip.AppendRow({"0", "ads", "1"});
    Start(QStringLiteral("  https://site.example/  "));

    ExpectRunningControls();
    EXPECT_FALSE(view.authEnabled);
    EXPECT_EQ(view.history, QStringList{QStringLiteral("https://site.example/")});
    EXPECT_EQ(view.Text(Label::ConnectionStatus), QStringLiteral("Starting..."));
    EXPECT_EQ(view.Text(Label::DownloadCount), QStringLiteral("-/-"));
    EXPECT_EQ(view.Text(Label::CurrentRate), QStringLiteral("0"));
    EXPECT_EQ(view.Text(Label::Rate), QStringLiteral("0"));
    EXPECT_EQ(view.Text(Label::Time), QStringLiteral("0"));
    // The error label starts out empty, not as "0", unlike the rate and the time.
    EXPECT_EQ(view.Text(Label::Errors), QString());
    EXPECT_TRUE(view.progressVisible);
    // With nothing finished yet there is no percentage, so the bar starts in its busy form.
    EXPECT_EQ(view.progressMaximum, 0);
    EXPECT_EQ(engine->StartChrono, clock.ticks);

    // The seed row, locked for worker 0, which fetches it as its start address.
    ASSERT_EQ(Queue().Count(), 1);
    EXPECT_EQ(Queue().Picture(0), named("Icon_Server"));
    EXPECT_EQ(Cell(0, QueueColumn::Address), QStringLiteral("https://site.example/"));
    EXPECT_EQ(Cell(0, QueueColumn::Shown), QStringLiteral("https://site.example/"));
    // The flag follows the scheme: "1" for https here, "0" for the http start in the next test.
    EXPECT_EQ(Cell(0, QueueColumn::Secure), QStringLiteral("1"));
    EXPECT_EQ(Cell(0, QueueColumn::Referer), Worker(0)->CurrentReferer);
    EXPECT_EQ(Cell(0, QueueColumn::Owner), QStringLiteral("0"));
    EXPECT_EQ(Cell(0, QueueColumn::State), QStringLiteral("[0] Activated"));

    // The pool: six workers with their own settings, only worker 0 started.
    ASSERT_EQ(engine->HTTPSocket.size(), 6u);
    for (qint64 i = 0; i < 6; ++i) {
        FakeWorker* worker = Worker(i);
        EXPECT_EQ(worker->id, i);
        EXPECT_EQ(worker->StartURL, QStringLiteral("https://site.example/"));
        EXPECT_EQ(worker->Prefs_Download_Path, downloads.filePath("dl"));
        EXPECT_EQ(worker->Prefs_etx_map.LastRow(), 1);
        // The table's cells are counted from 1, so cell 9 of row 1 is the last value of the line
        // added above.
        EXPECT_EQ(worker->Prefs_etx_map.Cell(1, 9), QStringLiteral("600"));
        EXPECT_EQ(worker->Prefs_URL_Skip.Cell(1, 2), QStringLiteral("ads"));
        EXPECT_EQ(worker->InitCalls, 1);
        // Only worker 0 is locked and connected. The others are set up but wait until the pacing
        // timer finds enough rows for them.
        EXPECT_EQ(worker->isLocked, i == 0);
        EXPECT_EQ(worker->ConnectCalls, i == 0 ? 1 : 0);
    }
    EXPECT_EQ(Worker(0)->SecurityCalls, 1);
    EXPECT_EQ(Worker(0)->Fetched, std::vector<qint64>{0});
    EXPECT_FALSE(engine->Status_isPaused);
    ASSERT_NE(Pacer(), nullptr);
    // The timer is running, since five workers are still to be started.
    EXPECT_EQ(Pacer()->Mode(), 2);

    // A later change of the window's settings does not reach the workers.
    engine->Settings().Prefs_URL_Skip.Cell(1, 2) = QStringLiteral("changed");
    EXPECT_EQ(Worker(3)->Prefs_URL_Skip.Cell(1, 2), QStringLiteral("ads"));
}

// Setting 0 still gives one worker: the pool holds one more than the setting says.
TEST_F(EngineStateTest, PoolFollowsTheConnectionSetting)
{
    engine->Settings().Prefs_Connections = 0;
    Start(QStringLiteral("http://site.example/"));
    ASSERT_EQ(engine->HTTPSocket.size(), 1u);
    EXPECT_TRUE(Worker(0)->isLocked);
    EXPECT_EQ(Cell(0, QueueColumn::Secure), QStringLiteral("0"));
}

// A second start during a dump takes over the address text and clears the cancel mark, but queues
// nothing and keeps the workers.
TEST_F(EngineStateTest, StartWhileRunningChangesNothingElse)
{
    Start(QStringLiteral("http://site.example/"));
    Discover(3);
    FakeWorker* first = Worker(0);
    // Set by hand to see that a start takes it back.
    engine->Status_isCancelled = true;
    Start(QStringLiteral("http://other.example/"));
    EXPECT_FALSE(engine->Status_isCancelled);
    EXPECT_EQ(engine->Status_StartURL, QStringLiteral("http://other.example/"));
    // The start row and three discoveries. The other address is not queued.
    EXPECT_EQ(Queue().Count(), 4);
    EXPECT_EQ(Worker(0), first);
    ExpectRunningControls();
}

// The command key at a start switches on the collecting of email addresses and empties the
// register of known ones.
TEST_F(EngineStateTest, CommandKeyAtAFreshStartCollectsEmail)
{
    Bridge().Send_isEmailDuplicate(QStringLiteral("a@b.example"), QString(), QString());
    view.commandKey = true;
    Start(QStringLiteral("http://site.example/"));
    EXPECT_EQ(engine->Settings().Prefs_LogEmails, 1);
    // The setting has to change before the workers get their copies, or worker 2 would not
    // collect.
    EXPECT_EQ(Worker(2)->Prefs_LogEmails, 1);
    EXPECT_FALSE(engine->Mail_Duplicate(QStringLiteral("a@b.example"))); // the start emptied the register
}

// A pause releases every worker but keeps finished rows, counters, the clock and the address
// register, so that a resume goes on from there.
TEST_F(EngineStateTest, PauseKeepsTheQueueAndResumeClaimsLikeEveryWorker)
{
    Start(QStringLiteral("http://site.example/"));
    Discover(20);
    Worker(0)->Complete(); // row 0 done; worker 0 claims row 1
    Pacer()->Tick();       // 21 rows > 10: workers 1 to 5 start on rows 2 to 6
    Worker(2)->Complete(); // row 3 done, worker 2 claims row 7
    EXPECT_EQ(Cell(7, QueueColumn::Owner), QStringLiteral("2"));
    clock.ticks += 600;
    // Read after the clock has moved on by 600 ticks: a resume that set a new start time would
    // give a different value.
    const qint64 started = engine->StartChrono;
    const qint64 files = engine->TotalFilesDumped;
    ASSERT_EQ(files, 2);
    view.beeps = 0;

    // The claimed rows go back to being free, because their workers are released and no one else
    // could finish them.
    engine->Dump_Pause();
    EXPECT_TRUE(engine->Status_isPaused);
    EXPECT_EQ(engine->State(), DumpState::Paused);
    EXPECT_EQ(view.pushStartCaption, QStringLiteral("Resume"));
    EXPECT_TRUE(view.pushStartDefault);
    EXPECT_FALSE(view.pushStartCancel);
    EXPECT_EQ(view.dumpButtonCaption, QStringLiteral("Resume"));
    EXPECT_TRUE(view.Enabled(Tool::DumpButton));
    EXPECT_TRUE(view.Enabled(Tool::StopButton));
    EXPECT_FALSE(view.Enabled(Tool::PauseButton));
    // No worker is kept for the resume; a new pool is made then.
    EXPECT_EQ(LiveWorkers(), 0);
    EXPECT_EQ(Pacer()->Mode(), 0);
    EXPECT_EQ(view.Text(Label::GeneralStatus), QStringLiteral("Download paused!"));
    EXPECT_EQ(view.canvases.value(Canvas::StatusIcon), named("IconNote"));
    EXPECT_EQ(view.progressValue, 0);
    EXPECT_EQ(view.progressMaximum, 0);
    EXPECT_EQ(view.beeps, 0);
    EXPECT_EQ(Cell(0, QueueColumn::Owner), QStringLiteral("Done"));
    EXPECT_EQ(Cell(3, QueueColumn::Owner), QStringLiteral("Done"));
    EXPECT_EQ(Queue().Picture(3), DumpPicture::FileType(QStringLiteral("text/html"), QStringLiteral("page.html"), 2));
    // Row 1 was claimed by worker 0, row 7 by worker 2, and row 12 was never claimed. After the
    // pause all of them look alike, so any worker can take them.
    for (qint64 row : {1, 7, 12}) {
        EXPECT_EQ(Cell(row, QueueColumn::Owner), QString()) << row;
        EXPECT_EQ(Cell(row, QueueColumn::State), QString()) << row;
        EXPECT_EQ(Cell(row, QueueColumn::Type), QString()) << row;
    }

    // A link seen before the pause stays a duplicate after the resume.
    EXPECT_FALSE(Bridge().Send_isURLDuplicate(QStringLiteral("http://site.example/seen"), 0));

    // The same call as a new start, but the paused state makes it a resume: 21 rows stay, and the
    // start address is not queued again.
    Start(QStringLiteral("http://site.example/"));
    ExpectRunningControls();
    EXPECT_EQ(view.dumpButtonCaption, QStringLiteral("Dump"));
    EXPECT_EQ(Queue().Count(), 21);
    EXPECT_EQ(engine->StartChrono, started);
    EXPECT_EQ(engine->TotalFilesDumped, files);
    EXPECT_EQ(view.history.size(), 1);
    // Worker 0 does not fetch the finished start address again: it claims row 1.
    EXPECT_FALSE(Worker(0)->FetchStartAddress);
    // Worker 0 is a new object here, so its list holds only what it fetched since the resume: row
    // 1, the first free one.
    EXPECT_EQ(Worker(0)->Fetched, std::vector<qint64>{1});
    EXPECT_EQ(Cell(1, QueueColumn::Owner), QStringLiteral("0"));
    EXPECT_TRUE(Bridge().Send_isURLDuplicate(QStringLiteral("http://site.example/seen"), 0));

    // A fresh start later empties the register again.
    engine->Dump_Stop();
    Start(QStringLiteral("http://site.example/"));
    EXPECT_FALSE(Bridge().Send_isURLDuplicate(QStringLiteral("http://site.example/seen"), 0));
    // After a stop the same call is a new dump, so the counter starts from zero.
    EXPECT_EQ(engine->TotalFilesDumped, 0);
}

// A cancel marks the free and the claimed rows as cancelled and leaves the finished ones finished.
TEST_F(EngineStateTest, CancelWhileRunning)
{
    Start(QStringLiteral("http://site.example/"));
    Discover(4);
    Worker(0)->Complete(); // row 0 done, claims row 1
    // Row 2 is finished by its owner while its state still says processing; row 3 is finished and
    // skipped. The cancel must tell them apart from open rows by the owner.
    Bridge().Send_UpdateListRow(2, QueueColumn::Owner, QStringLiteral("Done"));
    Bridge().Send_UpdateRowState(2, RowState::Processing());
    Bridge().Send_UpdateRowState(3, RowState::Skipped());
    Bridge().Send_UpdateListRow(3, QueueColumn::Owner, QStringLiteral("Done"));
    view.beeps = 0;

    engine->Dump_Stop();
    ExpectIdleControls();
    EXPECT_EQ(view.Text(Label::GeneralStatus), QStringLiteral("Download canceled by user."));
    EXPECT_EQ(view.canvases.value(Canvas::StatusIcon), named("IconStop"));
    // A cancel is silent; the beep belongs to the normal end.
    EXPECT_EQ(view.beeps, 0);
    EXPECT_EQ(LiveWorkers(), 0);
    // Row 1 was being fetched and row 4 was still waiting. Both get the same marks.
    for (qint64 row : {1, 4}) {
        EXPECT_EQ(Cell(row, QueueColumn::State), QStringLiteral("Cancelled")) << row;
        EXPECT_EQ(Cell(row, QueueColumn::Owner), QStringLiteral("Cancelled")) << row;
        EXPECT_EQ(Queue().Picture(row), named("IconStop")) << row;
    }
    // The state left at processing is brought in line with the owner, while "Skipped" in row 3 is
    // kept.
    EXPECT_EQ(Cell(2, QueueColumn::State), QStringLiteral("Done"));
    EXPECT_EQ(Cell(3, QueueColumn::State), QStringLiteral("Skipped"));
    EXPECT_EQ(Cell(0, QueueColumn::Owner), QStringLiteral("Done"));
    EXPECT_TRUE(engine->Status_isCancelled);
}

// A stop from the paused state has no workers left to wait for and goes straight to idle. A fatal
// error takes a longer way, with a stopping state in between.
TEST_F(EngineStateTest, CancelWhilePausedAndFatalErrorFinish)
{
    Start(QStringLiteral("http://site.example/"));
    Discover(2);
    engine->Dump_Pause();
    engine->Dump_Stop();
    ExpectIdleControls();
    EXPECT_EQ(Cell(1, QueueColumn::Owner), QStringLiteral("Cancelled"));
    EXPECT_FALSE(engine->Status_isPaused);

    // A worker's fatal error: cancel, then its own message. Nobody cancelled:
    // the message stays, with the stop icon.
    Start(QStringLiteral("http://site.example/"));
    // This only asks for the end: the engine tells the workers and shows that it is stopping. The
    // dump becomes idle with the finish report that follows.
    Bridge().Send_CancelDump();
    EXPECT_EQ(engine->State(), DumpState::Stopping);
    EXPECT_EQ(view.pushStartCaption, QStringLiteral("Cancelling..."));
    EXPECT_FALSE(view.pushStartEnabled);
    // Worker 3 did not send the request, yet it is told as well, so the mark reaches the other
    // workers too.
    EXPECT_TRUE(Worker(3)->isCancelled);
    // A worker still connected would count as busy, and the finish report would have to wait for
    // it.
    Worker(0)->isConnected = false;
    Bridge().Send_Finish(QStringLiteral("A fatal error ocurred. Check URL and retry."), QStringLiteral("IconAlert"));
    ExpectIdleControls();
    EXPECT_EQ(view.Text(Label::GeneralStatus), QStringLiteral("A fatal error ocurred. Check URL and retry."));
    // The report asks for the alert icon, but a dump that was stopped ends with the stop icon.
    EXPECT_EQ(view.canvases.value(Canvas::StatusIcon), named("IconStop"));

    // The next dump the person cancels says so again.
    Start(QStringLiteral("http://site.example/"));
    engine->Dump_Stop();
    EXPECT_EQ(view.Text(Label::GeneralStatus), QStringLiteral("Download canceled by user."));
}

// A normal end beeps once if the window is active. If it is not, there is no beep and the finish
// sound flag stays set.
TEST_F(EngineStateTest, NormalEndSignalsOnceWhenActive)
{
    Start(QStringLiteral("http://site.example/"));
    view.beeps = 0;
    Worker(0)->Complete(); // row 0 done; nothing left: worker 0 closes and reports Finish
    ExpectIdleControls();
    EXPECT_EQ(view.Text(Label::GeneralStatus), QStringLiteral("Web site download complete. 1 file(s) dumped! Saved in ")
                                                   + downloads.filePath("site.example"));
    EXPECT_EQ(view.canvases.value(Canvas::StatusIcon), named("IconNote"));
    EXPECT_EQ(view.Text(Label::DownloadCount), QStringLiteral("1/1"));
    // The flag is false after the beep and true again after the second dump, which ends in an
    // inactive window.
    EXPECT_EQ(view.beeps, 1);
    EXPECT_FALSE(engine->Status_FinishSound);

    view.active = false;
    Start(QStringLiteral("http://site.example/"));
    view.beeps = 0;
    Worker(0)->Complete();
    EXPECT_TRUE(engine->IsIdle());
    EXPECT_EQ(view.beeps, 0);
    EXPECT_TRUE(engine->Status_FinishSound);
}

// A finish report ends the dump only when no worker is busy and no row is free or claimed. Until
// then it changes little beyond releasing the worker that closed.
TEST_F(EngineStateTest, FinishWaitsForBusyWorkersAndClaimedRows)
{
    Start(QStringLiteral("http://site.example/"));
    Discover(12);
    // 13 rows are enough for all six workers, so one tick starts the other five.
    Pacer()->Tick();       // workers 1 to 5 claim rows 1 to 5
    Worker(0)->Complete(); // worker 0 claims row 6
    // Worker 4 closes early although rows are claimed by busy workers.
    Worker(4)->HTTP_Close();
    EXPECT_TRUE(engine->IsRunning());
    // Only the slot of worker 4 is emptied. Its row 4 becomes free again and is taken up near the
    // end of this test.
    EXPECT_EQ(engine->HTTPSocket[4], nullptr);
    EXPECT_NE(engine->HTTPSocket[1], nullptr);

    // Workers whose connection is down but who still hold a claimed row
    // (waiting to retry, say) are busy too: they stay, and so does the dump.
    for (qint64 row = 7; row < Queue().Count(); ++row)
        Bridge().Send_UpdateListRow(row, QueueColumn::Owner, QStringLiteral("Done"));
    // The connections go down, but each of these workers still holds a row: worker 0 row 6, the
    // others the row of their own number.
    for (qint64 i : {0, 1, 2, 3, 5})
        Worker(i)->isConnected = false;
    // The report says that all is complete, yet the claimed rows outweigh it.
    Bridge().Send_Finish(kErrors::kStatus_DownloadComplete(), QStringLiteral("IconNote"));
    EXPECT_TRUE(engine->IsRunning());
    EXPECT_EQ(Cell(1, QueueColumn::Owner), QStringLiteral("1"));
    for (qint64 i : {0, 1, 2, 3, 5})
        ASSERT_NE(engine->HTTPSocket[static_cast<size_t>(i)], nullptr) << i;

    // Each reports its row (worker 3 then takes row 4, freed by worker 4);
    // the last report ends the dump, once.
    const int idle = view.idleTransitions;
    // Worker 3 finishes row 3 and takes row 4, so it appears twice. Workers 0, 5, 1 and 2 then
    // finish rows 6, 5, 1 and 2 and find nothing free. The last report is for row 4.
    for (qint64 i : {3, 0, 5, 1, 2, 3}) {
        ASSERT_TRUE(engine->IsRunning()) << i;
        Worker(i)->Complete();
    }
    EXPECT_TRUE(engine->IsIdle());
    // Several workers close during this loop, but the change to idle must come once, or the end
    // would be signalled more than once.
    EXPECT_EQ(view.idleTransitions, idle + 1);
    EXPECT_EQ(Queue().FreeCount() + Queue().ClaimedCount(), 0);
}

// One start text can stand for several addresses, either as a range in brackets or as the name of
// a list.
TEST_F(EngineStateTest, RangeAndListStarts)
{
    Start(QStringLiteral("http://site.example/p[1-3].html"));
    EXPECT_EQ(Queue().Count(), 3);
    // The dump starts from the first address of the range, while the history keeps the text as it
    // was typed.
    EXPECT_EQ(engine->Status_StartURL, QStringLiteral("http://site.example/p1.html"));
    EXPECT_EQ(Worker(0)->StartURL, QStringLiteral("http://site.example/p1.html"));
    EXPECT_EQ(Cell(0, QueueColumn::Owner), QStringLiteral("0"));
    EXPECT_FALSE(engine->Status_isPaused);
    EXPECT_EQ(view.history, QStringList{QStringLiteral("http://site.example/p[1-3].html")});
    engine->Dump_Stop();

    // An unusable range: the address is queued as typed by the pool start.
    Start(QStringLiteral("http://site.example/p[5-3].html"));
    // A range that runs backwards yields no addresses, so the text itself becomes the single row.
    ASSERT_EQ(Queue().Count(), 1);
    EXPECT_EQ(Cell(0, QueueColumn::Address), QStringLiteral("http://site.example/p[5-3].html"));
    engine->Dump_Stop();

    // A list without an enabled address: the seed row with an empty address.
    lists.AppendRow({"http://a.example/", "Mine", "0"});
    // Emptied so that the check below sees only what the list start adds.
    view.history.clear();
    // The name is matched without regard to letter case: "mine" finds "Mine". The engine keeps it
    // as typed.
    Start(QStringLiteral("mine"));
    EXPECT_EQ(engine->Status_List, QStringLiteral("mine"));
    ASSERT_EQ(Queue().Count(), 1);
    EXPECT_EQ(Cell(0, QueueColumn::Address), QString());
    EXPECT_TRUE(view.history.isEmpty());
    engine->Dump_Stop();

    lists.AppendRow({"https://b.example/", "Mine", "1"});
    lists.AppendRow({"https://c.example/", "Mine", "1"});
    Start(QStringLiteral("MINE"));
    // Three addresses are now in the list, but the first has the flag "0" and is left out. The
    // first enabled one becomes the start address.
    ASSERT_EQ(Queue().Count(), 2);
    EXPECT_EQ(Worker(0)->StartURL, QStringLiteral("https://b.example/"));
    EXPECT_EQ(Cell(0, QueueColumn::Owner), QStringLiteral("0"));
}

// The two ranges multiply: 1,000 times 1,000 is 1,000,000 addresses, above the 100,000 named in
// the message. The start is refused as a whole; no shortened queue is made.
TEST_F(EngineStateTest, TooLargeARangeIsRefused)
{
    Start(QStringLiteral("http://site.example/[1-1000]/[1-1000]"));
    ExpectIdleControls();
    EXPECT_EQ(Queue().Count(), 0);
    EXPECT_TRUE(engine->HTTPSocket.empty());
    EXPECT_TRUE(view.Text(Label::GeneralStatus).contains(QStringLiteral("100,000")));
    EXPECT_EQ(view.canvases.value(Canvas::StatusIcon), named("IconStop"));
}

// Shutdown must cut the tie between workers and engine at once, but the worker objects may go only
// later, since one of them could be in the middle of a call.
TEST_F(EngineStateTest, ClosingTheWindowMidDumpStopsEverything)
{
    Start(QStringLiteral("http://site.example/"));
    Discover(12);
    Pacer()->Tick();
    // A worker clears its flag when it is destroyed, so its end can be seen without touching the
    // object. The flags must outlive the workers.
    bool aliveFlags[6] = {true, true, true, true, true, true};
    // Shutdown empties the engine's slots, so the pointers are gathered before it.
    std::vector<FakeWorker*> workers;
    for (qint64 i = 0; i < 6; ++i) {
        Worker(i)->Alive = &aliveFlags[i];
        workers.push_back(Worker(i));
    }
    HTTP_InterfaceHandler& bridge = Bridge();
    FakePacer* pacer = Pacer();
    // The timer has stopped by itself, because no worker is left to start.
    ASSERT_EQ(pacer->Mode(), 0); // all started
    engine->Shutdown();
    EXPECT_TRUE(engine->IsIdle());
    EXPECT_EQ(view.Text(Label::GeneralStatus), QStringLiteral("Download canceled by user."));
    for (FakeWorker* worker : workers) {
        EXPECT_TRUE(worker->isCancelled);
        EXPECT_EQ(worker->DisconnectCalls, 1);
    }
    // The bridge no longer reaches the engine; the workers go at the next
    // turn of the event loop, not during their own calls.
    EXPECT_EQ(bridge.Send_GetListCount(), 0);
    EXPECT_TRUE(aliveFlags[0]);
    // No event loop is running here, so the deferred deletions have to be carried out by hand. The
    // pointers in the list are dead afterwards.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (bool flag : aliveFlags)
        EXPECT_FALSE(flag);
}

// Destroying the engine without a shutdown must also cancel and disconnect the workers, but
// without calling the window, which may be going away itself.
TEST_F(EngineStateTest, DestroyingTheEngineMidDumpReleasesTheWorkers)
{
    Start(QStringLiteral("http://site.example/"));
    bool alive = true;
    FakeWorker* first = Worker(0);
    first->Alive = &alive;
    // Taken just before the engine goes, so that a refresh made by the destructor would show.
    const int refreshes = view.menuRefreshes;
    engine.reset();
    EXPECT_EQ(view.menuRefreshes, refreshes); // the window is not touched
    EXPECT_TRUE(first->isCancelled);
    EXPECT_EQ(first->DisconnectCalls, 1);
    // A late call from the released worker reaches nothing.
    EXPECT_EQ(first->Bridge.Send_GetListCount(), 0);
    // A finish report is the call that would normally change the most. Here it must simply return,
    // as the engine is gone.
    first->Bridge.Send_Finish(QStringLiteral("late"), QStringLiteral("IconNote"));
    // The worker is deleted in this call, so it must not be used after this point.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alive);
}

// Free rows are handed out in queue order, whichever worker asks, and a row belongs to one worker
// at a time.
TEST_F(EngineStateTest, EachWorkerGetsTheNextFreeRow)
{
    Start(QStringLiteral("http://site.example/"));
    Discover(9); // 10 rows: not yet more than twice the highest worker number
    // The highest worker number is 5, so more than 10 rows are needed. With exactly 10 the tick
    // starts nobody.
    Pacer()->Tick();
    EXPECT_EQ(Worker(1)->ConnectCalls, 0);
    Discover(1); // 11 rows
    Pacer()->Tick();
    // All workers were started in one tick, so the timer stops.
    EXPECT_EQ(Pacer()->Mode(), 0);
    for (qint64 i = 0; i < 6; ++i) {
        EXPECT_EQ(Worker(i)->Fetched, std::vector<qint64>{i}) << i;
        EXPECT_EQ(Cell(i, QueueColumn::Owner), QString::number(i));
        EXPECT_EQ(Cell(i, QueueColumn::State), QStringLiteral("[%1] Activated").arg(i));
    }
    Worker(3)->Complete();
    // Rows 0 to 5 are taken, so the next free one is 6. The second report below brings worker 3 to
    // row 7, which leaves row 8 for worker 1.
    EXPECT_EQ(Worker(3)->Fetched, (std::vector<qint64>{3, 6}));
    Worker(3)->Complete();
    Worker(1)->Complete();
    EXPECT_EQ(Worker(1)->Fetched, (std::vector<qint64>{1, 8}));

    // A worker whose lock is refused goes on to the next free row.
    SetOwner(9, QStringLiteral("4"));
    Worker(5)->Complete();
    // Row 9 was given to another owner by hand, so worker 5 passes over it and takes row 10, the
    // last of the 11.
    EXPECT_EQ(Worker(5)->Fetched, (std::vector<qint64>{5, 10}));

    // A worker that finds no free row closes; the dump goes on with the others.
    FakeWorker* second = Worker(2);
    second->Complete();
    EXPECT_TRUE(second->Closed);
    EXPECT_EQ(engine->HTTPSocket[2], nullptr);
    EXPECT_TRUE(engine->IsRunning());
}

// A save that fails for good (a full disk, a folder that cannot be
// written) stops the dump once, however many workers report it.
TEST_F(EngineStateTest, ASaveThatFailsForGoodStopsTheDumpWithOneAlert)
{
    Start(QStringLiteral("https://site.example/"));
    // The save reports below must meet a running dump, or they would have nothing to stop.
    ASSERT_FALSE(engine->IsIdle());
    Bridge().Send_SaveStopped(links::SaveFailure::DiskFull, QStringLiteral("/media/usb/site.example"));
    // Another worker reports a different cause. The first one has already ended the dump, so the
    // text and the single alert stay with the full disk.
    Bridge().Send_SaveStopped(links::SaveFailure::FolderReadOnly, QStringLiteral("/media/usb/site.example"));
    // No finish report is needed: the save report alone brings the engine to idle.
    ExpectIdleControls();
    EXPECT_EQ(view.Text(Label::GeneralStatus),
              QStringLiteral("The disk that holds \"/media/usb/site.example\" is full."));
    EXPECT_EQ(view.canvases.value(Canvas::StatusIcon), named("IconStop"));
    ASSERT_EQ(view.alerts.size(), 1u);
    EXPECT_EQ(view.alerts[0].icon, platform::MessageBoxIcon::Stop);
    // The alert and the status line carry the same sentence; the advice on what to do is only in
    // the alert.
    EXPECT_EQ(view.alerts[0].message, view.Text(Label::GeneralStatus));
    EXPECT_EQ(view.alerts[0].explanation, QStringLiteral("The dump was stopped; the files saved so far are kept. Free "
                                                         "some space on that disk, or choose another download folder "
                                                         "in Preferences > Download."));
    // A file that cannot be written is not an error of the server and leaves that counter alone.
    EXPECT_EQ(engine->HTTP_Errors, 0);
    // No row may stay free or claimed, since no worker is left to finish it.
    for (qint64 row = 0; row < Queue().Count(); ++row)
        EXPECT_TRUE(Queue().Owner(row).IsDone() || Queue().Owner(row).IsCancelled()) << row;
}

// A resume tests the download folder before it leaves the paused state, so a refusal loses nothing
// of the queue.
TEST_F(EngineStateTest, AResumeWaitsForAFolderThatTakesFiles)
{
    Start(QStringLiteral("https://site.example/"));
    engine->Dump_Pause();
    ASSERT_TRUE(engine->Status_isPaused);
    // The folder went away, and a file took its place.
    QFile inTheWay(downloads.filePath("gone"));
    ASSERT_TRUE(inTheWay.open(QIODevice::WriteOnly));
    inTheWay.close();
    engine->Settings().Prefs_Download_Path = downloads.filePath("gone");
    // The fixture notes each worker it makes, so an unchanged size shows that no new pool was
    // built.
    const size_t workersBefore = created.size();
    engine->Dump_Start();
    ASSERT_EQ(view.alerts.size(), 1u);
    EXPECT_EQ(view.alerts[0].message,
              "The download folder \"" + downloads.filePath("gone") + "\" cannot be used: Not a directory.");
    EXPECT_EQ(view.alerts[0].explanation, QStringLiteral("The dump was not started."));
    // The person can choose another folder and resume again, which works only if the state is
    // still paused.
    EXPECT_TRUE(engine->Status_isPaused); // still paused: its queue waits
    EXPECT_EQ(created.size(), workersBefore);
    EXPECT_EQ(view.Text(Label::GeneralStatus), QStringLiteral("Download paused!"));
}
