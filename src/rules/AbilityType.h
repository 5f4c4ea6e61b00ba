/*
 * Defines the ability scores and the names EnumName gives them.
 */
#pragma once

#include "util/EnumNames.h"

#include <array>

namespace talemoot {

// One of the six ability scores.
enum class AbilityType {
    Strength = 0,
    Dexterity = 1,
    Constitution = 2,
    Intelligence = 3,
    Wisdom = 4,
    Charisma = 5,
};

// A new ability needs an entry here as well as in the enum. AbilityTypeMethods::Short cuts its
// abbreviation from these names, so renaming one changes that too.
template <> struct EnumNames<AbilityType> {
    static constexpr std::array entries{
        EnumEntry<AbilityType>{AbilityType::Strength, "Strength"},
        EnumEntry<AbilityType>{AbilityType::Dexterity, "Dexterity"},
        EnumEntry<AbilityType>{AbilityType::Constitution, "Constitution"},
        EnumEntry<AbilityType>{AbilityType::Intelligence, "Intelligence"},
        EnumEntry<AbilityType>{AbilityType::Wisdom, "Wisdom"},
        EnumEntry<AbilityType>{AbilityType::Charisma, "Charisma"},
    };
};

} // namespace talemoot
