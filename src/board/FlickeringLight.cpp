/*
 * Makes a light waver by blending its intensity towards random targets, with a new target and
 * period drawn whenever the last period runs out. Tick does nothing until Begin has supplied a
 * light.
 */
#include "board/FlickeringLight.h"

#include "engine/Light.h"
#include "util/Rand.h"

#include <algorithm>

namespace talemoot {

// The intensity found now becomes the centre of the flicker. The zero timeLeft makes the next Tick
// draw a target.
void FlickeringLight::Begin(engine::Light& light) {
    lightSource = &light;
    baseIntensity = light.intensity;
    targetIntensity = light.intensity;
    timeLeft = 0;
    flickerSpeed = 0;
}

void FlickeringLight::Tick(float deltaSeconds) {
    if (!enabled || lightSource == nullptr) {
        return;
    }
    timeLeft -= deltaSeconds;
    if (timeLeft <= 0) {
        flickerSpeed = Rand::R(minFlickerSpeed, maxFlickerSpeed);
        timeLeft = flickerSpeed;
        // Drawn around the base and not the current value, so the brightness cannot wander off:
        // base 2 with an amount of 0.25 gives 1.5 to 2.5.
        targetIntensity = Rand::R(baseIntensity * (1 - flickerAmount), baseIntensity * (1 + flickerAmount));
    }
    // A period of 0 would make the blend 0/0: such a flicker jumps straight to its target.
    const float blend = flickerSpeed <= 0 ? 1.0f : std::clamp(1 - timeLeft / flickerSpeed, 0.0f, 1.0f);
    lightSource->intensity += (targetIntensity - lightSource->intensity) * blend;
}

} // namespace talemoot
