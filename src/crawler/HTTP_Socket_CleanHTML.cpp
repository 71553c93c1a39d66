// Page text clean-up for what is read out of a page's text (its title, its
// e-mail addresses): empty lines and lines of a single blank or tab go, runs
// of blanks become one blank. The saved page is never cleaned up.

#include "crawler/HTTP_Socket.h"

#include "pagework/PageCleaner.h"

QString HTTP_Socket::HTTP_CleanHTML(const QString& input)
{
    const QString place = QStringLiteral("HTTP_Socket.HTTP_CleanHTML");
    trace(place, QStringLiteral("IN"));
    // One pass per step (same result as replacing until nothing is left).
    const QString text = links::CleanPageText(input, LineBreak.isEmpty() ? crlf : LineBreak);
    trace(place, QStringLiteral("OUT"));
    return text;
}
