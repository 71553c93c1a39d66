/*
 * Draws the download queue as a striped table with rows of one fixed height. The view sets up the
 * table, turns a width string into shown, hidden and stretched columns, and paints stripes below
 * the last row before the table paints its cells. Each cell then goes to the delegate, which fills
 * the background, picks a colour from the selection and the row's state, and draws an icon, text
 * or both. Icons, scaled pixmaps and text layouts are kept in the delegate's mutable caches, which
 * its const paint methods fill as cells are first drawn.
 */
#include "dump/QueueView.h"

#include "dump/QueueHeader.h"
#include "dump/QueueModel.h"
#include "dump/WindowPictures.h"
#include "shell/AppBase.h"
#include "shell/StripedRows.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>

QueueView::QueueView(QWidget* parent) : QTableView(parent)
{
    // Installed before the header settings further down, since horizontalHeader() must already
    // return this header when they are applied.
    setHorizontalHeader(new QueueHeader(this));
    setItemDelegate(new QueueDelegate(this));
    setShowGrid(false);
    setWordWrap(false);
    setAlternatingRowColors(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setDragEnabled(false);
    setAcceptDrops(false);
    setDropIndicatorShown(false);
    setFocusPolicy(Qt::StrongFocus);
    setTabKeyNavigation(false);
    setCornerButtonEnabled(false);
    setAttribute(Qt::WA_MacShowFocusRect, false);

    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(kRowHeight);
    verticalHeader()->setDefaultSectionSize(kRowHeight);

    QHeaderView* header = horizontalHeader();
    header->setSectionsClickable(false);
    header->setSortIndicatorShown(false);
    header->setHighlightSections(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setMinimumSectionSize(0);

    // The small system font.
    QFont small = font();
    // One point below the inherited size, but never under 7: 13 gives 12, 7.5 gives 7. A font
    // sized in pixels reports -1 and so also ends at 7.
    small.setPointSizeF(std::max(7.0, small.pointSizeF() - 1.0));
    setFont(small);
}

// Can be called before or after a model is set. With five columns, "20,*,0,60" shows column 0 at
// 20 pixels, stretches column 1, hides column 2, shows column 3 at 60 and hides column 4, which
// has no entry.
void QueueView::SetColumnWidths(const QString& widths)
{
    // Stored before the model check, because without a model there are no columns to size yet;
    // setModel applies the string later.
    m_widths = widths;
    if (!model())
        return;
    const QStringList parts = widths.split(QLatin1Char(','));
    QHeaderView* header = horizontalHeader();
    auto* headings = qobject_cast<QueueHeader*>(header);
    // Hiding goes through the QueueHeader when there is one, and straight to the table otherwise.
    const auto show = [&](int column, bool shown) {
        if (headings)
            headings->SetColumnShown(column, shown);
        else
            setColumnHidden(column, !shown);
    };
    for (int column = 0; column < model()->columnCount(); ++column) {
        const QString part = column < parts.size() ? parts.at(column).trimmed() : QStringLiteral("0");
        if (part == QLatin1String("*")) {
            show(column, true);
            header->setSectionResizeMode(column, QHeaderView::Stretch);
        } else {
            // toInt gives 0 for text that is not a number, so such an entry hides its column just
            // as 0 or a negative width does.
            const int width = part.toInt();
            show(column, width > 0);
            // Set for hidden columns too, so that a column stretched by an earlier width string
            // does not keep that mode.
            header->setSectionResizeMode(column, QHeaderView::Interactive);
            if (width > 0)
                setColumnWidth(column, width);
        }
    }
}

void QueueView::setModel(QAbstractItemModel* model)
{
    // The base class goes first, so that SetColumnWidths counts the columns of the new model. A
    // null model leaves the widths stored for the next one.
    QTableView::setModel(model);
    if (!m_widths.isEmpty())
        SetColumnWidths(m_widths);
}

void QueueView::paintEvent(QPaintEvent* event)
{
    // Stripes for the area past the last row first, so an empty or short
    // queue is striped all the way down; the rows paint over their part.
    {
        // This painter lives in its own block because it must be finished before
        // QTableView::paintEvent opens another one on the same viewport.
        QPainter painter(viewport());
        const int rows = model() ? model()->rowCount() : 0;
        int firstY = 0;
        if (rows > 0) {
            const int last = rows - 1;
            // The position is relative to the viewport and so follows scrolling: with three rows
            // of 20 pixels the rows end at 60 unscrolled, and at 45 when scrolled down by 15.
            firstY = rowViewportPosition(last) + rowHeight(last);
        }
        const QRect area = event->rect();
        // Skipped when the area to repaint ends above the first free pixel, as when only a changed
        // row is redrawn.
        if (firstY <= area.bottom())
            StripedRows::PaintEmptyArea(&painter, QRect(0, 0, viewport()->width(), viewport()->height()), rows, firstY,
                                        kRowHeight);
    }
    QTableView::paintEvent(event);
}

void QueueView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base class handles the click first, so its own change to the selection cannot undo the
    // one made below.
    QTableView::mouseDoubleClickEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !index.isValid())
        return;
    // The row double-clicked is the selected one, also when the command key
    // held for the click had toggled its selection off.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Sent last, so a receiver that reads the current row finds the one double-clicked.
    Q_EMIT DoublePressed(event->modifiers());
}

QColor QueueDelegate::TextColor(int column, bool selected, const RowState& state)
{
    // Tested before the selection, so these two cells stay red in a selected row while its other
    // cells take the selected colour.
    if ((column == QueueColumn::Type || column == QueueColumn::State) && state.Is(RowState::Status::Failed))
        return kErrorText;
    return selected ? StripedRows::kSelectedText : StripedRows::kText;
}

QIcon QueueDelegate::FileTypeIcon(const QString& link) const
{
    // The same name rule as the file-type lookup: the last "/" segment, cut
    // at "?", and its extension. Pictures are looked up once per extension.
    QString segment = link.section(QLatin1Char('/'), -1);
    // The "/" cut comes before the "?" cut: "pics/a.JPG?x=1" becomes "a.JPG?x=1", then "a.JPG",
    // and gives the key ".jpg".
    segment = segment.section(QLatin1Char('?'), 0, 0);
    const int dot = segment.lastIndexOf(QLatin1Char('.'));
    // Links without a dot in the last segment all share the empty key, and so one icon.
    const QString key = dot >= 0 ? segment.mid(dot).toLower() : QString();
    auto it = m_typeIcons.constFind(key);
    if (it != m_typeIcons.constEnd())
        return *it;
    QIcon icon;
    if (HasMain())
        icon = Main().Map_SetIcon(QString(), link, 1, 16, 32);
    if (icon.isNull())
        icon = WindowPictures::Icon(QStringLiteral("Icon_Menu_WebPage"));
    // The fallback icon is stored as well, so no extension is looked up a second time.
    m_typeIcons.insert(key, icon);
    return icon;
}

void QueueDelegate::PaintIcon(QPainter* painter, const QIcon& icon, const QRect& rect) const
{
    if (icon.isNull())
        return;
    // The icon paints itself once into a transparent pixmap of the box's
    // size (so alignment and scaling are the icon's own); later cells copy it.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : qApp->devicePixelRatio();
    // The device pixel ratio is part of the key, so a window moved to a screen of another density
    // gets a pixmap drawn for it.
    const QString key
        = QStringLiteral("%1|%2x%3|%4").arg(icon.cacheKey()).arg(rect.width()).arg(rect.height()).arg(ratio);
    QPixmap pixmap;
    if (const QPixmap* cached = m_pixmaps.object(key)) {
        pixmap = *cached;
    } else {
        // Sized in device pixels: a 16 by 16 box at ratio 2 makes a 32 by 32 pixmap, which the
        // ratio set next lets draw as 16 by 16 again.
        pixmap = QPixmap(rect.size() * ratio);
        pixmap.setDevicePixelRatio(ratio);
        // A new pixmap has undefined contents, so it must be cleared before an icon with
        // transparent parts is painted on it.
        pixmap.fill(Qt::transparent);
        {
            QPainter inner(&pixmap);
            icon.paint(&inner, QRect(QPoint(0, 0), rect.size()));
        }
        // The cache owns the copy and may delete it on a later insert; the local pixmap shares the
        // same data and does not depend on it.
        m_pixmaps.insert(key, new QPixmap(pixmap));
    }
    painter->drawPixmap(rect.topLeft(), pixmap);
}

void QueueDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const bool selected = option.state & QStyle::State_Selected;
    const int row = index.row();
    const int column = index.column();
    StripedRows::PaintCellBackground(painter, option.rect, row, selected);

    // Only these two columns can turn red, so the others skip the model call and pass a default
    // state that TextColor ignores.
    const RowState state = (column == QueueColumn::Type || column == QueueColumn::State)
                               ? index.data(QueueModel::StateRole).value<RowState>()
                               : RowState();
    const QColor textColour = TextColor(column, selected, state);
    const QRect cell = option.rect;

    painter->save();
    painter->setClipRect(cell);
    painter->setFont(option.font);
    painter->setPen(textColour);

    if (column == QueueColumn::Picture) {
        const QVariant decoration = index.data(Qt::DecorationRole);
        QIcon icon;
        // A string is kept out of this branch even if it could convert to an icon, because it is a
        // picture name to be looked up below.
        if (decoration.canConvert<QIcon>() && decoration.typeId() != QMetaType::QString)
            icon = decoration.value<QIcon>();
        else if (decoration.typeId() == QMetaType::QString && !decoration.toString().isEmpty())
            icon = WindowPictures::Icon(decoration.toString());
        // Centres the 16 pixel box: a cell 30 wide and 20 high puts it 7 from the left and 2 from
        // the top. The cell's text is drawn only when there is no icon.
        if (!icon.isNull())
            PaintIcon(painter, icon,
                      QRect(cell.left() + (cell.width() - 16) / 2, cell.top() + (cell.height() - 16) / 2, 16, 16));
        const QString text = index.data(Qt::DisplayRole).toString();
        if (!text.isEmpty() && icon.isNull())
            PaintText(painter, cell.adjusted(4, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
    } else if (column == QueueColumn::Shown) {
        const QString link = index.data(QueueModel::TagRole).toString();
        PaintIcon(painter, FileTypeIcon(link), QRect(cell.left() + 2, cell.top() + 2, 16, 16));
        const QString text = index.data(Qt::DisplayRole).toString();
        // The icon covers pixels 2 to 17 of the cell, so text starting at 20 leaves a small gap.
        const QRect textRect = cell.adjusted(20, 0, -2, 0);
        PaintText(painter, textRect, Qt::AlignLeft | Qt::AlignVCenter, text, &option.fontMetrics);
    } else {
        const QString text = index.data(Qt::DisplayRole).toString();
        const Qt::Alignment align = (column == QueueColumn::State ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        PaintText(painter, cell.adjusted(4, 0, -4, 0), align, text);
    }
    painter->restore();
}

// The cache owns the layout returned, so the reference holds only until the next call, which may
// evict or clear it. elideWith is not part of the key and must therefore measure the same font as
// the one passed.
const QTextLayout& QueueDelegate::laidOut(const QFont& font, const TextKey& key, const QFontMetrics* elideWith) const
{
    // The font is not in the key either, so a change of font has to drop every kept layout.
    if (font != m_textFont) {
        m_texts.clear();
        m_textFont = font;
    }
    if (const QTextLayout* kept = m_texts.object(key))
        return *kept;
    // The same layout QPainter::drawText makes for one line: line breaks
    // and tabs become spaces, no width limit, trailing spaces count.
    QString line = elideWith ? elideWith->elidedText(key.text, Qt::ElideMiddle, key.elideWidth) : key.text;
    for (QChar& c : line) {
        if (c == u'\r' || c == u'\n' || c == u'\t')
            c = u' ';
    }
    auto* layout = new QTextLayout(line, font);
    layout->setCacheEnabled(true);
    QTextOption option = layout->textOption();
    option.setAlignment(Qt::AlignLeft);
    option.setTextDirection(key.direction);
    option.setFlags(option.flags() | QTextOption::IncludeTrailingSpaces);
    layout->setTextOption(option);
    layout->beginLayout();
    QTextLine first = layout->createLine();
    first.setLineWidth(0x01000000);
    first.setPosition(QPointF(0, 0));
    layout->endLayout();
    // Each entry costs 1 against a limit of 2048, so the insert cannot reject and delete the new
    // layout before it is returned.
    m_texts.insert(key, layout);
    return *layout;
}

void QueueDelegate::PaintText(QPainter* painter, const QRect& rect, Qt::Alignment alignment, const QString& text,
                              const QFontMetrics* elideWith) const
{
    // A text of several length variants (U+009C) is left to drawText, which
    // picks the variant that fits.
    if (text.isEmpty() || text.contains(QChar(0x9c))) {
        const QString shown = elideWith ? elideWith->elidedText(text, Qt::ElideMiddle, rect.width()) : text;
        painter->drawText(rect, int(alignment) | Qt::TextSingleLine, shown);
        return;
    }
    // Only elided text depends on the width. Other texts use -1, so resizing a column reuses their
    // layouts. Colour is not in the key because the line is drawn with the painter's current pen.
    const TextKey key{text, elideWith ? rect.width() : -1, painter->layoutDirection()};
    const QTextLayout& layout = laidOut(painter->font(), key, elideWith);
    const QTextLine line = layout.lineAt(0);
    const qreal width = line.naturalTextWidth();
    const qreal height = line.height();
    const qreal yOffset = (alignment & Qt::AlignVCenter) ? (rect.height() - height) / 2 : 0;
    // Right-aligned text 45 wide in a rect of 60 starts at 15. At 70 wide it starts at -10, so its
    // beginning is what the clip cuts off.
    const qreal xOffset = (alignment & Qt::AlignRight) ? rect.width() - line.horizontalAdvance() : 0;
    const qreal boundsLeft = (alignment & Qt::AlignRight) ? rect.width() - width : 0;
    const QRectF bounds(rect.x() + boundsLeft, rect.y() + yOffset, width, height);
    // The clip is set only for text that overflows, which spares the usual cell a save and
    // restore. Intersecting keeps the cell clip set in paint in force.
    const bool clip = !QRectF(rect).contains(bounds);
    if (clip) {
        painter->save();
        painter->setClipRect(rect, Qt::IntersectClip);
    }
    line.draw(painter, QPointF(rect.x() + xOffset, rect.y() + yOffset));
    if (clip)
        painter->restore();
}

QSize QueueDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // A constant, so asking for a size never measures text; the height matches the fixed row
    // height of the view.
    return QSize(50, QueueView::kRowHeight);
}
