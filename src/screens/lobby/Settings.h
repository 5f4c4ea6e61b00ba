#pragma once

#include "engine/SceneObject.h"
#include "platform/DeviceInfo.h"
#include "screens/lobby/GraphicsContent.h"
#include "util/CallbackList.h"

namespace talemoot {

namespace platform {
class StoredSettings;
}

// The device's drawing quality. At start it uses the profile stored under "graphicsQuality"; when
// none is stored, or the stored name matches no profile, the platform's default (the stored name is
// left as it is).
class Settings : public engine::SceneObject {
public:
    static constexpr const char* qualityKey = "graphicsQuality";

    Settings(platform::StoredSettings& settings, GraphicsContent graphics, platform::DevicePlatform platform);
    ~Settings() override;

    static inline Settings* instance = nullptr;

    const std::vector<QualityProfile>& QualitySettings() const { return graphics.profiles; }
    const QualityProfile& Quality() const { return graphics.profiles[inUse]; }
    // Uses the profile and stores its name; one that is not of QualitySettings is ignored.
    void SetQuality(const QualityProfile& profile);

    // The profile in use changed; with the new one.
    CallbackList<const QualityProfile&> onQualityChanged;

private:
    platform::StoredSettings& settings;
    GraphicsContent graphics;
    std::size_t inUse = 0;
};

} // namespace talemoot
