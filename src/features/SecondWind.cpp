/*
 * Heals a fighter once between rests and marks the use in the class level. Plan leads to
 * ChooseTargets, directly or after a question, and TargetSelected then rolls and sends the
 * healing.
 */
#include "features/SecondWind.h"

#include "features/FeatureCounter.h"
#include "play/HealResult.h"
#include "rules/Character.h"
#include "rules/ClassLevel.h"
#include "rules/Roll.h"
#include "sync/ScreenPort.h"

namespace talemoot {

bool SecondWind::Used() const {
    // Must look for the same "1" that CharacterChange writes. Without a class level nothing is
    // marked, so the answer is no.
    return classLevel && classLevel->variables.Get(data->name) == "1";
}

std::optional<std::string> SecondWind::ReasonCantUse() const {
    if (auto reason = ActiveAbilityReasonCantUse()) {
        return reason;
    }
    return Used() ? std::optional<std::string>("Already used") : std::nullopt;
}

void SecondWind::Plan() {
    if (character->hp < character->hpMax) {
        ChooseTargets();
        return;
    }
    // Held by the callback so that this stays valid until the question is answered.
    auto self = std::dynamic_pointer_cast<SecondWind>(weak_from_this().lock());
    ScreenPort::Get().Confirm("You are already at full HP, are you sure you want to use second wind?",
                              [this, self] { ChooseTargets(); });
}

ChangeData SecondWind::CharacterChange() const {
    ChangeData change = CustomActiveAbility::CharacterChange();
    if (classLevel) {
        FeatureCounter::Mark(change, *classLevel, data->name, "1");
    }
    return change;
}

void SecondWind::TargetSelected(const TargetSelection* /*selection*/) {
    std::vector<ChangeData> changes = Changes(*character);
    // A roll of 7 at level 5 heals 12; without a class level the die stands alone.
    const int32_t level = classLevel ? classLevel->Level() : 0;
    HealResult(*character, Roll::Do(1, 10, level), data->name).AddChanges(changes);
    SendUse(std::move(changes));
}

} // namespace talemoot
