#pragma once

#include "features/CustomizedPassiveAbilityData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {

class AbilityData;
class ClassLevel;
class PlayerCharacter;
class StringMap;

// One selector of a choice feature: the options offered and the one selected.
class LevelUpChoiceView {
public:
    // Starts on the option of its own index when there is one, else on the first.
    LevelUpChoiceView(const CustomizedPassiveAbilityData& record, const ClassLevel* classLevel,
                      const PlayerCharacter* character, int32_t index);
    LevelUpChoiceView(std::vector<const CustomizedPassiveAbilityData::IChoice*> offered, int32_t index);

    // The selected option; none when nothing is offered.
    const CustomizedPassiveAbilityData::IChoice* Selected() const;
    // Selects the option of that name; false, keeping the selection, when none is offered so.
    bool Select(const std::string& name);

    std::vector<const CustomizedPassiveAbilityData::IChoice*> options;
    int32_t selected = 0;
};

// One feature the new level brings, with a selector per pick for a choice feature; a spell change
// has two, the known spell given up (or "Do not change") and its replacement.
class LevelUpAbilityView {
public:
    LevelUpAbilityView(const AbilityData& record, const ClassLevel* classLevel,
                       const PlayerCharacter* character);

    // The selected names, then the picks of the earlier grants. A spell change stores its pair:
    // "none,none" when the spell is kept.
    std::vector<std::string> Choices(const ClassLevel* classLevel, const PlayerCharacter* character) const;
    // The feature's own check of the picks; none for a feature without picks.
    std::optional<std::string> Validate(const ClassLevel* classLevel, const PlayerCharacter* character) const;
    // Stores the picks under the feature's name.
    void UpdateVariables(StringMap& variables, const ClassLevel* classLevel,
                         const PlayerCharacter* character) const;

    const AbilityData* ability;
    // Null for a feature without picks.
    const CustomizedPassiveAbilityData* choice;
    std::vector<LevelUpChoiceView> selectors;
};

} // namespace talemoot
