#pragma once
// The review form's row of five stars: which picture each star shows, and
// the star texts used for ratings ("★★★☆☆").

#include <QString>

enum class StarPicture { Off, Hover, On };

// Star n (1 to 5) shows On within the clicked rating; while nothing is
// clicked (finalRating 0) it shows Hover within the star last pointed at;
// otherwise Off.
StarPicture StarPictureFor(int n, int finalRating, int preselectedRating);

// The picture's file name ("Icon_Star_Rating_on" and so on).
QString StarPictureName(StarPicture picture);

// Five characters: `filled` black stars (U+2605) then white stars (U+2606);
// filled is clamped to 0..5.
QString StarsText(int filled);
