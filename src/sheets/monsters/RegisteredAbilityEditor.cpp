/*
 * Hands opening and permission questions to the registered calls, after noting the monster's id
 * and the entry being edited.
 */
#include "sheets/monsters/RegisteredAbilityEditor.h"

#include "rules/Monster.h"

#include <utility>

namespace talemoot {

RegisteredAbilityEditor::RegisteredAbilityEditor(Calls registered)
    : EditMonsterAbilityView("RegisteredAbilityEditor")
    , calls{std::move(registered)} {}

void RegisteredAbilityEditor::InitializeNew(Monster& monster) {
    monsterId = monster.id;
    // Drops the entry of an earlier edit, so GetAbility gives a default one.
    existingAbility.reset();
    if (calls.openNew) {
        calls.openNew(monster);
    }
}

void RegisteredAbilityEditor::InitializeEdit(const MonsterAbility& ability, Monster& monster) {
    monsterId = monster.id;
    existingAbility = ability;
    if (calls.openEdit) {
        calls.openEdit(ability, monster);
    }
}

// A missing canEdit refuses, whereas a missing canAdd allows.
bool RegisteredAbilityEditor::CanEdit(const MonsterAbility& ability, Monster& monster) {
    return calls.canEdit && calls.canEdit(ability, monster);
}

bool RegisteredAbilityEditor::CanAdd(Monster& monster) {
    return !calls.canAdd || calls.canAdd(monster);
}

} // namespace talemoot
