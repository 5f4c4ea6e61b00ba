#pragma once

#include "features/CustomizedPassiveAbilityData.h"
#include "rules/Language.h"

#include <string>
#include <utility>
#include <vector>

// The human's race trait.
namespace talemoot::HumanAbilities {

// One further language, picked among every language but the excluded ones.
class AdditionalLanguageAbiltyData final : public CustomizedPassiveAbilityData {
public:
    AdditionalLanguageAbiltyData(std::string recordName, std::vector<Language> excluded)
        : CustomizedPassiveAbilityData(std::move(recordName))
        , excludedLanguages{std::move(excluded)} {}

    // Every language but the excluded, by its name in title case.
    std::vector<const IChoice*> AvailableChoices(const ClassLevel* classLevel,
                                                 const PlayerCharacter* character) const override;
    // Adds the picked language to the pending languages; one already known is added again.
    void Modify(Character& character, ClassLevel* classLevel, ChangeData& characterChange,
                std::vector<ChangeData>& changes) const override;

    std::vector<Language> excludedLanguages;
};

inline const AdditionalLanguageAbiltyData additonalLanguage{
    "Additional Language", {Language::thievesCant, Language::common, Language::druidic}};

} // namespace talemoot::HumanAbilities
