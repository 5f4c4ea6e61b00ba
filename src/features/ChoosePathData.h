#pragma once

#include "features/CustomizedPassiveAbilityData.h"

#include <string>
#include <utility>

namespace talemoot {

// The feature at which a class's path is chosen: its one pick, among the class's paths, names
// the path of the class level.
class ChoosePathData final : public CustomizedPassiveAbilityData {
public:
    explicit ChoosePathData(std::string recordName)
        : CustomizedPassiveAbilityData(std::move(recordName)) {}

    // The paths of the class level's class; none without a class level.
    std::vector<const IChoice*> AvailableChoices(const ClassLevel* classLevel,
                                                 const PlayerCharacter* character) const override;
};

} // namespace talemoot
