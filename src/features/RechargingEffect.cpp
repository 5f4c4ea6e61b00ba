/*
 * Keeps a used ability unavailable until a die roll or a long stretch of time brings it back. The
 * effect sits on the creature and stores the ability's name; RechargingCharacterCheck finds it
 * again by that name. Recharging means removing the effect, either in OnTurnStart or in
 * OnTimePassed.
 */
#include "features/RechargingEffect.h"

#include "play/Ability.h"
#include "rules/Character.h"
#include "rules/Roll.h"
#include "util/MarkupText.h"
#include "util/NumberText.h"

#include <algorithm>
#include <utility>

namespace talemoot {
namespace {

// More turns at once than this, and the ability is back.
constexpr int32_t longPassage = 10;

} // namespace

RechargingEffect::RechargingEffect(std::string ability, int32_t rechargeOnRoll)
    : NamedEffect("RechargingEffect", std::string(baseName) + ability)
    , abilityName{std::move(ability)}
    , rechargeOn{rechargeOnRoll} {}

void RechargingEffect::Update(const StringMap& map) {
    NamedEffect::Update(map);
    // A key absent from the map leaves the present value. The keys must match those in Save.
    if (auto ability = map.Get("ability_name")) {
        abilityName = std::move(*ability);
    }
    if (const auto roll = map.GetInt("recharge_on")) {
        rechargeOn = *roll;
    }
}

StringMap RechargingEffect::Save() const {
    StringMap map = NamedEffect::Save();
    map.Set("ability_name", abilityName);
    map.Set("recharge_on", rechargeOn);
    return map;
}

void RechargingEffect::OnTurnStart(std::vector<ChangeData>& changes) {
    NamedEffect::OnTurnStart(changes);
    const auto roll = Roll::Do(1, 6, 0);
    const std::string detail = roll->ToString() + " (needed " + NumberText::Format(rechargeOn) + ")";
    // With rechargeOn at 5, a roll of 4 fails and leaves the effect for the next turn, while 5 or
    // 6 recharges.
    if (roll->Value() < rechargeOn) {
        changes.push_back(
            entity->MessageChange("did not recharge " + LiteralMarkup(abilityName) + ".", detail));
        return;
    }
    RemoveChanges(changes, false);
    changes.push_back(entity->MessageChange("recharged " + LiteralMarkup(abilityName) + " ability.", detail));
}

void RechargingEffect::OnTimePassed(int32_t turns, std::vector<ChangeData>& changes) {
    NamedEffect::OnTimePassed(turns, changes);
    // Exactly 10 turns are not enough; 11 are.
    if (turns > longPassage) {
        RemoveChanges(changes, false);
    }
}

bool RechargingCharacterCheck::Recharging(const Character& character, const ActiveAbility& ability) {
    const std::string name = ability.Name();
    return std::ranges::any_of(character.effects, [&](const auto& effect) {
        const auto* recharging = dynamic_cast<const RechargingEffect*>(effect.get());
        // The match is on the exact name, so abilities that share a name are held back together.
        return recharging && recharging->abilityName == name;
    });
}

} // namespace talemoot
