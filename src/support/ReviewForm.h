#pragma once
// What a review post sends: the fields of the review form in the order the
// maker's server reads them.

#include "support/MultipartForm.h"

#include <QString>

inline constexpr char kReviewPostPath[] = "/store/add_rating_and_review.php";

struct ReviewEntry {
    int score = 0; // the stars clicked, 1 to 5
    QString title;
    QString review;
    QString language; // the interface language code, e.g. "US"
    QString name;     // sent also when the review is anonymous
    QString email;
    bool anonymous = false;
};

// sku, score, title, review, language, name, email, source, public.
FormFields ReviewFormFields(const ReviewEntry& entry);
