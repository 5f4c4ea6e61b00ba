/*
 * Offers the languages a human may add and writes the picked one into the character's change.
 * AvailableChoices filters one static set of options made from the Language enumeration, and
 * Modify parses the picked title back into an enumerator and appends its name to the "languages"
 * text.
 */
#include "features/HumanAbilities.h"

#include "rules/PlayerCharacter.h"
#include "sync/ChangeData.h"
#include "util/EnumParse.h"
#include "util/ErrorReport.h"
#include "util/StringExtensions.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace talemoot::HumanAbilities {

namespace {

// The index pack makes one option for each enumerator, so the array grows with the enumeration and
// needs no list of its own.
template <std::size_t... I>
std::array<CustomizedPassiveAbilityData::Choice, sizeof...(I)> TitledLanguages(std::index_sequence<I...>) {
    return {CustomizedPassiveAbilityData::Choice{
        StringExtensions::ToTitleCase(EnumNames<Language>::entries[I].name)}...};
}

// One option per language, in the enumeration's order; built once, on first use.
const auto& LanguageChoices() {
    static const auto options =
        TitledLanguages(std::make_index_sequence<EnumNames<Language>::entries.size()>());
    return options;
}

} // namespace

std::vector<const CustomizedPassiveAbilityData::IChoice*>
AdditionalLanguageAbiltyData::AvailableChoices(const ClassLevel*, const PlayerCharacter*) const {
    std::vector<const IChoice*> offered;
    for (std::size_t i = 0; i < LanguageChoices().size(); ++i) {
        // Options and entries share their order, so index i means the same language in both.
        if (std::ranges::find(excludedLanguages, EnumNames<Language>::entries[i].value) ==
            excludedLanguages.end()) {
            // The pointer stays valid after the return because the options are static.
            offered.push_back(&LanguageChoices()[i]);
        }
    }
    return offered;
}

void AdditionalLanguageAbiltyData::Modify(Character& character, ClassLevel* classLevel,
                                          ChangeData& characterChange, std::vector<ChangeData>&) const {
    const std::vector<std::string> picks =
        ChoicesMade(classLevel, dynamic_cast<const PlayerCharacter*>(&character));
    if (picks.empty()) {
        ReportError("no languages were choosen: something is off!");
        return;
    }
    Language language{};
    // Case is ignored because the options show title-cased names, which may differ from the
    // enumerator's. Only the first pick is read.
    if (!EnumParse::TryParseIgnoreCase(picks.front(), language)) {
        ReportError("error parsing choosen language: " + picks.front());
        return;
    }
    // A value already waiting in the change goes before the character's own, so a language added
    // earlier in the same change is kept. Known text gets a comma before the new name; empty text
    // does not.
    const std::string known = characterChange.Get("languages").value_or(character.languages);
    characterChange.Set("languages", known.empty() ? EnumName(language) : known + ", " + EnumName(language));
}

} // namespace talemoot::HumanAbilities
