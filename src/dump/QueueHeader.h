#pragma once
// The column headings of the queue list. Qt measures every visible heading
// again each time the list lays out its rows (with a stretched column it
// forgets its measure on every layout), and a dump lays the list out once
// for every page whose addresses it queues. The headings only change with
// the font, the style, the heading texts or the columns shown, so the
// measure is kept until one of those changes.

#include <QHeaderView>
#include <vector>

class QueueHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit QueueHeader(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    void setModel(QAbstractItemModel* model) override;
    // Shows or hides a column; the measure follows.
    void SetColumnShown(int column, bool shown);

protected:
    bool event(QEvent* event) override;

private:
    void forget() { m_measured = false; }

    std::vector<QMetaObject::Connection> m_modelConnections;
    mutable QSize m_sizeHint;
    mutable bool m_measured = false;
};
