#pragma once
// The work on one received file, away from the dump window: a page's bytes
// read as text, cleaned up, searched for resources and links (with the
// follow rules), its e-mail candidates taken, re-linked for offline browsing
// and saved under the download folder; a style sheet searched, re-linked and
// saved; any other file saved as received. Plain input, one result; nothing
// here touches the window, so it runs on any thread.
//
// What needs the dump window is left to the caller, on the window's thread:
// the seen-address test and the queueing of what the follow rules let
// through, the e-mail tests and list, the report of the row.

#include "common/StringTable.h"
#include "pagework/LinkRelinker.h"
#include "pagework/LinkSaver.h"
#include "settings/DumpSettings.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace pagework {

class PageHost;

// The page's own address, as the worker took it apart.
struct PageAddress {
    QString host;      // without the port
    qint64 port = 0;   // 0 when the address names none
    QString folder;    // begins and ends with "/"
    QString file;      // after the last "/", query included

    // host(:port) + folder + file: what saving and the seen-address
    // register take.
    QString LocalPath() const;
};

// Where link finding stands: the page and the dump around it.
struct LinkContext {
    PageAddress page;
    QString startingHost;          // host of the dump's start address
    qint64 depth = 0;              // the page's link depth
    std::shared_ptr<const DumpSettings> settings;
};

// An address found on a page that passed the type, scheme and skip tests.
struct FoundAddress {
    QString path;        // as the window shows it (the link text of the row)
    QString url;         // the address to fetch, with its scheme
    QString full;        // host and path without scheme: the seen-address key
    qint64 secure = 1;
    bool follow = true;  // false: a link the follow rules refuse; it is still
                         // registered as seen (the window's test comes first)
};

// Every resource (and, within the follow rules, every link) of a page, in the
// order of the search table and, per row, of the page; each address once
// (the first time it is met: the window would refuse the later ones). A
// style sheet is searched with the two style rows only.
std::vector<FoundAddress> FindAddresses(const QString& text, const LinkContext& context, bool styleSheet);

// Whether a page of this context has its links searched at all (dump type,
// other hosts, depth).
bool FollowsLinks(const LinkContext& context);

// The e-mail addresses a page names, in the order met, each as the
// address cleaner takes it out of its line (not yet tested for syntax).
QStringList FindEmails(const QString& page);

// A page's or style sheet's bytes as text: the declared character set of
// contentTypeValue ("text/html; charset=..."), else UTF-8 when the bytes are
// valid UTF-8, else one character per byte. With a double-byte interface
// language the text is converted to UTF-8 from what the page declares.
// *utf8 tells how the text is to be written back.
QString PageText(const QByteArray& body, const QString& contentTypeValue, bool doubleByteLanguage, bool* utf8);

struct PageInput {
    enum class Kind {
        Page,        // text/html: cleaned, searched, re-linked, saved
        StyleSheet,  // searched (style rows), re-linked, saved
        File,        // saved as received
    };
    Kind kind = Kind::File;
    QByteArray body;            // transfer coding undone
    QString spoolFile;          // a body too large for memory: saved from there as received
    QString contentType;        // the type without parameters ("text/html")
    QString contentTypeValue;   // the whole Content-Type value (for the charset)
    QString lastModified;       // Last-Modified, trimmed; empty when none
    LinkContext context;
    QString lineBreak = QStringLiteral("\r\n");
    bool doubleByteLanguage = false;
    qint64 workerId = 0;        // for the debug log
    bool trace = false;         // write the debug log's lines (the setting is on)
};

struct PageResult {
    QString title;                        // a page's title
    std::vector<FoundAddress> addresses;  // see FindAddresses
    QStringList emails;                   // see FindEmails (only when the harvest is on)
    bool saved = true;                    // false: the file could not be written
    QString saveError;                    // why not
    links::SaveFailure saveFailure = links::SaveFailure::None;  // ... as a cause
    QString failedFolder;                 // the folder it could not write in
    QString savedFile;                    // the file written (empty when none)
};

// The whole work on one file. Faults are caught and logged through host (may
// be null): a fault in re-linking saves the page as it was read, a fault in
// saving reports the file as not saved.
PageResult ProcessPage(const PageInput& input, PageHost* host);

// Saves (write true) or probes (write false) a received file under the
// download folder with the settings' folder, layout, file-type map and
// existing-file policy; the server's date dates the file. A file that cannot
// be written, or a fault, gives saved false with the reason (logged through
// host).
struct SaveResult {
    bool saved = true;
    QString error;
    links::SaveOutcome outcome;
};
SaveResult SaveReceived(const QString& path, const QByteArray& content, const QString& spoolFile, const QString& contentType,
                        const QString& lastModified, bool write, const DumpSettings& settings, PageHost* host);

// What re-linking takes from the context; a page's base is looked up in
// page (an empty text: no base).
links::RelinkSettings RelinkSettingsFor(const LinkContext& context, const QString& page);

// Re-links a page (or style sheet) for the context, with the page's base;
// the text as it was on a fault (logged through host).
QString RelinkText(const QString& text, const LinkContext& context, bool styleSheet, PageHost* host);

} // namespace pagework
