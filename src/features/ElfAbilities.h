#pragma once

#include "play/Ability.h"
#include "rules/Condition.h"

// The elf's race traits.
namespace talemoot::ElfAbilities {

inline const ConditionAdvantageAbility::Data feyAncestry{"Fey Ancestry", {Condition::charmed}};

} // namespace talemoot::ElfAbilities
