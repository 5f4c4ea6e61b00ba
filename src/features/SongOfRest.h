#pragma once

#include "features/FeatureRecord.h"
#include "play/Ability.h"
#include "sync/ChangeData.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace talemoot {

class Character;
class Roll;

// The bard's soothing music: each ally that spends a hit die in a short rest within hearing
// heals a die more, once for that rest.
class SongOfRest final : public BasicPassiveAbility {
public:
    using Data = FeatureRecord<SongOfRest>;

    using BasicPassiveAbility::BasicPassiveAbility;

    // The creature's short rest calls it once, right after the creature's first hit die: every
    // singing bard on the board that can act, is on the creature's side and is heard by it heals
    // it. A bard may sing for itself.
    static void ApplyAll(Character& character, std::vector<ChangeData>& changes);

    // The die at a bard level: d6, d8 from 9, d10 from 13, d12 from 17.
    static int32_t DiceSizeAt(int32_t bardLevel);
    int32_t DiceSize() const;
    // The bard can take actions.
    bool CanUse() const;
    // One die of healing for the target, unless it is already whole.
    void Apply(Character& target, std::vector<ChangeData>& changes) const;
    std::shared_ptr<Roll> HealingRoll() const;
};

} // namespace talemoot
