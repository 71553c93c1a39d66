#pragma once
// What a TLS connection of the transfers shows that libcurl does not say:
// whether the server answered the handshake with something that is not TLS
// (plain HTTP above all), and whether it ended the connection with TLS's
// close notice. Watched from the TLS library's callbacks on the
// connection's context; the state lives as long as the connection and as
// long as a transfer holds it.

#include <memory>

#include <curl/curl.h>

struct ssl_ctx_st;

namespace platform {

struct HttpTlsState {
    bool notTls = false;        // the first record from the server was not a TLS record
    bool closeNotified = false; // the server sent its close notice
};

class HttpTls {
public:
    // In the library's context callback of a new connection: watches it.
    static std::shared_ptr<HttpTlsState> Watch(ssl_ctx_st* context);
    // The state of the connection handle's transfer uses now (none for a
    // plain connection).
    static std::shared_ptr<HttpTlsState> Of(CURL* handle);
};

} // namespace platform
