// The quick searches and compares of short texts against Qt's own, on random
// texts that put the characters looked for on both sides of every 8-character
// block, at the ends and nowhere, with capitals, the long s, the Kelvin sign
// and characters above 0x8000.

#include "common/TextHelpers.h"
#include "pagework/LinkRules.h"
#include "pagework/TextScan.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

QString RandomText(QRandomGenerator& random)
{
    static const char16_t kAlphabet[] = {u'a', u'Z', u'A', u'z', u'/', u'/', u'.', u'=', u':', u's', u'S', u'k',
                                         0x017F, 0x212A, 0x00C9, 0x00E9, 0x8000, 0xFFFF, u'@', u'`', u'[', u'{'};
    QString text;
    const int size = static_cast<int>(random.bounded(40));
    for (int i = 0; i < size; ++i)
        text += QChar(kAlphabet[random.bounded(static_cast<int>(std::size(kAlphabet)))]);
    return text;
}

} // namespace

TEST(TextScan, SameAnswersAsQtOnRandomTexts)
{
    QRandomGenerator random(1217);
    for (int round = 0; round < 20000; ++round) {
        const QString text = RandomText(random);
        const QString other = random.bounded(2) ? RandomText(random) : text.toUpper();
        const std::string shown = text.toStdString() + " | " + other.toStdString();
        for (const char16_t c : {u'/', u'=', u'.', char16_t(0x8000)}) {
            const qsizetype from = random.bounded(static_cast<int>(text.size()) + 2);
            ASSERT_EQ(links::FindIn(text, c, from), text.indexOf(QChar(c), from)) << shown;
            ASSERT_EQ(links::FindLastIn(text, c), text.lastIndexOf(QChar(c))) << shown;
        }
        ASSERT_EQ(links::FindDoubled(text, u'/'), text.indexOf(QLatin1StringView("//"))) << shown;
        ASSERT_EQ(FoldsToItself(text), text.toCaseFolded() == text && std::all_of(text.cbegin(), text.cend(), [](QChar c) {
                                           return c.unicode() < 0x80;
                                       })) << shown;
        ASSERT_EQ(links::SameIgnoringCase(text, other), text.compare(other, Qt::CaseInsensitive) == 0) << shown;
        ASSERT_EQ(links::StartsIgnoringCase(text, other), text.startsWith(other, Qt::CaseInsensitive)) << shown;
        ASSERT_EQ(links::StartsIgnoringCase(text, other.left(3)), text.startsWith(other.left(3), Qt::CaseInsensitive)) << shown;
    }
}

TEST(TextScan, AnyOfFindsTheFirstOfItsCharacters)
{
    QRandomGenerator random(1218);
    const std::vector<std::vector<char16_t>> sets = {
        {u'<'}, {u'<', u'u', u'U', u'@'}, {u'a', u'b', u'c', u'd', u'e', u'f', u'g', u'h', u'i'}, {0x017F, u's', u'S'}};
    for (int round = 0; round < 5000; ++round) {
        const QString text = RandomText(random) + QStringLiteral("<u@bi") + RandomText(random);
        for (const std::vector<char16_t>& set : sets) {
            const links::AnyOf any(set);
            const qsizetype from = random.bounded(static_cast<int>(text.size()) + 1);
            qsizetype expected = text.size();
            for (qsizetype i = text.size() - 1; i >= from; --i)
                if (std::find(set.begin(), set.end(), text.at(i).unicode()) != set.end())
                    expected = i;
            ASSERT_EQ(any.Next(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), from), expected) << text.toStdString();
        }
    }
}

TEST(TextScan, WordMatchAnswersAsWordAtAtEveryPlace)
{
    QRandomGenerator random(1219);
    // Short and long words, with and without the letters that characters
    // outside ASCII also stand for, digits and marks.
    const QStringList words = {QStringLiteral("A"),    QStringLiteral("SRC"),        QStringLiteral("href"),
                               QStringLiteral("@IMPORT"), QStringLiteral("BACKGROUND"), QStringLiteral("codebase"),
                               QStringLiteral("Ks-_9"), QStringLiteral("sssssssssssssssssK"), QStringLiteral("")};
    for (int round = 0; round < 3000; ++round) {
        const QString& word = words.at(random.bounded(words.size()));
        // The word itself in mixed case, with the long s and the Kelvin
        // sign standing for "s" and "k", amid random text.
        QString written;
        for (QChar c : word) {
            const char16_t u = c.unicode();
            const int pick = static_cast<int>(random.bounded(4));
            if ((u | 0x20) == u's' && pick == 0)
                written += QChar(0x017F);
            else if ((u | 0x20) == u'k' && pick == 0)
                written += QChar(0x212A);
            else
                written += pick == 1 ? c.toUpper() : pick == 2 ? c.toLower() : c;
        }
        const QString text = RandomText(random) + written + RandomText(random) + (random.bounded(2) ? written : QString());
        const links::WordMatch match(word);
        const char16_t* t = reinterpret_cast<const char16_t*>(text.utf16());
        for (qsizetype at = -1; at <= text.size() + 1; ++at)
            ASSERT_EQ(match(t, text.size(), at), links::WordAt(text, at, word)) << word.toStdString() << " at " << at << " in " << text.toStdString();
    }
}
