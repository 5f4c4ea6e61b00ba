#pragma once

#include "engine/Component.h"

namespace talemoot {

namespace engine {
class Light;
}

// Varies the intensity of its object's light around the intensity it had when the flicker
// began: every period, drawn between the two speeds in seconds, it picks a new target within
// flickerAmount of that base and blends towards it.
class FlickeringLight : public engine::ComponentOf<FlickeringLight> {
public:
    std::string_view TypeName() const override { return "FlickeringLight"; }

    // Takes the light's present intensity as the base and starts a new period at the next tick.
    void Begin(engine::Light& light);
    // One frame of deltaSeconds; does nothing while disabled or without a light.
    void Tick(float deltaSeconds);

    float flickerAmount = 0.1f;
    float minFlickerSpeed = 0.2f;
    float maxFlickerSpeed = 0.6f;
    engine::Light* lightSource = nullptr;
    float targetIntensity = 0;
    float timeLeft = 0;
    float flickerSpeed = 0;
    float baseIntensity = 0;
};

} // namespace talemoot
