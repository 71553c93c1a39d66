// The end of a text kept as a string of its own that shares the text's
// block: it reads as the copy would, lives on after the text, and a change
// to either leaves the other as it was.

#include "pagework/SharedTail.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

struct TailCase {
    const char* whole;
    qsizetype from;
};

const TailCase kTails[] = {
    {"https://site.example/docs/a.html", 0},
    {"https://site.example/docs/a.html", 8},
    {"https://site.example/docs/a.html", 20},
    {"https://site.example/docs/a.html", 32}, // the empty end
    {"x", 1},
    {"", 0},
};

std::string Text(const QString& text)
{
    return text.toStdString();
}

} // namespace

TEST(SharedTail, ReadsAsTheCopyAndSharesTheBlock)
{
    for (const TailCase& c : kTails) {
        SCOPED_TRACE(std::string(c.whole) + " from " + std::to_string(c.from));
        // Made at run time, as the result list's strings are.
        const QString whole = QString::fromUtf8(c.whole);
        const QString tail = pagework::SharedTail(whole, c.from);
        EXPECT_EQ(Text(tail), Text(whole.mid(c.from)));
        EXPECT_EQ(tail.size(), whole.size() - c.from);
        EXPECT_FALSE(tail.isNull());
        // Ended where the whole text ends, so it ends with its terminator.
        EXPECT_EQ(tail.utf16()[tail.size()], 0);
        if (!whole.isEmpty()) {
            EXPECT_EQ(tail.constData(), whole.constData() + c.from);
        }
    }
}

TEST(SharedTail, OutlivesTheTextAndChangesApart)
{
    for (const TailCase& c : kTails) {
        SCOPED_TRACE(std::string(c.whole) + " from " + std::to_string(c.from));
        const std::string expected = Text(QString::fromUtf8(c.whole).mid(c.from));

        // The tail keeps the block after the whole text lets it go.
        auto whole = std::make_unique<QString>(QString::fromUtf8(c.whole));
        QString tail = pagework::SharedTail(*whole, c.from);
        const QString tailOfTail = pagework::SharedTail(tail, tail.size() / 2);
        whole.reset();
        EXPECT_EQ(Text(tail), expected);
        EXPECT_EQ(Text(tailOfTail), expected.substr(expected.size() / 2));

        // A change to the tail while it shares the block changes a copy.
        tail.append(QStringLiteral("?q"));
        EXPECT_EQ(Text(tail), expected + "?q");
        EXPECT_EQ(Text(tailOfTail), expected.substr(expected.size() / 2));

        // And a change to the whole text leaves its tails alone.
        QString again = QString::fromUtf8(c.whole);
        const QString tailAgain = pagework::SharedTail(again, c.from);
        again.replace(0, again.size(), QStringLiteral("changed"));
        EXPECT_EQ(Text(tailAgain), expected);
    }
}
