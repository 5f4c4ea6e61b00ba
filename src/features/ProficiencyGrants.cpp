/*
 * Adds proficiencies from several kinds of feature to the one list that a character's pending
 * change record carries. Each Modify here follows the same path: PendingProficiencies fetches the
 * list so far, the feature appends its own entries, and the whole list is set again. Setting
 * replaces the list, so a feature that skipped the fetch would wipe out what an earlier one had
 * added.
 */
#include "features/ProficiencyGrants.h"

#include "features/AdditionalProficienciesAbilityData.h"
#include "features/BonusProficiencies.h"
#include "features/DwarfAbilities.h"
#include "rules/PlayerCharacter.h"
#include "rules/Skill.h"
#include "sync/ChangeData.h"
#include "util/ErrorReport.h"

#include <algorithm>

namespace talemoot {

std::vector<std::string> PendingProficiencies(const ChangeData& characterChange, const Character& character) {
    // A list already in the record wins, even an empty one. If the character has A and a first
    // feature has written A and B, the next starts from A and B, not from A.
    if (std::optional<std::vector<std::string>> pending = characterChange.GetList("proficiencies")) {
        return *std::move(pending);
    }
    const auto* player = dynamic_cast<const PlayerCharacter*>(&character);
    // A character that is not a player starts from an empty list.
    return player != nullptr ? player->proficiencies : std::vector<std::string>();
}

std::vector<const CustomizedPassiveAbilityData::IChoice*>
BonusProficiencies::AvailableChoices(const ClassLevel*, const PlayerCharacter* character) const {
    std::vector<const IChoice*> lacking;
    for (const Skill* skill : Skill::all) {
        // With no character to ask, every skill is offered.
        if (character == nullptr || !character->Proficient(*skill)) {
            lacking.push_back(skill);
        }
    }
    return lacking;
}

void BonusProficiencies::Modify(Character& character, ClassLevel* classLevel, ChangeData& characterChange,
                                std::vector<ChangeData>&) const {
    std::vector<std::string> list = PendingProficiencies(characterChange, character);
    const std::vector<std::string> picks =
        ChoicesMade(classLevel, dynamic_cast<const PlayerCharacter*>(&character));
    list.insert(list.end(), picks.begin(), picks.end());
    characterChange.Set("proficiencies", list);
}

void AdditionalProficienciesAbilityData::Modify(Character& character, ClassLevel*,
                                                ChangeData& characterChange, std::vector<ChangeData>&) const {
    std::vector<std::string> list = PendingProficiencies(characterChange, character);
    for (const std::string& granted : proficiencies) {
        // The test runs against the growing list, so a name granted twice by this feature is also
        // added once.
        if (std::ranges::find(list, granted) == list.end()) {
            list.push_back(granted);
        }
    }
    characterChange.Set("proficiencies", list);
}

void DwarfAbilities::ToolProficiency::Modify(Character& character, ClassLevel* classLevel,
                                             ChangeData& characterChange, std::vector<ChangeData>&) const {
    const std::vector<std::string> picks =
        ChoicesMade(classLevel, dynamic_cast<const PlayerCharacter*>(&character));
    // Without a pick the record is left untouched, and the early return keeps front() from being
    // called on an empty list.
    if (picks.empty()) {
        ReportError("no tool proficiencies were choosen: something is off!");
        return;
    }
    std::vector<std::string> list = PendingProficiencies(characterChange, character);
    // Only the first pick counts, however many were made.
    list.push_back(picks.front());
    characterChange.Set("proficiencies", list);
}

} // namespace talemoot
