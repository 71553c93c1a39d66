#pragma once
// What a window says when the maker's server did not give it what it asked
// for: the window's own first sentence ("The license agreement could not be
// loaded."), then why: the server could not be reached (no answer at all),
// or it answered with an error status. Every window that talks to the
// maker's server says it the same way and offers to try again.

#include <QString>

// httpStatus 0: no answer came (no connection, a time-out, a failed secure
// connection); otherwise the error status the server answered with.
QString ServerTroubleText(const QString& whatFailed, int httpStatus = 0);
