#include "platform/TrustedAuthorities.h"

#include <QNetworkRequest>
#include <QSslSocket>
#include <QThreadPool>
#include <mutex>
#include <optional>

namespace platform {

namespace {

// A std::mutex (not a QMutex) so that ThreadSanitizer sees the hand-over
// from the thread that read the configuration in the background.
struct Cache {
    std::mutex mutex;
    std::optional<QSslConfiguration> qtDefault;  // as Qt made it, before ours is installed
    std::optional<QSslConfiguration> configuration;
    QList<QSslCertificate> extra;
};

Cache& cache()
{
    static Cache instance;
    return instance;
}

// Qt's default configuration lists no authorities where the system keeps
// them in a hashed folder: OpenSSL then looks up the one a server's chain
// needs when it needs it. Giving any authority explicitly switches that
// lookup off, so the added ones come with the whole system list, which
// takes about a tenth of a second to read; without added ones the lookup
// stays on and nothing is read.
QList<QSslCertificate> WithSystemAuthorities(const QSslConfiguration& qtDefault, const QList<QSslCertificate>& extra)
{
    QList<QSslCertificate> authorities = qtDefault.caCertificates();
    if (authorities.isEmpty())
        authorities = QSslConfiguration::systemCaCertificates();
    return authorities + extra;
}

void build(Cache& c)
{
    c.extra.clear();
    const QString file = qEnvironmentVariable("QUARROW_CA_CERTS");
    if (!file.isEmpty())
        c.extra = QSslCertificate::fromPath(file, QSsl::Pem);
    if (!c.qtDefault)
        c.qtDefault = QSslConfiguration::defaultConfiguration();
    QSslConfiguration configuration = *c.qtDefault;
    if (!c.extra.isEmpty())
        configuration.setCaCertificates(WithSystemAuthorities(*c.qtDefault, c.extra));
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    c.configuration = configuration;
}

} // namespace

QSslConfiguration TrustedAuthorities::Configuration()
{
    Cache& c = cache();
    std::lock_guard lock(c.mutex);
    if (!c.configuration)
        build(c);
    return *c.configuration;
}

void TrustedAuthorities::Apply(QNetworkRequest& request)
{
    request.setSslConfiguration(Configuration());
}

void TrustedAuthorities::InstallAsDefault()
{
    QSslConfiguration::setDefaultConfiguration(Configuration());
}

void TrustedAuthorities::PrepareInBackground()
{
    // The application waits for its pool's threads before it goes.
    QThreadPool::globalInstance()->start(&TrustedAuthorities::InstallAsDefault);
}

QList<QSslCertificate> TrustedAuthorities::ExtraAuthorities()
{
    Configuration();
    Cache& c = cache();
    std::lock_guard lock(c.mutex);
    return c.extra;
}

void TrustedAuthorities::Reload()
{
    Cache& c = cache();
    std::lock_guard lock(c.mutex);
    build(c);
}

} // namespace platform
