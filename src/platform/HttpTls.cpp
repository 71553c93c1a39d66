#include "platform/HttpTls.h"

#include <openssl/ssl.h>

namespace platform {

namespace {

using Held = std::shared_ptr<HttpTlsState>;

void Release(void*, void* held, CRYPTO_EX_DATA*, int, long, void*)
{
    delete static_cast<Held*>(held);
}

// The slot of every connection's context that holds its state.
int Slot()
{
    static const int slot = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, &Release);
    return slot;
}

HttpTlsState* StateOf(const SSL* ssl)
{
    const auto* held = static_cast<Held*>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), Slot()));
    return held ? held->get() : nullptr;
}

// The first record a TLS server sends is a handshake or an alert; anything
// else means the server does not speak TLS there. Only the first record
// says so: the look stops there.
void NoteFirstRecord(int written, int, int contentType, const void* bytes, size_t length, SSL* ssl, void*)
{
    if (written || contentType != SSL3_RT_HEADER || length < 1)
        return;
    const unsigned char type = *static_cast<const unsigned char*>(bytes);
    if (HttpTlsState* state = StateOf(ssl))
        state->notTls = type != SSL3_RT_HANDSHAKE && type != SSL3_RT_ALERT;
    SSL_set_msg_callback(ssl, nullptr);
}

// An alert read (not one sent: closing, the library sends its own notice).
void NoteAlert(const SSL* ssl, int where, int alert)
{
    if ((where & SSL_CB_READ_ALERT) == SSL_CB_READ_ALERT && (alert & 0xff) == SSL_AD_CLOSE_NOTIFY)
        if (HttpTlsState* state = StateOf(ssl))
            state->closeNotified = true;
}

} // namespace

std::shared_ptr<HttpTlsState> HttpTls::Watch(ssl_ctx_st* context)
{
    auto state = std::make_shared<HttpTlsState>();
    SSL_CTX_set_ex_data(context, Slot(), new Held(state));
    SSL_CTX_set_msg_callback(context, &NoteFirstRecord);
    SSL_CTX_set_info_callback(context, &NoteAlert);
    return state;
}

std::shared_ptr<HttpTlsState> HttpTls::Of(CURL* handle)
{
    curl_tlssessioninfo* info = nullptr;
    if (curl_easy_getinfo(handle, CURLINFO_TLS_SSL_PTR, &info) != CURLE_OK || !info
        || info->backend != CURLSSLBACKEND_OPENSSL || !info->internals)
        return {};
    const auto* held
        = static_cast<Held*>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(static_cast<SSL*>(info->internals)), Slot()));
    return held ? *held : nullptr;
}

} // namespace platform
