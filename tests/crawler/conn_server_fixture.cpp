/*
 * Lets the test server answer the row a worker holds and waits for the outcome. Both entry points
 * send the request the same way and drain the page pool before returning; they differ in how long
 * they wait.
 */
#include "conn_server_fixture.h"

#include "crawler/PagePool.h"
#include "testkit/WaitFor.h"

namespace conntest {

void RowServer::request(HTTP_Socket& worker, const testsupport::ScriptedResponse& response)
{
    // The answer must be registered before Connect asks for it.
    Server.Set(worker.CurrentURL + worker.CurrentPath, response);
    // Set by hand because the waits below read a false value as finished.
    worker.isConnected = true;
    worker.Connect();
}

::testing::AssertionResult RowServer::Fetch(HTTP_Socket& worker, const testsupport::ScriptedResponse& response)
{
    request(worker, response);
    if (!testsupport::WaitFor([&worker] { return !worker.isConnected && !worker.PageWorkPending(); }))
        return ::testing::AssertionFailure() << "the row was not reported";
    PagePool::WaitForDone();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult RowServer::Judge(HTTP_Socket& worker, const testsupport::ScriptedResponse& response,
                                            bool& taken)
{
    request(worker, response);
    // Refused means the worker is no longer connected; taken means it has gone on to GET with no
    // page work open.
    const auto judged = [&worker] {
        return !worker.isConnected || (worker.CurrentCommand == QLatin1String("GET") && !worker.PageWorkPending());
    };
    if (!testsupport::WaitFor(judged))
        return ::testing::AssertionFailure() << "the head was not judged";
    // Read before Disconnect, which ends the transfer.
    taken = worker.isConnected;
    if (taken)
        worker.Disconnect();
    PagePool::WaitForDone();
    return ::testing::AssertionSuccess();
}

} // namespace conntest
