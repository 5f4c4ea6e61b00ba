/*
 * Lets a player spend the feature on a failed ability check. Plan prompts, and the prompt's
 * callback runs UseForCheck, which sends the mark of the use together with a chat message.
 * Available reads that mark from the class level's variables.
 */
#include "features/StrokeOfLuck.h"

#include "features/FeatureCounter.h"
#include "rules/Character.h"
#include "rules/ClassLevel.h"
#include "sync/ScreenPort.h"

#include <stdexcept>

namespace talemoot {

bool StrokeOfLuck::Available() const {
    // Without a class level a use could not be counted.
    return classLevel && !classLevel->variables.Get(data->name);
}

std::optional<std::string> StrokeOfLuck::ReasonCantUse() const {
    if (!character->InCurrentMap()) {
        return "Not in current map";
    }
    // A missing class level is also reported as already used.
    if (!Available()) {
        return "Already used";
    }
    return std::nullopt;
}

void StrokeOfLuck::Plan() {
    // The callback holds this shared pointer so that the ability outlives the prompt; the raw this
    // alone would not keep it alive.
    auto self = std::dynamic_pointer_cast<StrokeOfLuck>(weak_from_this().lock());
    ScreenPort::Get().Prompt(
        "Use Stroke of Luck to treat your last failed ability check as a roll of 20?",
        [this, self] { UseForCheck(); }, DialogOptions{});
}

void StrokeOfLuck::TargetSelected(const TargetSelection* /*selection*/) {
    throw std::logic_error("StrokeOfLuck.TargetSelected is not implemented");
}

void StrokeOfLuck::Use(std::vector<ChangeData>& changes) const {
    ChangeData change = character->ModifyChange();
    if (classLevel) {
        FeatureCounter::Mark(change, *classLevel, data->name, "True");
    }
    // The record is added even without a class level, just without the mark.
    changes.push_back(std::move(change));
}

void StrokeOfLuck::UseForCheck() {
    std::vector<ChangeData> changes = Changes(*character);
    Use(changes);
    changes.push_back(MessageChange(
        "used <i>Stroke of Luck</i> - their last failed ability check should be treated as a roll of 20."));
    SendUse(std::move(changes));
}

} // namespace talemoot
