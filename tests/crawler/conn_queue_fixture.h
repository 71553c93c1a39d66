#pragma once
// A stand-in for the dump window's side of the event bridge: a queue of
// rows with the window's answers to the 23 events, as the workers see them.

#include "crawler/HTTP_InterfaceHandler.h"
#include "crawler/QueueColumn.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace conntest {

struct QueueRow {
    QString cells[QueueColumn::kCount];
    QString picture;
};

class FakeQueue {
public:
    FakeQueue();

    HTTP_InterfaceHandler Bridge;
    std::vector<QueueRow> Rows;
    qint64 CurrentIndex = 0;
    bool Paused = false;
    int Errors = 0;
    int Cancels = 0;
    qint64 TotalBytes = 0;
    QStringList Progress;
    QList<QPair<QString, QString>> Finishes; // message, picture
    QList<qint64> DoneReports;               // rows reported done (FileDownloadDone)
    QList<qint64> DoneBytes;                 // the byte count of each of those reports
    QSet<QString> Seen;                      // addresses answered by isURLDuplicate
    QSet<qint64> Lockers;                    // workers whose lock took
    std::function<void()> OnFinish;

    // Appends a queued row for the address (address and shown columns, state "Queued...").
    qint64 Add(const QString& address, const QString& referer = QString());
    const QString& Cell(qint64 row, int column) const { return Rows.at(static_cast<size_t>(row)).cells[column]; }
    int DoneCount() const; // rows whose owner column holds "Done"
};

} // namespace conntest
