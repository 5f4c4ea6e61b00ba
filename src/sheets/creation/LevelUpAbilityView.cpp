#include "sheets/creation/LevelUpAbilityView.h"

#include "sync/StringMap.h"

namespace talemoot {

LevelUpChoiceView::LevelUpChoiceView(const CustomizedPassiveAbilityData& record, const ClassLevel* classLevel,
                                     const PlayerCharacter* character, int32_t index)
    : options{record.AvailableChoices(classLevel, character)}
    , selected{index < static_cast<int32_t>(options.size()) ? index : 0} {}

const CustomizedPassiveAbilityData::IChoice* LevelUpChoiceView::Selected() const {
    return options.empty() ? nullptr : options[static_cast<std::size_t>(selected)];
}

bool LevelUpChoiceView::Select(const std::string& name) {
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (options[i]->Name() == name) {
            selected = static_cast<int32_t>(i);
            return true;
        }
    }
    return false;
}

LevelUpAbilityView::LevelUpAbilityView(const AbilityData& record, const ClassLevel* classLevel,
                                       const PlayerCharacter* character)
    : ability{&record}
    , choice{dynamic_cast<const CustomizedPassiveAbilityData*>(&record)} {
    for (int32_t i = 0; choice != nullptr && i < choice->numChoices; ++i) {
        selectors.emplace_back(*choice, classLevel, character, i);
    }
}

std::vector<std::string> LevelUpAbilityView::Choices(const ClassLevel* classLevel,
                                                     const PlayerCharacter* character) const {
    std::vector<std::string> picks;
    for (const LevelUpChoiceView& selector : selectors) {
        if (const auto* option = selector.Selected()) {
            picks.push_back(option->Name());
        }
    }
    if (choice != nullptr) {
        const std::vector<std::string> earlier = choice->ChoicesMade(classLevel, character);
        picks.insert(picks.end(), earlier.begin(), earlier.end());
    }
    return picks;
}

std::optional<std::string> LevelUpAbilityView::Validate(const ClassLevel* classLevel,
                                                        const PlayerCharacter* character) const {
    return choice == nullptr ? std::nullopt
                             : choice->Validate(Choices(classLevel, character), classLevel, character);
}

void LevelUpAbilityView::UpdateVariables(StringMap& variables, const ClassLevel* classLevel,
                                         const PlayerCharacter* character) const {
    if (choice != nullptr && !selectors.empty()) {
        variables.Set(ability->name, Choices(classLevel, character));
    }
}

} // namespace talemoot
