/*
 * Handles features that ask the player for picks, from listing options to checking and reading
 * back what was chosen. Picks live as a list of names under the record's name, and ChoicesMade is
 * the one place here that reads them; the live abilities, the option list and both checks go
 * through it. Validate looks at new picks for repeats, while LateValidate compares them with the
 * pending character, which Expertise uses to demand an existing proficiency.
 */
#include "features/CustomizedPassiveAbilityData.h"

#include "features/CustomizedPassiveAbility.h"
#include "features/ProficiencyGrants.h"
#include "rules/ClassLevel.h"
#include "rules/PlayerCharacter.h"
#include "rules/Skill.h"
#include "util/ErrorReport.h"
#include "util/UnicodeCase.h"

#include <algorithm>

namespace talemoot {

namespace {

// An exact comparison: callers that want to ignore case lower both sides first.
bool Contains(const std::vector<std::string>& list, const std::string& entry) {
    return std::ranges::find(list, entry) != list.end();
}

// The picks a live ability of the record holds for this creature.
std::vector<std::string> PicksFor(const CustomizedPassiveAbilityData& record, Character& character,
                                  const ClassLevel* classLevel) {
    const auto* player = dynamic_cast<const PlayerCharacter*>(&character);
    // Picks can only be read from a player character, so another creature still gets its ability,
    // with an empty list and a report.
    if (player == nullptr) {
        ReportError("CustomizedPassiveAbilityData cannot belong to a non player character");
        return {};
    }
    return record.ChoicesMade(classLevel, player);
}

} // namespace

std::shared_ptr<Ability> CustomizedPassiveAbilityData::GetAbility(Character& character,
                                                                  const ClassLevel* classLevel) const {
    return std::make_shared<CustomizedPassiveAbility>(&character, *this, classLevel,
                                                      PicksFor(*this, character, classLevel));
}

// Differs from the base version only in the type it creates, so that other code can recognise an
// Expertise.
std::shared_ptr<Ability> Expertise::Data::GetAbility(Character& character,
                                                     const ClassLevel* classLevel) const {
    return std::make_shared<Expertise>(&character, *this, classLevel, PicksFor(*this, character, classLevel));
}

// Records store the address of this option, so it is a static that all of them share rather than a
// member of each.
const CustomizedPassiveAbilityData::Choice Expertise::Data::thievesToolsChoice{"thieves' tools"};

// Options are all the skills, and repeats are refused across grants. The picks argument sets the
// size of one grant, not the total over all levels.
Expertise::Data::Data(std::string recordName, int32_t picks, bool tools)
    : CustomizedPassiveAbilityData(std::move(recordName), {Skill::all.begin(), Skill::all.end()}, picks,
                                   false)
    , thievesTools{tools} {
    // The rogue's grant (with thieves' tools) comes at 1st and 6th level, the bard's at 3rd and 10th.
    if (thievesTools) {
        choices.push_back(&thievesToolsChoice);
        description =
            "Pick two of your skill proficiencies, or one of them and your proficiency with thieves' "
            "tools. Every ability check you make with a picked proficiency adds twice your "
            "proficiency bonus. At 6th level you pick two more proficiencies to gain this benefit.";
    } else {
        description =
            "Pick two of your skill proficiencies. Every ability check you make with a picked skill "
            "adds twice your proficiency bonus. At 10th level you pick two more skill proficiencies "
            "to gain this benefit.";
    }
}

std::vector<const CustomizedPassiveAbilityData::IChoice*>
Expertise::Data::AvailableChoices(const ClassLevel*, const PlayerCharacter*) const {
    return choices;
}

// Compares in lower case, so a pick of "Stealth" matches a known "stealth". The pick keeps its own
// spelling in the error, and the first one without a proficiency ends the check.
std::optional<std::string> Expertise::Data::LateValidate(const PlayerCharacter& character,
                                                         const ClassLevel* classLevel,
                                                         const ChangeData& characterChange) const {
    std::vector<std::string> known = PendingProficiencies(characterChange, character);
    for (std::string& proficiency : known) {
        proficiency = UnicodeCase::Lower(proficiency);
    }
    // This covers picks from earlier grants too, so each of them must still be among the pending
    // proficiencies.
    for (const std::string& pick : ChoicesMade(classLevel, &character)) {
        if (!Contains(known, UnicodeCase::Lower(pick))) {
            return "You must already be proficient in " + pick + " before gaining expertise.";
        }
    }
    return std::nullopt;
}

// Keeps the record's order. With options A, B and C and an earlier pick of B, the result is A and
// C; if repeats are allowed, all three stay.
std::vector<const CustomizedPassiveAbilityData::IChoice*>
CustomizedPassiveAbilityData::AvailableChoices(const ClassLevel* classLevel,
                                               const PlayerCharacter* character) const {
    if (allowDups) {
        return choices;
    }
    const std::vector<std::string> made = ChoicesMade(classLevel, character);
    std::vector<const IChoice*> left;
    for (const IChoice* option : choices) {
        if (!Contains(made, option->Name())) {
            left.push_back(option);
        }
    }
    return left;
}

// A class level takes precedence even when its list is empty: the character's variables are read
// only when there is no class level.
std::vector<std::string> CustomizedPassiveAbilityData::ChoicesMade(const ClassLevel* classLevel,
                                                                   const PlayerCharacter* character) const {
    if (classLevel != nullptr) {
        return classLevel->variables.GetListDefault(name);
    }
    if (character != nullptr) {
        return character->variables.GetListDefault(name);
    }
    return {};
}

// With numChoices 2, the list Arcana, Stealth, History has only its first two entries checked, as
// the rest belong to earlier grants. Arcana, Arcana is refused, and so is Arcana, Stealth if the
// stored picks already hold Stealth.
std::optional<std::string> CustomizedPassiveAbilityData::Validate(const std::vector<std::string>& newChoices,
                                                                  const ClassLevel* classLevel,
                                                                  const PlayerCharacter* character) const {
    if (allowDups) {
        return std::nullopt;
    }
    const std::vector<std::string> made = ChoicesMade(classLevel, character);
    // A negative numChoices counts as zero before the cast to an unsigned type, and a list shorter
    // than the grant limits the range, so the end never passes the list's.
    const auto grant = std::min(newChoices.size(), static_cast<std::size_t>(std::max(numChoices, 0)));
    const auto end = newChoices.begin() + static_cast<std::ptrdiff_t>(grant);
    for (auto entry = newChoices.begin(); entry != end; ++entry) {
        // Searching only the entries after this one compares each pair once and keeps an entry
        // from matching itself.
        if (std::find(entry + 1, end, *entry) != end || Contains(made, *entry)) {
            return "Can't choose " + *entry + " twice.";
        }
    }
    return std::nullopt;
}

std::optional<std::string> CustomizedPassiveAbilityData::LateValidate(const PlayerCharacter&,
                                                                      const ClassLevel*,
                                                                      const ChangeData&) const {
    return std::nullopt;
}

} // namespace talemoot
