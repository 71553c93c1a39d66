#pragma once
// The queue of a dump: one row per address to fetch, 16 columns (named in
// QueueColumn), a row picture (shown in the Picture column) and a tag on the
// cell of the Shown column (the link text). Rows are only appended while a
// dump runs and are named by number.
//
// The Owner and State columns hold no text of their own: a row keeps its
// owner as a RowOwner (free, claimed by a worker, done, cancelled) and its
// state as a RowState, and the columns show their captions. Every change of
// an owner goes through one writer, which keeps two indexes up to date: the
// rows not finished and the rows of each worker. So the questions the
// workers and the engine ask (first unfinished row from a mark, a worker's
// rows in a window, "anything left?") cost O(log n) instead of a walk over
// the rows.

#include "crawler/QueueColumn.h"
#include "crawler/RowState.h"
#include "dump/DumpPicture.h"
#include "crawler/RowOwner.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QSet>
#include <QString>
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <vector>

class QueueModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kColumns = QueueColumn::kCount;
    enum Role {
        TagRole = Qt::UserRole + 1, // Shown column: the link text
        PictureRole,                // Picture column: the row picture as a DumpPicture
        StateRole,                  // any column: the row's RowState
    };

    // A row as it is handed in (AppendRow, AppendRows): every new row is
    // free, so its owner column is not among its cells; its state column is
    // not either, the state is.
    struct Row {
        std::array<QString, kColumns> cells;
        RowState state;
        QString tag;
        DumpPicture picture;
    };

    explicit QueueModel(QObject* parent = nullptr);

    // --- Queue operations (a row or column outside the queue throws
    // platform::OutOfBoundsException) ---
    qint64 Count() const { return static_cast<qint64>(m_rows.size()); }
    // A cell's text; the owner and state columns give their captions.
    QString Cell(qint64 row, qint64 column) const;
    // Writes a cell's text; a text written to the owner column must be an
    // owner's caption (RowOwner::FromCaption), as the workers write it. The
    // state column takes no text (SetState): writing one throws
    // platform::TypeMismatchException.
    void SetCell(qint64 row, qint64 column, const QString& text);
    // The cells the engine and the window read and write by name.
    QString Address(qint64 row) const { return Cell(row, QueueColumn::Address); }
    QString Shown(qint64 row) const { return Cell(row, QueueColumn::Shown); }
    QString TypeText(qint64 row) const { return Cell(row, QueueColumn::Type); }
    const RowState& State(qint64 row) const;
    void SetState(qint64 row, const RowState& state);
    void SetDepth(qint64 row, qint64 depth) { SetCell(row, QueueColumn::Depth, QString::number(depth)); }
    const RowOwner& Owner(qint64 row) const;
    void SetOwner(qint64 row, const RowOwner& owner);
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
        void SetState(const RowState& state);
        void SetOwner(const RowOwner& owner);
        void SetPicture(const DumpPicture& picture);

    private:
        friend class QueueModel;
        RowEditor(QueueModel& model, qint64 row) : m_model(model), m_row(row) {}
        QueueModel& m_model;
        qint64 m_row;
    };
    void EditRow(qint64 row, const std::function<void(RowEditor&)>& edit);

    // --- Owner indexes ---
    // First row at or after `from` that is not done, or -1.
    qint64 FirstUnfinishedFrom(qint64 from) const;
    // Rows in [first, last] claimed by the worker.
    std::vector<qint64> RowsClaimedBy(qint64 worker, qint64 first, qint64 last) const;
    bool HasRowsClaimedBy(qint64 worker) const;
    qint64 FreeCount() const { return m_freeCount; }
    qint64 ClaimedCount() const { return m_claimedCount; }

    // How row pictures become icons (the window may install its own).
    void SetPictureResolver(std::function<QIcon(const DumpPicture&)> resolver);

    // --- QAbstractTableModel ---
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // How many distinct short texts the rows share (for tests).
    qint64 SharedTextCount() const { return m_sharedTexts.size(); }

    // A row keeps seven text columns in place (see QueueModel.cpp); every
    // other column lives in a block made when first written.
    static constexpr size_t kKeptCount = 7;

private:
    struct Extra {
        std::vector<std::pair<int, QString>> cells; // columns outside kKeptColumns
        DumpPicture picture;
    };
    struct StoredRow {
        std::array<QString, kKeptCount> kept;
        QString tag;
        std::unique_ptr<Extra> extra;
        RowState state;
        RowOwner owner;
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
    void indexOwner(qint64 row, const RowOwner& owner);
    void unindexOwner(qint64 row, const RowOwner& owner);
    void writeOwner(qint64 row, const RowOwner& owner);
    void writeCell(qint64 row, int column, const QString& text);
    void rowChanged(qint64 row);

    std::deque<StoredRow> m_rows;
    qint64 m_announced = 0;        // rows views know of (rowCount)
    bool m_announceQueued = false; // an AnnounceRows is posted
    QSet<QString> m_sharedTexts;
    std::set<qint64> m_unfinished;              // not done
    QHash<qint64, std::set<qint64>> m_byWorker; // worker -> the rows it has claimed
    qint64 m_freeCount = 0;
    qint64 m_claimedCount = 0;
    std::function<QIcon(const DumpPicture&)> m_resolver;
};
