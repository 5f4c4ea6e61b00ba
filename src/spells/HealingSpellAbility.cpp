/*
 * Heals a list of targets from a single Roll that is completed, with all its modifiers, before the
 * first target uses it. Each target then gets an aura, its healing and the spell's additional
 * effects, in that order. The caster's own Blessed Healer share comes after them, and everything
 * is sent in one go.
 */
#include "spells/HealingSpellAbility.h"

#include "board/AnimationManager.h"
#include "features/ClericAbilities.h"
#include "play/HealResult.h"
#include "rules/Character.h"
#include "rules/Roll.h"
#include "spells/Spell.h"
#include "spells/Spellcasting.h"

#include <algorithm>
#include <memory>

namespace talemoot {
namespace {

void AddAura(const Entity& on, bool wait, std::vector<ChangeData>& changes) {
    // Without an animation manager the aura is left out and the healing goes on.
    if (AnimationManager::instance != nullptr) {
        changes.push_back(AnimationManager::instance->GenericChange(
            "healingAura", std::nullopt, 0, &on, std::nullopt, std::nullopt, 0, wait, 0, false));
    }
}

} // namespace

int32_t HealingSpellAbility::NumDice() const {
    // With the default fields a cast at level 3 gives 0 + 3 * 1 = 3 dice.
    return diceAtLevelZero + castLevel * dicePerLevel;
}

int32_t HealingSpellAbility::HealingModifier() const {
    return spellcastingAbility->AbilityModifier();
}

void HealingSpellAbility::TargetSelected(const TargetSelection* selection) {
    const auto chosen = CasterPresent() ? RequiredTargets(selection) : std::nullopt;
    if (!chosen) {
        return;
    }
    const std::vector<Entity*>& targets = *chosen;
    std::vector<ChangeData> changes = Changes(targets);
    // The caster turns only towards a single target that isn't itself; with several there is no
    // one direction.
    if (targets.size() == 1 && targets.front() != character) {
        changes.push_back(character->LookAtChange(*targets.front()));
    }
    changes.push_back(character->TriggeredAnimationChange("punch", 0, 0.5f));
    changes.push_back(MessageChange(BaseMessage() + "."));

    // Supreme Healing replaces the roll by its maximum: 3d8 with a modifier of 4 heals 28.
    const bool supreme = character->HasAbility(ClericAbilities::supremeHealing);
    const std::shared_ptr<Roll> roll = supreme ? Roll::Max(NumDice(), diceSize, HealingModifier())
                                               : Roll::Do(NumDice(), diceSize, HealingModifier());
    // The spell's own level, however high it is cast.
    const int32_t lifeBonus = 2 + spell->level;
    // Added to the shared roll once, before the loop, so each target gains it in full and it
    // doesn't pile up. A level 1 spell cast at level 3 adds 2 + 1 = 3.
    if (character->HasAbility(ClericAbilities::discipleOfLife)) {
        roll->AdditionalModifier(lifeBonus, ClericAbilities::discipleOfLife.name);
    }
    for (Entity* target : targets) {
        AddAura(*target, false, changes);
        HealResult(*target, roll, Name()).AddChanges(changes);
        AdditionalEffects(*target, changes);
    }
    // One target besides the caster is enough, and more don't raise the amount: the caster regains
    // lifeBonus once, whether or not it has Disciple of Life.
    const bool healedAnother =
        std::ranges::any_of(targets, [&](const Entity* target) { return target != character; });
    if (healedAnother && character->HasAbility(ClericAbilities::blessedHealer)) {
        AddAura(*character, true, changes);
        HealResult(*character, lifeBonus, ClericAbilities::blessedHealer.name).AddChanges(changes);
    }
    SendUse(std::move(changes));
}

} // namespace talemoot
