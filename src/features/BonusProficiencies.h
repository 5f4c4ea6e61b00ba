/*
 * Sets up a choice of three skills for a bard joining the College of Lore, with one override to
 * list the options and one to apply the picks.
 */
#pragma once

#include "features/CustomizedPassiveAbilityData.h"

namespace talemoot {

// Three new skill proficiencies among the skills the character lacks.
class BonusProficiencies final : public CustomizedPassiveAbilityData {
public:
    BonusProficiencies()
        : CustomizedPassiveAbilityData("Bonus Proficiencies", {}, 3, false) {
        // Assigned in the body, since an inherited member cannot stand in this class's initializer
        // list.
        description = "When you join the College of Lore you become proficient in three skills of your "
                      "choice that you were not yet proficient in.";
    }

    std::vector<const IChoice*> AvailableChoices(const ClassLevel* classLevel,
                                                 const PlayerCharacter* character) const override;
    void Modify(Character& character, ClassLevel* classLevel, ChangeData& characterChange,
                std::vector<ChangeData>& changes) const override;
};

} // namespace talemoot
