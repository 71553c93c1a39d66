// The quick searches and compares of short texts against Qt's own, on random
// texts that put the characters looked for on both sides of every 8-character
// block, at the ends and nowhere, with capitals, the long s, the Kelvin sign
// and characters above 0x8000.

#include "common/TextHelpers.h"
#include "pagework/TextScan.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// Lengths run from 0 to 39, giving texts shorter than one block, several blocks, and leftovers
// after the last. "@", "[", "`" and "{" stand directly beside the ranges A to Z and a to z, where
// a range check that is off by one would show.
QString RandomText(QRandomGenerator& random)
{
    static const char16_t kAlphabet[] = {u'a', u'Z',   u'A',   u'z',   u'/',   u'/',   u'.',   u'=', u':', u's', u'S',
                                         u'k', 0x017F, 0x212A, 0x00C9, 0x00E9, 0x8000, 0xFFFF, u'@', u'`', u'[', u'{'};
    QString text;
    const int size = static_cast<int>(random.bounded(40));
    for (int i = 0; i < size; ++i)
        text += QChar(kAlphabet[random.bounded(static_cast<int>(std::size(kAlphabet)))]);
    return text;
}

} // namespace

TEST(TextScan, SameAnswersAsQtOnRandomTexts)
{
    // The fixed seed repeats the same texts on every run, so a failure can be reproduced.
    QRandomGenerator random(1217);
    for (int round = 0; round < 20000; ++round) {
        const QString text = RandomText(random);
        const std::string shown = text.toStdString();
        for (const char16_t c : {u'/', u'=', u'.', char16_t(0x8000)}) {
            // The start runs from 0 to one past the text's length, so searches that begin at or
            // beyond the end are compared too.
            const qsizetype from = random.bounded(static_cast<int>(text.size()) + 2);
            ASSERT_EQ(links::FindIn(text, c, from), text.indexOf(QChar(c), from)) << shown;
            ASSERT_EQ(links::FindLastIn(text, c), text.lastIndexOf(QChar(c))) << shown;
        }
        // Folding alone is not enough: 0x00E9 folds to itself, yet the expected answer is false
        // because it is not ASCII.
        ASSERT_EQ(FoldsToItself(text),
                  text.toCaseFolded() == text
                      && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; }))
            << shown;
    }
}

TEST(TextScan, AnyOfFindsTheFirstOfItsCharacters)
{
    QRandomGenerator random(1218);
    // Sets of one, four and nine characters, and one with a character beyond ASCII.
    const std::vector<std::vector<char16_t>> sets = {
        {u'<'}, {u'<', u'u', u'U', u'@'}, {u'a', u'b', u'c', u'd', u'e', u'f', u'g', u'h', u'i'}, {0x017F, u's', u'S'}};
    for (int round = 0; round < 5000; ++round) {
        const QString text = RandomText(random) + QStringLiteral("<u@bi") + RandomText(random);
        for (const std::vector<char16_t>& set : sets) {
            const links::AnyOf any(set);
            const qsizetype from = random.bounded(static_cast<int>(text.size()) + 1);
            // The text's length stands for "not found". The loop runs backwards, so the last match
            // it stores is the first one at or after the start.
            qsizetype expected = text.size();
            for (qsizetype i = text.size() - 1; i >= from; --i)
                if (std::find(set.begin(), set.end(), text.at(i).unicode()) != set.end())
                    expected = i;
            ASSERT_EQ(any.Next(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), from), expected)
                << text.toStdString();
        }
    }
}
