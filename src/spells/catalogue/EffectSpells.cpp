/*
 * Fills in what sets one effect spell apart from another: constructors store a save ability, an
 * animation name or a description in base class fields, and each GetEffect builds a fresh effect
 * object. Where the number of targets follows the cast level, TargetingOptions asks the concrete
 * class through the virtual TargetCount. Blindness or deafness puts a question before the planning
 * step, and the hold spells check the spacing of their targets before handing the selection on.
 * The save made before an effect lands and the one that may end it later are set separately, by
 * SavedWith on the spell and SaveEachTurn on the effect.
 */
#include "spells/catalogue/EffectSpells.h"

#include "board/ModelManager.h"
#include "play/ConditionEffects.h"
#include "play/CreatureEffects.h"
#include "play/Effect.h"
#include "rules/Character.h"
#include "spells/Spell.h"
#include "spells/Spellcasting.h"
#include "sync/ScreenPort.h"

#include <vector>

namespace talemoot {
namespace {

// A condition the target may end with a save of that ability at the end of each of its turns.
void SaveEachTurn(Effect& effect, const Spellcasting& feature, AbilityType ability) {
    effect.saveDc = feature.SpellSaveDC();
    effect.saveType = ability;
    effect.saveAtEndOfTurn = true;
}

// Each target saves with that ability before the effect takes hold.
void SavedWith(EffectSpellAbility& spell, AbilityType ability, std::string animation) {
    // Runs from constructor bodies, after the base class has set its own defaults, so these values
    // are the ones that last.
    spell.saved = true;
    spell.saveType = ability;
    spell.animationName = std::move(animation);
}

} // namespace

const TargetOptions& CountedEffectSpell::TargetingOptions() const {
    // The record is copied afresh on each call, so the count follows the current cast level: Bane
    // gives 1 + 2 = 3 targets at level 1 and 5 at level 3. The reference returned is to the
    // member, so a later call overwrites what an earlier caller still holds.
    counted = EffectSpellAbility::TargetingOptions();
    counted.numTargets = TargetCount();
    return counted;
}

Bane::Bane(const Spell& castSpell, std::shared_ptr<Spellcasting> feature)
    : FriendlySpell(castSpell, std::move(feature)) {
    SavedWith(*this, AbilityType::Charisma, "inflictWounds");
}

std::unique_ptr<Effect> Bane::GetEffect() const {
    return std::make_unique<BaneEffect>();
}

std::unique_ptr<Effect> Bless::GetEffect() const {
    return std::make_unique<Blessed>();
}

BlindnessDeafness::BlindnessDeafness(const Spell& castSpell, std::shared_ptr<Spellcasting> feature)
    : CountedEffectSpell(castSpell, std::move(feature)) {
    SavedWith(*this, AbilityType::Constitution, "inflictWounds");
}

void BlindnessDeafness::Plan() {
    if (character == nullptr) {
        return;
    }
    askedFor = character->id;
    // The order of the labels matters, since ChoiceCallback takes 0 as blindness and 1 as
    // deafness. Planning does not go on here but in the callback, which captures self along with
    // this.
    ScreenPort::Get().ShowChoice(
        "", {"Blindness", "Deafness"}, [this, self = Self()](int32_t choice) { ChoiceCallback(choice); },
        DialogOptions{.useVerticalButtons = false, .allowBackgroundCancel = false});
}

void BlindnessDeafness::ChoiceCallback(int32_t choice) {
    // The id kept by Plan is looked up again and must lead to the very character this ability
    // holds, because the board may have changed while the question was open.
    const bool present = ModelManager::instance != nullptr && !askedFor.empty() &&
                         ModelManager::instance->GetEntity(askedFor) == character;
    if (!present || (choice != 0 && choice != 1)) {
        return;
    }
    // Must be set before planning goes on, because GetEffect reads it to pick the condition.
    blindness = choice == 0;
    CountedEffectSpell::Plan();
}

std::unique_ptr<Effect> BlindnessDeafness::GetEffect() const {
    std::unique_ptr<ConditionEffect> effect;
    if (blindness) {
        effect = std::make_unique<Blinded>(spell->duration);
    } else {
        effect = std::make_unique<Deaf>(spell->duration);
    }
    SaveEachTurn(*effect, *spellcastingAbility, AbilityType::Constitution);
    return effect;
}

CharmPerson::CharmPerson(const Spell& castSpell, std::shared_ptr<Spellcasting> feature)
    : CountedEffectSpell(castSpell, std::move(feature)) {
    SavedWith(*this, AbilityType::Wisdom, "charm");
}

std::unique_ptr<Effect> CharmPerson::GetEffect() const {
    // The effect is tied to the caster, so character must not be null here. Unlike the hold
    // spells, no save at the end of the turn is set.
    return std::make_unique<CharmPersonEffect>(*character, spell->duration);
}

HoldPerson::HoldPerson(const Spell& castSpell, std::shared_ptr<Spellcasting> feature)
    : CountedEffectSpell(castSpell, std::move(feature)) {
    SavedWith(*this, AbilityType::Wisdom, "condense");
}

void HoldPerson::TargetSelected(const TargetSelection* selection) {
    // Nothing selected leaves no first target to measure from: the effect cast says so.
    if (selection != nullptr && !selection->entities.empty()) {
        const Entity* first = selection->entities.front();
        for (const Entity* target : selection->entities) {
            // A distance of exactly 6 passes, which fits the 30ft of the message at 5ft a unit;
            // one target beyond it turns down the whole selection before anything is cast.
            if (first->Distance(*target) > 6) {
                ScreenPort::Get().Flash("Targets must be within 30ft of each other.");
                return;
            }
        }
    }
    CountedEffectSpell::TargetSelected(selection);
}

std::unique_ptr<Effect> HoldPerson::GetEffect() const {
    auto effect = std::make_unique<HoldPersonEffect>(spell->duration);
    SaveEachTurn(*effect, *spellcastingAbility, AbilityType::Wisdom);
    return effect;
}

std::unique_ptr<Effect> HoldMonster::GetEffect() const {
    // Takes the finished hold effect, with its duration and Wisdom save, and changes only the
    // name.
    auto effect = HoldPerson::GetEffect();
    effect->name = "Hold Monster";
    return effect;
}

HypnoticPattern::HypnoticPattern(const Spell& castSpell, std::shared_ptr<Spellcasting> feature)
    : EffectSpellAbility(castSpell, std::move(feature)) {
    SavedWith(*this, AbilityType::Wisdom, "hypnoticPattern");
    individualAnimations = false;
}

std::unique_ptr<Effect> HypnoticPattern::GetEffect() const {
    return std::make_unique<HypnoticPatternEffect>();
}

Longstrider::Longstrider(const Spell& castSpell, std::shared_ptr<Spellcasting> feature)
    : FriendlySpell(castSpell, std::move(feature)) {
    animationName = "aura";
}

std::unique_ptr<Effect> Longstrider::GetEffect() const {
    return std::make_unique<LongstriderEffect>();
}

std::optional<std::string> Invisibility::ShortDescription() const {
    return "turn a nearby creature invisible";
}

std::unique_ptr<Effect> Invisibility::GetEffect() const {
    return std::make_unique<Invisible>(greater);
}

GreaterInvisibility::GreaterInvisibility(const Spell& castSpell, std::shared_ptr<Spellcasting> feature)
    : Invisibility(castSpell, std::move(feature)) {
    // The inherited GetEffect passes this flag to Invisible, so the greater spell needs no
    // override of its own.
    greater = true;
}

std::unique_ptr<Effect> Guidance::GetEffect() const {
    return std::make_unique<GuidanceEffect>();
}

std::unique_ptr<Effect> Resistance::GetEffect() const {
    return std::make_unique<ResistanceEffect>();
}

std::unique_ptr<Effect> ShieldOfFaith::GetEffect() const {
    return std::make_unique<ShieldOfFaithEffect>();
}

std::unique_ptr<Effect> WaterWalk::GetEffect() const {
    return std::make_unique<WaterWalkEffect>();
}

Jump::Jump(const Spell& castSpell, std::shared_ptr<Spellcasting> feature)
    : FriendlySpell(castSpell, std::move(feature)) {
    // Only the text is set; with no GetEffect of its own, the spell leaves building the effect to
    // its generic base.
    effectDescription = "Jump distance is tripled.";
}

WaterBreathing::WaterBreathing(const Spell& castSpell, std::shared_ptr<Spellcasting> feature)
    : FriendlySpell(castSpell, std::move(feature)) {
    effectDescription = "Can breath underwater.  Retains normal breathing pattern.";
}

} // namespace talemoot
