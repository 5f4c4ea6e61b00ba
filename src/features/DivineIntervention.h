#pragma once

#include "features/FeatureRecord.h"
#include "play/Ability.h"
#include "play/AbilityData.h"
#include "play/CreatureEffects.h"

#include <optional>
#include <string>
#include <vector>

namespace talemoot {

// Calling on the cleric's deity, which answers on a d100 roll of at most the cleric level; once
// between long rests, and once a week when it answers.
class DivineIntervention final : public CustomActiveAbility {
public:
    class Data final : public FeatureRecord<DivineIntervention, SelfFeatureData> {
    public:
        using FeatureRecord::FeatureRecord;

        // Only a long rest clears the mark.
        void LongRest(Character&, StringMap* classVariables, StringMap&,
                      std::vector<ChangeData>&) const override;
    };

    using CustomActiveAbility::CustomActiveAbility;

    // Asks what the cleric asks for; cancelling does nothing.
    void Plan() override;
    // Its Plan never aims.
    void TargetSelected(const TargetSelection* selection) override;
    std::optional<std::string> ReasonCantUse() const override;
    // Also the use's mark, in a copy of the class level.
    ChangeData CharacterChange() const override;

    // Rolls the answer to the typed request and sends the use.
    void RequestAssistance(const std::string& text);
};

// The week's wait after the deity answered.
class DivineInterventionEffect final : public NamedEffect {
public:
    DivineInterventionEffect()
        : NamedEffect("DivineInterventionEffect", "") {}
};
TALEMOOT_REGISTER_EFFECT(DivineInterventionEffect);

} // namespace talemoot
