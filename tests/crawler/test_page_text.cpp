// A page's bytes read as text: on random bytes (valid and broken UTF-8 of
// every length, encoded surrogates, overlong forms, code points past the
// last, byte-order marks, truncated sequences), the same text and the same
// verdict as reading them with the UTF-8 decoder and falling back to one
// character per byte on any error.

#include "pagework/PageWork.h"

#include <QRandomGenerator>
#include <QStringDecoder>
#include <gtest/gtest.h>

namespace {

QString ReadByTheDecoder(const QByteArray& body, bool* utf8)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(body);
    *utf8 = !decoder.hasError();
    return *utf8 ? text : QString::fromLatin1(body);
}

} // namespace

TEST(PageText, SameTextAsTheDecoderOnRandomBytes)
{
    const QByteArrayList pieces = {
        "a", "<p>", " ", "\n", QByteArray(1, '\0'), "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xEF\xBB\xBF",
        "\xED\xA0\x80", "\xED\xBF\xBF", "\xC0\x80", "\xC1\xBF", "\xE0\x80\x80", "\xF0\x80\x80\x80", "\xF4\x90\x80\x80",
        "\xF5\x80\x80\x80", "\xF8\x88\x80\x80\x80", "\xFF", "\xFE", "\x80", "\xBF", "\xC3", "\xE2\x82", "\xF0\x9F\x98",
        "\xEF\xBF\xBE", "\xEF\xBF\xBF", "\xF4\x8F\xBF\xBF", "\xDF\xBF", "\xEE\x80\x80",
    };
    QRandomGenerator random(20261217);
    int broken = 0;
    for (int round = 0; round < 20000; ++round) {
        QByteArray body;
        const int count = static_cast<int>(random.bounded(12));
        for (int i = 0; i < count; ++i)
            body += pieces.at(random.bounded(pieces.size()));
        // Mostly plain text, so that valid pages are common too.
        if (random.bounded(2) == 0)
            body = QByteArray(static_cast<int>(random.bounded(40)), 'x') + body.left(4);
        bool expectedUtf8 = false;
        const QString expected = ReadByTheDecoder(body, &expectedUtf8);
        broken += expectedUtf8 ? 0 : 1;
        for (const QString& type : {QString(), QStringLiteral("text/html; charset=UTF-8")}) {
            bool utf8 = !expectedUtf8;
            const QString text = pagework::PageText(body, type, false, &utf8);
            ASSERT_EQ(utf8, expectedUtf8) << body.toHex().constData();
            ASSERT_EQ(text, expected) << body.toHex().constData();
        }
    }
    // Both verdicts were met many times.
    EXPECT_GT(broken, 2000);
    EXPECT_LT(broken, 18000);
}
