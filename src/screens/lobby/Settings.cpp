/*
 * Picks a graphics profile at start and lets it be changed later, holding the choice as an index
 * into the profile list and its name in the stored settings. The constructor also publishes the
 * object through a static pointer, which the destructor withdraws.
 */
#include "screens/lobby/Settings.h"

#include "platform/StoredSettings.h"

#include <algorithm>
#include <utility>

namespace talemoot {

Settings::Settings(platform::StoredSettings& storedSettings, GraphicsContent graphicsContent,
                   platform::DevicePlatform platform)
    : SceneObject("Settings")
    , settings(storedSettings)
    , graphics(std::move(graphicsContent)) {
    instance = this;
    inUse = platform == platform::DevicePlatform::android ? graphics.androidDefault : graphics.otherDefault;
    const std::string stored = settings.Find(qualityKey).value_or(std::string());
    const auto named = std::ranges::find(graphics.profiles, stored, &QualityProfile::name);
    if (named != graphics.profiles.end()) {
        inUse = static_cast<std::size_t>(named - graphics.profiles.begin());
    }
}

Settings::~Settings() {
    // If a later Settings has taken over the pointer, it must stay as it is.
    if (instance == this) {
        instance = nullptr;
    }
}

void Settings::SetQuality(const QualityProfile& profile) {
    const auto found = std::ranges::find(graphics.profiles, profile);
    if (found == graphics.profiles.end()) {
        return;
    }
    const auto index = static_cast<std::size_t>(found - graphics.profiles.begin());
    settings.SetString(qualityKey, found->name);
    // Choosing the profile already in use still stores its name but runs no callbacks.
    if (index != inUse) {
        inUse = index;
        onQualityChanged.Run(Quality());
    }
}

} // namespace talemoot
