#pragma once

#include "rules/AbilityType.h"
#include "rules/Damage.h"
#include "sync/ChangeData.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {

class Character;
class Entity;

// What the spells and traps that deal damage against a saving throw share.
class DamagingSpellAbility {
public:
    using OnFail = std::function<void(Character& target, std::vector<ChangeData>& changes)>;

    // Each target in order saves against dc and takes the saved damage on a success (nothing when
    // there is none), the full damage on a failure; Evasion and Dwarven Resilience apply. Those in
    // additionalDisadvantages save with disadvantage; onFail runs after each failed save.
    static void BasicSavedDamageSpell(const Damage& fullDamage, const std::optional<Damage>& savedDamage,
                                      AbilityType saveType, int32_t dc,
                                      const std::vector<Character*>& targets, Entity& attacker,
                                      const std::string& attackName, std::vector<ChangeData>& changes,
                                      const std::vector<const Entity*>& additionalDisadvantages = {},
                                      const OnFail& additionalOnFailEffect = {});
};

} // namespace talemoot
