#pragma once

#include "play/Targeting.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace talemoot {

class Ability;
class ChangeData;
class Character;
class ClassLevel;
class StringMap;

// The record of one feature: a class, race or monster feature is one such object, shared by
// every creature that has it, so the object itself is the feature's identity and records are
// compared by address, never copied.
class AbilityData {
public:
    explicit AbilityData(std::string recordName, std::string rulesText = {}, bool listed = true)
        : name{std::move(recordName)}
        , description{std::move(rulesText)}
        , shown{listed} {}
    virtual ~AbilityData() = default;
    AbilityData(const AbilityData&) = delete;
    AbilityData& operator=(const AbilityData&) = delete;

    // The live ability of the feature for one creature; a feature that only holds is a passive
    // ability. classLevel is null for a racial trait.
    virtual std::shared_ptr<Ability> GetAbility(Character& character, const ClassLevel* classLevel) const;
    // What a rest does to the feature's counters: classVariables are those of a copy of the
    // granting class level (none for a racial trait), characterVariables a copy of the
    // creature's. Most features keep theirs.
    virtual void ShortRest(Character&, StringMap*, StringMap&, std::vector<ChangeData>&) const {}
    virtual void LongRest(Character&, StringMap*, StringMap&, std::vector<ChangeData>&) const {}
    // What gaining the feature at creation or level-up does: it may change the granting class
    // level (none for a racial trait) and keys of the character's record, and append records.
    // Most features do nothing.
    virtual void Modify(Character&, ClassLevel*, ChangeData&, std::vector<ChangeData>&) const {}

    std::string name;
    // The full rules text.
    std::string description;
    // The one line under the name.
    std::string shortDescription;
    // Whether the feature shows in a creature's list of abilities.
    bool shown = true;
};

// The record of a feature used as an action of its own: what it costs, what it may aim at and
// whether the aim treats it as an attack.
class ActiveAbilityData : public AbilityData {
public:
    explicit ActiveAbilityData(std::string recordName, std::string rulesText = {}, int32_t cost = 1,
                               const TargetOptions& aim = TargetOptions::Self(), bool harms = true)
        : AbilityData(std::move(recordName), std::move(rulesText))
        , actionTime{cost}
        , targetOptions{aim}
        , harmful{harms} {}

    // An action by default; the costs are those of ActiveAbility.
    int32_t actionTime = 1;
    TargetOptions targetOptions;
    bool harmful = true;
};

} // namespace talemoot
