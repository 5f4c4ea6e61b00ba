/*
 * Works out the die, the uses allowed and the uses spent for abilities that draw on bardic
 * inspiration. ReasonCantUse compares the two counts before a use, and CharacterChange records one
 * more use in the change it returns.
 */
#include "features/BardicInspirationAbility.h"

#include "features/FeatureCounter.h"
#include "rules/Character.h"
#include "rules/ClassLevel.h"

#include <algorithm>

namespace talemoot {

int32_t BardicInspirationAbility::DiceSizeAt(int32_t bardLevel) {
    if (bardLevel >= 15) {
        return 12;
    }
    if (bardLevel >= 10) {
        return 10;
    }
    return bardLevel >= 5 ? 8 : 6;
}

int32_t BardicInspirationAbility::DiceSize() const {
    // Without a class level this counts as level 0, which gives a d6.
    return DiceSizeAt(classLevel ? classLevel->Level() : 0);
}

int32_t BardicInspirationAbility::TimesUsed() const {
    return FeatureCounter::Get(classLevel, counterKey);
}

int32_t BardicInspirationAbility::NumUses() const {
    // A Charisma modifier of -1 or 0 still gives one use.
    return std::max(1, character->Modifier(AbilityType::Charisma, false, false));
}

std::optional<std::string> BardicInspirationAbility::ReasonCantUse() const {
    if (auto reason = ActiveAbilityReasonCantUse()) {
        return reason;
    }
    if (TimesUsed() >= NumUses()) {
        return "No bardic inspiration dice left";
    }
    return std::nullopt;
}

ChangeData BardicInspirationAbility::CharacterChange() const {
    ChangeData change = CustomActiveAbility::CharacterChange();
    if (classLevel) {
        FeatureCounter::Write(change, *classLevel, counterKey);
    }
    return change;
}

} // namespace talemoot
