#include "play/Ability.h"

#include <algorithm>

namespace talemoot {

std::shared_ptr<Ability> AbilityData::GetAbility(Character& character, const ClassLevel* classLevel) const {
    return std::make_shared<BasicPassiveAbility>(&character, *this, classLevel);
}

bool ConditionAdvantageAbility::AdvantageOnCondition(Condition condition) const {
    const auto& listed = static_cast<const ConditionAdvantageAbilityData*>(data)->conditions;
    return std::ranges::find(listed, condition) != listed.end();
}

} // namespace talemoot
