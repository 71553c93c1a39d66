#pragma once
// The certificate authorities every HTTPS request of the program trusts:
// the system's, plus those of the PEM file named by QUARROW_CA_CERTS when it
// is set (tests point it at the authority of their local server).
// Certificate checking is never switched off.

#include <QList>
#include <QSslCertificate>
#include <QSslConfiguration>

class QNetworkRequest;

namespace platform {

class TrustedAuthorities {
public:
    // The TLS configuration with the trusted authorities (read once).
    static QSslConfiguration Configuration();
    // Gives the request that configuration.
    static void Apply(QNetworkRequest& request);
    // Makes it the default of the process (for code that builds its own requests).
    static void InstallAsDefault();
    // At start-up: reads the configuration on a thread of the application's
    // pool and then makes it the default of the process, so that the first
    // connection finds it ready (Configuration() waits for a read under way).
    static void PrepareInBackground();
    // Authorities added from QUARROW_CA_CERTS (empty when unset or unreadable).
    static QList<QSslCertificate> ExtraAuthorities();
    // Reads the environment again (tests that set QUARROW_CA_CERTS late).
    static void Reload();
};

} // namespace platform
