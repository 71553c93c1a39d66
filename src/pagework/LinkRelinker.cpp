#include "pagework/LinkRelinker.h"

#include "pagework/LinkAddress.h"
#include "pagework/LinkRules.h"
#include "pagework/LocalPath.h"
#include "pagework/ThreadFileTypes.h"

#include <QUrl>

#include <algorithm>
#include <optional>

namespace links {

namespace {

// Whether text begins with the lower-case ASCII word, letter case ignored.
bool AsciiStartsWith(QStringView text, std::string_view word)
{
    if (text.size() < qsizetype(word.size()))
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if ((text[qsizetype(i)].unicode() | 0x20) != char16_t(word[i])
            && text[qsizetype(i)].unicode() != char16_t(word[i]))
            return false;
    return true;
}

// Whether a value is written as a whole web address ("https://..."), which
// reaches its site from a saved page too.
bool WrittenWhole(QStringView value)
{
    return AsciiStartsWith(value, "http://") || AsciiStartsWith(value, "https://");
}

// Whether two addresses name the same once percent escapes are decoded.
bool SameDecoded(QStringView a, QStringView b)
{
    auto plain = [](QStringView s) {
        return std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c.unicode() < 128 && c != QLatin1Char('%'); });
    };
    if (plain(a) && plain(b))
        return a == b; // nothing to decode
    return QUrl::fromPercentEncoding(a.toUtf8()) == QUrl::fromPercentEncoding(b.toUtf8());
}

// The host and port that begin a key ("site:8443" of "site:8443/a.html").
QStringView SiteOf(QStringView key)
{
    const qsizetype path = key.indexOf(u'/');
    return path < 0 ? key : key.first(path);
}

// The address a record's value becomes in the saved copy (before its
// fragment); none when it stays as written. What every address shares (where
// the page itself is saved, the map's reading) is worked out once, and each
// target once.
class RecordRelinker {
public:
    RecordRelinker(const PageRecords& records, const QString& pageFolder, const RelinkSettings& settings)
        : m_records(records),
          m_settings(settings),
          m_site(SiteOf(records.pageKey)),
          m_types(ThreadFileTypes(settings.map)),
          m_hasMap(settings.map.LastRow() >= 1),
          m_known(records.targets.size())
    {
        SiteAddress page
            = SiteAddress::FromText(HostWithPort(settings.host, settings.port) + pageFolder + settings.pageFile);
        page.host = settings.host;
        page.port = settings.port;
        m_here = LocalPath(page, settings.pageType, m_types.rows, settings.rebuildHierarchy);
    }

    std::optional<QString> NewAddress(const LinkRecord& record)
    {
        const LinkTarget& target = m_records.TargetOf(record);
        if (record.row->seeker == Seeker::Base)
            return target.value.isEmpty() && record.fragment.empty() ? std::nullopt : std::optional<QString>(QString());
        Known& known = m_known[std::size_t(record.target)];
        if (!known.worked) {
            known.worked = true;
            known.address = Work(target);
        }
        return known.address;
    }

private:
    struct Known {
        bool worked = false;
        std::optional<QString> address;
    };

    std::optional<QString> Work(const LinkTarget& target)
    {
        const QString& key = target.key;
        if (key.isEmpty())
            return std::nullopt; // no address, or mailto:, javascript:, data:...
        // The page itself ("#top"): as it is, while no base stands in between.
        if (!m_records.hasBaseElement && key == m_records.pageKey && target.value.isEmpty())
            return std::nullopt;
        if (SiteOf(key) != m_site)
            return Whole(target); // another site
        const QString local = ExpectedLocalPath(SiteAddress::FromText(key), m_types.rows, m_settings.rebuildHierarchy);
        if (local.isEmpty())
            return std::nullopt;
        if (m_hasMap && !m_types.downloaded.Contains(QStringView(local).sliced(local.lastIndexOf(u'/') + 1)))
            return Whole(target); // no part of the copy
        QString link = RelativeLink(m_here, local);
        if (!m_records.hasBaseElement && SameDecoded(link, target.value))
            return std::nullopt; // already opens its file
        return link;
    }

    // An address the copy does not hold, written so that it reaches the
    // site from the saved page.
    static std::optional<QString> Whole(const LinkTarget& target)
    {
        if (WrittenWhole(target.value))
            return std::nullopt;
        return QString::fromLatin1(target.resolved.toEncoded());
    }

    const PageRecords& m_records;
    const RelinkSettings& m_settings;
    const QStringView m_site; // the page's host and port, as keys write them
    const FileTypeReading m_types;
    const bool m_hasMap;
    QString m_here; // where the page itself is saved
    std::vector<Known> m_known;
};

// Characters escaped with a backslash in an unquoted url().
bool BreaksUnquotedUrl(QChar c)
{
    return c == u'(' || c == u')' || c == u'\'' || c == u'"' || c == u'\\' || c.unicode() <= 0x20;
}

} // namespace

QByteArray WrittenFor(const LinkRecord& record, const QString& address)
{
    // Most addresses hold nothing any place escapes.
    const bool plain = !address.isEmpty() && std::all_of(address.cbegin(), address.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '/' || u == '.'
               || u == '-' || u == '_' || u == '~' || u == '%';
    });
    if (plain)
        return address.toLatin1();
    const ValueForm form = record.row->form;
    const bool unquotedValue = record.inAttribute && record.attributeQuote == 0;
    // What the address cannot hold as it is where it stands: percent-
    // escaped, which names the same address (white space, which would end
    // or be dropped from it; what is not ASCII, which the page's encoding
    // might not write; a srcset's comma; a refresh's quotes; the ">" of an
    // unquoted attribute; a "<" and ">" in a <style>, which "</style>" ends).
    const bool styleElement = form == ValueForm::Style && !record.inAttribute;
    auto escaped = [&](char16_t c) {
        return c <= 0x20 || c >= 0x7F || (form == ValueForm::SourceSet && c == u',')
               || (form == ValueForm::Refresh && (c == u'\'' || c == u'"'))
               || ((unquotedValue || styleElement) && c == u'>') || (styleElement && c == u'<');
    };
    QByteArray text;
    text.reserve(address.size() + 8);
    const QByteArray utf8 = address.toUtf8();
    for (const char byte : utf8) {
        const char16_t c = static_cast<unsigned char>(byte);
        if (escaped(c)) {
            text += '%';
            text += QByteArray::number(int(c), 16).toUpper().rightJustified(2, '0');
            continue;
        }
        // Style text: a backslash before what would end the address.
        if (form == ValueForm::Style
            && (record.styleQuote ? (c == u'\\' || c == char16_t(record.styleQuote)) : BreaksUnquotedUrl(QChar(c))))
            text += '\\';
        text += char(c);
    }
    if (!record.inAttribute)
        return text;
    // The attribute: its references and its quote.
    QByteArray attribute;
    attribute.reserve(text.size() + 8);
    for (const char c : text) {
        if (c == '&')
            attribute += "&amp;";
        else if (c == '"' && record.attributeQuote != '\'')
            attribute += "&quot;";
        else if (c == '\'' && record.attributeQuote != '"')
            attribute += "&#39;";
        else
            attribute += c;
    }
    if (attribute.isEmpty() && record.wholeUnquotedValue)
        return "\"\"";
    return attribute;
}

std::vector<ValueEdit> RelinkRecords(QByteArrayView page, const PageRecords& records, const QString& pageFolder,
                                     const RelinkSettings& settings)
{
    std::vector<ValueEdit> edits;
    if (!settings.relink)
        return edits;
    RecordRelinker relinker(records, pageFolder, settings);
    for (const LinkRecord& record : records.records) {
        if (!record.row->relinked)
            continue;
        const std::optional<QString> address = relinker.NewAddress(record);
        if (!address)
            continue;
        // The fragment goes with it as written (a base is emptied whole).
        const QString& fragmentText = records.TargetOf(record).fragmentText;
        QByteArray text = WrittenFor(
            record, fragmentText.isNull() || record.row->seeker == Seeker::Base
                        ? *address
                        : *address + QLatin1Char('#')
                              + QString::fromLatin1(QUrl::toPercentEncoding(fragmentText, "!$&'()*+,;=:@/?")));
        if (!record.fragment.empty() && record.row->seeker != Seeker::Base)
            text += page.sliced(record.fragment.begin, record.fragment.size());
        edits.push_back({record.written, text});
    }
    return edits;
}

QByteArray ApplyEdits(QByteArrayView page, const std::vector<ValueEdit>& edits)
{
    qsizetype size = page.size();
    for (const ValueEdit& edit : edits)
        size += edit.text.size() - edit.range.size();
    QByteArray out;
    out.reserve(size);
    qsizetype copied = 0;
    for (const ValueEdit& edit : edits) {
        out.append(page.sliced(copied, edit.range.begin - copied));
        out.append(edit.text);
        copied = edit.range.end;
    }
    out.append(page.sliced(copied));
    return out;
}

} // namespace links
