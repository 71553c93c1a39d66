#pragma once
// The link record pass: one reading of a page (or style sheet) that finds
// every address of the search table and says where it is written. Link
// finding applies the follow rules to the records, re-linking rewrites the
// bytes they point at; both work from the same reading.
//
// The search table lists what is searched: the page's base, then the
// resources (always taken), then the links (taken on a whole-site dump
// within the depth and host rules). A row names a tag and an attribute, or
// one of the two forms of an address in style text (url() and @import),
// which are looked for in <style> elements, style attributes and style
// sheets.

#include "pagework/HtmlTokenizer.h"
#include "pagework/PageCharset.h"

#include <QByteArrayView>
#include <QString>
#include <QUrl>

#include <span>
#include <string_view>
#include <vector>

namespace links {

enum class Seeker {
    Base,      // the page's base address
    Resources, // pictures, scripts, sounds, style text...: always taken
    Links,     // anchors, link elements, refreshes, image maps, frames
};

// How the address stands in the attribute's value.
enum class ValueForm {
    Address,   // the whole value
    SourceSet, // each candidate of a srcset
    Refresh,   // the address of a refresh (<meta http-equiv="refresh">)
    Style,     // url() and @import in style text
};

struct SearchRow {
    std::string_view tag;       // lower case; empty for the style rows
    std::string_view attribute; // lower case; the style rows: "url(" and "@import"
    Seeker seeker;
    ValueForm form;
    // Rewritten in the saved copy: all but an applet's codebase, the folder
    // its classes are read from, which no saved file stands for.
    bool relinked = true;
};

// The rows in the order they are searched.
std::span<const SearchRow> SearchTable();

// What an address written on a page means. Records written alike before
// their fragment (in the same kind of place) share one.
struct LinkTarget {
    // The address before its fragment as the page means it: read in the
    // page's encoding, its character references (in an attribute) or CSS
    // escapes (in style text) decoded, the white space around it dropped.
    QString value;
    // value resolved against the page's base (no fragment); not valid when
    // it names no address (an empty value with no fragment).
    QUrl resolved;
    // When resolved is a web address, its key (AddressKey: the address as
    // sent without scheme); else empty.
    QString key;
    // A fragment written with a character reference for its "#": the
    // fragment as the page means it (the record's written is then not
    // split). Such a value has a target of its own.
    QString fragmentText;
};

// One address of a page: where it is written and how.
struct LinkRecord {
    const SearchRow* row = nullptr;
    // The address as written: byte offsets in the page as received.
    html::Range written;
    // Its fragment as written ("#" included; empty when it has none).
    html::Range fragment;
    // Written inside an attribute value: its character references count,
    // and a new value is written with "&" as "&amp;".
    bool inAttribute = true;
    // The quote around the attribute's value ('"' or '\''), 0 when none.
    char attributeQuote = 0;
    // The attribute's whole value, written without quotes (an empty new
    // value must gain them, lest the next attribute be read as the value).
    bool wholeUnquotedValue = false;
    // In style text: the quote around the address, 0 in an unquoted url().
    char styleQuote = 0;
    // Its meaning: an index in PageRecords::targets.
    int target = -1;
};

struct PageRecords {
    std::vector<LinkRecord> records; // in the order of the page
    std::vector<LinkTarget> targets;
    // What relative addresses resolve against: the page's first
    // <base href> that names a web address, else the page's own address.
    QUrl base;
    // The key of the page's own address.
    QString pageKey;
    // Whether base comes from a <base href> (its record is among records).
    bool hasBaseElement = false;

    const LinkTarget& TargetOf(const LinkRecord& record) const { return targets[std::size_t(record.target)]; }
};

// The records of a page. pageAddress: where it was fetched from.
PageRecords FindPageRecords(QByteArrayView page, const PageCharset& charset, const QUrl& pageAddress);

// The records of a style sheet (the two style rows).
PageRecords FindStyleSheetRecords(QByteArrayView sheet, const PageCharset& charset, const QUrl& sheetAddress);

} // namespace links
