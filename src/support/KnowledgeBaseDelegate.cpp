/*
 * Draws the article list's cells on top of the shared striped delegate. The kind column is painted
 * entirely here, as background and picture; other columns go to the base class. For the flag
 * column initStyleOption centres the text and swaps the flag for letters when the font cannot draw
 * it.
 */
#include "support/KnowledgeBaseDelegate.h"

#include "platform/Pictures.h"
#include "support/KnowledgeBase.h"

#include <QHash>
#include <QPainter>
#include <QTextLayout>
#include <QWidget>

namespace {

constexpr char32_t kFirstIndicator = 0x1F1E6; // REGIONAL INDICATOR SYMBOL LETTER A
constexpr char32_t kLastIndicator = 0x1F1FF;

// Whether some installed font (fallbacks included) has glyphs for flags.
bool flagsDrawable(const QFont& font)
{
    // The answer is kept per font for the life of the program, so the text layout below is done
    // once for each font and not at each repaint.
    static QHash<QString, bool> known;
    const QString key = font.key();
    const auto found = known.constFind(key);
    if (found != known.constEnd())
        return *found;
    QTextLayout layout(QStringLiteral("\U0001F1FA\U0001F1F8"), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    bool drawable = true;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        // Glyph 0 is a font's sign for a missing character, so a single one means the flag cannot
        // be drawn.
        for (const quint32 glyph : run.glyphIndexes())
            drawable = drawable && glyph != 0;
    }
    known.insert(key, drawable);
    return drawable;
}

} // namespace

void KnowledgeBaseDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.column() != kArticleKindColumn) {
        StripedRows::Delegate::paint(painter, option, index);
        return;
    }
    // The base class's paint is skipped for this column, so the stripe or selection colour has to
    // be laid down here, even for a plain article without a picture.
    StripedRows::PaintCellBackground(painter, option.rect, index.row(), option.state & QStyle::State_Selected);
    const QString name = KindPictureName(index.data(kArticleKindRole).toString());
    if (name.isEmpty())
        return;
    const qreal ratio = option.widget ? option.widget->devicePixelRatioF() : 1.0;
    const QPixmap picture = platform::PicturePixmap(name, ratio);
    if (picture.isNull())
        return;
    // The size in logical units, not pixels: a picture 32 pixels wide at ratio 2 counts as 16,
    // matching the cell's coordinates.
    const QSizeF size = picture.deviceIndependentSize();
    painter->drawPixmap(KindPicturePosition(option.rect, size), picture);
}

QSize KnowledgeBaseDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = StripedRows::Delegate::sizeHint(option, index);
    // The width stays as the base class gives it; the height is fixed whatever the font.
    size.setHeight(kArticleRowHeight);
    return size;
}

QString KnowledgeBaseDelegate::FlagLetters(const QString& flag)
{
    QString letters;
    for (const char32_t c : flag.toUcs4()) {
        if (c >= kFirstIndicator && c <= kLastIndicator)
            letters += QLatin1Char(char('A' + (c - kFirstIndicator)));
        else
            letters += QString::fromUcs4(&c, 1);
    }
    return letters;
}

void KnowledgeBaseDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    // The base class goes first because it fills in the text and font that are tested and replaced
    // below.
    StripedRows::Delegate::initStyleOption(option, index);
    if (index.column() != kArticleFlagColumn)
        return;
    option->displayAlignment = Qt::AlignCenter;
    if (!option->text.isEmpty() && !flagsDrawable(option->font))
        option->text = FlagLetters(option->text);
}

QPointF KnowledgeBaseDelegate::KindPicturePosition(const QRect& cell, const QSizeF& picture)
{
    // Dividing by 2.0 keeps halves: a picture 16 high in a cell 21 high starts 2.5 below the
    // cell's top.
    return {qreal(cell.left()), cell.top() + cell.height() / 2.0 - picture.height() / 2.0};
}
