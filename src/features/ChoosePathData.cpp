/*
 * Offers the paths of the class behind a class level, in the class's own order, and nothing when
 * either pointer is null.
 */
#include "features/ChoosePathData.h"

#include "rules/CharacterClass.h"
#include "rules/CharacterClassPath.h"
#include "rules/ClassLevel.h"

namespace talemoot {

std::vector<const CustomizedPassiveAbilityData::IChoice*>
ChoosePathData::AvailableChoices(const ClassLevel* classLevel, const PlayerCharacter*) const {
    if (classLevel == nullptr || classLevel->characterClass == nullptr) {
        return {};
    }
    const auto& paths = classLevel->characterClass->paths;
    return {paths.begin(), paths.end()};
}

} // namespace talemoot
