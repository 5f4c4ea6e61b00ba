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

    std::vector<Language> excludedLanguages;
};

inline const AdditionalLanguageAbiltyData additonalLanguage{
    "Additional Language", {Language::thievesCant, Language::common, Language::druidic}};

} // namespace talemoot::HumanAbilities
