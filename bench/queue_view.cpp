// How the dump window's queue list behaves as the queue grows: the time to
// append a row while the list shows the queue, to change one row and have
// the list repaint, and to repaint a full screen of rows, at 1,000, 10,000
// and 100,000 rows. Each should stay flat as the queue grows.
//
//   QT_QPA_PLATFORM=offscreen ./bench_queue_view

#include "app/App.h"
#include "dump/Dlg_Quarrow.h"
#include "dump/DumpEngine.h"
#include "dump/QueueModel.h"
#include "dump/QueueView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QScrollBar>

#include <cstdio>

namespace {

void appendRow(QueueModel& queue, qint64 n)
{
    const QString address = QStringLiteral("https://www.example.com/folder%1/page%2.html").arg(n % 97).arg(n);
    const qint64 row = queue.AppendRow();
    queue.EditRow(row, [&](QueueModel::RowEditor& edit) {
        edit.Set(QueueColumn::Address, address);
        edit.Set(QueueColumn::Shown, address);
        edit.SetState(RowState::Queued());
        edit.SetPicture(DumpPicture::Named(QStringLiteral("IconNote")));
    });
    queue.SetTag(row, QStringLiteral("page%1.%2").arg(n).arg(n % 3 == 0 ? "png" : "html"));
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    App app;
    Dlg_Quarrow window;
    window.resize(900, 700);
    window.show();
    QApplication::processEvents();
    QueueModel& queue = window.Engine().Queue();
    QueueView* view = window.LB_Queue;

    std::printf("%10s %16s %20s %18s\n", "rows", "append (us/row)", "row change (us)", "full repaint (ms)");
    qint64 rows = 0;
    for (const qint64 target : {1000LL, 10000LL, 100000LL}) {
        QElapsedTimer clock;
        const qint64 first = rows;
        clock.start();
        while (rows < target) {
            appendRow(queue, rows++);
            if (rows % 64 == 0)
                QApplication::processEvents(); // the list catches up as it would between reports
        }
        QApplication::processEvents();
        const double appendUs = double(clock.nsecsElapsed()) / 1000.0 / double(rows - first);

        // One row in the middle of the screen changes, as a report does.
        view->scrollTo(queue.index(int(rows / 2), 2), QAbstractItemView::PositionAtCenter);
        QApplication::processEvents();
        const int changes = 500;
        clock.restart();
        for (int i = 0; i < changes; ++i) {
            queue.SetState(rows / 2, RowState::Saved(qint64{i} * 1024));
            QApplication::processEvents(); // paints what changed: the one row
        }
        const double changeUs = double(clock.nsecsElapsed()) / 1000.0 / changes;

        // A full screen of rows painted again, none of them changed (what a
        // paced repaint costs when the list scrolled or was uncovered).
        QPixmap screen(view->viewport()->size());
        clock.restart();
        const int repaints = 200;
        for (int i = 0; i < repaints; ++i)
            view->viewport()->render(&screen);
        const double repaintMs = double(clock.nsecsElapsed()) / 1e6 / repaints;

        std::printf("%10lld %16.1f %20.1f %18.2f\n", static_cast<long long>(rows), appendUs, changeUs, repaintMs);
    }
    return 0;
}
