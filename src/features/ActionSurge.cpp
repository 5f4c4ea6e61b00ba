/*
 * Gives a character its spent action back and counts the use on the class level under the
 * feature's name. ReasonCantUse compares that count with the uses the level allows, and
 * TargetSelected sends the restored action, the new count and a message together.
 */
#include "features/ActionSurge.h"

#include "features/FeatureCounter.h"
#include "rules/Character.h"
#include "rules/ClassLevel.h"

namespace talemoot {

int32_t ActionSurge::NumUsed() const {
    return FeatureCounter::Get(classLevel, data->name);
}

int32_t ActionSurge::NumAvailable() const {
    // Without a class level there is one use.
    return classLevel && classLevel->Level() >= 17 ? 2 : 1;
}

std::optional<std::string> ActionSurge::ReasonCantUse() const {
    if (auto reason = ActiveAbilityReasonCantUse()) {
        return reason;
    }
    // Tested before the charges, so an unspent action is the reason given even when no uses are
    // left.
    if (!character->actionUsed) {
        return "Action already available";
    }
    // With one use counted, level 16 is refused (1 >= 1) and level 17 may go again (1 >= 2 is
    // false).
    if (NumUsed() >= NumAvailable()) {
        return "Out of charges";
    }
    return std::nullopt;
}

void ActionSurge::TargetSelected(const TargetSelection* /*selection*/) {
    ChangeData change = character->ModifyChange();
    change.Set("action_used", false);
    // The count goes into the same change as the action, so neither is sent without the other;
    // with no class level there is nowhere to count.
    if (classLevel) {
        FeatureCounter::Write(change, *classLevel, data->name);
    }
    std::vector<ChangeData> changes;
    changes.push_back(std::move(change));
    changes.push_back(character->MessageChange("used Action Surge."));
    SendUse(std::move(changes));
}

} // namespace talemoot
