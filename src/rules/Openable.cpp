/*
 * Turns a user's wish to open or close something into change records, and shows the state that
 * applied records bring. DoOpenChange runs the checks, gathers the records and sends them in one
 * go without touching Open. UpdateProperties later sets the fields and moves the animator.
 */
#include "rules/Openable.h"

#include "engine/Animator.h"
#include "play/PlayManager.h"
#include "play/TurnManager.h"
#include "rules/Character.h"
#include "sync/LogManager.h"
#include "sync/ScreenPort.h"
#include "util/MarkupText.h"

namespace talemoot {
namespace {

bool GmMode() {
    return PlayManager::instance && PlayManager::instance->IsGmMode();
}

Character* ActingCharacter() {
    return PlayManager::instance ? PlayManager::instance->ActiveCharacter() : nullptr;
}

} // namespace

void Openable::Save(ChangeData& record) {
    record.Set("open", Open);
    record.Set("locked", locked);
}

void Openable::UpdateProperties(const ChangeData& data) {
    if (const auto open = data.GetBool("open")) {
        Open = *open;
        // The animator is set only after Open has its new value, since ShowOpen reads the field.
        ShowOpen();
    }
    if (const auto isLocked = data.GetBool("locked")) {
        locked = *isLocked;
    }
}

void Openable::OnOpen(Character& /*character*/, std::vector<ChangeData>& /*changes*/) {}

ChangeData Openable::OpenChange(bool nowOpen) {
    ChangeData change = MyEntity().ModifyChange();
    change.Set("open", nowOpen);
    return change;
}

// The GM passes before anything else is looked at, so past this check the character may be null in
// GM mode only.
bool Openable::Refused(Character* character, bool nowOpen, Entity& owner) {
    if (GmMode()) {
        return false;
    }
    ScreenPort& screens = ScreenPort::Get();
    if (!character) {
        screens.Flash("No active character.");
        return true;
    }
    if (const auto reason = character->ReasonCantTakeActions(true)) {
        screens.Flash(*reason + ".");
        return true;
    }
    const bool inInitiative = TurnManager::InInitiative();
    // Either of the two actions still being free is enough to go on.
    if (inInitiative && character->actionUsed && character->itemActionUsed) {
        screens.Flash("You have used your action already.");
        return true;
    }
    // Closing a locked thing is not stopped here. A failed try is still announced and, in
    // initiative, still costs the interaction.
    if (locked && nowOpen) {
        std::vector<ChangeData> changes{character->MessageChange(
            "tries to open " + LiteralMarkup(owner.Name()) + " but finds it locked.")};
        if (inInitiative) {
            changes.push_back(character->InteractWithItemChange());
        }
        LogManager::SendShowingChat(std::move(changes));
        return true;
    }
    return false;
}

void Openable::DoOpenChange(bool nowOpen) {
    Entity* owner = FindEntity();
    if (Destroyed() || !owner) {
        return;
    }
    Character* character = ActingCharacter();
    if (Refused(character, nowOpen, *owner)) {
        return;
    }
    // Open is one flag for the whole entity, so a stack could not have just one of its items
    // opened.
    if (owner->count >= 2) {
        ScreenPort::Get().Flash(std::string("Cannot ") + (nowOpen ? "open" : "close") + " a stack of " +
                                owner->Name() + ".  Split the stack first.");
        return;
    }
    std::vector<ChangeData> changes{OpenChange(nowOpen)};
    // Without an adjacent character, as can happen in GM mode, the change is sent with no message
    // and no interaction spent.
    if (character && character->Adjacent(*owner)) {
        changes.push_back(
            character->MessageChange((nowOpen ? "opened " : "closed ") + LiteralMarkup(owner->Name()) + "."));
        if (TurnManager::InInitiative()) {
            changes.push_back(character->InteractWithItemChange());
        }
    }
    if (nowOpen && character) {
        OnOpen(*character, changes);
    }
    LogManager::SendShowingChat(std::move(changes));
}

void Openable::Preview() {
    if (!openableAnimator) {
        return;
    }
    openableAnimator->SetBool("open", !Open);
    StartRoutine(EndPreview());
}

// Shows Open as it is after the wait, so a record applied during the preview is respected.
engine::Routine Openable::EndPreview() {
    co_await engine::WaitSeconds(previewSeconds);
    ShowOpen();
}

// An object that becomes active again is brought back in line with Open.
void Openable::ActiveChanged() {
    if (ActiveInHierarchy()) {
        ShowOpen();
    }
}

void Openable::ShowOpen() {
    if (openableAnimator) {
        openableAnimator->SetBool("open", Open);
    }
}

} // namespace talemoot
