/*
 * Settles one creature's contact with grease, ordering the checks so that a save is rolled only
 * when it can change something.
 */
#include "spells/Grease.h"

#include "rules/Character.h"

namespace talemoot {

bool Grease::DoSave(Character& character, int32_t dc, std::vector<ChangeData>& changes) {
    // A creature already prone leaves without a message or a roll.
    if (character.Has({Condition::prone})) {
        return false;
    }
    if (character.ImmuneToCondition(Condition::prone)) {
        changes.push_back(character.MessageChange("was not effected by grease."));
        return false;
    }
    const SavingThrow save =
        character.RollSave(AbilityType::Dexterity, std::nullopt, dc, changes, Condition::prone);
    if (save.Success()) {
        changes.push_back(character.MessageChange("was not effected by grease.", save.ToString()));
        return false;
    }
    changes.push_back(character.MessageChange("slipped in grease and fell prone.", save.ToString()));
    character.AddConditionsChanges(Condition::prone, changes);
    // True means this call knocked the creature down; being prone beforehand answers false.
    return true;
}

} // namespace talemoot
