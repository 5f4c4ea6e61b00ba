#pragma once

#include "board/LightLevel.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace talemoot {

// A map's lighting: its light level, the hour of day that places the sun, and whether clouds
// dim it.
struct LightingSettings {
    LightLevel lightLevel = LightLevel::bright;
    int32_t hourOfDay = 10;
    bool overcast = false;

    // The level's name, the hour and "True" or "False", joined by ",": "darkness,22,True".
    std::string ToString() const;
    // Never fails: a text that does not read is reported and gives the defaults. The level is
    // its exact name or any number, kept as it is even outside the named levels.
    static LightingSettings FromString(std::string_view text);

    friend bool operator==(const LightingSettings&, const LightingSettings&) = default;
};

} // namespace talemoot
