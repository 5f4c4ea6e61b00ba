/*
 * Derives an unarmed strike from Strength: the damage is 1 plus the modifier, so 3 gives 4, and a
 * critical hit changes nothing.
 */
#include "play/UnarmedStrike.h"

#include "rules/Character.h"
#include "rules/Roll.h"
#include "util/EnumNames.h"
#include "util/NumberText.h"

namespace talemoot {

int32_t UnarmedStrike::AttackModifier() const {
    return character->Modifier(AbilityType::Strength, true, false);
}

int32_t UnarmedStrike::Amount() const {
    return 1 + character->Modifier(AbilityType::Strength, false, false);
}

Damage UnarmedStrike::Damage(bool /*critical*/) {
    // The type needs its namespace here, because the method of the same name hides it.
    return talemoot::Damage(Roll::Do(0, 1, Amount()), DamageType::Bludgeoning);
}

std::string UnarmedStrike::DamageString() const {
    return NumberText::Format(Amount()) + " " + EnumName(DamageType::Bludgeoning);
}

} // namespace talemoot
