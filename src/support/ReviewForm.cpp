/*
 * Lists a review post's fields, in the order MultipartForm will write them. The anonymous flag is
 * sent inverted, as public "0", and does not hold back the name or email.
 */
#include "support/ReviewForm.h"

#include "shell/AppBase.h"

FormFields ReviewFormFields(const ReviewEntry& entry)
{
    return {
        {QStringLiteral("sku"), AppBase::ProductSKU()},
        {QStringLiteral("score"), QString::number(entry.score)},
        {QStringLiteral("title"), entry.title},
        {QStringLiteral("review"), entry.review},
        {QStringLiteral("language"), entry.language},
        {QStringLiteral("name"), entry.name},
        {QStringLiteral("email"), entry.email},
        {QStringLiteral("source"), AppBase::ProductName()},
        {QStringLiteral("public"), entry.anonymous ? QStringLiteral("0") : QStringLiteral("1")},
    };
}
