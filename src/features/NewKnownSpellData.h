#pragma once

#include "features/CustomizedPassiveAbilityData.h"

#include <cstdint>

namespace talemoot {

// A grant of new known spells, each picked once; not listed among the abilities. Every
// class-table entry has a record of its own.
class NewKnownSpellData final : public CustomizedPassiveAbilityData {
public:
    explicit NewKnownSpellData(int32_t count)
        : CustomizedPassiveAbilityData(count > 1 ? "New Spells" : "New Spell", {}, count, false, false) {}
};

} // namespace talemoot
