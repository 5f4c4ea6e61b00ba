/*
 * Works out a creature's modifiers, d20 rolls and speed, and the reasons why it may not move or
 * act. Rolls are built in layers: AbilityRoll makes the die with its modifier, AbilityCheckRoll
 * adds what conditions and effects bring, and SkillRoll and ToolRoll may set a minimum on top.
 * Checks and saves write to the caller's changes list when Guidance, Resistance or Indomitable is
 * used. The two Reason methods return the first obstacle they find, or nullopt when there is none,
 * so the order of their tests decides which text is shown.
 */
#include "board/MapManager.h"
#include "features/BarbarianAbilities.h"
#include "features/DwarfAbilities.h"
#include "features/Indomitable.h"
#include "features/RogueAbilities.h"
#include "play/Ability.h"
#include "play/ConditionEffects.h"
#include "play/Initiative.h"
#include "play/TurnManager.h"
#include "rules/Character.h"
#include "rules/PlayerCharacter.h"
#include "rules/Skill.h"
#include "rules/ToolType.h"
#include "sync/ErrorLogger.h"
#include "util/NumberText.h"
#include "util/UnicodeCase.h"

#include <algorithm>

namespace talemoot {
namespace {

constexpr std::array helplessConditions{Condition::paralyzed, Condition::unconscious, Condition::petrified,
                                        Condition::stunned};
constexpr std::array severeExhaustion{Condition::exhaustion3, Condition::exhaustion4, Condition::exhaustion5};
constexpr std::array heldConditions{Condition::grappled, Condition::restrained};

bool StrengthOrDexterity(AbilityType type) {
    return type == AbilityType::Strength || type == AbilityType::Dexterity;
}

// The first of the conditions that the creature has, as a reason: "Stunned", "Restrained".
template <std::size_t N>
std::optional<std::string> FirstConditionReason(const Character& creature,
                                                const std::array<Condition, N>& order) {
    // The order of the array is the priority: a creature with several of the conditions gets the
    // name of the earliest one only.
    for (const Condition condition : order) {
        if (creature.Has({condition})) {
            return UnicodeCase::UpperFirst(EnumName(condition));
        }
    }
    return std::nullopt;
}

// Why a creature elsewhere than on the game's current map may do nothing.
std::optional<std::string> MapReason(const Character& creature) {
    const MapManager* maps = MapManager::instance;
    if (!maps) {
        return std::nullopt;
    }
    // Tested before the creature's own map, so while another map is in view even a creature on the
    // current map gets this answer.
    if (!maps->VisibleMapIsCurrent()) {
        return "Not looking at current map";
    }
    if (!maps->currentMap || creature.mapId != maps->currentMap->id) {
        return "Not on current map";
    }
    return std::nullopt;
}

bool SomeoneElsesTurn(const Character& creature) {
    const Character* current = TurnManager::instance ? TurnManager::instance->CurrentInitiative() : nullptr;
    // When nobody holds the initiative, it counts as no one else's turn and nothing is held back.
    return current && current != &creature;
}

} // namespace

int32_t Character::ModifierFor(int32_t score) {
    // Halves the distance from 10 and rounds down, also below zero, where plain division would
    // round up. Score 15 gives 5 / 2 = 2; score 7 gives above = -3 and -((1 + 3) / 2) = -2, not
    // -1. The 64-bit type keeps the subtraction from overflowing for the lowest scores.
    const int64_t above = int64_t{score} - 10;
    return static_cast<int32_t>(above >= 0 ? above / 2 : -((1 - above) / 2));
}

int32_t Character::GetAttribute(AbilityType type) const {
    switch (type) {
    case AbilityType::Strength:
        return strength;
    case AbilityType::Dexterity:
        return dexterity;
    case AbilityType::Constitution:
        return constitution;
    case AbilityType::Intelligence:
        return intelligence;
    case AbilityType::Wisdom:
        return wisdom;
    case AbilityType::Charisma:
        return charisma;
    }
    // Reached only by a value outside the six abilities. The caller still gets a usable score: 3
    // becomes a modifier of -4.
    ErrorLogger::Log("unknown abilityType: " + EnumName(type));
    return 3;
}

// Expertise counts only together with proficiency. With score 14 and a proficiency bonus of 3 the
// results are 2 untrained, 5 proficient and 8 with expertise.
int32_t Character::Modifier(AbilityType type, bool proficient, bool expertise) const {
    int32_t modifier = ModifierFor(GetAttribute(type));
    if (proficient) {
        modifier += ProficiencyBonus();
        if (expertise) {
            modifier += ProficiencyBonus();
        }
    }
    return modifier;
}

int32_t Character::AbilityCheckModifier(AbilityType type, bool proficient, bool expertise) const {
    return Modifier(type, proficient, expertise);
}

std::shared_ptr<D20Roll> Character::AbilityRoll(AbilityType type, int32_t modifier) {
    auto roll = D20Roll::Do(modifier);
    if (StrengthOrDexterity(type) && NonProficentArmor()) {
        roll->disadvantages.emplace_back("nonproficient armor");
    }
    return roll;
}

// The type of the second argument picks the overload: a bool asks for proficiency, an int32_t is a
// finished modifier. Passing 1 instead of true would therefore roll with a plain +1.
std::shared_ptr<D20Roll> Character::AbilityRoll(AbilityType type, bool proficient) {
    return AbilityRoll(type, AbilityCheckModifier(type, proficient, false));
}

std::shared_ptr<Roll> Character::D4() {
    return Roll::Do(1, 4, 0);
}

std::shared_ptr<D20Roll> Character::AbilityCheckRoll(AbilityType type, int32_t modifier,
                                                     std::vector<ChangeData>& changes) {
    auto roll = AbilityRoll(type, modifier);
    const bool raging = HasEffect<RageEffect>();
    if (type == AbilityType::Strength && raging && !WearingHeavyArmor()) {
        roll->advantages.emplace_back("Rage");
    }
    if (Has({Condition::exhaustion1})) {
        roll->disadvantages.emplace_back("Exhaustion");
    }
    // One check uses up one Guidance: of several, only the first is removed, and one d4 is added.
    if (const auto guidance = EffectsOf<GuidanceEffect>(); !guidance.empty()) {
        const auto d4 = D4();
        roll->AdditionalModifier(d4->Value(), "Guidance");
        changes.push_back(MessageChange(
            "used <i>Guidance</i> and added " + d4->ToString() + " to the skill check.", roll->ToString()));
        guidance.front()->RemoveChanges(changes, false);
    }
    // mindlessRage shuts out fear only while the creature rages; the feature alone does nothing
    // here.
    if (!(raging && HasAbility(BarbarianAbilities::mindlessRage))) {
        for (const Frightened* fear : EffectsOf<Frightened>()) {
            const Entity* source = fear->AfraidOf();
            // Fear counts only with its source in sight. Each visible source adds a disadvantage
            // entry of its own, with its name as the reason.
            if (source && CanSee(*source)) {
                roll->disadvantages.push_back("Frightened: " + source->Name());
            }
        }
    }
    // Comes after the modifiers, because the total is what is compared: with Strength 20, a total
    // of 14 is raised to 20 and a total of 23 stays.
    if (type == AbilityType::Strength && HasAbility(BarbarianAbilities::indomitableMight) &&
        roll->Value() < strength) {
        roll->SetMinimumValue(strength, "Indomitable Might");
    }
    return roll;
}

std::shared_ptr<D20Roll> Character::NonproficientAbilityCheckRoll(AbilityType type,
                                                                  std::vector<ChangeData>& changes) {
    return AbilityCheckRoll(type, AbilityCheckModifier(type, false, false), changes);
}

std::shared_ptr<D20Roll> Character::SkillRoll(const Skill& skill, std::vector<ChangeData>& changes) {
    auto roll = AbilityCheckRoll(skill.abilityType, GetSkillModifier(skill), changes);
    // The feature needs proficiency in the very skill rolled; otherwise the roll stays as
    // AbilityCheckRoll made it.
    if (HasAbility(RogueAbilities::reliableTalent) && Proficient(skill)) {
        roll->SetMinimum(10, "Reliable Talent");
    }
    return roll;
}

std::shared_ptr<D20Roll> Character::ToolRoll(const ToolType& tool, AbilityType type,
                                             std::vector<ChangeData>& changes) {
    auto roll = AbilityCheckRoll(type, GetToolModifier(tool, type), changes);
    // Proficiency by tool name is asked of a PlayerCharacter, so for other creatures the cast
    // gives null and no minimum is set.
    const auto* pc = dynamic_cast<const PlayerCharacter*>(this);
    if (pc && HasAbility(RogueAbilities::reliableTalent) && pc->Proficient(std::string_view(tool.name))) {
        roll->SetMinimum(10, "Reliable Talent");
    }
    return roll;
}

Initiative Character::RollInitiative() {
    // The literal false is a bool and so picks the proficiency overload: initiative rolls with the
    // bare Dexterity modifier.
    auto roll = AbilityRoll(AbilityType::Dexterity, false);
    if (HasAbility(BarbarianAbilities::feralInstinct)) {
        roll->advantages.emplace_back("Feral Instinct");
    }
    return Initiative(*this, std::move(roll));
}

SavingThrow Character::RollSave(AbilityType type, std::optional<DamageType> damageType, int32_t dc,
                                std::vector<ChangeData>& changes, std::optional<Condition> condition) {
    SavingThrow save;
    save.roll = RollSave(type);
    save.abilityType = type;
    save.dc = dc;
    D20Roll& roll = *save.roll;
    if (StrengthOrDexterity(type) && Has(helplessConditions)) {
        // The roll is kept and goes on collecting its modifiers; the flag alone marks the failure.
        save.autoFail = true;
    }
    if (type == AbilityType::Dexterity) {
        if (Has({Condition::restrained})) {
            roll.disadvantages.emplace_back("restrained");
        }
        if (squeezed) {
            roll.disadvantages.emplace_back("squeezed");
        }
    }
    // An absent condition also differs from poisoned, so a save against plain poison damage gets
    // the advantage. A save against the poisoned condition is left to the condition tests below.
    if (damageType == DamageType::Poison && condition != Condition::poisoned &&
        HasAbility(DwarfAbilities::dwarvenResilience)) {
        roll.advantages.emplace_back("dwarven resilience");
    }
    if (Has(severeExhaustion)) {
        roll.disadvantages.emplace_back("exhaustion lv3");
    }
    if (HasEffect<Blessed>()) {
        roll.AdditionalModifier(D4()->Value(), "blessed [1d4]");
    }
    if (HasEffect<BaneEffect>()) {
        roll.AdditionalModifier(-D4()->Value(), "bane [1d4]");
    }
    if (condition) {
        if (ImmuneToCondition(*condition)) {
            // Only reported: the save goes on and returns a result as usual.
            ErrorLogger::Log(Name() + " is immune to " + EnumName(*condition) +
                             " and should not be doing a saving throw here");
        }
        for (const Effect* effect : EffectsOf<Effect>()) {
            if (effect->AdvantageAgainstCondition(*condition)) {
                roll.advantages.push_back(effect->name);
            }
        }
        for (const auto& ability : GetAbilities<ConditionAdvantageAbility>()) {
            if (ability->AdvantageOnCondition(*condition)) {
                roll.advantages.push_back(ability->Name());
            }
        }
    }
    if (const auto resistance = EffectsOf<ResistanceEffect>(); !resistance.empty()) {
        const auto d4 = D4();
        const int32_t added = d4->Value();
        roll.AdditionalModifier(added, "Resistance");
        changes.push_back(MessageChange("used <i>Resistance</i> and added " + NumberText::Format(added) +
                                            " to the saving throw.",
                                        d4->ToString()));
        resistance.front()->RemoveChanges(changes, false);
    }
    // A save that failed automatically stays failed: no reroll can make it.
    if (!save.autoFail && dynamic_cast<const PlayerCharacter*>(this)) {
        if (const auto indomitable = GetAbility<Indomitable>(); indomitable && indomitable->CanUse(save)) {
            // Asked last, so that CanUse judges the save with its bonuses and penalties in place.
            // The new save then replaces the first, whatever it rolled.
            indomitable->Use(save, changes);
            SavingThrow again;
            again.roll = RollSave(type);
            again.abilityType = type;
            again.dc = dc;
            return again;
        }
    }
    return save;
}

int32_t Character::Speed() const {
    int32_t speed = BaseSpeed();
    if (Has({Condition::exhaustion5})) {
        speed = 0;
    } else if (Has({Condition::exhaustion2})) {
        // Halved before the flat changes below: a base speed of 6 with fastMovement becomes 6 / 2
        // + 2 = 5, not 8 / 2 = 4. An odd speed loses its half.
        speed /= 2;
    }
    if (const auto* pc = dynamic_cast<const PlayerCharacter*>(this); pc && pc->ArmorMovementPenalty()) {
        speed -= 2;
    }
    if (HasAbility(BarbarianAbilities::fastMovement) && !WearingHeavyArmor()) {
        speed += 2;
    }
    if (HasEffect<LongstriderEffect>()) {
        speed += 2;
    }
    // Stands after the bonuses so that none of them gives a held creature any speed back.
    if (HasEffect<HypnoticPatternEffect>() || Has(heldConditions)) {
        speed = 0;
    }
    // The armor penalty can push a low speed below zero, which callers never get to see.
    return std::max(speed, 0);
}

int32_t Character::MovesLeft() const {
    return std::max(Speed() + additionalMoves - movesUsed, 0);
}

std::optional<std::string> Character::ReasonCantMove(bool forced) const {
    if (newDead) {
        return "Dead";
    }
    if (auto reason = MapReason(*this)) {
        return reason;
    }
    if (auto reason = FirstConditionReason(*this, moveStoppingConditions)) {
        return reason;
    }
    const int32_t speed = Speed();
    if (speed <= 0) {
        return "Speed 0";
    }
    // A forced move skips the turn and movement tests, but the map, the conditions and a speed of
    // 0 still stop it.
    if (forced || !TurnManager::InInitiative()) {
        return std::nullopt;
    }
    if (SomeoneElsesTurn(*this)) {
        return "Not your turn";
    }
    // Having no moves left is a reason only once the action is spent too. With speed 6 and 6 moves
    // used, an unused action still leads to nullopt.
    if (speed + additionalMoves - movesUsed <= 0 && actionUsed) {
        return "Moves used";
    }
    return std::nullopt;
}

std::optional<std::string> Character::ReasonCantTakeActions(bool andIsTurn) const {
    if (dead) {
        return "Dead";
    }
    if (auto reason = MapReason(*this)) {
        return reason;
    }
    if (auto reason = FirstConditionReason(*this, turnSkippingConditions)) {
        return reason;
    }
    // Without andIsTurn the method tells whether the creature could act at all, whoever's turn it
    // is.
    if (andIsTurn && TurnManager::InInitiative() && SomeoneElsesTurn(*this)) {
        return "Not your turn";
    }
    return std::nullopt;
}

bool Character::CanTakeTurn() const {
    return hp > 0 && !Has(turnSkippingConditions);
}

} // namespace talemoot
