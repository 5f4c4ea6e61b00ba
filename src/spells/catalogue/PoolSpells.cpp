/*
 * Runs spells that roll a pool of hit points and spend it on creatures. PoolSpell::TargetSelected
 * holds the shared course: sort the creatures, play the gesture, roll, affect those the pool
 * covers, report and send. Sleep and ColorSpray supply the dice, the test for who can be affected,
 * the effect and the wording.
 */
#include "spells/catalogue/PoolSpells.h"

#include "board/AnimationManager.h"
#include "features/ElementalBreath.h"
#include "features/ElfAbilities.h"
#include "play/ConditionEffects.h"
#include "play/Effect.h"
#include "rules/Character.h"
#include "rules/Monster.h"
#include "rules/Roll.h"
#include "spells/Spell.h"
#include "spells/catalogue/DamageSpellSteps.h"
#include "util/NumberText.h"

#include <algorithm>

namespace talemoot {
namespace {

// The selection's creatures, fewest hit points first; equals keep the order they were chosen in.
std::vector<Character*> Weakest(const TargetSelection* selection) {
    std::vector<Character*> creatures = DamageSpellSteps::Creatures(selection);
    // The empty braces keep the default ascending order, and the last argument makes hit points
    // the sort key.
    std::ranges::stable_sort(creatures, {}, [](const Character* creature) { return creature->hp; });
    return creatures;
}

} // namespace

void PoolSpell::TargetSelected(const TargetSelection* selection) {
    if (!CasterPresent()) {
        return;
    }
    const std::vector<Character*> creatures = Weakest(selection);
    const std::optional<engine::Vector2> point = selection != nullptr ? selection->position : std::nullopt;
    // The cast's records cover all the selected creatures, as the roll that decides who is
    // affected comes later.
    std::vector<ChangeData> changes = Changes(DamageSpellSteps::AsEntities(creatures));
    if (point) {
        changes.push_back(character->LookAtChange(*point));
    }
    changes.push_back(character->TriggeredAnimationChange("punch", 0, 0.5f));
    Opening(point, changes);

    const std::shared_ptr<Roll> roll = Roll::Do(NumDice(), DieSides(), 0);
    int32_t pool = roll->Value();
    std::vector<Entity*> affected;
    for (Character* creature : creatures) {
        // With a pool of 20 and creatures at 5, 8 and 9, the first two leave 15 and then 7, and
        // the third is passed over. An ineligible creature costs the pool nothing.
        if (pool < creature->hp || !Eligible(*creature)) {
            continue;
        }
        const std::unique_ptr<Effect> effect = PoolEffect();
        // Both durations are set here from the spell, over whatever PoolEffect gave them.
        effect->totalDuration = spell->duration;
        effect->durationRemaining = spell->duration;
        effect->AddChanges(*creature, changes);
        affected.push_back(creature);
        pool -= creature->hp;
    }
    // A cast that affects nobody, even one with no creatures in its area, is still reported with
    // its roll and sent as a use.
    const std::string report =
        affected.empty() ? BaseMessage() + " but it did not have any effect." : Report(TargetNames(affected));
    changes.push_back(MessageChange(report, roll->ToString()));
    SendUse(std::move(changes));
}

std::optional<std::string> Sleep::ShortDescription() const {
    return "put " + NumberText::Format(NumDice()) + "d8 hp of creatures to sleep";
}

// The undead test applies to monsters alone; a target that is not a Monster passes it. Immunity to
// either unconscious or charmed is enough to rule a creature out.
bool Sleep::Eligible(const Character& target) const {
    const auto* monster = dynamic_cast<const Monster*>(&target);
    return !target.Has({Condition::unconscious}) && !target.HasAbility(ElfAbilities::feyAncestry) &&
           !target.ImmuneToCondition(Condition::unconscious) &&
           !target.ImmuneToCondition(Condition::charmed) && (monster == nullptr || monster->type != "undead");
}

// Asleep is a type of its own, and the unconscious condition that Eligible tests keeps a sleeper
// from using up the pool again.
std::unique_ptr<Effect> Sleep::PoolEffect() const {
    auto asleep = std::make_unique<Asleep>();
    asleep->name = "Sleep (Magical)";
    asleep->description =
        "Under the effects of a magical sleep spell. Target is unconscious until the spell ends, "
        "they take damage, or someone uses an action to shake or slap the sleeper awake.";
    return asleep;
}

std::string Sleep::Report(const std::string& names) const {
    return BaseMessage() + " and put " + names + " into a magical slumber.";
}

std::optional<std::string> ColorSpray::ShortDescription() const {
    return "blind " + NumberText::Format(NumDice()) + "d10 hp of creatures for 1 round";
}

bool ColorSpray::Eligible(const Character& target) const {
    return !target.Has({Condition::unconscious, Condition::blinded}) &&
           !target.ImmuneToCondition(Condition::blinded);
}

std::unique_ptr<Effect> ColorSpray::PoolEffect() const {
    auto blinded = std::make_unique<Blinded>(spell->duration);
    // The spell's name is appended to the name the effect already has, so the source shows beside
    // the condition.
    blinded->name += " (" + spell->name + ")";
    return blinded;
}

void ColorSpray::Opening(std::optional<engine::Vector2> point, std::vector<ChangeData>& changes) const {
    if (AnimationManager::instance == nullptr) {
        return;
    }
    const engine::Vector2 from = character->Center();
    // The spray starts at the caster; without a point to turn toward, its heading is 0.
    changes.push_back(AnimationManager::instance->GenericChange(
        "colorSpray", from, point ? ElementalBreath::Heading(from, *point) : 0, nullptr, std::nullopt,
        std::nullopt, 0, false, 0, false));
}

std::string ColorSpray::Report(const std::string& names) const {
    return BaseMessage() + " and blinded " + names;
}

} // namespace talemoot
