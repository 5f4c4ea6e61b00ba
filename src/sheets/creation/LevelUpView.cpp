#include "sheets/creation/LevelUpView.h"

#include "rules/CharacterClassAbility.h"
#include "rules/CharacterClassPath.h"
#include "rules/PlayerCharacter.h"
#include "rules/Race.h"
#include "util/ListAndArrayExtensions.h"

namespace talemoot {

namespace {

std::string Joined(const std::vector<std::string>& errors) {
    return ListAndArrayExtensions::Join(errors, ", ");
}

} // namespace

LevelUpView::LevelUpView(PlayerCharacter& pc, ClassLevel existing)
    : character{&pc}
    , existingClassLevel{std::move(existing)} {
    for (const AbilityData* ability : existingClassLevel.AbilitiesForNextLevel()) {
        classAbilities.emplace_back(*ability, &existingClassLevel, character);
    }
    PathChanged();
}

ClassLevel LevelUpView::NewClassLevel() const {
    ClassLevel next = existingClassLevel;
    next.SetLevel(existingClassLevel.Level() + 1);
    for (const auto* rows : {&classAbilities, &pathAbilities}) {
        for (const LevelUpAbilityView& row : *rows) {
            row.UpdateVariables(next.variables, &existingClassLevel, character);
        }
    }
    return next;
}

void LevelUpView::PathChanged() {
    pathAbilities.clear();
    const ClassLevel next = NewClassLevel();
    if (const CharacterClassPath* path = next.Path()) {
        for (const AbilityData* ability :
             CharacterClassAbilityExtensions::NewForLevel(path->abilities, next.Level())) {
            pathAbilities.emplace_back(*ability, &existingClassLevel, character);
        }
    }
}

LevelUpView::Outcome LevelUpView::LevelUp(const std::vector<std::string>& picks, int32_t hitPointGain) {
    std::vector<std::string> errors;
    // The rows a pick could not be selected on, with why; their own check would see the old pick.
    std::vector<std::pair<const LevelUpAbilityView*, std::string>> unselected;
    auto pick = picks.begin();
    const auto selectAll = [&](std::vector<LevelUpAbilityView>& rows) {
        for (LevelUpAbilityView& row : rows) {
            for (LevelUpChoiceView& selector : row.selectors) {
                if (pick == picks.end()) {
                    return;
                }
                if (!selector.Select(*pick)) {
                    unselected.emplace_back(&row, "Can't choose " + *pick + " for " + row.ability->name);
                }
                ++pick;
            }
        }
    };
    selectAll(raceAbilities);
    selectAll(classAbilities);
    // The path pick decides which path rows follow.
    PathChanged();
    selectAll(pathAbilities);

    // Every refusal of every row goes into one prompt, in row order.
    const auto check = [&](const std::vector<LevelUpAbilityView>& rows, const ClassLevel* classLevel) {
        for (const LevelUpAbilityView& row : rows) {
            bool selected = true;
            for (const auto& [failed, error] : unselected) {
                if (failed == &row) {
                    errors.push_back(error);
                    selected = false;
                }
            }
            if (selected) {
                if (std::optional<std::string> error = row.Validate(classLevel, character)) {
                    errors.push_back(*std::move(error));
                }
            }
        }
    };
    check(raceAbilities, nullptr);
    check(classAbilities, &existingClassLevel);
    check(pathAbilities, &existingClassLevel);
    if (!errors.empty()) {
        return {{}, Joined(errors)};
    }

    ClassLevel next = NewClassLevel();
    ChangeData record = character->ModifyChange();
    record.Set("hpMax", (creating ? 0 : character->hpMax) + hitPointGain);
    record.Set("hp", (creating ? 0 : character->hp) + hitPointGain);
    std::vector<ChangeData> added;
    // A race trait's picks belong to the new character itself, which no device has yet.
    const StringMap before = character->variables;
    for (const LevelUpAbilityView& row : raceAbilities) {
        row.UpdateVariables(character->variables, nullptr, character);
    }
    for (const LevelUpAbilityView& row : raceAbilities) {
        row.ability->Modify(*character, nullptr, record, added);
    }
    const std::vector<const AbilityData*> gained = next.NewAbilitiesForCurrentLevel();
    for (const AbilityData* ability : gained) {
        ability->Modify(*character, &next, record, added);
    }
    record.Set(next);
    for (const LevelUpAbilityView& row : raceAbilities) {
        if (row.choice != nullptr) {
            if (std::optional<std::string> error = row.choice->LateValidate(*character, nullptr, record)) {
                errors.push_back(*std::move(error));
            }
        }
    }
    for (const AbilityData* ability : gained) {
        if (const auto* choice = dynamic_cast<const CustomizedPassiveAbilityData*>(ability)) {
            if (std::optional<std::string> error = choice->LateValidate(*character, &next, record)) {
                errors.push_back(*std::move(error));
            }
        }
    }
    if (!errors.empty()) {
        character->variables = before;
        return {{}, Joined(errors)};
    }
    std::vector<ChangeData> records{std::move(record)};
    records.insert(records.end(), std::make_move_iterator(added.begin()),
                   std::make_move_iterator(added.end()));
    return {std::move(records), std::nullopt};
}

} // namespace talemoot
