/*
 * Holds the dwarf's traits as inline constants, so the whole program shares one object for each.
 * The resilience, combat training and stonecunning records are plain data, while the tool
 * proficiency is a type of its own because it overrides Modify to act on the pick.
 */
#pragma once

#include "features/AdditionalProficienciesAbilityData.h"
#include "features/CustomizedPassiveAbilityData.h"
#include "play/Ability.h"
#include "play/AbilityData.h"
#include "rules/Condition.h"

#include <array>

// The dwarf's race traits.
namespace talemoot::DwarfAbilities {

inline const ConditionAdvantageAbility::Data dwarvenResilience{"Dwarven Resilience", {Condition::poisoned}};
inline const AdditionalProficienciesAbilityData dwarvenCombatTraining{
    "Dwarven Combat Training", {"battleaxe", "handaxe", "light hammer", "warhammer"}};

// The tools a dwarf may pick one of.
inline const std::array<CustomizedPassiveAbilityData::Choice, 3> toolChoices{
    CustomizedPassiveAbilityData::Choice{"Smith's Tools"},
    CustomizedPassiveAbilityData::Choice{"Brewer's Supplies"},
    CustomizedPassiveAbilityData::Choice{"Mason's Tools"},
};

// One tool proficiency, picked among the dwarf's tools.
class ToolProficiency final : public CustomizedPassiveAbilityData {
public:
    // The choices go in as addresses of toolChoices elements, not as copies, so that array has to
    // stay in place for as long as this record is used.
    ToolProficiency()
        : CustomizedPassiveAbilityData("Tool Proficiency",
                                       {&toolChoices[0], &toolChoices[1], &toolChoices[2]}) {}

    void Modify(Character& character, ClassLevel* classLevel, ChangeData& characterChange,
                std::vector<ChangeData>& changes) const override;
};

// Declared after toolChoices so that the array is initialised before this constructor hands out
// pointers into it.
inline const ToolProficiency toolProficiency;

inline const AbilityData stonecunning{"Stonecunning"};

} // namespace talemoot::DwarfAbilities
