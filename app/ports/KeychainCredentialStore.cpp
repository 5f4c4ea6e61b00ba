/*
 * Keeps secrets in the system keyring through QtKeychain and falls back to memory when the keyring
 * fails. Each operation hands a job to `Ask`, which runs it on another thread and waits a limited
 * time. The first failure sets `inMemoryOnly`, and from then on the keyring is left alone.
 */
#include "ports/KeychainCredentialStore.h"

#include "platform/DiagnosticLog.h"

#include <future>
#include <memory>
#include <qt6keychain/keychain.h>

namespace talemoot::app {

namespace {

// Passes the length along, since a view need not end in a null character.
QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

KeychainCredentialStore::KeychainCredentialStore(std::string serviceName,
                                                 platform::DiagnosticLog& diagnostics)
    : service(std::move(serviceName))
    , log(diagnostics) {}

// A missing entry gives none without a look in `memory`, which is written only after the keyring
// has failed.
std::optional<std::string> KeychainCredentialStore::Read(std::string_view entry) const {
    if (!inMemoryOnly) {
        // The key is copied into the job's maker, because the thread may use it after `entry` is
        // gone.
        const Answer answer = Ask([this, key = Text(entry)](QObject* parent) {
            auto* job = new QKeychain::ReadPasswordJob(Text(service), parent);
            job->setKey(key);
            return job;
        });
        if (answer.missing) {
            return std::nullopt;
        }
        if (Answered(answer)) {
            return answer.data;
        }
    }
    return memory.Read(entry);
}

void KeychainCredentialStore::Write(std::string_view entry, std::string_view secret) {
    if (!inMemoryOnly) {
        const Answer answer = Ask([this, key = Text(entry), data = Text(secret)](QObject* parent) {
            auto* job = new QKeychain::WritePasswordJob(Text(service), parent);
            job->setKey(key);
            job->setTextData(data);
            return job;
        });
        if (Answered(answer)) {
            return;
        }
    }
    memory.Write(entry, secret);
}

void KeychainCredentialStore::Delete(std::string_view entry) {
    if (!inMemoryOnly) {
        const Answer answer = Ask([this, key = Text(entry)](QObject* parent) {
            auto* job = new QKeychain::DeletePasswordJob(Text(service), parent);
            job->setKey(key);
            return job;
        });
        // Deleting an entry that does not exist counts as done.
        if (answer.missing || Answered(answer)) {
            return;
        }
    }
    memory.Delete(entry);
}

// Blocks the caller for up to `keyringWait`. It must not be called on `thread` itself, which could
// not run the job while waiting.
KeychainCredentialStore::Answer
KeychainCredentialStore::Ask(const std::function<QKeychain::Job*(QObject* parent)>& makeJob) const {
    // Shared, since the job may end after this call has given up on it.
    auto promise = std::make_shared<std::promise<Answer>>();
    std::future<Answer> future = promise->get_future();
    thread.Post([this, makeJob, promise] {
        QKeychain::Job* job = makeJob(thread.Home());
        // Never the plain-text file some platforms fall back to.
        job->setInsecureFallback(false);
        QObject::connect(job, &QKeychain::Job::finished, thread.Home(), [promise](QKeychain::Job* done) {
            Answer answer;
            answer.ok = done->error() == QKeychain::NoError;
            answer.missing = done->error() == QKeychain::EntryNotFound;
            // Only a read job carries text; for the others `data` stays empty.
            if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(done)) {
                answer.data = read->textData().toStdString();
            }
            answer.problem = done->errorString().toStdString();
            promise->set_value(std::move(answer));
        });
        job->start();
    });
    if (future.wait_for(keyringWait) != std::future_status::ready) {
        // Neither ok nor missing, so `Answered` treats it as a failure.
        return {false, false, {}, "no answer in time"};
    }
    return future.get();
}

// Callers check `missing` first, or an absent entry would switch the store to memory. The switch
// is lasting, so the wait and the warning are not repeated with each call.
bool KeychainCredentialStore::Answered(const Answer& answer) const {
    if (answer.ok) {
        return true;
    }
    inMemoryOnly = true;
    log.Warning("no keyring answered (" + answer.problem +
                "): the sign-in token is kept in memory only and is gone when the app closes");
    return false;
}

} // namespace talemoot::app
