/*
 * Names the ways a placed thing can affect movement and ties each value to its text through
 * EnumNames. A value added to the enum needs its own entry there to have a name.
 */
#pragma once

#include "util/EnumNames.h"

#include <array>

namespace talemoot {

// What a placed thing does to movement through its squares.
enum class ObstructionType {
    never = 0,
    character = 1,
    difficultTerrain = 2,
    obstruct = 3,
};

template <> struct EnumNames<ObstructionType> {
    static constexpr std::array entries{
        EnumEntry<ObstructionType>{ObstructionType::never, "never"},
        EnumEntry<ObstructionType>{ObstructionType::character, "character"},
        EnumEntry<ObstructionType>{ObstructionType::difficultTerrain, "difficultTerrain"},
        EnumEntry<ObstructionType>{ObstructionType::obstruct, "obstruct"},
    };
};

} // namespace talemoot
