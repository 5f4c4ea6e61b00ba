#pragma once

#include "rules/AttackType.h"
#include "rules/Damage.h"
#include "rules/DamageType.h"
#include "rules/Equipment.h"

#include <cstdint>
#include <string>

namespace talemoot {

// A wieldable item with its damage dice, range and weapon properties.
class Weapon : public Equipment {
public:
    enum class Type { simple = 0, martial = 1 };
    // The ability an attack with the weapon uses.
    enum class ModifierType { Strength = 0, Dexterity = 1, Either = 2 };

    explicit Weapon(std::string objectName = {});

    bool Ranged() const { return longRange > 0; }
    bool Melee() const { return thrown || longRange <= 0; }
    // One part, rolled at once: twice the dice for a critical hit, the versatile die with two
    // hands; no modifier.
    Damage BaseDamage(bool critical, bool usingTwoHands) const;
    // "1d8 (1d10)+3 Slashing"; the modifier is left out when 0.
    std::string DamageString(int32_t modifier) const;
    // The set properties in a fixed order, joined by ", ".
    std::string Properties() const;
    // The name proficiency lists give it; its own name unless the template says otherwise.
    std::string ProficiencyName() const;
    // The long range, or the reach in squares.
    int32_t Range() const;
    float AverageDamage() const;
    ModifierType AbilityModifier(AttackType attackType) const;

    int32_t numDamageDice = 1;
    int32_t damageDiceSize = 6;
    DamageType damageType = DamageType::Slashing;
    Type type = Type::simple;
    // In squares; a long range above 0 makes it a ranged weapon.
    int32_t range = 0;
    int32_t longRange = 0;
    bool finesse = false;
    bool heavy = false;
    bool light = false;
    bool loading = false;
    bool reach = false;
    bool thrown = false;
    bool twoHanded = false;
    bool versatile = false;
    int32_t versatileDiceSize = 0;
    std::string proficencyName;
};

template <> struct EnumNames<Weapon::Type> {
    static constexpr std::array entries{
        EnumEntry<Weapon::Type>{Weapon::Type::simple, "simple"},
        EnumEntry<Weapon::Type>{Weapon::Type::martial, "martial"},
    };
};

} // namespace talemoot
