#pragma once

#include "play/CreatureEffects.h"

#include <cstdint>
#include <string>
#include <vector>

namespace talemoot {

// Spirit guardians have struck the bearer this turn; it lasts for the rest of the turn.
class SpiritGuardiansEffect final : public NamedEffect {
public:
    SpiritGuardiansEffect()
        : NamedEffect("SpiritGuardiansEffect", "Spirit Guardians") {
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

// Held by a web: restrained until a Strength save against the DC, made as its action, frees it,
// or until it is moved.
class StuckInWeb final : public NamedEffect {
public:
    explicit StuckInWeb(int32_t dc = 0);

    std::string EndMessage() const override { return "is no longer stuck in web."; }
    // Restrains a creature bearer.
    void OnEffectStart(std::vector<ChangeData>& changes) override;
    void OnEffectEnd(std::vector<ChangeData>& changes) override;
    void OnMove(engine::Vector2Int newPosition, const std::string& newMapId,
                std::vector<ChangeData>& changes) override;
};
TALEMOOT_REGISTER_EFFECT(StuckInWeb);

} // namespace talemoot
