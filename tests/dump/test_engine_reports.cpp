// Worker reports: finished and failed rows, status lines, counters, the
// progress bar, the amount in transit, the rate and the elapsed time.

#include "engine_fixture.h"

#include "app/App.h"
#include "common/NamedTexts.h"

using Label = DumpView::Label;
using Canvas = DumpView::Canvas;

// Tests that feed the engine through the worker bridge and read the result from the queue, the
// counters and the fake view. Many of them need no running dump, only rows.
class EngineReportTest : public EngineTest {
protected:
    // The numbering starts at 0 in each call, so a second call repeats addresses. The rows are
    // still appended: Rows(7) and then Rows(13) make 20 rows, which the progress test relies on.
    void Rows(int count)
    {
        for (int i = 0; i < count; ++i)
            AddRow(QStringLiteral("http://site.example/%1").arg(i));
    }
};

// A finished row gets its type, size, picture and owner in one report, and the selection moves on
// to the row after it.
TEST_F(EngineReportTest, DoneRow)
{
    Rows(3);
    SetOwner(1, QStringLiteral("2"));
    Bridge().Send_FileDownloadDone(1, QStringLiteral("image/png"), QStringLiteral("logo.png"), 1536);
    EXPECT_EQ(Cell(1, QueueColumn::Owner), QStringLiteral("Done"));
    EXPECT_EQ(Cell(1, QueueColumn::Type), QStringLiteral("image/png"));
    // The size is told in units of 1,024 bytes with one decimal: 1,536 / 1,024 = 1.5.
    EXPECT_EQ(Cell(1, QueueColumn::State), QStringLiteral("1.5 KB"));
    // The row picture and the status icon come from the same type and file name and differ only in
    // the last argument, 2 for the row and 0 for the status icon.
    EXPECT_EQ(Queue().Picture(1), DumpPicture::FileType(QStringLiteral("image/png"), QStringLiteral("logo.png"), 2));
    EXPECT_EQ(view.canvases.value(Canvas::StatusIcon),
              DumpPicture::FileType(QStringLiteral("image/png"), QStringLiteral("logo.png"), 0));
    EXPECT_EQ(engine->TotalFilesDumped, 1);
    // Row 1 finished, so row 2 is selected. For the last row there is no next one, and it is
    // selected itself, as the check for row 2 further down shows.
    EXPECT_EQ(view.selectedRow, 2);

    // The first report wins: a second one changes nothing.
    Bridge().Send_FileDownloadError(1, 500, QStringLiteral("Server Error"), 4);
    Bridge().Send_FileDownloadDone(1, QStringLiteral("text/html"), QStringLiteral("x.html"), 1);
    // Neither the late error nor the late second success may touch the row or raise the counter.
    // Counting a row twice would let the finished files outnumber the rows.
    EXPECT_EQ(Cell(1, QueueColumn::Type), QStringLiteral("image/png"));
    EXPECT_EQ(engine->TotalFilesDumped, 1);

    // Sizes, zero bytes, and the last row selecting itself.
    Bridge().Send_FileDownloadDone(2, QStringLiteral("text/html"), QStringLiteral("a.html"), 2097152);
    // 2,097,152 / 1,024 = 2,048. A row's size stays in KB with a thousands separator, while the
    // amount in transit changes to MB at this size.
    EXPECT_EQ(Cell(2, QueueColumn::State), QStringLiteral("2,048.0 KB"));
    EXPECT_EQ(view.selectedRow, 2);
    // An empty type and zero bytes still make a finished row that counts, and rows may finish in
    // any order: row 0 comes last here.
    Bridge().Send_FileDownloadDone(0, QString(), QStringLiteral("empty"), 0);
    EXPECT_EQ(Cell(0, QueueColumn::State), QStringLiteral("0.0 KB"));
    EXPECT_EQ(engine->TotalFilesDumped, 3);
}

// A failed row shows the reason in the type column and the code in the state column, and keeps the
// number of retries.
TEST_F(EngineReportTest, FailedRow)
{
    Rows(2);
    Bridge().Send_FileDownloadError(0, 404, QStringLiteral("Not Found"), 4);
    EXPECT_EQ(Cell(0, QueueColumn::Type), QStringLiteral("Not Found"));
    EXPECT_EQ(Cell(0, QueueColumn::State), QStringLiteral("[Error 404]"));
    EXPECT_EQ(Cell(0, QueueColumn::ErrorMark), QStringLiteral("Error"));
    EXPECT_EQ(Cell(0, QueueColumn::Retries), QStringLiteral("4"));
    // Failure ends a row just as success does: the owner becomes "Done", so no worker takes the
    // row again, and the row counts among the finished ones.
    EXPECT_EQ(Cell(0, QueueColumn::Owner), QStringLiteral("Done"));
    EXPECT_EQ(Queue().Picture(0), DumpPicture::Named(QStringLiteral("IconAlert")));
    // TotalFilesDumped counts finished rows, not saved files. For that reason the finish text
    // cannot take its number of files from here.
    EXPECT_EQ(engine->TotalFilesDumped, 1);
    EXPECT_EQ(view.selectedRow, 1);
    EXPECT_TRUE(view.canvases.value(Canvas::StatusIcon).IsNone());
}

// One report lies past the end (row 5 of 1) and one before the start (row -1). Both must leave the
// counter and the one existing row alone, and neither may throw.
TEST_F(EngineReportTest, ReportForARowOutsideTheQueueChangesNothing)
{
    Rows(1);
    EXPECT_NO_THROW(Bridge().Send_FileDownloadDone(5, QStringLiteral("text/html"), QStringLiteral("a"), 10));
    EXPECT_NO_THROW(Bridge().Send_FileDownloadError(-1, 404, QStringLiteral("Not Found"), 4));
    EXPECT_EQ(engine->TotalFilesDumped, 0);
    EXPECT_EQ(Cell(0, QueueColumn::Owner), QString());
}

// The percentage is cut off, not rounded: 2 of 7 is 28.57 and shows 28, 3 of 7 shows 42, 4 of 7
// shows 57. The counter is set by hand so that each call can be looked at alone.
TEST_F(EngineReportTest, ProgressBarNeverMovesBack)
{
    Rows(7);
    engine->TotalFilesDumped = 2;
    engine->Interface_UpdateProgressBar();
    EXPECT_EQ(view.progressValue, 28);
    EXPECT_EQ(view.progressMaximum, 100);
    engine->TotalFilesDumped = 3;
    engine->Interface_UpdateProgressBar();
    EXPECT_EQ(view.progressValue, 42);
    EXPECT_EQ(view.progressMaximum, 100);
    // Nothing was finished since the last call. The value stays and the maximum becomes 0, which a
    // QProgressBar shows as a busy bar; the next rise brings back 100.
    engine->Interface_UpdateProgressBar();
    EXPECT_EQ(view.progressValue, 42);
    EXPECT_EQ(view.progressMaximum, 0);
    engine->TotalFilesDumped = 4;
    engine->Interface_UpdateProgressBar();
    EXPECT_EQ(view.progressValue, 57);
    EXPECT_EQ(view.progressMaximum, 100);
    Rows(13); // 4 of 20 rows: 20 percent
    // New rows lower the true share from 57 to 20 percent, but the bar keeps 57 and only turns
    // busy.
    engine->Interface_UpdateProgressBar();
    EXPECT_EQ(view.progressValue, 57);
    EXPECT_EQ(view.progressMaximum, 0);

    // An empty queue must not lead to a division by zero. It is treated like a call without
    // progress.
    Queue().Clear();
    engine->Interface_UpdateProgressBar();
    EXPECT_EQ(view.progressValue, 57);
    EXPECT_EQ(view.progressMaximum, 0);
}

// The sum of the workers' buffers is shown in bytes, KB or MB, and each case sits on or beside a
// change of unit.
TEST_F(EngineReportTest, AmountInTransitSwitchesUnits)
{
    view.startText = QStringLiteral("http://site.example/");
    // The workers exist only after a start, so the dump must run before their buffers can be set.
    engine->Dump_Start();
    struct Case {
        qint64 bytes;
        const char* amount;
        const char* unit;
    };
    // Bytes are shown below 1,024. KB reaches up to 1,023,999 bytes, which rounds to "1,000.0".
    // From 1,024,000 bytes, that is 1,000 KB, the unit is MB: 1,024,000 / 1,048,576 = 0.98, shown
    // as "1.0".
    const Case cases[] = {
        {0, "0", "Bytes"},          {1023, "1,023", "Bytes"}, {1024, "1.0", "KB"},    {1536, "1.5", "KB"},
        {1023999, "1,000.0", "KB"}, {1024000, "1.0", "MB"},   {2097152, "2.0", "MB"},
    };
    for (const Case& c : cases) {
        // Spread over two workers: the amount is their sum.
        Worker(0)->Buffer = c.bytes / 2;
        // The second share is what the first leaves, so odd amounts lose nothing: 1,023 is split
        // into 511 and 512.
        Worker(3)->Buffer = c.bytes - c.bytes / 2;
        engine->Interface_UpdateRateData();
        EXPECT_EQ(view.Text(Label::CurrentRate), QString::fromUtf8(c.amount)) << c.bytes;
        EXPECT_EQ(view.Text(Label::CurrentRateUnit), QString::fromUtf8(c.unit)) << c.bytes;
    }
    // A released worker adds nothing.
    engine->Settings().Prefs_Connections = 2;
    // Setting 2 leaves workers 0 to 2 in the sum. Worker 3 still holds 1,048,576 bytes from the
    // last case, and "10" shows that they are not added.
    Worker(0)->Buffer = 10;
    engine->Interface_UpdateRateData();
    EXPECT_EQ(view.Text(Label::CurrentRate), QStringLiteral("10"));
}

// The clock counts 60 ticks to the second. The time shown is rounded to whole seconds, while the
// average rate uses the exact time.
TEST_F(EngineReportTest, ElapsedTimeAndAverageRate)
{
    view.startText = QStringLiteral("http://site.example/");
    engine->Dump_Start();
    // No time has passed, so the rate has nothing to be divided by and must read "0".
    engine->Interface_UpdateRateData(); // same tick as the start
    EXPECT_EQ(view.Text(Label::Time), QStringLiteral("0"));
    EXPECT_EQ(view.Text(Label::Rate), QStringLiteral("0"));
    EXPECT_EQ(engine->Tiempo, 0);

    // 80 / 60 = 1.33 seconds, rounded to 1, which takes the singular unit. The 1.67 seconds below
    // round to 2 and take the plural.
    clock.ticks += 80;
    engine->Interface_UpdateRateData();
    EXPECT_EQ(view.Text(Label::Time), QStringLiteral("1"));
    EXPECT_EQ(view.Text(Label::TimeUnit), QStringLiteral("Second"));

    clock.ticks += 20; // 100 ticks: 1.67 seconds
    // The reports add up: 102,400 + 68,266 = 170,666 bytes. Divided by the exact 5/3 seconds this
    // is 100.00 KB/s; the rounded 2 seconds would give about 83.
    Bridge().Send_UpdateTotalDownloaded(102400);
    Bridge().Send_UpdateTotalDownloaded(68266);
    engine->Interface_UpdateRateData();
    EXPECT_EQ(view.Text(Label::Time), QStringLiteral("2"));
    // Each update of the rate data moves the end mark to the present tick, so the time shown grows
    // while the dump runs.
    EXPECT_EQ(engine->StopChrono, clock.ticks);
    EXPECT_EQ(view.Text(Label::Rate), QStringLiteral("100.00")); // 170,666 bytes in 5/3 s
    EXPECT_EQ(view.Text(Label::RateUnit), QStringLiteral("KB/s"));
    EXPECT_EQ(view.Text(Label::TimeUnit), QStringLiteral("Seconds"));

    // 44 MB a second: the rate is told in MB/s.
    Bridge().Send_UpdateTotalDownloaded(qint64(44) * 1048576 * 5 / 3 - 170666);
    // The report above subtracts the 170,666 bytes already counted, because reports are added to
    // the total. The total is then 44 MB times 5/3, over 5/3 seconds.
    engine->Interface_UpdateRateData();
    EXPECT_EQ(view.Text(Label::Rate), QStringLiteral("44.00"));
    EXPECT_EQ(view.Text(Label::RateUnit), QStringLiteral("MB/s"));

    // A pause does not stop the clock: the time counts from the first start.
    engine->Dump_Pause();
    // 600 ticks pass during the pause. With the 100 before it that makes 700 / 60 = 11.67 seconds,
    // shown as 12.
    clock.ticks += 600;
    engine->Dump_Start();
    engine->Interface_UpdateRateData();
    EXPECT_EQ(view.Text(Label::Time), QStringLiteral("12"));
}

// One status line sets three labels: the text itself, its part after the last slash, and finished
// rows over all rows.
TEST_F(EngineReportTest, StatusLines)
{
    Rows(37);
    engine->TotalFilesDumped = 5;
    Bridge().Send_UpdateProgress(QStringLiteral("[01] Receiving: site.example/dir/page.html"));
    EXPECT_EQ(view.Text(Label::ConnectionStatus), QStringLiteral("[01] Receiving: site.example/dir/page.html"));
    EXPECT_EQ(view.Text(Label::GeneralStatus), QStringLiteral("page.html"));
    EXPECT_EQ(view.Text(Label::DownloadCount), QStringLiteral("5/37"));

    // A text that ends in a slash and a text without any slash both leave no file name, and "/" is
    // shown instead.
    for (const char* text : {"[02] Receiving: site.example/dir/", "Connecting"}) {
        Bridge().Send_UpdateProgress(QString::fromUtf8(text));
        EXPECT_EQ(view.Text(Label::GeneralStatus), QStringLiteral("/")) << text;
    }
    // A text that differs only in letter case does not replace the shown one.
    Bridge().Send_UpdateProgress(QStringLiteral("CONNECTING"));
    EXPECT_EQ(view.Text(Label::ConnectionStatus), QStringLiteral("Connecting"));

    // 37 + 1,197 = 1,234 rows, enough to show the thousands separator in the count.
    for (int i = 0; i < 1197; ++i)
        Queue().AppendRow();
    engine->TotalFilesDumped = 12;
    // The count is worked out when a status line arrives, so some line has to be sent before the
    // new numbers appear.
    Bridge().Send_UpdateProgress(QStringLiteral("x"));
    EXPECT_EQ(view.Text(Label::DownloadCount), QStringLiteral("12/1,234"));
}

// While the view holds progress back, status lines are only remembered. ShowProgress must then
// leave the labels as if every line had been shown in turn.
TEST_F(EngineReportTest, StatusLinesHeldForTheRepaintShowWhatTheLastOneLeft)
{
    view.startText = QStringLiteral("http://site.example/");
    engine->Dump_Start();
    view.holdProgress = true;
    // A copy of the labels, to prove later that the held lines changed none of them.
    const QMap<Label, QString> atStart = view.labels;

    // Three status lines between two repaints, each at its own moment.
    struct Line {
        const char* text;
        qint64 files, extraRows, buffer, downloaded, ticks;
    };
    // The parts add up to round results: 30 + 60 + 10 = 100 ticks, 170,666 bytes downloaded, and 1
    // + 10 + 1,200 = 1,211 rows with the start row.
    const Line lines[] = {
        {"[1] Receiving: site.example/a/one.html", 1, 10, 500, 0, 30},
        {"[2] Receiving: site.example/b/Two.PNG", 4, 1200, 2048, 102400, 60},
        {"[2] RECEIVING: SITE.EXAMPLE/B/two.png", 5, 0, 1536000, 68266, 10}, // differs in case only
    };
    for (const Line& line : lines) {
        engine->TotalFilesDumped = line.files;
        for (qint64 i = 0; i < line.extraRows; ++i)
            Queue().AppendRow();
        // The buffer is replaced in each round, not added to, so only the last value of 1,536,000
        // counts: 1.46 MB, shown as "1.5".
        Worker(0)->Buffer = line.buffer;
        Bridge().Send_UpdateTotalDownloaded(line.downloaded);
        clock.ticks += line.ticks;
        Bridge().Send_UpdateProgress(QString::fromUtf8(line.text));
    }
    EXPECT_EQ(view.labels, atStart); // nothing shown before the repaint

    engine->ShowProgress();
    ASSERT_EQ(Queue().Count(), 1211);
    // The third line equals the second but for letter case, so the second text stays. The counters
    // and the rate still come from the moment of the third line.
    EXPECT_EQ(view.Text(Label::ConnectionStatus), "[2] Receiving: site.example/b/Two.PNG");
    EXPECT_EQ(view.Text(Label::GeneralStatus), "Two.PNG");
    EXPECT_EQ(view.Text(Label::DownloadCount), "5/1,211");
    EXPECT_EQ(view.Text(Label::CurrentRate), "1.5"); // 1,536,000 bytes
    EXPECT_EQ(view.Text(Label::CurrentRateUnit), "MB");
    EXPECT_EQ(view.Text(Label::Time), "2");      // 100 ticks
    EXPECT_EQ(view.Text(Label::Rate), "100.00"); // 170,666 bytes in 5/3 s
    EXPECT_EQ(engine->StopChrono, clock.ticks);

    // Texts set directly after a held status line win over it.
    Bridge().Send_UpdateProgress(QStringLiteral("[3] Connecting"));
    Worker(0)->Buffer = 10;
    // This writes the labels at once, after the status line was held. The repaint that follows
    // must show the held text without putting an older amount over the "10".
    engine->Interface_UpdateRateData();
    engine->ShowProgress();
    EXPECT_EQ(view.Text(Label::CurrentRate), "10");
    EXPECT_EQ(view.Text(Label::CurrentRateUnit), "Bytes");
    EXPECT_EQ(view.Text(Label::ConnectionStatus), "[3] Connecting");
    EXPECT_EQ(view.Text(Label::GeneralStatus), "/");
}

// The finish text counts distinct saved paths and failed rows, so neither number can be read from
// the counter of finished rows.
TEST_F(EngineReportTest, FinishTextCountsTheFilesSavedAndTheFailedAddresses)
{
    view.startText = QStringLiteral("http://site.example/");
    engine->Dump_Start();
    // The start row plus these 1,233 make 1,234. Each is claimed for worker 0 so that its report
    // comes from a row being fetched.
    for (int i = 0; i < 1233; ++i) {
        const qint64 row = Queue().AppendRow();
        SetOwner(row, QStringLiteral("0"));
    }
    // 1,200 rows written into 1,100 files (addresses that differ only in
    // their query share a file), 1 row skipped by a rule, 33 rows failed.
    for (qint64 row = 0; row < 1200; ++row) {
        // Rows 1,100 to 1,199 give the paths f0 to f99 once more. The saved paths act as a set, so
        // 1,200 entries count as 1,100 files.
        Worker(0)->Saved->Add(downloads.filePath(QStringLiteral("site.example/f%1.html").arg(row % 1100)));
        Bridge().Send_FileDownloadDone(row, QStringLiteral("text/html"), QStringLiteral("f.html"), 100);
    }
    // A skipped row is finished without a report of success or failure, so it appears in neither
    // number of the finish text.
    Bridge().Send_UpdateListRow(1200, QueueColumn::Owner, QStringLiteral("Done"));
    Bridge().Send_UpdateListRow(1200, QueueColumn::Type, QStringLiteral("[Exists]"));
    Bridge().Send_UpdateRowState(1200, RowState::Skipped());
    for (qint64 row = 1201; row < 1234; ++row)
        Bridge().Send_FileDownloadError(row, 404, QStringLiteral("Not Found"), 4);
    // A worker that is connected or holds a claimed row keeps the dump going. All rows are done by
    // now, so dropping the connection lets the finish go through.
    Worker(0)->isConnected = false;
    Bridge().Send_Finish(kErrors::kStatus_DownloadComplete(), QStringLiteral("IconNote"));
    EXPECT_TRUE(engine->IsIdle());
    EXPECT_EQ(view.Text(Label::GeneralStatus),
              QStringLiteral("Web site download complete. 1,100 file(s) dumped! 33 address(es) failed. "
                             "Saved in ")
                  + downloads.filePath("site.example"));
    // The report asked for the note icon, but failed addresses turn it into the alert icon.
    EXPECT_EQ(view.canvases.value(Canvas::StatusIcon), DumpPicture::Named(QStringLiteral("IconAlert")));
    // The reports make 1,200 + 33 = 1,233 finished rows; the skipped row brings the final count to
    // 1,234.
    EXPECT_EQ(view.Text(Label::DownloadCount), QStringLiteral("1,234/1,234")); // every row finished
    EXPECT_EQ(engine->SiteFolder(), downloads.filePath("site.example"));

    // Any other message passes unchanged.
    engine->Dump_Start();
    Worker(0)->isConnected = false;
    SetOwner(0, QStringLiteral("Done"));
    // The percent sign in the message has to come out as it went in.
    Bridge().Send_Finish(QStringLiteral("Other 100%"), QStringLiteral("IconAlert"));
    EXPECT_EQ(view.Text(Label::GeneralStatus), QStringLiteral("Other 100%"));
    EXPECT_EQ(view.canvases.value(Canvas::StatusIcon), DumpPicture::Named(QStringLiteral("IconAlert")));
    // The second dump saved nothing, so it has no site folder, and the folder of the first dump
    // must not linger.
    EXPECT_TRUE(engine->SiteFolder().isEmpty());
}

// The workers put these questions and reports to the engine through the bridge; the answers follow
// the engine's own flags at the time of the call.
TEST_F(EngineReportTest, CountersIconsAndQuestions)
{
    for (int i = 0; i < 3; ++i)
        Bridge().Send_IncrementErrorCount();
    EXPECT_EQ(view.Text(Label::Errors), QStringLiteral("3"));
    EXPECT_EQ(engine->HTTP_Errors, 3);

    Bridge().Send_UpdateSecure(true);
    EXPECT_EQ(view.canvases.value(Canvas::SecureIcon), DumpPicture::Named(QStringLiteral("Icon_Locked_Grey")));
    Bridge().Send_UpdateSecure(false);
    EXPECT_TRUE(view.canvases.value(Canvas::SecureIcon).IsNone());

    Bridge().Send_UpdateDocumentIcon(QStringLiteral("application/pdf"), QStringLiteral("http://s.example/a.pdf"));
    EXPECT_EQ(view.canvases.value(Canvas::StatusIcon),
              DumpPicture::FileType(QStringLiteral("application/pdf"), QStringLiteral("http://s.example/a.pdf"), 0));

    engine->Status_isPaused = true;
    EXPECT_TRUE(Bridge().Send_isPaused());
    // Paused and cancelled are separate answers: a paused dump must not look cancelled to a
    // worker.
    EXPECT_FALSE(Bridge().Send_isCancelled());
    engine->Status_isCancelled = true;
    EXPECT_TRUE(Bridge().Send_isCancelled());
}

// Host names do not tell letter case apart, paths do: "Guide.html" and
// "guide.html" are two files.
TEST_F(EngineReportTest, URLRegisterIgnoresTheLetterCaseOfTheHostOnly)
{
    // Asking also records: the first question about an address returns false and enters it, so the
    // same question then returns true.
    EXPECT_FALSE(Bridge().Send_isURLDuplicate(QStringLiteral("http://Site.example/a"), 0));
    EXPECT_TRUE(Bridge().Send_isURLDuplicate(QStringLiteral("http://Site.example/a"), 0));
    EXPECT_TRUE(Bridge().Send_isURLDuplicate(QStringLiteral("HTTP://SITE.EXAMPLE/a"), 0));
    EXPECT_FALSE(Bridge().Send_isURLDuplicate(QStringLiteral("SITE.example:8443/Guide.html"), 0));
    EXPECT_TRUE(Bridge().Send_isURLDuplicate(QStringLiteral("site.EXAMPLE:8443/Guide.html"), 0));
    // Each of these differs from the addresses before it by more than the case of the host: path
    // case, closing slash, scheme, fragment or query. Each is new once and then a duplicate, and
    // so is the empty text.
    for (const char* other :
         {"http://site.example/A", "site.example:8443/guide.html", "http://site.example/a/", "https://site.example/a",
          "http://site.example/a#top", "site.example/q?x=A", "site.example/q?x=a", ""}) {
        EXPECT_FALSE(Bridge().Send_isURLDuplicate(QString::fromUtf8(other), 0)) << other;
        EXPECT_TRUE(Bridge().Send_isURLDuplicate(QString::fromUtf8(other), 0)) << other;
    }
}

TEST_F(EngineReportTest, AnAddressMetNearerTheStartCountsAgainWithinADepthLimit)
{
    // The address was first met at depth 3; a free row takes a smaller
    // depth in place, a claimed or finished one is queued once more.
    struct Case {
        qint64 limit;
        qint64 depth;
        const char* owner;
        bool duplicate;
        const char* rowDepth;
    };
    // A second meeting counts only if its depth is below both the recorded 3 and the limit. With
    // limit 3, depth 2 counts; with limit 2, depth 2 does not. The limits 0 and 500 both mean no
    // limit, so depth is not looked at.
    const Case cases[] = {
        {3, 2, "", true, "2"},                                  // still queued: lowered in place
        {3, 1, "4", false, "3"},                                // being fetched: queued again
        {3, 2, "Done", false, "3"},                             // done at depth 3, its links never searched
        {3, 3, "", true, "3"},                                  // not nearer
        {3, 5, "Done", true, "3"},   {2, 2, "Done", true, "3"}, // nearer, but still not inside the limit
        {500, 1, "Done", true, "3"},                            // no limit: the depth never matters
        {0, 1, "Done", true, "3"},
    };
    int page = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.limit << " " << c.depth << " " << c.owner);
        engine->Settings().Prefs_DepthLevel = c.limit;
        // Each case takes a new page, because the register keeps the addresses of the cases before
        // it.
        const QString url = QStringLiteral("https://site.example/p%1.html").arg(++page);
        const QString key = url.mid(8);
        ASSERT_FALSE(Bridge().Send_isURLDuplicate(key, 3));
        Bridge().Send_NewURL(QString(), url, QString(), QString(), 1, 3);
        const qint64 row = Queue().Count() - 1;
        Bridge().Send_UpdateListRow(row, QueueColumn::Owner, QString::fromUtf8(c.owner));
        // False tells the caller to queue the address. For a free row the call returns true and
        // lowers the depth in the row itself, which is why the row is read straight afterwards.
        EXPECT_EQ(Bridge().Send_isURLDuplicate(key, c.depth), c.duplicate);
        EXPECT_EQ(Cell(row, QueueColumn::Depth), QString::fromUtf8(c.rowDepth));
        // Asked again at the same depth, the address is a duplicate.
        EXPECT_TRUE(Bridge().Send_isURLDuplicate(key, c.depth));
    }
}

// The syntax test and the register of known addresses are separate steps: the first only judges,
// the second also records.
TEST_F(EngineReportTest, EmailSyntaxAndDuplicates)
{
    struct Case {
        const char* address;
        bool valid;
    };
    // In these cases one @ needs text on both sides, and the host needs a dot that is neither
    // first nor last. An ending such as "e" or "ex-am" is refused. A space or an exclamation mark
    // passes before the @, but the exclamation mark fails after it.
    const Case cases[] = {
        {"john.doe@site.example", true}, {"John Doe@site.example", true},
        {"johnsite.example", false},     {"john@siteexample", false},
        {"john@.site.example", false},   {"john@site.example.", false},
        {"@site.example", false},        {"john.doe@", false},
        {"a@b@site.example", false},     {"jo(h)n@site.example", false},
        {"john@si_te.example", false},   {"john@site.e", false},
        {"john@site.ex-am", false},      {"jo\u00B7hn@site.example", false},
        {"jo!hn@site.example", true},    {"john@site!.example", false},
        {"JOHN@SITE.EXAMPLE", true},     {"j.o@site.example", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Bridge().Send_isEmailValid(QString::fromUtf8(c.address), QStringLiteral("http://p/"),
                                             QStringLiteral("T"), 3),
                  c.valid)
            << c.address;
    }
    // The syntax test records nothing: each valid address is still new.
    for (const Case& c : cases) {
        if (c.valid) {
            // This question does record. The five valid addresses differ even when letter case is
            // ignored, so none can pass for a duplicate of another.
            EXPECT_FALSE(engine->Mail_Duplicate(QString::fromUtf8(c.address))) << c.address;
        }
    }

    EXPECT_FALSE(Bridge().Send_isEmailDuplicate(QStringLiteral("a@b.example"), QStringLiteral("http://1/"),
                                                QStringLiteral("One")));
    // Letter case is ignored in the whole address, unlike in the path of a web address, and
    // another page and title do not make it new.
    EXPECT_TRUE(Bridge().Send_isEmailDuplicate(QStringLiteral("A@B.example"), QStringLiteral("http://2/"),
                                               QStringLiteral("Two")));
    EXPECT_TRUE(engine->Mail_Duplicate(QStringLiteral("a@b.EXAMPLE")));
    engine->Mail_Init();
    // This question also enters the address again, and the last check of the test needs it there.
    EXPECT_FALSE(engine->Mail_Duplicate(QStringLiteral("a@b.example")));

    // The register lives across dumps unless a start is made with the command key.
    view.startText = QStringLiteral("http://site.example/");
    engine->Dump_Start();
    engine->Dump_Stop();
    engine->Dump_Start();
    EXPECT_TRUE(engine->Mail_Duplicate(QStringLiteral("a@b.example")));
}
