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

class DamagingSpellAbility;

// An evocation wizard's spells cast at their maximum damage. The uses since the last long rest
// are counted under the feature's name in the wizard's class level; the spell's cast counts them
// and deals the backlash.
class Overchannel final : public ActiveAbility {
public:
    class Data final : public FeatureRecord<Overchannel, ActiveAbilityData> {
    public:
        Data(std::string recordName, std::string rulesText);
        void LongRest(Character& character, StringMap* classVariables, StringMap& characterVariables,
                      std::vector<ChangeData>& changes) const override;
    };

    // The most uses counted: the count comes from other devices' records and sizes a roll.
    static constexpr int32_t maxTimesUsed = 100;

    Overchannel(Character* owner, const ActiveAbilityData& record, const ClassLevel* level)
        : ActiveAbility(owner, level)
        , data{&record} {}

    std::string Name() const override { return data->name; }
    std::optional<std::string> ShortDescription() const override;
    std::optional<std::string> LongDescription() const override { return data->description; }
    int32_t ActionTime() const override { return free; }
    bool Harmful() const override { return false; }
    // Offers the damaging spells of levels 1 to 5 that can be cast now; the one picked is cast
    // through its own steps.
    void Plan() override;
    // Its Plan never aims.
    void TargetSelected(const TargetSelection* selection) override;
    const TargetOptions& TargetingOptions() const override;

    // 0 when absent or unreadable, held to 0 to maxTimesUsed.
    int32_t TimesUsed() const;
    std::vector<std::shared_ptr<DamagingSpellAbility>> Candidates() const;

    // Compared by address: the feature's identity.
    const ActiveAbilityData* data;
};

} // namespace talemoot
