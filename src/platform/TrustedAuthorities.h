#pragma once
// The certificate authorities every HTTPS request of the program trusts:
// the system's, plus those of the PEM file named by QUARROW_CA_CERTS when it
// is set (tests point it at the authority of their local server).
// Certificate checking is never switched off.
//
// The system's authorities are looked up by the TLS library in the
// system's hashed certificate folder when a server's chain needs one (none
// is read before); the added ones are read once and put in each new
// connection's store.

#include <QString>

struct x509_store_st;

namespace platform {

class TrustedAuthorities {
public:
    // The folder of the system's authorities (hashed names), as the TLS
    // library was built to look there; SSL_CERT_DIR overrides it.
    static QString SystemFolder();
    // Adds the authorities of QUARROW_CA_CERTS to a connection's store
    // (read at the first call; nothing when unset or unreadable).
    static void AddTo(x509_store_st* store);
    // Reads the environment again (tests that set QUARROW_CA_CERTS late).
    static void Reload();
};

} // namespace platform
