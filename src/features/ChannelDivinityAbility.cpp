/*
 * Limits Channel Divinity by one count for the whole character. Each ChannelDivinity grant says
 * how many uses its class level gives, ChannelDivinityAbility compares the largest of these with
 * the count spent, and a rest removes the count so that it reads as 0 again.
 */
#include "features/ChannelDivinityAbility.h"

#include "features/FeatureCounter.h"
#include "rules/Character.h"
#include "rules/CharacterClassManager.h"
#include "rules/ClassLevel.h"
#include "sync/StringMap.h"

#include <algorithm>

namespace talemoot {

void ChannelDivinity::Data::ShortRest(Character&, StringMap*, StringMap& characterVariables,
                                      std::vector<ChangeData>&) const {
    characterVariables.Remove(ChannelDivinityAbility::counterKey);
}

int32_t ChannelDivinity::NumAvailable() const {
    if (!classLevel || classLevel->characterClass != CharacterClassManager::cleric()) {
        return 1;
    }
    const int32_t level = classLevel->Level();
    if (level >= 18) {
        return 3;
    }
    return level >= 6 ? 2 : 1;
}

// Grants do not add up: one giving 2 and another giving 1 allow 2 uses, not 3. Without a grant the
// answer is 0, so ReasonCantUse refuses.
int32_t ChannelDivinityAbility::NumberAvailable() const {
    int32_t most = 0;
    for (const auto& grant : character->GetAbilities<ChannelDivinity>()) {
        most = std::max(most, grant->NumAvailable());
    }
    return most;
}

int32_t ChannelDivinityAbility::TimesUsed() const {
    return std::max(0, character->variables.GetInt(counterKey).value_or(0));
}

std::optional<std::string> ChannelDivinityAbility::ReasonCantUse() const {
    if (auto reason = CustomActiveAbility::ReasonCantUse()) {
        return reason;
    }
    if (TimesUsed() >= NumberAvailable()) {
        return "No channel divinities left";
    }
    return std::nullopt;
}

ChangeData ChannelDivinityAbility::CharacterChange() const {
    ChangeData change = CustomActiveAbility::CharacterChange();
    // The count is raised in a copy, so this method leaves the character itself untouched.
    StringMap variables = character->variables;
    variables.Set(counterKey, FeatureCounter::Add(TimesUsed(), 1));
    change.Set("variables", variables);
    return change;
}

} // namespace talemoot
