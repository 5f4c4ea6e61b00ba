#pragma once

#include "features/FeatureRecord.h"
#include "play/Ability.h"
#include "play/AbilityData.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace talemoot {

// A raging barbarian dropped to 0 hit points stays conscious on a Constitution save, which
// grows harder with each use until a rest; the uses are counted under the feature's name.
class RelentlessRage final : public BasicPassiveAbility {
public:
    class Data final : public FeatureRecord<RelentlessRage> {
    public:
        using FeatureRecord::FeatureRecord;
        // Either rest gives every use back.
        void ShortRest(Character& character, StringMap* classVariables, StringMap& characterVariables,
                       std::vector<ChangeData>& changes) const override;
        void LongRest(Character& character, StringMap* classVariables, StringMap& characterVariables,
                      std::vector<ChangeData>& changes) const override;
    };

    using BasicPassiveAbility::BasicPassiveAbility;

    int32_t TimesUsed() const;
    // 10, then 5 more for each use; a count from a record never takes it past the int range.
    int32_t DC() const;
    // Rolls the save, says so in the chat and counts the use; true on a success.
    bool Use(std::vector<ChangeData>& changes) const;
};

} // namespace talemoot
