#pragma once

#include "engine/NodeTemplate.h"
#include "engine/SceneObject.h"
#include "engine/Vector.h"

#include <array>
#include <limits>

namespace talemoot {

namespace platform {
class StoredSettings;
}

// Markers at the touch points, for demonstrations: shown exactly while the stored setting
// "indicateTouches" exists. A marker stays lingerDuration seconds after its touch ends; without
// touch input the first marker follows the pointer while its button is down.
class TouchIndicator : public engine::SceneObject {
public:
    static constexpr int maxTouchs = 5;
    static constexpr const char* settingKey = "indicateTouches";

    explicit TouchIndicator(platform::StoredSettings& settings, engine::NodeTemplate indicatorTemplate = {});
    ~TouchIndicator() override;

    static inline TouchIndicator* instance = nullptr;

    static bool Enabled();
    static void Enable();
    static void Disable();

    // Where each marker stands on the screen, in pixels.
    engine::Vector2 MarkerPosition(int marker) const {
        return positions.at(static_cast<std::size_t>(marker));
    }

    engine::NodeTemplate indicatorTemplate;
    float lingerDuration = 0.5f;
    std::array<engine::SceneObject*, maxTouchs> indicators{};
    // Frame times in seconds when each marker's touch was last seen.
    std::array<double, maxTouchs> lastSeen;

protected:
    // Makes the five markers.
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Follow(int marker, engine::Vector2 position, double now);
    void HideAfterLinger(int marker, double now);

    platform::StoredSettings& settings;
    std::array<engine::Vector2, maxTouchs> positions{};
};

} // namespace talemoot
