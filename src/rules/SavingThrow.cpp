/*
 * Judges a saving throw and words its result; Success and ToString test the automatic flags first,
 * so neither reads roll for an automatic result.
 */
#include "rules/SavingThrow.h"

#include "rules/AbilityTypeMethods.h"
#include "util/NumberText.h"

namespace talemoot {

bool SavingThrow::Success() const {
    if (autoSuccess) {
        return true;
    }
    return !autoFail && roll->Value() >= dc;
}

// Reads roll whatever the flags say, so roll must be set.
bool SavingThrow::MultipleRollsFailed() const {
    return roll->Disadvantage() && roll->Value() < dc;
}

std::string SavingThrow::ToString() const {
    std::string text = AbilityTypeMethods::Short(abilityType) + " save " + (Success() ? "made " : "failed ");
    if (autoFail || autoSuccess) {
        return text + "automatically";
    }
    return text + roll->ToString() + " needed " + NumberText::Format(dc);
}

} // namespace talemoot
