// Which picture each star of the review form shows, and the star texts.

#include "support/StarRating.h"
#include "testkit/QtPrinters.h"

#include <gtest/gtest.h>

// Holds StarPictureFor to a table of ratings, then checks the picture names and the text StarsText
// gives for a rating. The table fixes which value wins: a final rating above 0 decides all five
// stars, and the preselected one counts while the final rating is 0.
TEST(StarRating, PictureForEveryStarByRatingAndPointer)
{
    using P = StarPicture;
    const struct {
        int finalRating;
        int preselected;
        P stars[5];
    } cases[] = {
        {0, 0, {P::Off, P::Off, P::Off, P::Off, P::Off}},
        {0, 4, {P::Hover, P::Hover, P::Hover, P::Hover, P::Off}},
        {0, 5, {P::Hover, P::Hover, P::Hover, P::Hover, P::Hover}},
        {3, 0, {P::On, P::On, P::On, P::Off, P::Off}},
        {3, 5, {P::On, P::On, P::On, P::Off, P::Off}}, // once clicked, the pointer no longer counts
        {1, 5, {P::On, P::Off, P::Off, P::Off, P::Off}},
        {5, 2, {P::On, P::On, P::On, P::On, P::On}},
    };
    for (const auto& c : cases) {
        // Stars count from 1 but the expected array from 0, so star 3 is compared with stars[2].
        for (int n = 1; n <= 5; ++n)
            EXPECT_EQ(StarPictureFor(n, c.finalRating, c.preselected), c.stars[n - 1])
                << "star " << n << " rating " << c.finalRating << " pointer " << c.preselected;
    }
    EXPECT_EQ(StarPictureName(P::On), QStringLiteral("Icon_Star_Rating_on"));
    EXPECT_EQ(StarPictureName(P::Hover), QStringLiteral("Icon_Star_Rating_blue"));
    EXPECT_EQ(StarPictureName(P::Off), QStringLiteral("Icon_Star_Rating_off"));
}

TEST(StarRating, StarTexts)
{
    EXPECT_EQ(StarsText(0), QStringLiteral("☆☆☆☆☆"));
    EXPECT_EQ(StarsText(1), QStringLiteral("★☆☆☆☆"));
    EXPECT_EQ(StarsText(4), QStringLiteral("★★★★☆"));
    EXPECT_EQ(StarsText(5), QStringLiteral("★★★★★"));
    // Ratings outside 0 to 5 are held at the nearer end: 9 reads like 5, -1 like 0.
    EXPECT_EQ(StarsText(9), QStringLiteral("★★★★★"));
    EXPECT_EQ(StarsText(-1), QStringLiteral("☆☆☆☆☆"));
}
