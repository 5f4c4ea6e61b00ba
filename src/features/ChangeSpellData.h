#pragma once

#include "features/CustomizedPassiveAbilityData.h"

namespace talemoot {

// The chance to replace one known spell; not listed among the abilities. Every class-table
// entry has a record of its own.
class ChangeSpellData final : public CustomizedPassiveAbilityData {
public:
    ChangeSpellData()
        : CustomizedPassiveAbilityData("Change Spell", {}, 1, true, false) {}
};

} // namespace talemoot
