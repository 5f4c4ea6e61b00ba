#pragma once

#include "platform/CredentialStore.h"
#include "ports/QtPortThread.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace QKeychain {
class Job;
}

namespace talemoot::platform {
class DiagnosticLog;
}

namespace talemoot::app {

// The sign-in token in the device's keyring, under the app's service name. Each call waits
// for the keyring. When the keyring does not answer, or fails, the store keeps its entries
// in memory only from then on, never in a file, and says so once in the diagnostic log.
class KeychainCredentialStore final : public platform::CredentialStore {
public:
    KeychainCredentialStore(std::string service, platform::DiagnosticLog& log);

    std::optional<std::string> Read(std::string_view entry) const override;
    void Write(std::string_view entry, std::string_view secret) override;
    void Delete(std::string_view entry) override;

    // How long one call waits for the keyring's answer.
    static constexpr std::chrono::seconds keyringWait{5};

private:
    struct Answer {
        bool ok = false;
        bool missing = false; // the keyring has no such entry
        std::string data;
        std::string problem;
    };
    // Runs the job made on the keyring thread and waits for its end.
    Answer Ask(const std::function<QKeychain::Job*(QObject* parent)>& makeJob) const;
    // Whether to go on with the keyring after this answer.
    bool Answered(const Answer& answer) const;

    std::string service;
    platform::DiagnosticLog& log;
    mutable QtPortThread thread{QStringLiteral("talemoot-keychain")};
    mutable bool inMemoryOnly = false;
    mutable platform::MemoryCredentialStore memory;
};

} // namespace talemoot::app
