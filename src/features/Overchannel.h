#pragma once

#include "play/Ability.h"
#include "play/AbilityData.h"

#include <cstdint>
#include <memory>

namespace talemoot {

// An evocation wizard's spells cast at their maximum damage. The uses since the last long rest
// are counted under the feature's name in the wizard's class level.
class Overchannel final : public BasicPassiveAbility {
public:
    class Data final : public AbilityData {
    public:
        using AbilityData::AbilityData;
        std::shared_ptr<Ability> GetAbility(Character& character,
                                            const ClassLevel* classLevel) const override;
    };

    // The most uses counted: the count comes from other devices' records and sizes a roll.
    static constexpr int32_t maxTimesUsed = 100;

    using BasicPassiveAbility::BasicPassiveAbility;

    // 0 when absent or unreadable, held to 0 to maxTimesUsed.
    int32_t TimesUsed() const;
};

} // namespace talemoot
