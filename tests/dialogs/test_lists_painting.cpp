// How the lists window's rows look: stripes, the selected row's colour, a
// check mark that shows on a selected row too, and the list-name cell's
// double-arrow picture before the name, which is white on a selected row.

#include "ListsFixture.h"

#include "dialogs/ListsRowDelegate.h"
#include "platform/Pictures.h"
#include "testkit/SourceTree.h"

#include <QHeaderView>
#include <QImage>

using liststest::ListsTest;

namespace {

// Whether any pixel of the area is dark (as a check mark or text is).
bool HasDarkPixel(const QImage& image, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 100)
                return true;
    return false;
}

// Whether any pixel of the area stands out from the colour around it.
bool HasPixelUnlike(const QImage& image, const QRect& area, const QColor& background)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c(image.pixel(x, y));
            if (std::abs(c.red() - background.red()) + std::abs(c.green() - background.green())
                    + std::abs(c.blue() - background.blue())
                > 120)
                return true;
        }
    return false;
}

class ListsPaintingTest : public ListsTest {
protected:
    void SetUp() override
    {
        ListsTest::SetUp();
        platform::SetPictureFolderOverride(SourcePath(QStringLiteral("resources/pictures")));
    }
    void TearDown() override
    {
        platform::SetPictureFolderOverride({});
        ListsTest::TearDown();
    }
};

TEST_F(ListsPaintingTest, RowsAreStripedAndASelectedRowKeepsItsMarksVisible)
{
    OpenLists();
    AddRows({{"https://a.example/", "Default"}, {"https://b.example/", "News"}, {"https://c.example/", "News"}});
    lists->show();
    Select({1});
    ListsAddressList* list = lists->LB_Addresses;
    const QImage image = list->viewport()->grab().toImage();
    const int nameLeft = list->header()->sectionPosition(1);
    const auto rowRect = [&](int row) { return list->visualItemRect(list->topLevelItem(row)); };

    const QColor expected[] = {QColor(0xF5, 0xF5, 0xF5), QColor(0x2E, 0x8A, 0xF7), QColor(0xF5, 0xF5, 0xF5)};
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(rowRect(row).height(), ListsRowDelegate::kRowHeight);
        EXPECT_EQ(QColor(image.pixel(nameLeft - 10, rowRect(row).top() + 2)), expected[row]);
        // The check mark shows, on the blue row as well.
        EXPECT_TRUE(HasDarkPixel(image, QRect(rowRect(row).left() + 2, rowRect(row).top() + 4, 16, 12)));
        // The double-arrow picture before the name.
        EXPECT_TRUE(HasPixelUnlike(image, QRect(nameLeft, rowRect(row).top() + 3, 12, 12), expected[row]));
    }
    // The name is drawn black, and white on the selected row.
    EXPECT_TRUE(HasDarkPixel(image, QRect(nameLeft + 14, rowRect(0).top() + 3, 30, 13)));
    EXPECT_FALSE(HasDarkPixel(image, QRect(nameLeft + 14, rowRect(1).top() + 3, 30, 13)));
    // Past the last row the stripes go on: row 3 is odd, white.
    EXPECT_EQ(QColor(image.pixel(10, rowRect(2).bottom() + 5)), QColor(Qt::white));
}

} // namespace
