/*
 * Derives a weapon's damage, reach and attack ability from its template fields. A long range above
 * 0 is what makes a weapon ranged, while the versatile die counts only when the weapon is
 * versatile and held in two hands.
 */
#include "rules/Weapon.h"

#include "rules/Dice.h"
#include "util/ListAndArrayExtensions.h"
#include "util/NumberText.h"

#include <utility>
#include <vector>

namespace talemoot {

Weapon::Weapon(std::string objectName)
    : Equipment(std::move(objectName)) {
    arbiraryRotation = true;
    slot = Slot::hands;
}

Damage Weapon::BaseDamage(bool critical, bool usingTwoHands) const {
    const int32_t sides = versatile && usingTwoHands ? versatileDiceSize : damageDiceSize;
    // A critical hit doubles the number of dice and leaves their size alone: 2d6 becomes 4d6.
    return Damage(critical ? numDamageDice * 2 : numDamageDice, sides, damageType);
}

std::string Weapon::DamageString(int32_t modifier) const {
    const auto dice = [this](int32_t sides) {
        return NumberText::Format(numDamageDice) + "d" + NumberText::Format(sides);
    };
    std::string text = dice(damageDiceSize);
    if (versatile) {
        text += " (" + dice(versatileDiceSize) + ")";
    }
    return text + Dice::ModifierString(modifier, false) + " " + EnumName(damageType);
}

std::string Weapon::Properties() const {
    const std::pair<bool, const char*> all[] = {
        {finesse, "finesse"}, {heavy, "heavy"},   {light, "light"},          {loading, "loading"},
        {reach, "reach"},     {thrown, "thrown"}, {twoHanded, "two handed"}, {versatile, "versatile"},
    };
    std::vector<std::string> set;
    for (const auto& [isSet, property] : all) {
        if (isSet) {
            set.emplace_back(property);
        }
    }
    return ListAndArrayExtensions::Join(set, ", ");
}

std::string Weapon::ProficiencyName() const {
    return proficencyName.empty() ? Name() : proficencyName;
}

int32_t Weapon::Range() const {
    // A long range wins over reach; without one the result is 2 squares with reach and 1
    // otherwise.
    if (longRange > 0) {
        return longRange;
    }
    return reach ? 2 : 1;
}

float Weapon::AverageDamage() const {
    return Dice::AverageRoll(numDamageDice, damageDiceSize);
}

Weapon::ModifierType Weapon::AbilityModifier(AttackType attackType) const {
    // Tested first, so a weapon that is both finesse and thrown gives Either for melee and ranged
    // attacks alike.
    if (finesse) {
        return ModifierType::Either;
    }
    // A thrown weapon keeps Strength even when the attack is not a melee one.
    if (attackType == AttackType::Melee || thrown) {
        return ModifierType::Strength;
    }
    return ModifierType::Dexterity;
}

} // namespace talemoot
