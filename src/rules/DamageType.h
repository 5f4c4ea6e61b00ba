/*
 * Names the kinds of damage and gives each the text used in damage strings such as "4 Fire".
 */
#pragma once

#include "util/EnumNames.h"

#include <array>

namespace talemoot {

// The kind of a part of damage, which resistances and immunities name.
enum class DamageType : int {
    // Change records may give a damage type by its number, so renumbering the members would change
    // what such records mean.
    Acid = 0,
    Bludgeoning = 1,
    Cold = 2,
    Fire = 3,
    Force = 4,
    Lightning = 5,
    Necrotic = 6,
    Piercing = 7,
    Poison = 8,
    Psychic = 9,
    Radiant = 10,
    Slashing = 11,
    Thunder = 12,
};

// Names are matched when records are read and written out in damage texts, so a new spelling
// affects both. A new member needs an entry here.
template <> struct EnumNames<DamageType> {
    static constexpr std::array entries{
        EnumEntry<DamageType>{DamageType::Acid, "Acid"},
        EnumEntry<DamageType>{DamageType::Bludgeoning, "Bludgeoning"},
        EnumEntry<DamageType>{DamageType::Cold, "Cold"},
        EnumEntry<DamageType>{DamageType::Fire, "Fire"},
        EnumEntry<DamageType>{DamageType::Force, "Force"},
        EnumEntry<DamageType>{DamageType::Lightning, "Lightning"},
        EnumEntry<DamageType>{DamageType::Necrotic, "Necrotic"},
        EnumEntry<DamageType>{DamageType::Piercing, "Piercing"},
        EnumEntry<DamageType>{DamageType::Poison, "Poison"},
        EnumEntry<DamageType>{DamageType::Psychic, "Psychic"},
        EnumEntry<DamageType>{DamageType::Radiant, "Radiant"},
        EnumEntry<DamageType>{DamageType::Slashing, "Slashing"},
        EnumEntry<DamageType>{DamageType::Thunder, "Thunder"},
    };
};

} // namespace talemoot
