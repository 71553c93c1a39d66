// Page text clean-up before a page is searched and saved: empty lines and
// lines of a single blank or tab go, runs of blanks become one blank.
// (Conversion to UTF-8 for the double-byte interface languages happens when
// the page's bytes are read into text, see HTTP_Socket_Response.cpp.)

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
