#pragma once
// The HTTP client of one worker connection: the platform client plus the
// connected flag, the last error number and the Connect step.

#include "platform/HttpClient.h"

class cHTTPSocket : public platform::HttpClient {
    Q_OBJECT
public:
    using platform::HttpClient::HttpClient;

    // (The connected flag of a worker lives in DumpWorker: the dump engine
    // reads it there.)
    qint64 LastErrorCode = 0;

    // Runs the Connected step at once, inside the call.
    virtual void Connect() { Event_Connected(); }

protected:
    virtual void Event_Connected() {}
};
