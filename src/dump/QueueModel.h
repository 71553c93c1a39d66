#pragma once
// The queue of a dump: one row per address to fetch, 16 text columns, a row
// picture (shown in column 0) and a tag on the cell of column 2 (the link
// text). Rows are only appended while a dump runs and are named by number.
//
// Column 15 is the owner column: empty = free, a worker number = claimed by
// that worker, "Done" = finished, "Cancelled" = cancelled (texts compared
// ignoring letter case). Every write of a cell goes through SetCell, which
// keeps three indexes up to date when the owner column changes: the rows not
// finished, the free rows and the rows of each owner. So the questions the
// workers and the engine ask (first unfinished row from a mark, first free
// row, a worker's rows in a window, "anything left?") cost O(log n) instead
// of a walk over the rows.

#include "dump/DumpPicture.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QString>
#include <QSet>
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <vector>

class QueueModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kColumns = 16;
    enum Column {
        ColPicture = 0,
        ColAddress = 1,
        ColShown = 2,
        ColType = 3,
        ColState = 4,
        ColSecure = 9,
        ColReferer = 10,
        ColDepth = 11,       // link depth of the address (see HTTP_InterfaceHandler::kDepthColumn)
        ColErrorMark = 13,
        ColRetries = 14,
        ColOwner = 15,
    };
    enum Role {
        TagRole = Qt::UserRole + 1,  // column 2: the link text
        PictureRole,                 // column 0: the row picture as a DumpPicture
    };

    // A row as it is handed in (AppendRow, AppendRows).
    struct Row {
        std::array<QString, kColumns> cells;
        QString tag;
        DumpPicture picture;
    };

    explicit QueueModel(QObject* parent = nullptr);

    // --- Queue operations (a row or column outside the queue throws
    // platform::OutOfBoundsException) ---
    qint64 Count() const { return static_cast<qint64>(m_rows.size()); }
    const QString& Cell(qint64 row, qint64 column) const;
    void SetCell(qint64 row, qint64 column, const QString& text);
    const QString& Tag(qint64 row) const;
    void SetTag(qint64 row, const QString& text);
    const DumpPicture& Picture(qint64 row) const;
    void SetPicture(qint64 row, const DumpPicture& picture);
    // Appends a row whose cells are all empty; returns its number.
    qint64 AppendRow();
    // Appends a filled row in one step; returns its number.
    qint64 AppendRow(Row row);
    // Appends many rows with one insertion notice: a whole range, or every
    // address one page queues, at once.
    void AppendRows(std::vector<Row> rows);
    // Appends a filled row that every queue operation sees at once, but that
    // views learn of later, together with the rows appended after it: at the
    // next AnnounceRows, AppendRow, AppendRows or Clear, or else when the
    // event loop next turns. The addresses a page queues one by one thus
    // reach the window as one insertion. Returns the row's number.
    qint64 QueueRow(Row row);
    // Tells views of the rows QueueRow appended since the last notice.
    void AnnounceRows();
    void Clear();

    // Several writes to one row with one change notification at the end.
    class RowEditor {
    public:
        void Set(int column, const QString& text);
        void SetPicture(const DumpPicture& picture);

    private:
        friend class QueueModel;
        RowEditor(QueueModel& model, qint64 row) : m_model(model), m_row(row) {}
        QueueModel& m_model;
        qint64 m_row;
    };
    void EditRow(qint64 row, const std::function<void(RowEditor&)>& edit);

    // --- Owner-column indexes ---
    // First row at or after `from` that is not finished, or -1.
    qint64 FirstUnfinishedFrom(qint64 from) const;
    // First free row at or after `from`, or -1.
    qint64 FirstFreeFrom(qint64 from) const;
    // Rows in [first, last] whose owner column equals `owner` (ignoring case).
    std::vector<qint64> RowsOwnedBy(const QString& owner, qint64 first, qint64 last) const;
    bool HasRowsOwnedBy(const QString& owner) const;
    qint64 FreeCount() const { return static_cast<qint64>(m_free.size()); }
    qint64 UnfinishedCount() const { return static_cast<qint64>(m_unfinished.size()); }
    // Rows held by some owner other than "Done", "Cancelled" or nobody.
    qint64 ClaimedCount() const { return m_claimedCount; }
    qint64 CancelledCount() const;

    static bool IsDoneText(const QString& owner);
    static bool IsCancelledText(const QString& owner);

    // How row pictures become icons (the window may install its own).
    void SetPictureResolver(std::function<QIcon(const DumpPicture&)> resolver);

    // --- QAbstractTableModel ---
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // How many distinct short texts the rows share (for tests).
    qint64 SharedTextCount() const { return m_sharedTexts.size(); }

    // A row keeps nine columns in place (see QueueModel.cpp); every other
    // column lives in a block made when first written.
    static constexpr size_t kKeptCount = 9;

private:
    struct Extra {
        std::vector<std::pair<int, QString>> cells;  // columns outside kKeptColumns
        DumpPicture picture;
    };
    struct StoredRow {
        std::array<QString, kKeptCount> kept;
        QString tag;
        std::unique_ptr<Extra> extra;
    };

    StoredRow& stored(qint64 row) { return m_rows[static_cast<size_t>(row)]; }
    const StoredRow& stored(qint64 row) const { return m_rows[static_cast<size_t>(row)]; }
    StoredRow toStored(Row&& row);
    // Stores a row at the end and indexes its owner; no notice to views.
    void storeRow(Row&& row);
    // A short text that recurs is kept once; others are returned as they are.
    QString shared(const QString& text);
    void storePicture(qint64 row, const DumpPicture& picture);
    void checkRow(qint64 row) const;
    void checkCell(qint64 row, qint64 column) const;
    void indexOwner(qint64 row, const QString& owner);
    void unindexOwner(qint64 row, const QString& owner);
    void writeCell(qint64 row, int column, const QString& text);
    void rowChanged(qint64 row);

    std::deque<StoredRow> m_rows;
    qint64 m_announced = 0;                       // rows views know of (rowCount)
    bool m_announceQueued = false;                // an AnnounceRows is posted
    QSet<QString> m_sharedTexts;
    std::set<qint64> m_unfinished;                // owner not "Done"
    std::set<qint64> m_free;                      // owner empty
    QHash<QString, std::set<qint64>> m_byOwner;   // case-folded owner -> rows (claimed and cancelled)
    qint64 m_claimedCount = 0;
    std::function<QIcon(const DumpPicture&)> m_resolver;
};
