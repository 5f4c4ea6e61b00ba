#pragma once

#include "play/Ability.h"

#include <cstdint>

namespace talemoot {

// A use of the cleric's or paladin's Channel Divinity. The uses a rest gives back and those spent
// since are shared by every such option, so the actions list counts them once for the group.
class ChannelDivinityAbility : public CustomActiveAbility {
public:
    using CustomActiveAbility::CustomActiveAbility;

    // Uses between rests.
    virtual int32_t NumberAvailable() const { return numberAvailable; }
    // Uses spent since the last rest.
    virtual int32_t TimesUsed() const { return timesUsed; }

    int32_t numberAvailable = 1;
    int32_t timesUsed = 0;
};

} // namespace talemoot
