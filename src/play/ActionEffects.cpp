/*
 * Ends a dodge early once a change of conditions leaves its bearer unable to act or move.
 */
#include "play/ActionEffects.h"

#include "rules/Character.h"

#include <array>

namespace talemoot {

void Dodging::OnConditionsChanged(std::vector<ChangeData>& changes) {
    const auto* bearer = dynamic_cast<const Character*>(entity);
    // For a bearer that is not a Character, nothing ends here.
    if (!bearer) {
        return;
    }
    constexpr std::array alsoEnding{Condition::restrained, Condition::grappled, Condition::exhaustion5};
    if (bearer->Has(Character::turnSkippingConditions) || bearer->Has(alsoEnding)) {
        RemoveChanges(changes, false);
    }
}

} // namespace talemoot
