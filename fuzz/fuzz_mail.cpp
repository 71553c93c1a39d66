// Fuzzes the e-mail harvest of a page: no crash, no undefined behaviour, no
// slow input, and the same addresses in the same order as the harvest done
// with copies: every line, the header test by Qt's case-insensitive
// searches, every candidate split off, cleaned whole (Mail_CleanText) and
// cut at the blanks around its "@".
// Input: the page (UTF-8).

#include "FuzzSupport.h"

#include "pagework/MailHarvest.h"
#include "pagework/PageWork.h"
#include "pagework/moMailTools.h"

namespace {

bool HeaderLine(const QString& line)
{
    for (const char* start : {"Delivered-To:", "Message-id:", "Received:", "In-reply-to:", "X-Sender:", "References:"})
        if (line.startsWith(QLatin1StringView(start), Qt::CaseInsensitive))
            return true;
    return line.contains(QLatin1StringView("with ESMTPA id <"), Qt::CaseInsensitive)
           || line.contains(QLatin1StringView("with ESMTP id <"), Qt::CaseInsensitive);
}

// A candidate holds one "@": its address is the word of the cleaned text
// around it.
QString AddressOfCleaned(const QString& candidate)
{
    const QString t = moMailTools::Mail_CleanText(candidate);
    const qsizetype at = t.indexOf(QLatin1Char('@'));
    const qsizetype start = t.lastIndexOf(QLatin1Char(' '), at) + 1;
    const qsizetype blank = t.indexOf(QLatin1Char(' '), at);
    return t.mid(start, (blank < 0 ? t.size() : blank) - start).trimmed();
}

QStringList HarvestWithCopies(const QString& page)
{
    QStringList addresses;
    for (const QString& line : links::MailLines(page)) {
        if (HeaderLine(line))
            continue;
        const QStringList fields = line.split(QLatin1Char('@'));
        for (qsizetype j = 0; j + 1 < fields.size(); ++j)
            addresses << AddressOfCleaned(fields.at(j) + QLatin1Char('@') + fields.at(j + 1));
    }
    return addresses;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Setup();
    const QString page = fuzz::Text(fuzz::Split(data, size, 1).at(0));
    if (pagework::FindEmails(page) != HarvestWithCopies(page))
        __builtin_trap();
    (void)moMailTools::Mail_ExtractAddress(page);
    return 0;
}
