#include "spells/DamagingSpellAbility.h"

#include "features/DwarfAbilities.h"
#include "features/RogueAbilities.h"
#include "play/DamageResult.h"
#include "rules/Character.h"
#include "util/MarkupText.h"

#include <algorithm>

namespace talemoot {
namespace {

SavingThrow Save(Character& target, const Damage& fullDamage, AbilityType saveType, int32_t dc,
                 std::vector<ChangeData>& changes,
                 const std::vector<const Entity*>& additionalDisadvantages) {
    const std::optional<DamageType> subject =
        fullDamage.empty() ? std::nullopt : std::optional(fullDamage.PrimaryType());
    SavingThrow save = target.RollSave(saveType, subject, dc, changes);
    if (fullDamage.HasType(DamageType::Poison) && target.HasAbility(DwarfAbilities::dwarvenResilience)) {
        save.roll->advantages.emplace_back("Dwarven Resilience");
    }
    if (std::ranges::find(additionalDisadvantages, &target) != additionalDisadvantages.end()) {
        save.roll->disadvantages.emplace_back("Disadvantage");
    }
    return save;
}

// Evasion turns a save for half into a save for nothing, and a failure into half.
bool EvasionApplies(const Character& target, const Damage& fullDamage,
                    const std::optional<Damage>& savedDamage, AbilityType saveType) {
    return saveType == AbilityType::Dexterity && savedDamage &&
           savedDamage->Sum() == fullDamage.Half("saved").Sum() && target.HasAbility(RogueAbilities::evasion);
}

} // namespace

void DamagingSpellAbility::BasicSavedDamageSpell(
    const Damage& fullDamage, const std::optional<Damage>& savedDamage, AbilityType saveType, int32_t dc,
    const std::vector<Character*>& targets, Entity& attacker, const std::string& attackName,
    std::vector<ChangeData>& changes, const std::vector<const Entity*>& additionalDisadvantages,
    const OnFail& additionalOnFailEffect) {
    for (Character* target : targets) {
        const SavingThrow save = Save(*target, fullDamage, saveType, dc, changes, additionalDisadvantages);
        const bool saved = save.Success();
        std::optional<Damage> damage = saved ? savedDamage : std::optional(fullDamage);
        if (EvasionApplies(*target, fullDamage, savedDamage, saveType)) {
            if (saved) {
                changes.push_back(
                    target->MessageChange("used <i>Evasion</i> to completely avoid the effects of <i>" +
                                              LiteralMarkup(attackName) + "</i>",
                                          save.ToString()));
                continue;
            }
            changes.push_back(target->MessageChange("used <i>Evasion</i> to take half damage from <i>" +
                                                    LiteralMarkup(attackName) + "</i>."));
            damage = fullDamage.Half("evasion");
        }
        SavedDamageResult(*target, attacker, std::move(damage), attackName, save).AddChanges(changes);
        if (!saved && additionalOnFailEffect) {
            additionalOnFailEffect(*target, changes);
        }
    }
}

} // namespace talemoot
