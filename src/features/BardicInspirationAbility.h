#pragma once

#include "play/Ability.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace talemoot {

// The shared base of the bard's features that spend bardic inspiration dice: the uses between
// rests are counted under one key in the bard's class level, whichever feature spends them.
class BardicInspirationAbility : public CustomActiveAbility {
public:
    static constexpr std::string_view counterKey = "bardic_inspiration";

    using CustomActiveAbility::CustomActiveAbility;

    // The die at a bard level: d6, d8 from 5, d10 from 10, d12 from 15.
    static int32_t DiceSizeAt(int32_t bardLevel);
    int32_t DiceSize() const;
    // Uses spent since the last rest.
    int32_t TimesUsed() const;
    // Uses between rests: the Charisma modifier, at least one.
    int32_t NumUses() const;

    std::optional<std::string> ReasonCantUse() const override;
    // Also one more use in a copy of the class level.
    ChangeData CharacterChange() const override;
};

} // namespace talemoot
