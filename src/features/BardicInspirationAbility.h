#pragma once

#include "play/Ability.h"

#include <cstdint>

namespace talemoot {

// The bard's inspiration given to another creature; its uses between rests are counted apart from
// any other feature's.
class BardicInspirationAbility : public CustomActiveAbility {
public:
    using CustomActiveAbility::CustomActiveAbility;

    // Uses between rests.
    virtual int32_t NumUses() const { return numUses; }
    // Uses spent since the last rest.
    virtual int32_t TimesUsed() const { return timesUsed; }

    int32_t numUses = 1;
    int32_t timesUsed = 0;
};

} // namespace talemoot
