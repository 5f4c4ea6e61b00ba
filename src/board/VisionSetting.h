#pragma once

#include "util/EnumNames.h"

#include <array>

namespace talemoot {

// Whose sight a map shows: each player's own, shared by the party, or everything.
enum class VisionSetting {
    player = 0,
    shared = 1,
    omni = 2,
};

template <> struct EnumNames<VisionSetting> {
    static constexpr std::array entries{
        EnumEntry<VisionSetting>{VisionSetting::player, "player"},
        EnumEntry<VisionSetting>{VisionSetting::shared, "shared"},
        EnumEntry<VisionSetting>{VisionSetting::omni, "omni"},
    };
};

} // namespace talemoot
