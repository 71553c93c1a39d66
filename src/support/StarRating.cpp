/*
 * Maps ratings to star pictures and star texts, without any state of its own.
 */
#include "support/StarRating.h"

#include <algorithm>

StarPicture StarPictureFor(int n, int finalRating, int preselectedRating)
{
    if (finalRating >= n)
        return StarPicture::On;
    // A click outranks pointing: with 2 clicked and 4 pointed at, stars 3 to 5 are Off; with
    // nothing clicked, stars 1 to 4 are Hover.
    if (finalRating == 0 && preselectedRating >= n)
        return StarPicture::Hover;
    return StarPicture::Off;
}

QString StarPictureName(StarPicture picture)
{
    switch (picture) {
    case StarPicture::On:
        return QStringLiteral("Icon_Star_Rating_on");
    case StarPicture::Hover:
        return QStringLiteral("Icon_Star_Rating_blue");
    case StarPicture::Off:
        break;
    }
    return QStringLiteral("Icon_Star_Rating_off");
}

QString StarsText(int filled)
{
    constexpr int kStars = 5;
    filled = std::clamp(filled, 0, kStars);
    return QString(filled, QChar(0x2605)) + QString(kStars - filled, QChar(0x2606));
}
