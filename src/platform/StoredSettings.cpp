/*
 * Implements the fallback lookup on top of the virtual Find, and a variant that keeps its values
 * in a map.
 */
#include "platform/StoredSettings.h"

namespace talemoot::platform {

std::string StoredSettings::GetString(std::string_view key, std::string_view fallback) const {
    return Find(key).value_or(std::string(fallback));
}

std::optional<std::string> MemoryStoredSettings::Find(std::string_view key) const {
    // The map's std::less<> comparison allows searching by string_view without building a string.
    if (const auto found = values.find(key); found != values.end()) {
        return found->second;
    }
    return std::nullopt;
}

void MemoryStoredSettings::SetString(std::string_view key, std::string_view value) {
    values.insert_or_assign(std::string(key), std::string(value));
}

void MemoryStoredSettings::DeleteKey(std::string_view key) {
    // Deleting an absent key does nothing.
    if (const auto found = values.find(key); found != values.end()) {
        values.erase(found);
    }
}

} // namespace talemoot::platform
