#pragma once
// The columns of a dump's queue rows, as the dump window keeps them and the
// workers name them through the bridge. The row picture shows in Picture;
// only Shown, Type and State are visible, the others are stores the user
// never sees. Columns 5 to 8 and 12 hold nothing.

namespace QueueColumn {

enum Column : int {
    Picture = 0,    // always empty: the row picture shows here
    Address = 1,    // the address to fetch
    Shown = 2,      // the address as shown; its cell's tag is the link text
    Type = 3,       // content type, or the reason a fetch failed or was skipped
    State = 4,      // the caption of the row's RowState ("Queued...", "[3] Activated", "1.5 KB", "[Error 404]")
    Secure = 9,     // "1" for an https address, else "0"
    Referer = 10,   // the page the address was found on
    Depth = 11,     // the link depth: 0 (or empty) for the start and every address of a list
                    // or range, one more than its page's, its row's for a redirect target
    ErrorMark = 13, // "Error" once the row failed for good
    Retries = 14,   // how many times the row was tried again
    Owner = 15,     // empty (free), the worker's number, "Done" or "Cancelled"
};

inline constexpr int kCount = 16;

} // namespace QueueColumn
