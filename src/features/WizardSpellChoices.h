#pragma once

#include "features/SpellChoiceData.h"

#include <string_view>

namespace talemoot {

// The six 1st-level spells of a new wizard's spellbook: the first preparation and the book.
class SpellbookAbilityData final : public SpellChoiceData {
public:
    // The model of the book placed inside the wizard.
    static constexpr std::string_view bookModel = "spellbook";

    SpellbookAbilityData();

    Choices AvailableChoices(const ClassLevel* classLevel, const PlayerCharacter* character) const override;
    // Prepares Intelligence modifier + 1 of the picks (at least one), non-ritual spells first, and
    // places a book holding all six inside the wizard.
    void Modify(Character& character, ClassLevel* classLevel, ChangeData& characterChange,
                std::vector<ChangeData>& changes) const override;
};

// The two spells a wizard adds to its spellbook at each level.
class WizardAdditionalSpellsData final : public SpellChoiceData {
public:
    WizardAdditionalSpellsData();

    // The wizard's spells up to the next level's highest spell level it does not know yet,
    // highest level first.
    Choices AvailableChoices(const ClassLevel* classLevel, const PlayerCharacter* character) const override;
    // Adds them to the first spellbook the wizard holds, or to a new one when it holds none.
    void Modify(Character& character, ClassLevel* classLevel, ChangeData& characterChange,
                std::vector<ChangeData>& changes) const override;
};

// Two known 3rd-level spells always at hand, outside the preparation.
class SignatureSpellsData final : public SpellChoiceData {
public:
    // The signature spells cast since the last rest.
    static constexpr std::string_view usedKey = "signature_spells_used";

    SignatureSpellsData();

    Choices AvailableChoices(const ClassLevel* classLevel, const PlayerCharacter* character) const override;
    // Takes the picks out of both prepared lists, so they do not count as prepared.
    void Modify(Character& character, ClassLevel* classLevel, ChangeData& characterChange,
                std::vector<ChangeData>& changes) const override;
    void ShortRest(Character& character, StringMap* classVariables, StringMap& characterVariables,
                   std::vector<ChangeData>& changes) const override;
    void LongRest(Character& character, StringMap* classVariables, StringMap& characterVariables,
                  std::vector<ChangeData>& changes) const override;
};

} // namespace talemoot
