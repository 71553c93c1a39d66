// E-mail tools: cleaning, taking the address out of a text, the syntax
// test, and the line and candidate rules of harvesting.

#include "pagework/MailHarvest.h"
#include "pagework/moMailTools.h"

#include <gtest/gtest.h>

using namespace moMailTools;

TEST(LinksMail, CleanText)
{
    // The "<" turns into a blank next to the one already there, hence two blanks in the result.
    // The one that ">" leaves at the end is trimmed.
    EXPECT_EQ(Mail_CleanText(QStringLiteral("From: John Smith <john@example.com>")),
              QStringLiteral("John Smith  john@example.com"));
    EXPECT_EQ(Mail_CleanText(QStringLiteral("from: John <j@x.org>")), QStringLiteral("John  j@x.org"));
    // "To:" is taken out even in the middle of a word, which leaves "Mail".
    EXPECT_EQ(Mail_CleanText(QStringLiteral("MailTo: a@b.cc")), QStringLiteral("Mail a@b.cc"));
    EXPECT_EQ(Mail_CleanText(QStringLiteral("x%20a@b.cc=3Dy")), QStringLiteral("x a@b.cc y"));
    // Each control character becomes a blank of its own, so "\r\n" gives two, while the tab in
    // front is trimmed away.
    EXPECT_EQ(Mail_CleanText(QStringLiteral("\ta@b.cc\r\nz")), QStringLiteral("a@b.cc  z"));
    EXPECT_EQ(Mail_CleanText(QString()), QString());
}

TEST(LinksMail, ExtractAddress)
{
    // An address with a dot in its host is preferred, even if one without a dot comes first;
    // root@localhost is returned only when nothing better is there. A full stop behind the address
    // stays part of it.
    const std::pair<const char*, const char*> cases[] = {
        {"mailto:someone@example.com", "someone@example.com"},
        {"write to <someone@example.com> today", "someone@example.com"},
        {"root@localhost or admin@example.org", "admin@example.org"},
        {"ask root@localhost", "root@localhost"},
        {"Mail me at me@example.com.", "me@example.com."},
        {"no address here", ""},
        {"", ""},
    };
    for (const auto& [text, address] : cases)
        EXPECT_EQ(Mail_ExtractAddress(QString::fromUtf8(text)), QString::fromUtf8(address)) << text;
}

TEST(LinksMail, SyntaxTest)
{
    // The part behind the last dot needs at least two characters and may hold a digit but no
    // hyphen: "t0p" passes, "t" and "t-d" do not. Signs such as "!" are accepted before the "@"
    // and refused behind it. A plain blank in the host passes, the printed blank symbol U+2420
    // does not.
    const std::pair<const char*, bool> cases[] = {
        {"first.last+tag@host.tld", true},
        {"a@host.t0p", true},
        {"a@ho_st.tld", false},
        {"a@my-host.tld", true},
        {"a@host.t-d", false},
        {"a@host.t", false},
        {"a@b@c.de", false},
        {"a@b.c@d", false},
        {"a@.host.tld", false},
        {"a@host.tld.", false},
        {"@host.tld", false},
        {"a.host.tld@", false},
        {"nodot@host", false},
        {"noat.host.tld", false},
        {"a@ho st.tld", true},
        {"a@ho\u2420st.tld", false},
        {"a(b)@host.tld", false},
        {"a!#$%&@host.tld", true},
        {"a@ho!st.tld", false},
        {"", false},
    };
    for (const auto& [address, valid] : cases)
        EXPECT_EQ(Mail_IsValidAddress(QString::fromUtf8(address)), valid) << address;
}

TEST(LinksMail, HarvestLinesAndCandidates)
{
    // "\r\n" counts as one break, so no empty line appears between "a" and "b".
    EXPECT_EQ(links::MailLines(QStringLiteral("a\r\nb\nc\rd")), (QStringList{"a", "b", "c", "d"}));
    // Header names count in any letter case but only at the very start of the line; the blank in
    // front of "Received:" below lets that line through.
    EXPECT_FALSE(links::Mail_ValidLine(QStringLiteral("rEcEiVeD: from x@y.z")));
    EXPECT_FALSE(links::Mail_ValidLine(QStringLiteral("Delivered-To: x@y.z")));
    EXPECT_TRUE(links::Mail_ValidLine(QStringLiteral(" Received: from x@y.z")));
    EXPECT_FALSE(links::Mail_ValidLine(QStringLiteral("by mx with ESMTP id <1@y.z>")));
    EXPECT_FALSE(links::Mail_ValidLine(QStringLiteral("by mx with esmtpa id <1@y.z>")));
    EXPECT_TRUE(links::Mail_ValidLine(QStringLiteral("write to a@b.cc")));
    // There is one candidate per "@", reaching from the "@" before it to the "@" after it, or to
    // the ends of the text. Neighbours therefore overlap: "b.cc and c" is in both.
    EXPECT_EQ(links::MailCandidates(QStringLiteral("a@b.cc and c@d.ee")),
              (QStringList{"a@b.cc and c", "b.cc and c@d.ee"}));
    EXPECT_TRUE(links::MailCandidates(QStringLiteral("nothing")).isEmpty());
}
