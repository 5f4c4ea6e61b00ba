#include "play/Ability.h"

#include <algorithm>

namespace talemoot {

bool ConditionAdvantageAbility::AdvantageOnCondition(Condition condition) const {
    const auto& listed = static_cast<const ConditionAdvantageAbilityData*>(data)->conditions;
    return std::ranges::find(listed, condition) != listed.end();
}

} // namespace talemoot
