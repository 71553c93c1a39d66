#pragma once
// A worker's current row answered by the in-process HTTPS server: the row is
// fetched as a dump fetches it (the client's head, progress and body events,
// the page work) without a pacing timer or a window.

#include "crawler/HTTP_Socket.h"
#include "testkit/TestHttpsServer.h"

#include <gtest/gtest.h>

namespace conntest {

class RowServer {
public:
    testsupport::TestHttpsServer Server;

    // The server's address for a path ("/dir/page.html").
    QString Address(const QString& path) const { return Server.BaseUrl() + path; }

    // Answers the worker's current address with response, fetches it again
    // as a reconnect does (one request for the row the worker holds) and
    // waits until the worker has reported the row and is idle.
    ::testing::AssertionResult Fetch(HTTP_Socket& worker, const testsupport::ScriptedResponse& response);

    // Answers and requests like Fetch, but waits only until the header
    // phase has judged the head: taken (the rest of the response is being
    // read) or refused (the row finished). True when taken; the transfer of
    // a taken file is dropped.
    ::testing::AssertionResult Judge(HTTP_Socket& worker, const testsupport::ScriptedResponse& response, bool& taken);

private:
    void request(HTTP_Socket& worker, const testsupport::ScriptedResponse& response);
};

} // namespace conntest
