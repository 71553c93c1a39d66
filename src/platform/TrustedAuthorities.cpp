/*
 * Parses the added certificates once into a list shared by the whole process and enters them in
 * each store passed to AddTo. Reload merely drops the list, so the next AddTo reads it anew; one
 * mutex guards both.
 */
#include "platform/TrustedAuthorities.h"

#include <QFile>
#include <mutex>
#include <optional>
#include <vector>

#include <openssl/pem.h>
#include <openssl/x509.h>

namespace platform {

namespace {

struct FreeCertificate {
    void operator()(X509* certificate) const { X509_free(certificate); }
};
using Certificate = std::unique_ptr<X509, FreeCertificate>;

// Read on the network thread at the first connection, reread by Reload on
// another thread: a std::mutex, which ThreadSanitizer sees.
struct Added {
    std::mutex mutex;
    // An empty list counts as read, so an unset or unreadable file is not tried again until
    // Reload.
    std::optional<std::vector<Certificate>> certificates; // none yet: not read
};

Added& added()
{
    static Added instance;
    return instance;
}

std::vector<Certificate> Read(const QString& path)
{
    std::vector<Certificate> certificates;
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return certificates;
    const QByteArray pem = file.readAll();
    BIO* bio = BIO_new_mem_buf(pem.constData(), int(pem.size()));
    // Ends at the first block that gives no certificate, keeping those before it.
    while (X509* certificate = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr))
        certificates.emplace_back(certificate);
    BIO_free(bio);
    return certificates;
}

} // namespace

QString TrustedAuthorities::SystemFolder()
{
    const QByteArray chosen = qgetenv(X509_get_default_cert_dir_env());
    return QFile::decodeName(chosen.isEmpty() ? QByteArray(X509_get_default_cert_dir()) : chosen);
}

void TrustedAuthorities::AddTo(x509_store_st* store)
{
    Added& a = added();
    std::lock_guard lock(a.mutex);
    if (!a.certificates)
        a.certificates = Read(qEnvironmentVariable("QUARROW_CA_CERTS"));
    // The store takes its own reference to each certificate, so a later Reload leaves stores
    // already filled intact.
    for (const Certificate& certificate : *a.certificates)
        X509_STORE_add_cert(store, certificate.get());
}

void TrustedAuthorities::Reload()
{
    Added& a = added();
    std::lock_guard lock(a.mutex);
    a.certificates.reset();
}

} // namespace platform
