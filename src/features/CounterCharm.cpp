/*
 * Turns a bard's chosen listeners into one linked group of effects: a protection on each listener
 * and a performance on the bard that holds the protections' ids. TargetSelected gathers everything
 * in a single change list and sends it once. The performance then offers a way to stop and ends
 * itself when the bard's conditions forbid acting. Cutting Words, a display-only feature, is built
 * here too.
 */
#include "features/CounterCharm.h"

#include "board/AnimationManager.h"
#include "play/BasicActions.h"
#include "rules/Character.h"
#include "util/ListAndArrayExtensions.h"
#include "util/MarkupText.h"

namespace talemoot {
namespace {

// The filter admits willing creatures that can hear the bard, within a box of size 6.
TargetOptions Aim() {
    TargetOptions aim{.areaSize = 6, .areaType = TargetOptions::AreaType::box};
    aim.entityFilter =
        TargetOptions::EntityFilter{.creature = true, .willing = true, .canHearTargeter = true};
    return aim;
}

} // namespace

CounterCharm::Data::Data(std::string rulesText)
    : FeatureRecord("Counter Charm", std::move(rulesText), ActiveAbility::action, Aim(), false) {
    shortDescription = "protect from frightened/charm";
}

// The protections have to be built before the performance, which needs their ids to own them as
// children. A missing selection counts as no targets.
void CounterCharm::TargetSelected(const TargetSelection* selection) {
    const std::vector<Entity*> targets = selection ? selection->entities : std::vector<Entity*>{};
    std::vector<ChangeData> changes = Changes(targets);
    // Without an animation manager the use is still sent, just without the speech bubble.
    if (AnimationManager::instance) {
        changes.push_back(AnimationManager::instance->GenericChange(
            "speech_bubble", std::nullopt, 0, character, {}, std::nullopt, 0, false, 0, false));
    }
    std::vector<std::string> names;
    for (const Entity* target : targets) {
        // Names go into a message that carries markup, so they are made literal first; otherwise a
        // name containing markup characters could alter the text.
        names.push_back(LiteralMarkup(target->Name()));
    }
    changes.push_back(MessageChange("used <i>Counter Charm</i> to protect " +
                                    ListAndArrayExtensions::ToSentence(names) +
                                    " from mind-influencing effects."));
    std::vector<std::string> ids;
    for (Entity* target : targets) {
        CounterCharmEffect protection;
        protection.AddChanges(*target, changes);
        ids.push_back(protection.id);
    }
    DoingCounterCharm performance = DoingCounterCharm::Get(std::move(ids));
    performance.AddChanges(*character, changes);
    SendUse(std::move(changes));
}

CounterCharmEffect::CounterCharmEffect()
    : NamedEffect("CounterCharmEffect", "Counter Charm", "Advantage against being charmed and frightened.") {}

DoingCounterCharm::DoingCounterCharm()
    : NamedEffect("DoingCounterCharm", "Doing Counter Charm",
                  "You are currently doing the counter charm.  You can stop. You will be stopped if you are "
                  "incapacitated or silenced.") {
    // The performance goes away once its last listener's protection has. Total and remaining
    // duration start equal, at 1.
    deleteWhenChildrenGone = true;
    totalDuration = 1;
    durationRemaining = 1;
}

DoingCounterCharm DoingCounterCharm::Get(std::vector<std::string> childIds) {
    DoingCounterCharm performance;
    performance.childEffectsIds = std::move(childIds);
    return performance;
}

// An effect on anything but a Character offers no stop button. The cast is needed because this
// method is const while the ending ability takes a modifiable effect.
std::vector<std::shared_ptr<Ability>> DoingCounterCharm::AdditionalAbilities() const {
    if (!dynamic_cast<Character*>(entity)) {
        return {};
    }
    return {std::make_shared<EndEffectAbility>("Counter Charm", const_cast<DoingCounterCharm&>(*this),
                                               ActiveAbility::free)};
}

// Adds the removal to the caller's list instead of sending it, so it travels with the condition
// change that caused it.
void DoingCounterCharm::OnConditionsChanged(std::vector<ChangeData>& changes) {
    const auto* bard = dynamic_cast<const Character*>(entity);
    if (bard && bard->Has(Character::turnSkippingConditions)) {
        RemoveChanges(changes, false);
    }
}

CuttingWords::Data::Data(std::string recordName, std::string rulesText)
    : CustomizedPassiveAbilityData(std::move(recordName), {}, 0, false) {
    description = std::move(rulesText);
}

// Skips the base version's lookup of picks, and with it the error report for creatures that are
// not player characters.
std::shared_ptr<Ability> CuttingWords::Data::GetAbility(Character& character,
                                                        const ClassLevel* classLevel) const {
    return std::make_shared<CuttingWords>(&character, *this, classLevel);
}

} // namespace talemoot
