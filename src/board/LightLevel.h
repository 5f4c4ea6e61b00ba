#pragma once

#include "util/EnumNames.h"

#include <array>

namespace talemoot {

// How much light falls on a square or a whole map.
enum class LightLevel {
    darkness = 0,
    dim = 1,
    bright = 2,
};

template <> struct EnumNames<LightLevel> {
    static constexpr std::array entries{
        EnumEntry<LightLevel>{LightLevel::darkness, "darkness"},
        EnumEntry<LightLevel>{LightLevel::dim, "dim"},
        EnumEntry<LightLevel>{LightLevel::bright, "bright"},
    };
};

} // namespace talemoot
