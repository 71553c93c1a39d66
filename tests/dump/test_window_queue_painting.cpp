// How the queue list paints: stripes from the top also where there are no
// rows, the selected row in blue, failed rows' type and state in red.

#include "WindowTestFixture.h"

#include "dump/QueueModel.h"
#include "dump/QueueView.h"
#include "shell/StripedRows.h"

#include <QHeaderView>
#include <QImage>
#include <QPainter>

using windowtest::WindowTest;

namespace {

// Checks the queue's painting by reading pixels. The colour rule is tested alone through
// QueueDelegate::TextColor, then on a grabbed viewport whose rows are written straight into the
// engine's queue model, with no dump running. The last test draws each text twice through one
// delegate and once through QPainter, and requires identical images; the delegate has to be the
// same one, since it holds the kept texts.
QImage grabViewport(QueueView* view)
{
    return view->viewport()->grab().toImage();
}

// The colour of a row's background, sampled at a point with no text.
QColor rowBackground(const QImage& image, int row)
{
    // One pixel below the row's top edge and two from the left, so row 3 is sampled at y = 3 *
    // kRowHeight + 1.
    return image.pixelColor(2, row * QueueView::kRowHeight + 1);
}

bool hasColour(const QImage& image, const QRect& area, const QColor& colour)
{
    // QRect's bottom and right are the last pixels inside it, hence <=. The match is exact, so a
    // text is found only if some stroke covers a whole pixel; smoothed edges are blends and do not
    // count.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

} // namespace

TEST(QueuePainting, TextColours)
{
    const QColor black(0, 0, 0), white(255, 255, 255), red(0xC8, 0x34, 0x00);
    // Red needs both a failed state and column 3 or 4, and it wins over the selection. Otherwise
    // the selection alone decides: white when selected, black when not. That is why column 0 of a
    // selected failed row is white.
    const struct {
        int column;
        bool selected;
        RowState state;
        QColor expected;
    } cases[] = {
        {2, false, RowState::Failed(404), black},
        {3, false, RowState::Failed(404), red},
        {4, false, RowState::Failed(404), red},
        {4, true, RowState::Failed(404), red}, // red also on the blue of a selected row
        {4, true, RowState::Saved(12800), white},
        {4, false, RowState::Retrying(5), black}, // retried after an error, not failed
        {3, false, RowState::Failed(500), red},
        {0, true, RowState::Failed(404), white},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QueueDelegate::TextColor(c.column, c.selected, c.state), c.expected)
            << c.column << " " << c.selected << " " << c.state.Caption().toStdString();
}

TEST_F(WindowTest, RowsAreStripedSelectedBlueAndFailedRed)
{
    Dlg_Quarrow* window = NewWindow();
    window->show();
    QApplication::processEvents();
    QueueView* view = window->LB_Queue;

    // An empty list is striped from the top, grey first.
    QImage image = grabViewport(view);
    EXPECT_EQ(rowBackground(image, 0), StripedRows::kEven);
    EXPECT_EQ(rowBackground(image, 1), StripedRows::kOdd);
    EXPECT_EQ(rowBackground(image, 6), StripedRows::kEven);

    QueueModel& queue = window->Engine().Queue();
    // Rows 0 and 1 are saved and row 2 has failed, so the selected row and the red row are
    // different ones.
    for (int i = 0; i < 3; ++i) {
        const qint64 row = queue.AppendRow();
        queue.SetCell(row, QueueColumn::Shown, QStringLiteral("https://a.example/%1").arg(i));
        queue.SetCell(row, QueueColumn::Type, i == 2 ? QStringLiteral("Not Found") : QStringLiteral("text/html"));
        queue.SetState(row, i == 2 ? RowState::Failed(404) : RowState::Saved(1024));
    }
    static_cast<DumpView&>(*window).SelectQueueRow(1);
    // Lets the view take in the new rows and the selection before it is grabbed again.
    QApplication::processEvents();
    image = grabViewport(view);
    EXPECT_EQ(rowBackground(image, 0), StripedRows::kEven);
    // The selection colour replaces the stripe, while the stripes of the rows around it keep their
    // places.
    EXPECT_EQ(rowBackground(image, 1), StripedRows::kSelected);
    EXPECT_EQ(rowBackground(image, 2), StripedRows::kEven);
    EXPECT_EQ(rowBackground(image, 3), StripedRows::kOdd); // past the last row

    // The area runs from the left of Type to the right edge of State, the two columns where red
    // may appear.
    const int typeLeft = view->columnViewportPosition(QueueColumn::Type);
    const int stateRight = view->columnViewportPosition(QueueColumn::State) + view->columnWidth(QueueColumn::State);
    const QColor red(0xC8, 0x34, 0x00);
    auto rowArea = [&](int row) {
        return QRect(typeLeft, row * QueueView::kRowHeight, stateRight - typeLeft, QueueView::kRowHeight);
    };
    EXPECT_TRUE(hasColour(image, rowArea(2), red));
    EXPECT_FALSE(hasColour(image, rowArea(0), red));
    EXPECT_TRUE(hasColour(image, rowArea(1), QColor(255, 255, 255))); // white text on blue
}

// Cell texts are laid out once and kept; painting a kept text must give the
// very pixels QPainter::drawText gives, in every case a cell meets.
TEST_F(WindowTest, KeptCellTextsPaintExactlyAsDrawText)
{
    QueueDelegate delegate;
    QFont font = QApplication::font();
    // One point below the application's font but never under 7: 9 gives 8, and 7.5 gives 7. A font
    // sized in pixels reports -1 and also ends at 7.
    font.setPointSizeF(std::max(7.0, font.pointSizeF() - 1.0));
    const QFontMetrics metrics(font);
    const QString longAddress = QStringLiteral("https://www.example.org/a/rather/long/path/to/some/page-%1.html?x=1");
    const struct {
        const char* name;
        QString text;
        Qt::Alignment alignment;
        // The rectangles are stacked so that each fits the 220 by 200 image; the last one ends at
        // 180 + 19 = 199.
        QRect rect;
        bool elide;
    } cases[] = {
        {"short left", QStringLiteral("text/html"), Qt::AlignLeft, QRect(4, 0, 90, 20), false},
        {"size right", QStringLiteral("12.5 KB"), Qt::AlignRight, QRect(4, 20, 70, 20), false},
        {"wider than the cell, left", longAddress.arg(1), Qt::AlignLeft, QRect(3, 40, 60, 20), false},
        {"wider than the cell, right", QStringLiteral("[Error 404] Not Found on this server"), Qt::AlignRight,
         QRect(5, 60, 60, 20), false},
        {"trailing spaces, right", QStringLiteral("1 KB   "), Qt::AlignRight, QRect(0, 80, 90, 20), false},
        {"tab, line breaks", QStringLiteral("a\tb\r\nc\nd"), Qt::AlignLeft, QRect(2, 100, 120, 20), false},
        {"other scripts", QStringLiteral("página ünïcödé 日本語 עברית"), Qt::AlignLeft, QRect(1, 120, 200, 20), false},
        {"elided", longAddress.arg(2), Qt::AlignLeft, QRect(20, 140, 150, 20), true},
        {"elided, fits", QStringLiteral("https://a.example/"), Qt::AlignLeft, QRect(20, 160, 150, 20), true},
        {"odd height", QStringLiteral("Odd"), Qt::AlignLeft, QRect(4, 180, 50, 19), false},
    };
    for (const auto& c : cases)
        for (const Qt::LayoutDirection direction : {Qt::LayoutDirectionAuto, Qt::LeftToRight}) {
            // Both ways of drawing share the image format, font, pen, direction and clip, so a
            // differing pixel can only come from how the text was laid out.
            const auto paint = [&](bool kept) {
                QImage image(220, 200, QImage::Format_ARGB32_Premultiplied);
                image.fill(Qt::white);
                QPainter painter(&image);
                painter.setFont(font);
                painter.setPen(Qt::black);
                painter.setLayoutDirection(direction);
                // The clip is 4 pixels wider than the cell on either side, so text that runs over
                // the cell's edge is compared as well.
                painter.setClipRect(c.rect.adjusted(-4, 0, 4, 0));
                // PaintText shortens the text itself when it is given metrics, and a null pointer
                // means no shortening. For drawText the text is shortened beforehand, in the
                // middle.
                if (kept)
                    delegate.PaintText(&painter, c.rect, c.alignment | Qt::AlignVCenter, c.text,
                                       c.elide ? &metrics : nullptr);
                else
                    painter.drawText(c.rect, int(c.alignment | Qt::AlignVCenter) | Qt::TextSingleLine,
                                     c.elide ? metrics.elidedText(c.text, Qt::ElideMiddle, c.rect.width()) : c.text);
                return image;
            };
            const QImage expected = paint(false);
            QImage blank(expected.size(), expected.format());
            blank.fill(Qt::white);
            // Two blank images would be equal, so the reference must first prove that something
            // was drawn.
            ASSERT_NE(expected, blank) << c.name << ": nothing painted";
            EXPECT_EQ(paint(true), expected) << c.name << ": laid out";
            // The same text and cell again, now served from what the delegate kept. It also lives
            // on into the other layout direction, where a kept text must still come out right.
            EXPECT_EQ(paint(true), expected) << c.name << ": kept";
        }
}
