/*
 * Turns the bytes of a page or style sheet into link records in two passes. The first pass notes
 * where each address is written and which table row it matched: a token handler does this for
 * pages, a plain style scan for sheets. The second, Resolve, settles the base and then gives each
 * record the index of a target holding the decoded value, the resolved address and its key. The
 * base has to be known before other addresses are read, because it may stand later in the page
 * than they do. Records hold byte offsets, so they fit only the exact bytes that were read.
 */
#include "pagework/LinkRecords.h"

#include "pagework/CharacterReferences.h"
#include "pagework/CssScanner.h"
#include "pagework/LinkAddress.h"
#include "pagework/ValueForms.h"

#include <QHash>

#include <algorithm>
#include <array>

namespace links {

namespace {

using html::Range;

// Records keep pointers to these rows, so the table must live as long as the program. Tags must be
// lower case and begin with a letter from a to z, because RowsOfTag uses that letter as an array
// index. A row that uses one of the existing forms is picked up without further code.
constexpr SearchRow kTable[] = {
    {"base", "href", Seeker::Base, ValueForm::Address},
    // Resources.
    {"img", "src", Seeker::Resources, ValueForm::Address},
    {"img", "lowsrc", Seeker::Resources, ValueForm::Address},
    {"img", "dynsrc", Seeker::Resources, ValueForm::Address},
    {"embed", "src", Seeker::Resources, ValueForm::Address},
    {"input", "src", Seeker::Resources, ValueForm::Address},
    {"xml", "src", Seeker::Resources, ValueForm::Address},
    {"body", "background", Seeker::Resources, ValueForm::Address},
    {"table", "background", Seeker::Resources, ValueForm::Address},
    {"td", "background", Seeker::Resources, ValueForm::Address},
    {"script", "src", Seeker::Resources, ValueForm::Address},
    {"applet", "codebase", Seeker::Resources, ValueForm::Address, false},
    {"bgsound", "src", Seeker::Resources, ValueForm::Address},
    // Today's pictures and media, the same kind of resource as the rows above.
    {"img", "srcset", Seeker::Resources, ValueForm::SourceSet},
    {"source", "src", Seeker::Resources, ValueForm::Address},
    {"source", "srcset", Seeker::Resources, ValueForm::SourceSet},
    {"video", "src", Seeker::Resources, ValueForm::Address},
    {"video", "poster", Seeker::Resources, ValueForm::Address},
    {"audio", "src", Seeker::Resources, ValueForm::Address},
    {"object", "data", Seeker::Resources, ValueForm::Address},
    // Style text.
    {"", "url(", Seeker::Resources, ValueForm::Style},
    {"", "@import", Seeker::Resources, ValueForm::Style},
    // Links.
    {"a", "href", Seeker::Links, ValueForm::Address},
    {"link", "href", Seeker::Links, ValueForm::Address},
    {"meta", "content", Seeker::Links, ValueForm::Refresh},
    {"area", "href", Seeker::Links, ValueForm::Address},
    {"frame", "src", Seeker::Links, ValueForm::Address},
    {"iframe", "src", Seeker::Links, ValueForm::Address},
};

// The two comparisons must agree: both true picks the "url(" row, both false the "@import" row.
// The callers use the result without a null test, so both style rows have to stay in the table.
const SearchRow* StyleRow(css::StyleAddress::Form form)
{
    for (const SearchRow& row : kTable)
        if (row.form == ValueForm::Style && (row.attribute == "url(") == (form == css::StyleAddress::Form::Url))
            return &row;
    return nullptr;
}

// The rows of each tag, looked up once per tag of a page: by the tag's
// first letter, then its name.
const std::vector<const SearchRow*>* RowsOfTag(std::string_view tag)
{
    struct Tag {
        std::string_view name;
        std::vector<const SearchRow*> rows;
    };
    // Built on the first call and kept, so the pointers handed out stay good. "img" goes to index
    // 8 ('i' - 'a'), a bucket shared with "input" and "iframe", where its entry lists the src,
    // lowsrc, dynsrc and srcset rows in table order.
    static const auto kByLetter = [] {
        std::array<std::vector<Tag>, 26> byLetter;
        for (const SearchRow& row : kTable) {
            // Style rows have no tag, hence no first letter to index by; TakeStyle reaches them
            // through StyleRow instead.
            if (row.tag.empty())
                continue;
            std::vector<Tag>& tags = byLetter[std::size_t(row.tag[0] - 'a')];
            auto it = std::find_if(tags.begin(), tags.end(), [&](const Tag& t) { return t.name == row.tag; });
            if (it == tags.end())
                it = tags.insert(tags.end(), Tag{row.tag, {}});
            it->rows.push_back(&row);
        }
        return byLetter;
    }();
    // The range test keeps the array index within 0 to 25. It also means an upper-case name finds
    // nothing.
    if (tag.empty() || tag[0] < 'a' || tag[0] > 'z')
        return nullptr;
    for (const Tag& t : kByLetter[std::size_t(tag[0] - 'a')])
        if (t.name == tag)
            return &t.rows;
    return nullptr;
}

// Reads a page's tags into records (their addresses not yet worked out).
class RecordCollector : public html::TokenHandler {
public:
    RecordCollector(QByteArrayView page, std::vector<LinkRecord>& records) : m_page(page), m_records(records) {}

    // The tag's addresses in the order of its attributes.
    void OnStartTag(const html::StartTag& tag) override
    {
        // Null for a tag outside the table. The loop still runs then, since a style attribute
        // counts on any tag; that is why rows is tested only after the style case.
        const std::vector<const SearchRow*>* rows = RowsOfTag(tag.name);
        for (const html::Attribute& attribute : tag.attributes) {
            // An attribute without a value has nothing to record. One with an empty value goes on,
            // and an Address row records it with an empty range.
            if (!attribute.hasValue)
                continue;
            if (html::NameIs(m_page, attribute.name, "style")) {
                if (!attribute.value.empty())
                    TakeStyle(html::StructureBytes(Bytes(attribute.value), attribute.value.begin), &attribute);
                continue;
            }
            if (!rows)
                continue;
            for (const SearchRow* row : *rows)
                if (html::NameIs(m_page, attribute.name, row->attribute))
                    TakeRow(*row, attribute, tag);
        }
    }

    void OnRawText(std::string_view tagName, Range text) override
    {
        if (tagName == "style")
            TakeStyle(html::StructureBytes(Bytes(text), text.begin, false), nullptr);
    }

private:
    QByteArrayView Bytes(Range range) const { return m_page.sliced(range.begin, range.size()); }

    const html::Attribute* Find(const html::StartTag& tag, std::string_view name) const
    {
        for (const html::Attribute& attribute : tag.attributes)
            if (html::NameIs(m_page, attribute.name, name))
                return &attribute;
        return nullptr;
    }

    // attribute: the one the address is written in (null: a <style>).
    void Add(const SearchRow& row, Range written, const html::Attribute* attribute, bool whole, char styleQuote = 0)
    {
        // The target stays -1 here; RecordReader fills it in once the base is known, so TargetOf
        // must not be called on a record before that.
        LinkRecord record;
        record.row = &row;
        record.written = written;
        record.inAttribute = attribute != nullptr;
        record.attributeQuote = attribute ? attribute->quote : 0;
        // Callers pass whole as true only for the Address form. A srcset candidate or refresh
        // address is just part of its value, so emptying it does not empty the attribute.
        record.wholeUnquotedValue = whole && attribute && attribute->quote == 0;
        record.styleQuote = styleQuote;
        m_records.push_back(record);
    }

    void TakeRow(const SearchRow& row, const html::Attribute& value, const html::StartTag& tag)
    {
        if (row.seeker == Seeker::Base && m_baseTaken)
            return; // only the first base counts
        const html::Attribute* attribute = &value;
        switch (row.form) {
        case ValueForm::Address:
            // Set as soon as a base value is recorded, before anyone knows whether it resolves to
            // a web address, so Resolve meets one base record at most.
            if (row.seeker == Seeker::Base)
                m_baseTaken = true;
            Add(row, attribute->value, attribute, true);
            break;
        case ValueForm::SourceSet: {
            // The scan works on bytes.Bytes(), whose positions count from the start of that text;
            // PageOffset turns both ends of each range back into page offsets, which is what a
            // record must hold.
            const html::StructureBytes bytes(Bytes(attribute->value), attribute->value.begin);
            m_ranges.clear();
            html::SourceSetAddresses(bytes.Bytes(), m_ranges);
            for (const Range& r : m_ranges)
                Add(row, {bytes.PageOffset(r.begin), bytes.PageOffset(r.end)}, attribute, false);
            break;
        }
        case ValueForm::Refresh: {
            // The tag's whole attribute list is searched, so http-equiv may stand before or after
            // content. Without a matching http-equiv, the content is ordinary text and gives no
            // record.
            const html::Attribute* equiv = Find(tag, "http-equiv");
            if (!equiv || !html::NameIs(m_page, equiv->value, "refresh"))
                return;
            const html::StructureBytes bytes(Bytes(attribute->value), attribute->value.begin);
            if (const std::optional<Range> r = html::RefreshAddress(bytes.Bytes()))
                Add(row, {bytes.PageOffset(r->begin), bytes.PageOffset(r->end)}, attribute, false);
            break;
        }
        // Not reached from the tag rows: style rows have an empty tag and RowsOfTag leaves them
        // out.
        case ValueForm::Style:
            break;
        }
    }

    void TakeStyle(const html::StructureBytes& bytes, const html::Attribute* attribute)
    {
        m_style.clear();
        css::FindStyleAddresses(bytes.Bytes(), m_style);
        for (const css::StyleAddress& address : m_style)
            Add(*StyleRow(address.form),
                {bytes.PageOffset(address.written.begin), bytes.PageOffset(address.written.end)}, attribute, false,
                address.quote);
    }

    QByteArrayView m_page;
    std::vector<LinkRecord>& m_records;
    bool m_baseTaken = false;
    // Scratch lists, cleared before each use and kept as members so that their storage serves
    // again for the next attribute or tag.
    std::vector<Range> m_ranges;
    std::vector<css::StyleAddress> m_style;
};

// Works out what each record means. A page writes the same address many
// times (with many fragments): each written form before its fragment is
// read once.
class RecordReader {
public:
    RecordReader(QByteArrayView page, const PageCharset& charset, std::vector<LinkTarget>& targets)
        : m_page(page),
          m_charset(charset),
          m_targets(targets)
    {
    }

    // One reader must be given the same base on every call: the cache is keyed by the written
    // bytes and the kind of place, not by the base, so a second base would get addresses resolved
    // against the first.
    void Read(LinkRecord& record, const QUrl& base)
    {
        QByteArrayView raw = m_page.sliced(record.written.begin, record.written.size());
        const qsizetype hash = FragmentAt(raw, record.inAttribute);
        if (hash >= 0) {
            record.fragment = {record.written.begin + hash, record.written.end};
            raw = raw.first(hash);
        }
        // References at the value's end depend on what follows it: such
        // values are read each time.
        const bool cacheable = raw.indexOf('&') < 0;
        // The same bytes can mean different things by place, so each place has its own cache: 1
        // for a plain attribute, 2 for style text outside attributes, 3 for a style attribute.
        const int kind = (record.inAttribute ? 1 : 0) | (record.row->form == ValueForm::Style ? 2 : 0);
        if (cacheable) {
            // With "a.html#x" and then "a.html#y" in links, both leave "a.html" here, so the
            // second record takes the first one's target and differs only in its fragment.
            auto known = m_known[kind].constFind(raw);
            if (known != m_known[kind].cend()) {
                record.target = *known;
                return;
            }
        }
        LinkTarget target;
        target.value = Value(record, raw, record.written.begin + raw.size());
        // A "#" written as a reference.
        if (const qsizetype cut = target.value.indexOf(QLatin1Char('#')); cut >= 0) {
            // "a.html&#35;top" has no fragment by its bytes but decodes to "a.html#top": cut is 6,
            // the fragment text "top" and the value "a.html". The text is taken before the cut
            // removes it, and trimming again drops white space that stood before the "#".
            target.fragmentText = target.value.sliced(cut + 1);
            target.value.truncate(cut);
            target.value = target.value.trimmed();
        }
        const bool fragmentOnly = target.value.isEmpty() && (hash >= 0 || !target.fragmentText.isNull());
        // A fragment alone names the page itself (its base, when it has one).
        target.resolved = fragmentOnly ? base.adjusted(QUrl::RemoveFragment)
                                       : ResolveLink(base, target.value).adjusted(QUrl::RemoveFragment);
        if (IsWebAddress(target.resolved))
            target.key = AddressKey(target.resolved);
        // The index is taken before the push, so it names the element about to be added. An index
        // stays right when the vector grows, where a pointer would not.
        record.target = int(m_targets.size());
        m_targets.push_back(std::move(target));
        if (cacheable)
            m_known[kind].insert(raw, record.target);
    }

private:
    // Where the "#" that begins the fragment stands (-1: none); in an
    // attribute, not the one of a numeric reference ("&#38;").
    static qsizetype FragmentAt(QByteArrayView raw, bool inAttribute)
    {
        // In "a&#38;b#c" the "#" at 2 belongs to a reference and is passed over; the one at 7
        // begins the fragment. An "&" before "#" that reads as no reference does not hide the
        // fragment.
        for (qsizetype hash = raw.indexOf('#'); hash >= 0; hash = raw.indexOf('#', hash + 1))
            if (!inAttribute || hash == 0 || raw[hash - 1] != '&' || html::ReadReference(raw, hash - 1).length == 0)
                return hash;
        return -1;
    }

    // The text of raw (which ends at end in the page) as the page means it.
    QString Value(const LinkRecord& record, QByteArrayView raw, qsizetype end) const
    {
        // The layers come off from the outside in: page encoding, then character references, then
        // CSS escapes. A style attribute has all three, and a reference may itself spell part of
        // an escape.
        QString text = m_charset.Decode(raw);
        // The byte just after raw, such as the closing quote or the "#", is passed along for a
        // reference at the very end; 0 stands for the end of the page. The unsigned cast keeps
        // bytes from 0x80 up from turning negative.
        if (record.inAttribute && raw.indexOf('&') >= 0)
            text = html::DecodeReferences(text,
                                          end < m_page.size() ? char32_t(static_cast<unsigned char>(m_page[end])) : 0);
        if (record.row->form == ValueForm::Style)
            text = css::DecodeEscapes(text);
        return text.trimmed();
    }

    QByteArrayView m_page;
    const PageCharset& m_charset;
    std::vector<LinkTarget>& m_targets;
    // The keys are views into the page's bytes, so the page must outlive the reader. The values
    // are indexes into m_targets.
    QHash<QByteArrayView, int> m_known[4];
};

PageRecords Resolve(QByteArrayView page, const PageCharset& charset, const QUrl& address,
                    std::vector<LinkRecord> records)
{
    PageRecords result;
    // The page's own address serves as base unless a base element resolves to a web address. The
    // page key comes from the page's address either way.
    result.base = address;
    result.pageKey = AddressKey(address);
    for (LinkRecord& record : records) {
        if (record.row->seeker != Seeker::Base)
            continue;
        // Resolved against the page's own address, by a reader of its own
        // (the same text elsewhere resolves against the base).
        RecordReader(page, charset, result.targets).Read(record, address);
        const QUrl& resolved = result.TargetOf(record).resolved;
        if (IsWebAddress(resolved)) {
            result.base = resolved;
            result.hasBaseElement = true;
        }
    }
    RecordReader reader(page, charset, result.targets);
    for (LinkRecord& record : records)
        if (record.row->seeker != Seeker::Base)
            reader.Read(record, result.base);
    // Moved only now, because both loops above write into the local records.
    result.records = std::move(records);
    return result;
}

} // namespace

std::span<const SearchRow> SearchTable()
{
    return kTable;
}

PageRecords FindPageRecords(QByteArrayView page, const PageCharset& charset, const QUrl& pageAddress)
{
    std::vector<LinkRecord> records;
    RecordCollector collector(page, records);
    html::Tokenize(page, collector);
    return Resolve(page, charset, pageAddress, std::move(records));
}

PageRecords FindStyleSheetRecords(QByteArrayView sheet, const PageCharset& charset, const QUrl& sheetAddress)
{
    // The sheet is scanned as received, so the offsets found are already sheet offsets and need no
    // turning back. No attribute surrounds these addresses, so attributeQuote and
    // wholeUnquotedValue keep their defaults.
    std::vector<css::StyleAddress> found;
    css::FindStyleAddresses(sheet, found);
    std::vector<LinkRecord> records;
    records.reserve(found.size());
    for (const css::StyleAddress& address : found) {
        LinkRecord record;
        record.row = StyleRow(address.form);
        record.written = address.written;
        record.inAttribute = false;
        record.styleQuote = address.quote;
        records.push_back(record);
    }
    return Resolve(sheet, charset, sheetAddress, std::move(records));
}

} // namespace links
