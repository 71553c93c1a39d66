/*
 * Turns the keychain library's asynchronous jobs into blocking calls, and answers the same calls
 * from a hash table for tests. Each keychain call builds a job and hands it to RunJob, which takes
 * over the job's lifetime and gives back a plain outcome; StatusOf then reduces that outcome to
 * three states. Default picks the installed store on each call, so a change by Install takes
 * effect at the next one.
 */
#include "platform/SecretStore.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>
#include <QTimer>

namespace platform {

namespace {

SecretStore* g_installed = nullptr;

QString EntryName(const QString& service, const QString& key)
{
    return service + QLatin1Char('/') + key;
}

// Holds copies of the job's results, since the job itself is deleted before the caller looks at
// them.
struct JobOutcome {
    bool finished = false;
    QKeychain::Error error = QKeychain::NoError;
    QString errorText;
    QString text;
};

// Runs a keychain job to its end in a local event loop. A job that does not
// answer within the time-out is left to delete itself when it finishes.
JobOutcome RunJob(QKeychain::Job* job, int timeoutMs)
{
    JobOutcome outcome;
    // RunJob deletes the job itself, so the job must not also do so after its finished signal.
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&outcome, &loop](QKeychain::Job* done) {
        outcome.finished = true;
        outcome.error = done->error();
        outcome.errorText = done->errorString();
        // Only a read job carries text back; for a write or a removal the text stays empty.
        if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(done))
            outcome.text = read->textData();
        loop.quit();
    });
    // The loop is the timer's receiver, so a timer still pending when RunJob returns cannot reach
    // a loop that is gone.
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    job->start();
    // A job may finish inside start(), when quit() has no running loop to end; entering the loop
    // then would wait out the whole time-out. User input is held back meanwhile, so a click cannot
    // start other work in the middle of the call.
    if (!outcome.finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (outcome.finished) {
        delete job;
    } else {
        // The handler writes to locals of this call, so it is cut off before they go; with
        // auto-delete off, the late job needs its own deleteLater.
        QObject::disconnect(job, nullptr, &loop, nullptr);
        QObject::connect(job, &QKeychain::Job::finished, job, &QObject::deleteLater);
        // StatusOf has no case for this error, so a time-out comes out as Unavailable.
        outcome.error = QKeychain::NoBackendAvailable;
        outcome.errorText = QStringLiteral("the secret store did not answer in time");
    }
    return outcome;
}

SecretStore::Status StatusOf(const JobOutcome& outcome)
{
    switch (outcome.error) {
    case QKeychain::NoError:
        return SecretStore::Status::Ok;
    case QKeychain::EntryNotFound:
        return SecretStore::Status::NotFound;
    default:
        return SecretStore::Status::Unavailable;
    }
}

} // namespace

SecretStore& SecretStore::Default()
{
    if (g_installed)
        return *g_installed;
    static KeychainSecretStore system;
    return system;
}

void SecretStore::Install(SecretStore* store)
{
    g_installed = store;
}

SecretStore::ReadResult KeychainSecretStore::Read(const QString& service, const QString& key)
{
    auto* job = new QKeychain::ReadPasswordJob(service);
    job->setKey(key);
    const JobOutcome outcome = RunJob(job, m_timeoutMs);
    ReadResult result;
    result.status = StatusOf(outcome);
    if (result.status == Status::Ok)
        result.secret = outcome.text;
    else if (result.status == Status::Unavailable)
        result.error = outcome.errorText;
    return result;
}

SecretStore::Status KeychainSecretStore::Write(const QString& service, const QString& key, const QString& secret,
                                               QString* error)
{
    auto* job = new QKeychain::WritePasswordJob(service);
    job->setKey(key);
    job->setTextData(secret);
    const JobOutcome outcome = RunJob(job, m_timeoutMs);
    const Status status = StatusOf(outcome);
    if (status != Status::Ok && error)
        *error = outcome.errorText;
    // A write has no use for NotFound, so callers see only Ok or Unavailable; the error text is
    // already set by then.
    return status == Status::NotFound ? Status::Unavailable : status;
}

SecretStore::Status KeychainSecretStore::Remove(const QString& service, const QString& key, QString* error)
{
    auto* job = new QKeychain::DeletePasswordJob(service);
    job->setKey(key);
    const JobOutcome outcome = RunJob(job, m_timeoutMs);
    const Status status = StatusOf(outcome);
    // A missing entry is an ordinary answer to a removal and leaves the caller's error text
    // untouched.
    if (status == Status::Unavailable && error)
        *error = outcome.errorText;
    return status;
}

SecretStore::ReadResult MemorySecretStore::Read(const QString& service, const QString& key)
{
    ReadResult result;
    if (!available) {
        result.status = Status::Unavailable;
        result.error = QStringLiteral("no secret store in this test");
        return result;
    }
    const auto found = entries.constFind(EntryName(service, key));
    // The result starts out as NotFound, so a missing entry needs no further setting.
    if (found == entries.constEnd())
        return result;
    result.status = Status::Ok;
    result.secret = *found;
    return result;
}

SecretStore::Status MemorySecretStore::Write(const QString& service, const QString& key, const QString& secret,
                                             QString* error)
{
    if (!available) {
        if (error)
            *error = QStringLiteral("no secret store in this test");
        return Status::Unavailable;
    }
    ++writes;
    entries.insert(EntryName(service, key), secret);
    return Status::Ok;
}

SecretStore::Status MemorySecretStore::Remove(const QString& service, const QString& key, QString* error)
{
    if (!available) {
        if (error)
            *error = QStringLiteral("no secret store in this test");
        return Status::Unavailable;
    }
    // Removals count as writes too, even one that finds no entry; calls refused as unavailable do
    // not.
    ++writes;
    return entries.remove(EntryName(service, key)) ? Status::Ok : Status::NotFound;
}

} // namespace platform
