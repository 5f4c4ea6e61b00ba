#pragma once

#include "features/ChannelDivinityAbility.h"
#include "features/FeatureRecord.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace talemoot {

class Character;

// The Life cleric's Channel Divinity: a pool of five hit points per cleric level, shared out in a
// dialog among the hurt creatures near the cleric, none raised past half its maximum.
class PreserveLife final : public ChannelDivinityAbility {
public:
    class Data final : public FeatureRecord<PreserveLife, ActiveAbilityData> {
    public:
        Data(std::string recordName, std::string rulesText);
    };

    using ChannelDivinityAbility::ChannelDivinityAbility;

    // Opens the dialog in place of aiming, or says that no one near can be healed.
    void Plan() override;
    // Its Plan never aims.
    void TargetSelected(const TargetSelection* selection) override;

    // Constructs and undead cannot be healed so.
    static bool EntityFilter(const Character& character);
    // Heals each creature by its share and names them all as targets; true when the use was sent.
    bool TargetsSelected(const std::vector<std::pair<Character*, int32_t>>& pairs);
    // The most a creature can be given: its missing hit points, at most half its maximum (a half
    // counted whole); 0 for the dead.
    static int32_t Cap(const Character& character);
    // Five per cleric level.
    int32_t Pool() const;
};

} // namespace talemoot
