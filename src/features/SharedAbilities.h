/*
 * Holds constant feature records for use by more than one class or race, each inline and so a
 * single object across the program.
 */
#pragma once

#include "features/AbilityScoreImprovement.h"
#include "features/ExtraAttack.h"
#include "play/AbilityData.h"

// Feature records that several classes or races grant.
namespace talemoot::SharedAbilities {

inline const AbilityScoreImprovement abilityScoreImprovement;
// The level is mentioned in the text alone; the record carries no level that could enforce it.
inline const ExtraAttack::Data extraAttack{"Extra Attack",
                                           "Beginning at 5th level, you can attack twice, instead of once, "
                                           "whenever you take the Attack action on your turn."};
inline const AbilityData darkvision{
    "Darkvision",
    "You can see in dim light within 60 feet of you as if it were bright light, and in darkness as if it "
    "were dim light. In darkness you see only shades of gray."};

} // namespace talemoot::SharedAbilities
