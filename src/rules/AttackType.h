#pragma once

#include "util/EnumNames.h"

#include <array>

namespace talemoot {

// Whether an attack reaches from afar or strikes at hand.
enum class AttackType {
    Ranged = 0,
    Melee = 1,
};

template <> struct EnumNames<AttackType> {
    static constexpr std::array entries{
        EnumEntry<AttackType>{AttackType::Ranged, "Ranged"},
        EnumEntry<AttackType>{AttackType::Melee, "Melee"},
    };
};

} // namespace talemoot
