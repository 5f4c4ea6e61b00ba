/*
 * Builds the rows for a class's next level and turns their picks into the change records of the
 * level-up. The constructor adds the class rows and then the path rows that follow from them; a
 * later path pick comes back through PathChanged, which rebuilds the path rows. LevelUp applies
 * the given picks, checks the rows, lets the features modify one shared record and then checks
 * again against that record. A refusal at either check returns the errors and no records.
 */
#include "sheets/creation/LevelUpRows.h"

#include "rules/CharacterClassAbility.h"
#include "rules/CharacterClassPath.h"
#include "rules/PlayerCharacter.h"
#include "rules/Race.h"
#include "screens/common/Controls.h"
#include "ui/Dropdown.h"
#include "util/ListAndArrayExtensions.h"

#include <algorithm>

namespace talemoot {

namespace {

std::string Joined(const std::vector<std::string>& errors) {
    return ListAndArrayExtensions::Join(errors, ", ");
}

} // namespace

LevelUpRows::LevelUpRows(PlayerCharacter& pc, ClassLevel existing, bool newCharacter)
    : character{&pc}
    , existingClassLevel{std::move(existing)}
    , creating{newCharacter} {
    Controls::Column(*this, 16);
    for (const AbilityData* ability : existingClassLevel.AbilitiesForNextLevel()) {
        classAbilities.Add(ability, &existingClassLevel, OfferedTo());
    }
    // Filling a row preselects its options without a change event, so the first path rows have to
    // be built here.
    PathChanged();
}

const PlayerCharacter* LevelUpRows::OfferedTo() const {
    return creating ? nullptr : character;
}

ClassLevel LevelUpRows::NewClassLevel() const {
    ClassLevel next = existingClassLevel;
    next.SetLevel(existingClassLevel.Level() + 1);
    // Race rows are left out, as their picks belong to the character and not to the class level.
    for (const FeatureRowList* rows : {&classAbilities, &pathAbilities}) {
        for (const LevelUpAbilityView* row : rows->Rows()) {
            row->UpdateVariables(next.variables);
        }
    }
    return next;
}

void LevelUpRows::PathChanged() {
    // The old path rows go first; otherwise NewClassLevel would still store their picks.
    pathAbilities.Clear();
    const ClassLevel next = NewClassLevel();
    if (const CharacterClassPath* path = next.Path()) {
        for (const AbilityData* ability :
             CharacterClassAbilityExtensions::NewForLevel(path->abilities, next.Level())) {
            pathAbilities.Add(ability, creating ? nullptr : &existingClassLevel, OfferedTo());
        }
    }
}

void LevelUpRows::PathChanged(const std::optional<std::string>&) {
    // The new class level reads the path from the rows themselves.
    PathChanged();
}

LevelUpRows::Outcome LevelUpRows::LevelUp(const std::vector<std::string>& picks, int32_t hitPointGain) {
    std::vector<std::string> errors;
    // The rows a pick could not be selected on, with why; their own check would see the old pick.
    std::vector<std::pair<const LevelUpAbilityView*, std::string>> unselected;
    auto pick = picks.begin();
    // A path pick rebuilds the path rows through the row's own change event, so they come last.
    const auto selectAll = [&](const FeatureRowList& rows) {
        for (LevelUpAbilityView* row : rows.Rows()) {
            for (ui::Dropdown* dropdown : row->Dropdowns()) {
                if (pick == picks.end()) {
                    // Once the picks run out, the remaining dropdowns keep their selection; an
                    // empty list of picks touches nothing.
                    return;
                }
                const auto& options = dropdown->Options();
                const auto found = std::ranges::find(options, *pick);
                if (found == options.end()) {
                    unselected.emplace_back(row, "Can't choose " + *pick + " for " + row->ability->name);
                } else {
                    // Choose runs the change handlers, which show a spell change's picks and
                    // rebuild the path rows.
                    dropdown->Choose(static_cast<int32_t>(found - options.begin()));
                }
                // Moves on after a failed pick as well, so the picks that follow still meet their
                // own dropdowns.
                ++pick;
            }
        }
    };
    selectAll(raceAbilities);
    selectAll(classAbilities);
    selectAll(pathAbilities);

    // Every refusal of every row goes into one prompt, in row order.
    const auto check = [&](const FeatureRowList& rows, const ClassLevel* classLevel) {
        for (const LevelUpAbilityView* row : rows.Rows()) {
            bool selected = true;
            for (const auto& [failed, error] : unselected) {
                if (failed == row) {
                    errors.push_back(error);
                    selected = false;
                }
            }
            if (selected) {
                if (std::optional<std::string> error = row->Validate(classLevel, OfferedTo())) {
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
    // With hpMax 20, hp 12 and a gain of 7 this records 27 and 19; at creation both become 7.
    record.Set("hpMax", (creating ? 0 : character->hpMax) + hitPointGain);
    record.Set("hp", (creating ? 0 : character->hp) + hitPointGain);
    if (proficiencies) {
        record.Set("proficiencies", *proficiencies);
    }
    std::vector<ChangeData> added;
    // A race trait's picks belong to the new character itself, which no device has yet.
    const StringMap before = character->variables;
    // The race picks are all stored before the first Modify runs, so a trait also finds the picks
    // of the traits after it.
    for (const LevelUpAbilityView* row : raceAbilities.Rows()) {
        row->UpdateVariables(character->variables);
    }
    for (const LevelUpAbilityView* row : raceAbilities.Rows()) {
        if (row->ability != nullptr) {
            row->ability->Modify(*character, nullptr, record, added);
        }
    }
    const std::vector<const AbilityData*> gained = next.NewAbilitiesForCurrentLevel();
    for (const AbilityData* ability : gained) {
        ability->Modify(*character, &next, record, added);
    }
    // Set before the late checks, so that they see a record holding the raised class level along
    // with the features' changes.
    record.Set(next);
    for (const LevelUpAbilityView* row : raceAbilities.Rows()) {
        if (const CustomizedPassiveAbilityData* choice = row->Choice()) {
            if (std::optional<std::string> error = choice->LateValidate(*character, nullptr, record)) {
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
        // Takes back the race picks stored above; the records are local and are simply dropped. On
        // success the picks stay in the character.
        character->variables = before;
        return {{}, Joined(errors)};
    }
    std::vector<ChangeData> records{std::move(record)};
    // The character's own record comes first, followed by those the features added, in the order
    // they were added.
    records.insert(records.end(), std::make_move_iterator(added.begin()),
                   std::make_move_iterator(added.end()));
    return {std::move(records), std::nullopt};
}

} // namespace talemoot
