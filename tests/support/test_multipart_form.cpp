// The multipart body of the review and ticket posts, byte for byte, and the
// boundaries they are cut with.

#include "support/MultipartForm.h"
#include "support/ReviewForm.h"
#include "support/TicketForm.h"
#include "testkit/QtPrinters.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// Builds the expected bodies by hand and compares them with what the form code produces for a
// fixed boundary, so the wire format is pinned down apart from the code that writes it. Review and
// ticket entries are first turned into ordered field lists, which one shared function then writes
// as multipart text. Field order counts, since whole bodies are compared. This boundary has the
// same shape as a generated one: the 16-character prefix and 22 more.
const QString kBoundary = QStringLiteral("----FormBoundaryAbC123xyz789QRS456tuv0");

// One field as it must appear in the body. The delimiter is two hyphens and then the boundary,
// which itself starts with four, so six stand in a row. The blank line ends the part's headers,
// and the CR LF after the value belongs to the next delimiter.
QByteArray part(const char* name, const QByteArray& value)
{
    return "--" + kBoundary.toUtf8() + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value
           + "\r\n";
}

} // namespace

TEST(MultipartForm, BoundariesAreFreshAndOfTheRightForm)
{
    QSet<QString> seen;
    QSet<QChar> charactersUsed;
    const QString alphabet = QString::fromLatin1(kBoundaryAlphabet);
    ASSERT_EQ(alphabet.size(), 62);
    for (int i = 0; i < 2000; ++i) {
        const QString boundary = GetBoundary();
        ASSERT_EQ(boundary.size(), 38) << boundary.toStdString();
        ASSERT_TRUE(boundary.startsWith(QStringLiteral("----FormBoundary"))) << boundary.toStdString();
        // Skips the 16 characters of the prefix and checks the 22 that vary.
        for (const QChar c : boundary.mid(16)) {
            ASSERT_TRUE(alphabet.contains(c)) << boundary.toStdString();
            charactersUsed.insert(c);
        }
        seen.insert(boundary);
    }
    // With 22 characters drawn from 62, a repeat within 2,000 boundaries is practically ruled out
    // unless the generator repeats itself.
    EXPECT_EQ(seen.size(), 2000);         // a new one for every post
    // 2,000 boundaries draw 44,000 characters, about 710 for each one in the alphabet. One that
    // never turns up points to a range that stops short.
    EXPECT_EQ(charactersUsed.size(), 62); // every character of the alphabet turns up
}

TEST(MultipartForm, ReviewBodyByteForByte)
{
    // Rating 2, empty title and review, anonymous: every field is there, the
    // empty values directly followed by the line end.
    ReviewEntry review;
    review.score = 2;
    review.language = QStringLiteral("US");
    review.name = QStringLiteral("Ann");
    review.email = QStringLiteral("ann@example.org");
    review.anonymous = true;
    // The entry has no sku or source; ReviewFormFields adds them. The field "public" is the
    // reverse of anonymous, hence "0" here. The closing delimiter has two more hyphens and no line
    // end after it.
    const QByteArray expected = part("sku", "5") + part("score", "2") + part("title", "") + part("review", "")
                                + part("language", "US") + part("name", "Ann") + part("email", "ann@example.org")
                                + part("source", "Quarrow") + part("public", "0") + "--" + kBoundary.toUtf8() + "--";
    EXPECT_EQ(MultipartForm(kBoundary, ReviewFormFields(review)), expected);

    review.anonymous = false;
    EXPECT_TRUE(MultipartForm(kBoundary, ReviewFormFields(review)).contains(part("public", "1")));
}

TEST(MultipartForm, TicketBodyByteForByte)
{
    TicketEntry ticket;
    ticket.name = QStringLiteral("  Bob "); // sent as typed, not trimmed
    ticket.email = QStringLiteral("bob@example.org");
    ticket.system = QStringLiteral("win10 pro;MS Windows 10 Pro");
    ticket.severity = QStringLiteral("8;Miscellaneous");
    ticket.subject = QStringLiteral("Crash on start");
    ticket.message = QStringLiteral("Line one\nLine two");
    // Product, version, priority, submit and token are not in the entry but come from
    // TicketFormFields. The version is spelled out here, so this line must change along with the
    // program's. The token is fetched by a separate call, which works only because HelpDeskToken
    // gives the same text each time.
    const QByteArray expected = part("name", "  Bob ") + part("email", "bob@example.org") + part("product", "5;Quarrow")
                                + part("version", "3.4.6") + part("system", "win10 pro;MS Windows 10 Pro")
                                + part("severity", "8;Miscellaneous") + part("subject", "Crash on start")
                                + part("message", "Line one\nLine two") + part("priority", "Normal")
                                + part("submit", "submit") + part("token", HelpDeskToken().toUtf8()) + "--"
                                + kBoundary.toUtf8() + "--";
    EXPECT_EQ(MultipartForm(kBoundary, TicketFormFields(ticket)), expected);
}

TEST(MultipartForm, ValuesGoAsTheyAreInUtf8)
{
    // Line ends, quotes, the boundary itself and non-ASCII text are not
    // escaped or encoded; a long text is not cut.
    const QString tricky = QStringLiteral("a\r\nb \"q\" --") + kBoundary + QStringLiteral(" \u00e9\u2605");
    // Well past the 1,024 characters the review counter allows for: that limit is not applied when
    // the body is built.
    const QString longText(3000, QLatin1Char('x'));
    const QByteArray body = MultipartForm(kBoundary, {{QStringLiteral("v"), tricky}, {QStringLiteral("w"), longText}});
    EXPECT_EQ(body, part("v", tricky.toUtf8()) + part("w", longText.toUtf8()) + "--" + kBoundary.toUtf8() + "--");
    // Without fields only the closing delimiter is left.
    EXPECT_EQ(MultipartForm(kBoundary, {}), "--" + kBoundary.toUtf8() + "--");
}

TEST(MultipartForm, ContentTypeNamesTheBoundary)
{
    // The header gives the boundary without the two hyphens that go before it in the body.
    EXPECT_EQ(MultipartContentType(kBoundary), "multipart/form-data; boundary=" + kBoundary.toUtf8());
}

TEST(MultipartForm, HelpDeskTokenIsTwentySixPrintableCharacters)
{
    const QString token = HelpDeskToken();
    ASSERT_EQ(token.size(), 26) << token.toStdString();
    // Allows codes 33 to 126, which leaves out the space, control characters and everything beyond
    // ASCII.
    for (const QChar c : token)
        EXPECT_TRUE(c.unicode() > 32 && c.unicode() < 127) << token.toStdString();
}
