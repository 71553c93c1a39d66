// The queue list's headings keep their measure between layouts; whatever
// changes what the headings look like makes them measure again, so they
// always end up the size Qt's own headings would have.

#include "dump/QueueHeader.h"
#include "dump/QueueModel.h"
#include "dump/QueueView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardItemModel>
#include <functional>

namespace {

// Qt's own measure of headings over the same model, font and shown columns.
QSize plainMeasure(const QueueView& view)
{
    // A fresh header has no earlier measure to reuse, so its hint reflects the model as it is now.
    QHeaderView plain(Qt::Horizontal);
    plain.setModel(view.model());
    plain.setFont(view.horizontalHeader()->font());
    // Qt leaves hidden sections out of the size hint, so the flags must match. The model is set
    // first because a header without sections ignores them.
    for (int column = 0; column < view.model()->columnCount(); ++column)
        plain.setSectionHidden(column, view.horizontalHeader()->isSectionHidden(column));
    return plain.sizeHint();
}

} // namespace

TEST(QueueHeader, MeasuresAgainWhenWhatItShowsChanges)
{
    QStandardItemModel model(3, 4);
    for (int column = 0; column < 4; ++column)
        model.setHeaderData(column, Qt::Horizontal, QStringLiteral("H%1").arg(column));
    QueueView view;
    view.setModel(&model);
    view.SetColumnWidths(QStringLiteral("20,*,40,40"));
    // With a plain QHeaderView in the view, the comparisons below would hold without testing
    // QueueHeader at all.
    ASSERT_NE(qobject_cast<QueueHeader*>(view.horizontalHeader()), nullptr);

    const QString tall = QStringLiteral("A long heading\nover two lines");
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The cases run in order on one model and view, each starting from what the last one left: the
    // tall heading in column 2 is still there when that column is hidden and shown again, and the
    // larger font stays to the end.
    const Case cases[] = {
        {"first measure", [] {}},
        {"rows added", [&] { model.appendRow(QList<QStandardItem*>{new QStandardItem(QStringLiteral("x"))}); }},
        {"heading text", [&] { model.setHeaderData(2, Qt::Horizontal, tall); }},
        {"heading's column hidden", [&] { view.SetColumnWidths(QStringLiteral("20,*,0,40")); }},
        {"column shown again", [&] { view.SetColumnWidths(QStringLiteral("20,*,40,40")); }},
        {"larger font",
         [&] {
             QFont font = view.font();
             font.setPointSizeF(font.pointSizeF() * 2.5);
             view.setFont(font);
         }},
        {"heading text back", [&] { model.setHeaderData(2, Qt::Horizontal, QStringLiteral("H2")); }},
        {"columns added",
         [&] {
             // The new column gets index 4 and must exist before its heading can be set.
             model.insertColumn(4);
             model.setHeaderData(4, Qt::Horizontal, tall);
             view.SetColumnWidths(QStringLiteral("20,*,40,40,30"));
         }},
        {"model reset",
         [&] {
             // Clearing drops the columns along with their headings, and setHeaderData refuses a
             // section beyond the column count, so the two columns are made first.
             model.clear();
             model.setColumnCount(2);
             model.setHeaderData(1, Qt::Horizontal, tall);
             view.SetColumnWidths(QStringLiteral("20,*"));
         }},
    };
    QSize previous;
    bool changedOnce = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        // Lets posted events run before the two sizes are compared.
        QApplication::processEvents();
        const QSize expected = plainMeasure(view);
        EXPECT_EQ(view.horizontalHeader()->sizeHint(), expected);
        // A default QSize is invalid, so the first case only sets the baseline and can't count as
        // a change.
        changedOnce = changedOnce || (previous.isValid() && expected != previous);
        previous = expected;
    }
    // The cases do change the measure (else they would prove nothing).
    EXPECT_TRUE(changedOnce);
}

TEST(QueueHeader, QueueListHeadingsMatchQtsMeasureWithTheWindowsColumns)
{
    // Declared before the view, so it outlives the view that points to it.
    QueueModel queue;
    QueueView view;
    view.setModel(&queue);
    view.SetColumnWidths(QStringLiteral("22,0,*,70,70"));
    // The rows arrive after the headings are set up and must leave their measure equal to Qt's.
    for (int i = 0; i < 50; ++i)
        queue.AppendRow();
    QApplication::processEvents();
    EXPECT_EQ(view.horizontalHeader()->sizeHint(), plainMeasure(view));
}
