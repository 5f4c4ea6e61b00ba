#include "sheets/creation/LevelUpAbilityView.h"

#include "features/ChangeSpellData.h"
#include "sync/StringMap.h"

#include <utility>

namespace talemoot {

namespace {

const CustomizedPassiveAbilityData::Choice keepSpell{std::string(ChangeSpellData::doNotChange)};

} // namespace

LevelUpChoiceView::LevelUpChoiceView(const CustomizedPassiveAbilityData& record, const ClassLevel* classLevel,
                                     const PlayerCharacter* character, int32_t index)
    : LevelUpChoiceView(record.AvailableChoices(classLevel, character), index) {}

LevelUpChoiceView::LevelUpChoiceView(std::vector<const CustomizedPassiveAbilityData::IChoice*> offered,
                                     int32_t index)
    : options{std::move(offered)}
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
    if (const auto* change = dynamic_cast<const ChangeSpellData*>(choice)) {
        std::vector<const CustomizedPassiveAbilityData::IChoice*> removal{&keepSpell};
        const auto known = change->RemoveChoices(classLevel, character);
        removal.insert(removal.end(), known.begin(), known.end());
        selectors.emplace_back(std::move(removal), 0);
        selectors.emplace_back(change->AvailableChoices(classLevel, character), 0);
        return;
    }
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
    if (dynamic_cast<const ChangeSpellData*>(choice) != nullptr && !picks.empty()) {
        picks = ChangeSpellData::StoredPair(picks[0], picks.size() > 1 ? picks[1] : std::string());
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
