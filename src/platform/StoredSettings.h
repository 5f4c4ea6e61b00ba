#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace talemoot::platform {

// Small text settings kept on the device between runs. Main thread only.
class StoredSettings {
public:
    virtual ~StoredSettings() = default;

    virtual std::optional<std::string> Find(std::string_view key) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;

    // The stored value, or fallback when there is none (an empty value is a value).
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    bool HasKey(std::string_view key) const { return Find(key).has_value(); }
};

// Settings that last as long as the object: for tests and where the device keeps none.
class MemoryStoredSettings final : public StoredSettings {
public:
    std::optional<std::string> Find(std::string_view key) const override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;

private:
    std::map<std::string, std::string, std::less<>> values;
};

} // namespace talemoot::platform
