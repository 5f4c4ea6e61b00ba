#pragma once

#include "platform/StoredSettings.h"

#include <QtCore/QSettings>
#include <filesystem>

namespace talemoot::app {

// Settings in an ini file in the given folder, written through at every change.
class QtStoredSettings final : public platform::StoredSettings {
public:
    explicit QtStoredSettings(const std::filesystem::path& folder);

    std::optional<std::string> Find(std::string_view key) const override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;

private:
    mutable QSettings settings;
};

} // namespace talemoot::app
