/*
 * Makes a creature that starts its turn wholly inside the cloud save against poison, and queues
 * the loss of its action when it fails. Each outcome for a creature inside also queues a message
 * saying why.
 */
#include "rules/StinkingCloudArea.h"

#include "rules/Character.h"

#include <algorithm>

namespace talemoot {

void StinkingCloudArea::OnStartTurnIn(Character& character, std::vector<ChangeData>& changes) {
    if (!CompletelyContains(character)) {
        return;
    }
    // Immunity is settled before the save, so an immune creature makes no roll.
    const std::vector<DamageType> immunities = character.Immunities();
    if (std::ranges::find(immunities, DamageType::Poison) != immunities.end()) {
        changes.push_back(
            character.MessageChange("shrugs off the effects of Stinking Cloud.", "Immune to poison."));
        return;
    }
    const SavingThrow save =
        character.RollSave(AbilityType::Constitution, DamageType::Poison, saveDc, changes);
    if (save.Success()) {
        changes.push_back(
            character.MessageChange("resisted the effects of Stinking Cloud.", save.ToString()));
        return;
    }
    changes.push_back(character.MessageChange(
        "is choked by Stinking Cloud and spends it's action retching and reeling.", save.ToString()));
    // The action is spent through a queued change; the character itself is not altered here.
    ChangeData modify = character.ModifyChange();
    modify.Set("action_used", true);
    changes.push_back(std::move(modify));
}

} // namespace talemoot
