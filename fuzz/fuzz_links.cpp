// Fuzzes link finding's reading of a page: every record lies inside the
// page, in the page's order, none overlapping another; and a page whose every
// address is rewritten (escaped for where it stands, as re-linking writes
// it) reads back with the same records, in the same rows, an address that
// needs no percent escape reading back as it was written: escaping and
// tokenizing agree on any input.
// Input: one byte (bit 0: the page is read as Latin-1, else UTF-8), then the
// page.

#include "FuzzSupport.h"

#include "pagework/LinkRecords.h"
#include "pagework/LinkRelinker.h"

namespace {

const QUrl kPageAddress(QStringLiteral("https://site/docs/page.html"));

// The page with every address written as address; false when a record is
// out of place.
bool Rewritten(const QByteArray& page, const links::PageRecords& found, const QString& address, QByteArray* out)
{
    qsizetype end = 0;
    std::vector<links::ValueEdit> edits;
    for (const links::LinkRecord& record : found.records) {
        if (record.written.begin < end || record.written.end < record.written.begin || record.written.end > page.size())
            return false;
        if (!record.fragment.empty()
            && (record.fragment.begin < record.written.begin || record.fragment.end != record.written.end))
            return false;
        end = record.written.end;
        edits.push_back({record.written, links::WrittenFor(record, address)});
    }
    *out = links::ApplyEdits(page, edits);
    return true;
}

// Whether the rewritten page has the same records in the same rows.
bool SameRecords(const links::PageRecords& before, const links::PageRecords& after)
{
    if (after.records.size() != before.records.size())
        return false;
    for (std::size_t i = 0; i < before.records.size(); ++i)
        if (after.records[i].row != before.records[i].row)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Setup();
    if (size < 1)
        return 0;
    const links::PageCharset charset((data[0] & 1) ? links::PageCharset::Kind::Latin1 : links::PageCharset::Kind::Utf8);
    const QByteArray page(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    const links::PageRecords found = links::FindPageRecords(page, charset, kPageAddress);

    // An address that every place holds as it is, once escaped: it reads
    // back whole.
    const QString plain = QStringLiteral("new(1)&x.html");
    QByteArray rewritten;
    if (!Rewritten(page, found, plain, &rewritten))
        __builtin_trap();
    const links::PageRecords again = links::FindPageRecords(rewritten, charset, kPageAddress);
    if (!SameRecords(found, again))
        __builtin_trap();
    for (const links::LinkRecord& record : again.records)
        if (again.TargetOf(record).value != plain)
            __builtin_trap();

    // One made of what ends addresses, tags and values: the page keeps its
    // records.
    const QString hostile = QStringLiteral("a b'\"<>,=`\\\n\t(c);&amp; url(x) </style>\xE9.html");
    if (!Rewritten(page, found, hostile, &rewritten))
        __builtin_trap();
    if (!SameRecords(found, links::FindPageRecords(rewritten, charset, kPageAddress)))
        __builtin_trap();
    return 0;
}
