#pragma once

#include "play/ConditionEffects.h"

#include <cstdint>
#include <string>
#include <vector>

namespace talemoot {

// Spirit guardians have struck the bearer this turn; it lasts for the rest of the turn.
class SpiritGuardiansEffect final : public NamedEffect {
public:
    SpiritGuardiansEffect()
        : NamedEffect(
              "SpiritGuardiansEffect", "Spirit Guardians",
              "You only take damage from spirit guardians the first time you enter the area each turn.") {
        totalDuration = 1;
    }
};
TALEMOOT_REGISTER_EFFECT(SpiritGuardiansEffect);

// The bearer has made its web save this turn; it lasts for the rest of the turn.
class WebSaveDone final : public NamedEffect {
public:
    WebSaveDone()
        : NamedEffect("WebSaveDone", "Web - did save this turn") {
        totalDuration = 1;
    }
};
TALEMOOT_REGISTER_EFFECT(WebSaveDone);

} // namespace talemoot
