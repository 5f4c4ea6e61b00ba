#include "features/CustomizedPassiveAbilityData.h"

#include "rules/ClassLevel.h"

namespace talemoot {

std::vector<std::string> CustomizedPassiveAbilityData::ChoicesMade(const ClassLevel* classLevel) const {
    return classLevel == nullptr ? std::vector<std::string>() : classLevel->variables.GetListDefault(name);
}

} // namespace talemoot
