// Fuzzes link finding: the search object's own scanner must give exactly the
// matches of the regular expression its pattern describes, for every tag and
// attribute pair of the search table, on any page text.
// All the pairs searched in one pass must give, for the chosen pair, the same
// matches as its own searches.
// Input: one byte choosing the pair, then the page text.

#include "FuzzSupport.h"

#include "pagework/cURLExtractor.h"

#include <QRegularExpression>

#include <vector>

namespace {

struct Pair {
    const char* tag;
    const char* attribute;
    int kind;  // 0 tags with an attribute, 1 url(...), 2 @import "..."
};

const Pair kPairs[] = {
    {"IMG", "SRC", 0}, {"IMG", "LOWSRC", 0}, {"IMG", "DYNSRC", 0}, {"EMBED", "SRC", 0},
    {"INPUT", "SRC", 0}, {"XML", "SRC", 0}, {"BODY", "BACKGROUND", 0}, {"TABLE", "BACKGROUND", 0},
    {"TD", "BACKGROUND", 0}, {"SCRIPT", "SRC", 0}, {"APPLET", "CODEBASE", 0}, {"BGSOUND", "SRC", 0},
    {"URL", "", 1}, {"@IMPORT", "", 2}, {"A", "HREF", 0}, {"LINK", "HREF", 0}, {"META", "URL", 0},
    {"AREA", "HREF", 0}, {"FRAME", "SRC", 0}, {"IFRAME", "SRC", 0}, {"BASE", "HREF", 0},
};

QString TemplateOf(int kind)
{
    switch (kind) {
    case 1: return cURLExtractor::TemplateCSS1();
    case 2: return cURLExtractor::TemplateCSS2();
    default: return cURLExtractor::TemplateHTML();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Setup();
    if (size < 1)
        return 0;
    constexpr size_t kPairCount = sizeof kPairs / sizeof kPairs[0];
    const size_t chosen = data[0] % kPairCount;
    const Pair& pair = kPairs[chosen];
    const QString page = fuzz::Text(QByteArray(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1)));

    cURLExtractor scanner;
    scanner.SetPattern(QLatin1String(pair.tag), QLatin1String(pair.attribute), TemplateOf(pair.kind));
    // The expression backtracks heavily on long hostile pages: compare on
    // pages of a size it handles quickly, scan the longer ones alone.
    const bool compare = page.size() <= 2048;
    const QRegularExpression expression(scanner.SearchPattern(), QRegularExpression::CaseInsensitiveOption);
    if (!expression.isValid())
        __builtin_trap();

    // Walk the matches as the seekers do: each search goes on after the
    // address (group 2) of the match before.
    qsizetype from = 0;
    std::vector<cURLExtractor::Found> walked;
    bool found = scanner.Search(page);
    for (int turn = 0; turn < 100000; ++turn) {
        if (compare) {
            const QRegularExpressionMatch match = expression.match(page, from);
            if (match.hasMatch() != found)
                __builtin_trap();
            if (found) {
                for (int group = 1; group <= 3; ++group) {
                    if (match.capturedStart(group) != scanner.GroupStart(group)
                        || match.capturedLength(group) != scanner.GroupLength(group))
                        __builtin_trap();
                }
            }
        }
        if (!found)
            break;
        walked.push_back({scanner.GroupStart(1), scanner.GroupStart(2), scanner.GroupLength(2)});
        from = scanner.GroupStart(2) + scanner.GroupLength(2);
        if (from > page.size() || scanner.GroupLength(2) < 1)
            __builtin_trap();  // an address is never empty and always moves the search on
        scanner.SetSearchStartPosition(from);
        found = scanner.SearchContinue();
    }

    if (found)
        return 0;  // the walk above stopped at its bound
    std::vector<cURLExtractor> all(kPairCount);
    for (size_t k = 0; k < kPairCount; ++k)
        all[k].SetPattern(QLatin1String(kPairs[k].tag), QLatin1String(kPairs[k].attribute), TemplateOf(kPairs[k].kind));
    const std::vector<std::vector<cURLExtractor::Found>> each = cURLExtractor::SearchEach(page, all);
    if (each.size() != kPairCount || each[chosen].size() != walked.size())
        __builtin_trap();
    for (size_t i = 0; i < walked.size(); ++i) {
        const cURLExtractor::Found& a = each[chosen][i];
        if (a.start != walked[i].start || a.address != walked[i].address || a.length != walked[i].length)
            __builtin_trap();
    }
    return 0;
}
