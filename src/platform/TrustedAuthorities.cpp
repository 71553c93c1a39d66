#include "platform/TrustedAuthorities.h"

#include <QMutex>
#include <QNetworkRequest>
#include <QSslSocket>
#include <optional>

namespace platform {

namespace {

struct Cache {
    QMutex mutex;
    std::optional<QSslConfiguration> configuration;
    QList<QSslCertificate> extra;
};

Cache& cache()
{
    static Cache instance;
    return instance;
}

void build(Cache& c)
{
    c.extra.clear();
    const QString file = qEnvironmentVariable("QUARROW_CA_CERTS");
    if (!file.isEmpty())
        c.extra = QSslCertificate::fromPath(file, QSsl::Pem);
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    QList<QSslCertificate> authorities = QSslConfiguration::systemCaCertificates();
    authorities += c.extra;
    configuration.setCaCertificates(authorities);
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    c.configuration = configuration;
}

} // namespace

QSslConfiguration TrustedAuthorities::Configuration()
{
    Cache& c = cache();
    QMutexLocker lock(&c.mutex);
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

QList<QSslCertificate> TrustedAuthorities::ExtraAuthorities()
{
    Configuration();
    Cache& c = cache();
    QMutexLocker lock(&c.mutex);
    return c.extra;
}

void TrustedAuthorities::Reload()
{
    Cache& c = cache();
    QMutexLocker lock(&c.mutex);
    build(c);
}

} // namespace platform
