/*
 * Orders creature sizes from tiny, 0, to gargantuan, 5, and pairs each with a lower-case name; a
 * new size needs a line in both the enum and the table.
 */
#pragma once

#include "util/EnumNames.h"

#include <array>

namespace talemoot {

// A creature's size category.
enum class Size {
    tiny = 0,
    small = 1,
    medium = 2,
    large = 3,
    huge = 4,
    gargantuan = 5,
};

template <> struct EnumNames<Size> {
    static constexpr std::array entries{
        EnumEntry<Size>{Size::tiny, "tiny"},     EnumEntry<Size>{Size::small, "small"},
        EnumEntry<Size>{Size::medium, "medium"}, EnumEntry<Size>{Size::large, "large"},
        EnumEntry<Size>{Size::huge, "huge"},     EnumEntry<Size>{Size::gargantuan, "gargantuan"},
    };
};

} // namespace talemoot
