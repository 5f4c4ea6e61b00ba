/*
 * Resolves what sticky webbing does to a creature and to its path. Entering and starting a turn
 * both run the same save, but only entering passes the outcome back to its caller. Effects and
 * messages are appended to the caller's change list. Web walkers skip the save and also find the
 * ground open.
 */
#include "rules/Web.h"

#include "features/MonsterAbilities.h"
#include "play/AreaEffects.h"
#include "play/TurnManager.h"
#include "rules/Character.h"
#include "sync/StringMap.h"

#include <memory>

namespace talemoot {

bool Web::OnEnter(Character& character, engine::Vector2Int /*position*/, std::vector<ChangeData>& changes) {
    return DoSave(character, changes);
}

void Web::OnStartTurnIn(Character& character, std::vector<ChangeData>& changes) {
    DoSave(character, changes);
}

Obstruction Web::DoesObstruct(const Entity& entity) const {
    const auto* character = dynamic_cast<const Character*>(&entity);
    return character && WebWalker(*character) ? Obstruction::Open() : Obstruction::Difficult();
}

bool Web::WebWalker(const Character& character) {
    return character.HasAbility(MonsterAbilities::webWalker);
}

bool Web::DoSave(Character& character, std::vector<ChangeData>& changes) {
    if (WebWalker(character) || character.ImmuneToCondition(Condition::restrained)) {
        return false;
    }
    if (TurnManager::InInitiative()) {
        // The marker is recorded before the roll, so a passed save uses up the turn's attempt as
        // much as a failed one.
        if (character.HasEffect<WebSaveDone>()) {
            return false;
        }
        WebSaveDone().AddChanges(character, changes);
    }
    // False here too: true means that this very call got the creature stuck.
    if (character.HasEffect<StuckInWeb>()) {
        return false;
    }
    const SavingThrow save =
        character.RollSave(AbilityType::Dexterity, std::nullopt, saveDc, changes, Condition::restrained);
    if (save.Success()) {
        changes.push_back(
            character.MessageChange("nimbly makes it through the sticky webbing.", save.ToString()));
        return false;
    }
    changes.push_back(character.MessageChange("gets stuck in the sticky webbing.", save.ToString()));
    StuckInWeb(saveDc).AddHeldBy(character, id, changes);
    return true;
}

} // namespace talemoot
