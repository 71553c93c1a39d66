#include "platform/TrustedAuthorities.h"

#include <QFileInfo>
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
// lookup off, so the added ones come with the whole system list; without
// added ones the lookup stays on and nothing is read.
//
// The system keeps its authorities twice: one file each in the hashed folder
// and all together in the bundle OpenSSL reads by default. Qt reads every
// file of the folder, the bundle included, so each authority is parsed
// twice; the bundle alone holds them all once and reads in a third of the
// time, so the list is usually ready before the first connection.
QList<QSslCertificate> SystemAuthorities()
{
    // Where the distributions keep the bundle (Debian and its kin first).
    static const char* const kBundles[] = {
        "/etc/ssl/certs/ca-certificates.crt",
        "/etc/pki/tls/certs/ca-bundle.crt",
        "/etc/pki/ca-trust/extracted/pem/tls-ca-bundle.pem",
        "/etc/ssl/ca-bundle.pem",
        "/etc/ssl/cert.pem",
    };
    for (const char* bundle : kBundles) {
        const QString path = QString::fromLatin1(bundle);
        if (!QFileInfo::exists(path))
            continue;
        const QList<QSslCertificate> authorities = QSslCertificate::fromPath(path, QSsl::Pem);
        if (!authorities.isEmpty())
            return authorities;
    }
    return QSslConfiguration::systemCaCertificates();
}

QList<QSslCertificate> WithSystemAuthorities(const QSslConfiguration& qtDefault, const QList<QSslCertificate>& extra)
{
    QList<QSslCertificate> authorities = qtDefault.caCertificates();
    if (authorities.isEmpty())
        authorities = SystemAuthorities();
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
