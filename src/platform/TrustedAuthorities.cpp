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
// needs when it needs it. Authorities added from a file keep that lookup on
// (QSslConfiguration::addCaCertificates with a path), whereas handing Qt a
// list of authorities switches it off, so that the whole system list would
// have to come along: reading and parsing it took about a tenth of a second
// before the first connection of every run with added authorities.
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
        configuration.addCaCertificates(file, QSsl::Pem, QSslCertificate::PatternSyntax::FixedString);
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
