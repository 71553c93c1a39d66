#pragma once
// The user's protected credential storage (a per-user secret store). The
// program keeps one secret there: the proxy password. The real store is the
// desktop's Secret Service reached through QtKeychain; tests install an
// in-memory store instead.

#include <QHash>
#include <QString>

namespace platform {

class SecretStore {
public:
    enum class Status {
        Ok,          // read: a secret was found; write/remove: done
        NotFound,    // read/remove: no entry of that name
        Unavailable, // no store can be reached (no Secret Service, locked, refused)
    };

    struct ReadResult {
        Status status = Status::NotFound;
        QString secret;
        QString error; // why the store could not be used; never holds a secret
    };

    virtual ~SecretStore() = default;

    virtual ReadResult Read(const QString& service, const QString& key) = 0;
    // Stores or replaces the entry. On failure `error` (when given) says why.
    virtual Status Write(const QString& service, const QString& key, const QString& secret, QString* error = nullptr)
        = 0;
    virtual Status Remove(const QString& service, const QString& key, QString* error = nullptr) = 0;

    // The store in use: the one installed last, else the system's store.
    static SecretStore& Default();
    // Installs a store for the rest of the run (tests); nullptr goes back
    // to the system's store. The caller keeps ownership.
    static void Install(SecretStore* store);
};

// The desktop's Secret Service through QtKeychain. Calls block until the
// store answers (or a time-out passes); nothing is ever written in the clear
// as a fallback.
class KeychainSecretStore : public SecretStore {
public:
    explicit KeychainSecretStore(int timeoutMs = 15000) : m_timeoutMs(timeoutMs) {}
    ReadResult Read(const QString& service, const QString& key) override;
    Status Write(const QString& service, const QString& key, const QString& secret, QString* error = nullptr) override;
    Status Remove(const QString& service, const QString& key, QString* error = nullptr) override;

private:
    int m_timeoutMs;
};

// Secrets in memory, for tests: can play an unreachable store and counts writes.
class MemorySecretStore : public SecretStore {
public:
    ReadResult Read(const QString& service, const QString& key) override;
    Status Write(const QString& service, const QString& key, const QString& secret, QString* error = nullptr) override;
    Status Remove(const QString& service, const QString& key, QString* error = nullptr) override;

    bool available = true;
    int writes = 0;
    QHash<QString, QString> entries; // "service/key" -> secret
};

} // namespace platform
