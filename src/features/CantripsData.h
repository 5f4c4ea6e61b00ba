#pragma once

#include "features/CustomizedPassiveAbilityData.h"

#include <cstdint>

namespace talemoot {

// A grant of new cantrips, each picked once; not listed among the abilities. Every class-table
// entry has a record of its own.
class CantripsData final : public CustomizedPassiveAbilityData {
public:
    explicit CantripsData(int32_t count)
        : CustomizedPassiveAbilityData("Cantrips", {}, count, false, false) {}
};

} // namespace talemoot
