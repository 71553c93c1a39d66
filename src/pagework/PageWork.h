#pragma once
// The work on one received file, away from the dump window: a page's
// encoding read, its title and e-mail candidates taken from its cleaned-up
// text, its link records found (with the follow rules) and re-linked for
// offline browsing, and the page saved under the download folder as it came
// with only its link values rewritten; a style sheet likewise; any other
// file saved as received. Plain input, one result; nothing here touches the
// window, so it runs on any thread.
//
// What needs the dump window is left to the caller, on the window's thread:
// the seen-address test and the queueing of what the follow rules let
// through, the e-mail tests and list, the report of the row.

#include "common/StringTable.h"
#include "pagework/LinkFinding.h"
#include "pagework/LinkSaver.h"
#include "settings/DumpSettings.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace pagework {

class PageHost;

// The e-mail addresses a page names, in the order met, each as the
// address cleaner takes it out of its line (not yet tested for syntax).
QStringList FindEmails(const QString& page);

struct PageInput {
    enum class Kind {
        Page,       // text/html: searched, re-linked, saved
        StyleSheet, // searched (style rows), re-linked, saved
        File,       // saved as received
    };
    Kind kind = Kind::File;
    QByteArray body;          // transfer coding undone
    QString spoolFile;        // a body too large for memory: saved from there as received
    QString contentType;      // the type without parameters ("text/html")
    QString contentTypeValue; // the whole Content-Type value (for the charset)
    QString lastModified;     // Last-Modified, trimmed; empty when none
    LinkContext context;
    QString lineBreak = QStringLiteral("\r\n"); // of the text the title and the e-mail harvest read
    qint64 workerId = 0;                        // for the debug log
    bool trace = false;                         // write the debug log's lines (the setting is on)
};

struct PageResult {
    QString title;                                             // a page's title
    std::vector<FoundAddress> addresses;                       // see FollowRecords
    QStringList emails;                                        // see FindEmails (only when the harvest is on)
    bool saved = true;                                         // false: the file could not be written
    QString saveError;                                         // why not
    links::SaveFailure saveFailure = links::SaveFailure::None; // ... as a cause
    QString failedFolder;                                      // the folder it could not write in
    QString savedFile;                                         // the file written (empty when none)
};

// The whole work on one file. Faults are caught and logged through host (may
// be null): a fault in link finding or re-linking saves the page as it was
// received, a fault in saving reports the file as not saved.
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
SaveResult SaveReceived(const QString& path, const QByteArray& content, const QString& spoolFile,
                        const QString& contentType, const QString& lastModified, bool write,
                        const DumpSettings& settings, PageHost* host);

} // namespace pagework
