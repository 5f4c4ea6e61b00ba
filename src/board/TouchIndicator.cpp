/*
 * Moves a fixed set of markers from the frame's pointer snapshot. Awake builds them, Start
 * switches the object off if the setting is absent, and Update passes each marker to Follow or
 * HideAfterLinger. The static switches act through the one registered instance, and Enable and
 * Disable do nothing without it.
 */
#include "board/TouchIndicator.h"

#include "engine/Clock.h"
#include "engine/PointerSnapshot.h"
#include "engine/Scene.h"
#include "platform/StoredSettings.h"

#include <string>

namespace talemoot {

TouchIndicator::TouchIndicator(platform::StoredSettings& storedSettings, engine::NodeTemplate markerTemplate)
    : SceneObject("TouchIndicator")
    , indicatorTemplate(std::move(markerTemplate))
    , settings(storedSettings) {
    // The lowest time makes a marker that was never touched count as long expired.
    lastSeen.fill(std::numeric_limits<double>::lowest());
    instance = this;
}

TouchIndicator::~TouchIndicator() {
    // A newer indicator may have taken the place, and its registration must survive this one's
    // end.
    if (instance == this) {
        instance = nullptr;
    }
}

bool TouchIndicator::Enabled() {
    // Only the key's presence counts, not its value, which is why Disable deletes it.
    return instance != nullptr && instance->settings.Find(settingKey).has_value();
}

void TouchIndicator::Enable() {
    if (instance != nullptr) {
        instance->settings.SetString(settingKey, "on");
        instance->SetActive(true);
    }
}

void TouchIndicator::Disable() {
    if (instance != nullptr) {
        instance->settings.DeleteKey(settingKey);
        instance->SetActive(false);
    }
}

void TouchIndicator::Awake() {
    for (int i = 0; i < maxTouchs; ++i) {
        engine::SceneObject& marker = GetScene().Create<engine::SceneObject>("Touch " + std::to_string(i));
        indicatorTemplate.CopyInto(marker);
        // Named again after the copy, so the name holds whatever the template brought.
        marker.SetName("Touch " + std::to_string(i));
        marker.SetParent(this);
        marker.SetActive(false);
        indicators[static_cast<std::size_t>(i)] = &marker;
    }
}

void TouchIndicator::Start() {
    if (!Enabled()) {
        SetActive(false);
    }
}

void TouchIndicator::Follow(int marker, engine::Vector2 position, double now) {
    const auto i = static_cast<std::size_t>(marker);
    positions[i] = position;
    indicators[i]->SetActive(true);
    lastSeen[i] = now;
}

void TouchIndicator::HideAfterLinger(int marker, double now) {
    const auto i = static_cast<std::size_t>(marker);
    // With the default 0.5, a touch last seen at 10.0 still shows at 10.5 and is hidden at 10.6.
    if (now - lastSeen[i] > static_cast<double>(lingerDuration)) {
        indicators[i]->SetActive(false);
    }
}

void TouchIndicator::Update() {
    // The markers are null until Awake has run.
    if (indicators[0] == nullptr) {
        return;
    }
    const engine::PointerSnapshot& pointer = engine::PointerSnapshot::Current();
    const double now = GetScene().GetClock().FrameTime();
    if (pointer.touchCapable) {
        for (int i = 0; i < maxTouchs; ++i) {
            // Markers go by place in the touch list, not by finger; touches past the fifth get
            // none.
            if (static_cast<std::size_t>(i) < pointer.touches.size()) {
                Follow(i, pointer.touches[static_cast<std::size_t>(i)].position, now);
            } else {
                HideAfterLinger(i, now);
            }
        }
        return;
    }
    if (pointer.primaryDown) {
        Follow(0, pointer.position, now);
    } else {
        HideAfterLinger(0, now);
    }
    // Without touch input the other markers go at once, with no linger, including any left from
    // earlier touches.
    for (int i = 1; i < maxTouchs; ++i) {
        indicators[static_cast<std::size_t>(i)]->SetActive(false);
    }
}

} // namespace talemoot
