/*
 * Keeps a time that wraps at speed, turns it into a place between two neighbouring colours and
 * writes the blend to the text and the outline.
 */
#include "screens/common/Pulsing.h"

#include "engine/Clock.h"
#include "engine/Scene.h"
#include "platform/DiagnosticLog.h"
#include "ui/Label.h"

#include <algorithm>
#include <cmath>

namespace talemoot {

namespace {
engine::Color Blend(const engine::Color& from, const engine::Color& to, float f) {
    return {from.r + (to.r - from.r) * f, from.g + (to.g - from.g) * f, from.b + (to.b - from.b) * f,
            from.a + (to.a - from.a) * f};
}
} // namespace

Pulsing::Pulsing(ui::Label& pulsed, engine::Color* pulsedOutline)
    : SceneObject("Pulsing")
    , text(pulsed)
    , outline(pulsedOutline) {}

void Pulsing::Update() {
    // A hidden text is not drawn: nothing to paint.
    if (text.IsActiveInHierarchy()) {
        Step(GetScene().GetClock().FrameDelta());
    }
}

void Pulsing::Step(float seconds) {
    const std::size_t n = colors.size();
    // The negated test also turns away a NaN speed. A non-finite time would spoil all later steps,
    // as it is carried from frame to frame.
    if (n == 0 || !(speed > 0) || !std::isfinite(seconds) || !std::isfinite(time)) {
        return;
    }
    time = std::fmod(time + seconds, speed);
    // fmod keeps the sign of its input, so a step back needs lifting into the cycle.
    if (time < 0) {
        time += speed;
    }
    // With 4 colours, speed 2 and time 0.75, p is 1.5: halfway from colour 1 to colour 2.
    const float p = time * static_cast<float>(n) / speed;
    // Rounding may put p on n itself.
    const auto i = std::min(static_cast<std::size_t>(std::floor(p)), n - 1);
    const float f = p - static_cast<float>(i);
    // The last colour blends back into the first.
    const std::size_t next = (i + 1) % n;
    text.color = Blend(colors[i], colors[next], f);
    if (outline == nullptr) {
        return;
    }
    if (outlineColors.size() != n) {
        // Once: it would be written every frame.
        if (!warned) {
            warned = true;
            GetScene().GetLog().Warning("outlineColors must be the same length as colors");
        }
        return;
    }
    *outline = Blend(outlineColors[i], outlineColors[next], f);
}

} // namespace talemoot
