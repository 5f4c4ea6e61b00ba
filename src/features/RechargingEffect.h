#pragma once

#include "play/CreatureEffects.h"
#include "play/EffectManager.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

class ActiveAbility;
class Character;

// An ability used in initiative that must recharge before it can be used again: at each start of
// its bearer's turn a d6 of at least rechargeOn brings it back. It has no duration of its own.
class RechargingEffect final : public NamedEffect {
public:
    static constexpr std::string_view baseName = "Recharging - ";

    RechargingEffect()
        : RechargingEffect({}, 6) {}
    RechargingEffect(std::string ability, int32_t rechargeOnRoll);

    void Update(const StringMap& map) override;
    StringMap Save() const override;
    void OnTurnStart(std::vector<ChangeData>& changes) override;
    // A long passage of time recharges it.
    void OnTimePassed(int32_t turns, std::vector<ChangeData>& changes) override;

    std::string abilityName;
    int32_t rechargeOn = 6;
};
TALEMOOT_REGISTER_EFFECT(RechargingEffect);

struct RechargingCharacterCheck {
    // Whether the character bears a recharge of that ability.
    static bool Recharging(const Character& character, const ActiveAbility& ability);
};

} // namespace talemoot
