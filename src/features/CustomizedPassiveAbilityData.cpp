#include "features/CustomizedPassiveAbilityData.h"

#include "features/CustomizedPassiveAbility.h"
#include "rules/Character.h"
#include "rules/ClassLevel.h"

namespace talemoot {

std::vector<std::string> CustomizedPassiveAbilityData::ChoicesMade(const ClassLevel* classLevel) const {
    return classLevel == nullptr ? std::vector<std::string>() : classLevel->variables.GetListDefault(name);
}

std::shared_ptr<Ability> CustomizedPassiveAbilityData::GetAbility(Character& character,
                                                                  const ClassLevel* classLevel) const {
    return std::make_shared<CustomizedPassiveAbility>(&character, *this, classLevel);
}

std::shared_ptr<Ability> Expertise::Data::GetAbility(Character& character,
                                                     const ClassLevel* classLevel) const {
    return std::make_shared<Expertise>(&character, *this, classLevel);
}

} // namespace talemoot
