/*
 * Links a floor area to the trap on the same object. The enter, start-turn and end-turn hooks each
 * check their own template flag and then share TriggerTrap, which only appends records to the
 * caller's list. Visibility also depends on the trap, so each path looks it up first and gives up
 * without one.
 */
#include "rules/TrappedArea.h"

#include "rules/Character.h"
#include "rules/Trap.h"
#include "sync/ErrorLogger.h"
#include "util/MarkupText.h"

namespace talemoot {

Trap* TrappedArea::FindTrap() const {
    Trap* trap = SaveableBehaviour::PartOf<Trap>(*this);
    if (!trap) {
        ErrorLogger::Log("trap not found for: " + Name());
    }
    return trap;
}

bool TrappedArea::IsVisible() const {
    const Trap* trap = FindTrap();
    return trap && Entity::IsVisible() && trap->Visible();
}

void TrappedArea::RefreshVisibility() {
    Trap* trap = FindTrap();
    if (!trap) {
        return;
    }
    Entity::RefreshVisibility();
    // While the area is unseen the marking is switched off and the trap's animation is not
    // updated.
    if (!IsVisible()) {
        if (trapDisplay) {
            trapDisplay->SetActive(false);
        }
        return;
    }
    if (trapDisplay) {
        trapDisplay->SetActive(trap->DisplayVisible());
    }
    trap->UpdateVisibility();
}

bool TrappedArea::OnEnter(Character& character, engine::Vector2Int /*position*/,
                          std::vector<ChangeData>& changes) {
    return triggeredOnEnter && TriggerTrap(character, changes);
}

void TrappedArea::OnStartTurnIn(Character& character, std::vector<ChangeData>& changes) {
    if (triggeredOnStartTurn) {
        TriggerTrap(character, changes);
    }
}

void TrappedArea::OnEndTurnIn(Character& character, std::vector<ChangeData>& changes) {
    if (triggeredOnEndTurn) {
        TriggerTrap(character, changes);
    }
}

bool TrappedArea::TriggerTrap(Character& character, std::vector<ChangeData>& changes) {
    Trap* trap = FindTrap();
    // Tested before anything is appended, so a spent trap leaves neither a reveal nor a message in
    // the changes.
    if (!trap || trap->charges < 1) {
        return false;
    }
    ChangeData revealed = ModifyChange();
    revealed.Set("revealed", true);
    changes.push_back(std::move(revealed));
    changes.push_back(character.MessageChange("triggered the " + LiteralMarkup(Name()) + "."));
    // Comes last so that the reveal and the message precede the trap's own results in the list.
    trap->FireTrap({&character}, changes);
    return true;
}

} // namespace talemoot
