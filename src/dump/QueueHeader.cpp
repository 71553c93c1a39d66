/*
 * Caches the heading's size hint between changes that can alter it. sizeHint measures on demand
 * and keeps the result, while signals from the header and its model, and certain widget events,
 * merely mark it stale through forget, so several changes in a row cost one new measurement.
 */
#include "dump/QueueHeader.h"

#include <QEvent>

QueueHeader::QueueHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    connect(this, &QHeaderView::sectionCountChanged, this, [this] { forget(); });
    // Hiding or showing a heading resizes its section.
    connect(this, &QHeaderView::sectionResized, this, [this] { forget(); });
}

QSize QueueHeader::sizeHint() const
{
    if (!m_measured) {
        m_sizeHint = QHeaderView::sizeHint();
        m_measured = true;
    }
    return m_sizeHint;
}

void QueueHeader::setModel(QAbstractItemModel* model)
{
    // Setting the same model again keeps the existing connections and the measure.
    if (model == this->model())
        return;
    // Drop the old model's connections, or its changes would still discard the measure.
    for (const QMetaObject::Connection& connection : m_modelConnections)
        disconnect(connection);
    m_modelConnections.clear();
    QHeaderView::setModel(model);
    forget();
    if (!model)
        return;
    // The generic lambda accepts signals with different parameter lists; the slot ignores their
    // arguments.
    const auto watch
        = [&](auto signal) { m_modelConnections.push_back(connect(model, signal, this, [this] { forget(); })); };
    watch(&QAbstractItemModel::headerDataChanged);
    watch(&QAbstractItemModel::modelReset);
    watch(&QAbstractItemModel::layoutChanged);
    watch(&QAbstractItemModel::columnsInserted);
    watch(&QAbstractItemModel::columnsRemoved);
    watch(&QAbstractItemModel::columnsMoved);
}

void QueueHeader::SetColumnShown(int column, bool shown)
{
    // True when the column is already in the wanted state.
    if (isSectionHidden(column) == !shown)
        return;
    setSectionHidden(column, !shown);
    forget();
}

bool QueueHeader::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::Polish:
    case QEvent::LanguageChange:
    case QEvent::LayoutDirectionChange:
    case QEvent::LocaleChange:
    case QEvent::ScreenChangeInternal:
        forget();
        break;
    default:
        break;
    }
    return QHeaderView::event(event);
}
