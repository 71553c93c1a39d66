#pragma once
// Posting a multipart form to the maker's server and reading its verdict.
// The post waits for the answer (at most its time-out); meanwhile the
// windows keep repainting and timers run, while clicks and keys wait until
// the post is over, so the form can't be sent twice or closed under it.

#include "support/MultipartForm.h"

#include <QByteArray>
#include <QString>

namespace platform {
class HttpClient;
}

inline constexpr int kPostTimeOutSeconds = 10;

struct PostOutcome {
    bool answered = false; // a reply arrived, whatever its HTTP status
    bool accepted = false; // ... and its body is exactly "1"
    int errorNumber = 0;   // the client's error number when none arrived
};

// The server accepted the post: the reply body is "1" and nothing else.
bool IsAcceptedReply(const QByteArray& body);

// Sends the fields as a multipart form (fresh boundary) with "POST" to the
// path on the maker's server through the client, and waits.
PostOutcome PostForm(platform::HttpClient& client, const QString& path, const FormFields& fields,
                     int timeoutSeconds = kPostTimeOutSeconds);
