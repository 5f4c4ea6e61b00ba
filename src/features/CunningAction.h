#pragma once

#include "features/FeatureRecord.h"
#include "play/Ability.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace talemoot {

// A bonus action to dash, disengage or hide; with Fast Hands also sleight of hand, thieves' tools
// or using an object.
class CunningAction final : public CustomActiveAbility {
public:
    using Data = FeatureRecord<CunningAction, SelfFeatureData>;

    CunningAction(Character* owner, const ActiveAbilityData& record, const ClassLevel* level);

    // The dialog of the list the character's features allow; a tap beside it sends nothing.
    void Plan() override;
    // There is no aim: a programming error.
    void TargetSelected(const TargetSelection* selection) override;
    // The button's index in the shown list; -1 for a tap beside the dialog.
    void ChoiceSelected(int32_t choice, std::string_view label);

    void DoDash();
    void DoDisengage();
    void DoHide();
    void DoSleightOfHand();
    void DoThievesTools();
    void DoUseItem();

    std::vector<std::string> defaultChoices;
    std::vector<std::string> fastHandsChoices;

private:
    bool HasFastHands() const;
    // The use's records, the action's own added by the step, then sent.
    template <typename Step> void Do(Step step);
};

} // namespace talemoot
