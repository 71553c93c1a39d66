// Page text clean-up before a page is searched and saved: empty lines and
// lines of a single blank or tab go, runs of blanks become one blank.
// (Conversion to UTF-8 for the double-byte interface languages happens when
// the page's bytes are read into text, see HTTP_Socket_Response.cpp.)

#include "crawler/HTTP_Socket.h"

namespace {

// Replaces every occurrence of from by to, pass after pass, until none is left.
void replaceUntilGone(QString& text, const QString& from, const QString& to)
{
    do {
        text.replace(from, to);
    } while (text.contains(from));
}

} // namespace

QString HTTP_Socket::HTTP_CleanHTML(const QString& input)
{
    const QString place = QStringLiteral("HTTP_Socket.HTTP_CleanHTML");
    trace(place, QStringLiteral("IN"));
    QString text = input;
    const QString lb = LineBreak.isEmpty() ? crlf : LineBreak;
    replaceUntilGone(text, lb + lb, lb);
    replaceUntilGone(text, QStringLiteral("  "), QStringLiteral(" "));
    replaceUntilGone(text, lb + QLatin1Char(' ') + lb, lb);
    replaceUntilGone(text, lb + QLatin1Char('\t') + lb, lb);
    trace(place, QStringLiteral("OUT"));
    return text;
}
