#pragma once
// The per-address steps of link finding, as pure functions: the file-type
// test, the scheme test and the skip rules. Every comparison ignores letter
// case.

#include "common/StringTable.h"
#include "pagework/FileTypeRows.h"

#include <QString>
#include <QStringView>

#include <string>
#include <string_view>
#include <unordered_map>

namespace links {

// Which seeker runs: resources (images, scripts, style sheets...) or links.
enum class SeekKind { Resources, Links };

// The file-type test: a resource is taken when its extension is downloaded;
// a link also when its extension names a page, and always when it names a
// folder or has no extension. notPage is set for links accepted by a map row
// whose page flag is 0.
bool TypeTest(const QString& address, const StringTable& map, SeekKind kind, bool* notPage);
// The same with the map's rows read once for many addresses.
bool TypeTest(QStringView address, const FileTypeRows& types, SeekKind kind, bool* notPage);

// The type test of the addresses of one page: the verdict for an extension
// is worked out once from the map (a page names few extensions, each many
// times), then looked up.
class TypeTests {
public:
    // map must outlive this object and stay unchanged.
    explicit TypeTests(const StringTable& map) : m_types(map) {}
    TypeTests(const TypeTests&) = delete;
    TypeTests& operator=(const TypeTests&) = delete;
    bool Test(QStringView address, SeekKind kind, bool* notPage);

private:
    struct Verdict {
        bool resource = false;    // a resource is taken
        bool link = false;        // a link is taken
        bool linkNotPage = false; // ... by a row whose page flag is 0
    };
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::u16string_view text) const { return std::hash<std::u16string_view>()(text); }
    };
    using Verdicts = std::unordered_map<std::u16string, Verdict, Hash, std::equal_to<>>;
    static bool Answer(const Verdict& verdict, SeekKind kind, bool* notPage);

    FileTypeRows m_types;
    Verdicts m_verdicts;
    // The verdict given last (the map's elements stay where they are).
    const Verdicts::value_type* m_last = nullptr;
};

// Addresses holding "file://", "ftp://" or "mailto:" anywhere are refused.
bool SchemeRefused(QStringView address);

// The page's host as found addresses carry it: host, or host:port.
QString HostWithPort(const QString& host, qint64 port);

// True when an enabled skip rule rejects the full address (no scheme).
bool SkipRejects(const QString& full, const StringTable& rules);

} // namespace links
