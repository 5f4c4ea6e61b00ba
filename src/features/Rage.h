#pragma once

#include "features/FeatureRecord.h"
#include "play/Ability.h"
#include "play/AbilityData.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {

// Entering a rage, or with Frenzy a frenzy, as a bonus action a number of times between long
// rests; the uses are counted under "Rage" in the barbarian's class level.
class Rage final : public CustomActiveAbility {
public:
    class Data final : public FeatureRecord<Rage, ActiveAbilityData> {
    public:
        explicit Data(std::string rulesText);
        // A long rest gives every rage back; a short rest none.
        void LongRest(Character& character, StringMap* classVariables, StringMap& characterVariables,
                      std::vector<ChangeData>& changes) const override;
    };

    using CustomActiveAbility::CustomActiveAbility;

    int32_t SortOrder() const override { return 10; }
    // Asks first: rage or frenzy for a character with Frenzy, yes or no for any other.
    void Plan() override;
    std::optional<std::string> ReasonCantUse() const override;
    // Also one more use in a copy of the class level.
    ChangeData CharacterChange() const override;
    // Its Plan never aims.
    void TargetSelected(const TargetSelection* selection) override;

    // Rages between long rests at a barbarian level; from 20 there is no limit.
    static int32_t NumberAvailableAt(int32_t barbarianLevel);
    int32_t NumberAvailable() const;
    int32_t TimesUsed() const;
    // Sends the use's records, the new rage and its chat line as one log.
    void Use(bool frenzy);
};

} // namespace talemoot
