/*
 * Adds and removes a character's conditions, each time both updating newConditions and appending a
 * record to the caller's list. All the Add and Remove overloads end in the span versions, which
 * drop what would change nothing, write the record, update the set and then tell the effects.
 * Exhaustion runs on top of this as five stacked conditions: a rise adds the next level, a fall
 * removes the highest. HPMax depends on the same set, so the order of steps around exhaustion4
 * matters.
 */
#include "play/DeathResult.h"
#include "rules/Character.h"

#include <algorithm>
#include <vector>

namespace talemoot {
namespace {

// Must stay in rising order: the searches below take a neighbour's index as the next level and the
// last match as the highest.
constexpr std::array exhaustionLevels{Condition::exhaustion1, Condition::exhaustion2, Condition::exhaustion3,
                                      Condition::exhaustion4, Condition::exhaustion5};

// Takes one occurrence of the value out of the list, if it is there.
void EraseOne(std::vector<Condition>& list, Condition value) {
    if (const auto found = std::ranges::find(list, value); found != list.end()) {
        list.erase(found);
    }
}

} // namespace

bool Character::Has(std::span<const Condition> cs) const {
    return std::ranges::any_of(cs, [this](Condition condition) { return newConditions.Contains(condition); });
}

bool Character::ImmuneToCondition(Condition condition) const {
    const std::vector<Condition> immunities = ConditionImmunities();
    return std::ranges::find(immunities, condition) != immunities.end();
}

// The halving rounds down, so an hpMax of 45 gives 22 under exhaustion4.
int32_t Character::HPMax() const {
    return Has({Condition::exhaustion4}) ? hpMax / 2 : hpMax;
}

ChangeData Character::ConditionsChange(std::string_view key, const OrderedSet<Condition>& changed) const {
    ChangeData change = ModifyChange();
    change.Set(key, changed);
    return change;
}

// Conditions the character is immune to or already has are left out. If none remain, no record is
// written and no effect is told.
void Character::AddConditionsChanges(std::span<const Condition> conditionsToAdd,
                                     std::vector<ChangeData>& changes) {
    std::vector<Condition> left(conditionsToAdd.begin(), conditionsToAdd.end());
    for (const Condition immune : ConditionImmunities()) {
        EraseOne(left, immune);
    }
    for (const Condition had : newConditions) {
        EraseOne(left, had);
    }
    if (left.empty()) {
        return;
    }
    OrderedSet<Condition> added;
    for (const Condition condition : left) {
        added.Insert(condition);
    }
    ChangeData change = ConditionsChange("add_conditions", added);
    if (added.Contains(Condition::exhaustion4)) {
        // HPMax must be read before exhaustion4 enters newConditions, or the maximum would be
        // halved twice. With hpMax 45 and newHp 30, half is 22 and newHp drops to 22; a newHp of
        // 20 stays.
        const int32_t half = HPMax() / 2;
        if (half < newHp) {
            newHp = half;
            change.Set("hp", half);
        }
    }
    changes.push_back(std::move(change));
    for (const Condition condition : added) {
        newConditions.Insert(condition);
    }
    // Comes last so that effects see the updated set, and whatever they append follows the record
    // that caused it.
    TellEffectsConditionsChanged(changes);
}

void Character::TellEffectsConditionsChanged(std::vector<ChangeData>& changes) {
    for (Effect* effect : EffectsOf<Effect>()) {
        effect->OnConditionsChanged(changes);
    }
}

void Character::AddConditionsChanges(Condition condition, std::vector<ChangeData>& changes) {
    const std::array one{condition};
    AddConditionsChanges(one, changes);
}

void Character::AddConditionsChanges(Condition first, Condition second, std::vector<ChangeData>& changes) {
    const std::array two{first, second};
    AddConditionsChanges(two, changes);
}

void Character::RemoveConditionsChanges(std::span<const Condition> conditionsToRemove,
                                        std::vector<ChangeData>& changes) {
    OrderedSet<Condition> removed;
    // Matches are gathered first, so newConditions isn't altered while it is being walked.
    // Conditions the character lacks are ignored.
    for (const Condition had : newConditions) {
        if (std::ranges::find(conditionsToRemove, had) != conditionsToRemove.end()) {
            removed.Insert(had);
        }
    }
    if (removed.empty()) {
        return;
    }
    changes.push_back(ConditionsChange("remove_conditions", removed));
    for (const Condition condition : removed) {
        newConditions.Erase(condition);
    }
    TellEffectsConditionsChanged(changes);
}

void Character::RemoveConditionsChanges(Condition condition, std::vector<ChangeData>& changes) {
    const std::array one{condition};
    RemoveConditionsChanges(one, changes);
}

// Looks from the top down for a level the character has and returns the one above it: with
// exhaustion1 and exhaustion2 present, the result is exhaustion3.
Condition Character::NextExhaustionLevel() const {
    for (std::size_t level = exhaustionLevels.size() - 1; level > 0; --level) {
        if (Has({exhaustionLevels[level - 1]})) {
            return exhaustionLevels[level];
        }
    }
    return Condition::exhaustion1;
}

std::optional<Condition> Character::MaxExhaustionLevel() const {
    for (auto level = exhaustionLevels.rbegin(); level != exhaustionLevels.rend(); ++level) {
        if (Has({*level})) {
            return *level;
        }
    }
    return std::nullopt;
}

void Character::IncreaseExhaustion(std::vector<ChangeData>& changes) {
    // There is no level above exhaustion5, so a further rise kills instead of adding a condition.
    if (Has({Condition::exhaustion5})) {
        changes.push_back(MessageChange("died from exhaustion."));
        DeathResult::KillChanges(*this, changes);
        return;
    }
    AddConditionsChanges(NextExhaustionLevel(), changes);
}

// Lower levels stay in the set, so removing exhaustion3 leaves exhaustion2 as the highest. Without
// exhaustion nothing happens.
void Character::DecreaseExhaustion(std::vector<ChangeData>& changes) {
    if (const auto level = MaxExhaustionLevel()) {
        RemoveConditionsChanges(*level, changes);
    }
}

} // namespace talemoot
