#pragma once

#include "features/SpellChoiceData.h"

namespace talemoot {

// Two spells of any class's list, cantrips included, learnt as the class's own.
class MagicalSecrets final : public SpellChoiceData {
public:
    MagicalSecrets();

    // Every catalogue spell up to the next level's highest spell level not in the class level's
    // lists, highest level first.
    Choices AvailableChoices(const ClassLevel* classLevel, const PlayerCharacter* character) const override;
    // Refuses a pick the catalogue lacks, so that Modify never meets one.
    std::optional<std::string> Validate(const std::vector<std::string>& newChoices,
                                        const ClassLevel* classLevel,
                                        const PlayerCharacter* character) const override;
    // A cantrip goes to "Cantrips", another spell to "known_spells"; an unknown pick is a
    // programming error (std::logic_error).
    void Modify(Character& character, ClassLevel* classLevel, ChangeData& characterChange,
                std::vector<ChangeData>& changes) const override;
    std::optional<std::string> LateValidate(const PlayerCharacter& character, const ClassLevel* classLevel,
                                            const ChangeData& characterChange) const override;
};

} // namespace talemoot
