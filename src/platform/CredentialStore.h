#pragma once

#include "platform/StoredSettings.h"

#include <optional>
#include <string>
#include <string_view>

namespace talemoot::platform {

// The device's protected storage for the sign-in token, by entry name. Main thread only.
class CredentialStore {
public:
    virtual ~CredentialStore() = default;

    virtual std::optional<std::string> Read(std::string_view entry) const = 0;
    virtual void Write(std::string_view entry, std::string_view secret) = 0;
    virtual void Delete(std::string_view entry) = 0;
};

// Keeps the entries in memory only: for tests and where no keyring answers.
class MemoryCredentialStore final : public CredentialStore {
public:
    std::optional<std::string> Read(std::string_view entry) const override { return entries.Find(entry); }
    void Write(std::string_view entry, std::string_view secret) override { entries.SetString(entry, secret); }
    void Delete(std::string_view entry) override { entries.DeleteKey(entry); }

private:
    MemoryStoredSettings entries;
};

} // namespace talemoot::platform
