#pragma once

#include "features/CustomizedPassiveAbilityData.h"

#include <string>
#include <utility>
#include <vector>

namespace talemoot {

// A feature that grants fixed proficiencies and asks for no pick.
class AdditionalProficienciesAbilityData final : public CustomizedPassiveAbilityData {
public:
    AdditionalProficienciesAbilityData(std::string recordName, std::vector<std::string> granted)
        : CustomizedPassiveAbilityData(std::move(recordName), {}, 0)
        , proficiencies{std::move(granted)} {}

    // Adds those of the proficiencies the list lacks.
    void Modify(Character& character, ClassLevel* classLevel, ChangeData& characterChange,
                std::vector<ChangeData>& changes) const override;

    // Proficiency texts, as a player character's proficiencies hold them.
    std::vector<std::string> proficiencies;
};

} // namespace talemoot
