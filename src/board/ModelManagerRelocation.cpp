/*
 * Turns requests to move, insert, pick up, stack and drop things into change records, and sends
 * the records of one request together as a single log. The methods read the board as it stands and
 * append to a vector of ChangeData; they write nothing to the entities themselves. A refused
 * request returns before Send, so it goes out whole or not at all. MoveTo, Pickup and PickupAll
 * build their records through MoveToChanges, which hands over to StackChanges when the thing can
 * join a stack already in the container.
 */
#include "board/Map.h"
#include "board/MapManager.h"
#include "board/ModelManager.h"
#include "board/Relocation.h"
#include "play/PlayManager.h"
#include "play/TurnManager.h"
#include "rules/Character.h"
#include "rules/Equipment.h"
#include "sync/ErrorLogger.h"
#include "sync/LogManager.h"
#include "sync/ScreenPort.h"
#include "util/MarkupText.h"
#include "util/NumberText.h"
#include "util/StringExtensions.h"

#include <cstdint>
#include <limits>

namespace talemoot {

using relocation::ActiveCharacter;
using relocation::Flash;
using relocation::GmMode;
using relocation::NoActionLeft;
using relocation::Send;

namespace {

// The count the records built so far give the stack, or its own when they give none.
int64_t PendingCount(const Entity& stack, const std::vector<ChangeData>& changes) {
    // Newest first, because a later record for the same stack already includes the earlier ones.
    // When stacks of 5 and 3 join a stack of 10 in one request, the first record says 15; the
    // second join has to start from that 15 to reach 18, while stack.count still says 10.
    for (auto it = changes.rbegin(); it != changes.rend(); ++it) {
        if (it->Get("entity_id") != stack.id) {
            continue;
        }
        // A record for this stack may change other values and hold no count, so the search then
        // goes on to older ones.
        if (auto count = it->GetInt("count")) {
            return *count;
        }
    }
    return stack.count;
}

bool Equipped(const Entity& entity) {
    const auto* equipment = dynamic_cast<const Equipment*>(&entity);
    return equipment != nullptr && equipment->Equipped();
}

bool InInitiative() {
    return TurnManager::InInitiative();
}

// A player's hands move it: someone acts, and they can shift its whole weight.
bool CanHandle(const Character* actor, const Entity& entity) {
    // A true result also promises that the actor is not null; Move and MoveTo dereference it right
    // after this check.
    if (actor == nullptr) {
        Flash("No active character.");
        return false;
    }
    if (entity.TotalWeight() > actor->PushDragLift()) {
        Flash("Too heavy to move.");
        return false;
    }
    return true;
}

bool Carries(const Character& character, const Entity& entity) {
    // A thing lying loose has no parent and is carried by nobody. A character without a parent
    // does not carry itself either, which is why MoveTo tests for the container being the actor
    // separately.
    return entity.Parent() != nullptr && entity.TopParent() == &character;
}

} // namespace

namespace relocation {

bool GmMode() {
    // Without a PlayManager the answer is false, so the players' checks apply.
    return PlayManager::instance != nullptr && PlayManager::instance->IsGmMode();
}

Character* ActiveCharacter() {
    return PlayManager::instance != nullptr ? PlayManager::instance->ActiveCharacter() : nullptr;
}

bool NoActionLeft(const Character& character) {
    // Both have to be spent: a character with actionUsed set but itemActionUsed still false may go
    // on handling things.
    return character.actionUsed && character.itemActionUsed;
}

void Flash(std::string_view text) {
    ScreenPort::Get().Flash(text);
}

bool Send(std::vector<ChangeData> changes) {
    return LogManager::SendShowingChat(std::move(changes));
}

} // namespace relocation

// Appends the records that merge one stack into another: the new count for the one that stays,
// then the deletion of the other. Returns false, with the list untouched, when the sum is too
// large.
bool ModelManager::StackChanges(const Entity& stackToRemove, const Entity& stackToGrow,
                                std::vector<ChangeData>& changes) const {
    // Added in 64 bits so that a sum too large for a count can be seen before it is written.
    // 2147483000 and 648 make 2147483648, one more than the int32_t maximum, and are refused.
    const int64_t sum = PendingCount(stackToGrow, changes) + PendingCount(stackToRemove, changes);
    if (sum > std::numeric_limits<int32_t>::max()) {
        ErrorLogger::Log("stack of " + stackToGrow.Name() + " would hold " + NumberText::Format(sum) +
                         ", more than a count holds");
        return false;
    }
    ChangeData grow = stackToGrow.ModifyChange();
    grow.Set("count", sum);
    changes.push_back(std::move(grow));
    stackToRemove.DeleteChanges(changes);
    return true;
}

// Appends what brings the entity into the container, either as a child of its own or merged into
// the first child that can stack with it. On false the list may already hold the unequip records,
// so the caller must drop it and send nothing.
bool ModelManager::MoveToChanges(Entity& entity, Entity& container, std::vector<ChangeData>& changes) const {
    // Taken off first, so the records release the equipment before they give it a new parent or
    // delete it in a merge.
    if (auto* equipment = dynamic_cast<Equipment*>(&entity); equipment && equipment->Equipped()) {
        UnequipChanges(*equipment, changes);
    }
    for (Entity* content : container.Children()) {
        // The entity may already lie there, and it would join itself.
        if (content != &entity && content->CanStack(entity)) {
            // The entity itself gets no new parent here: its count goes to the stack already in
            // the container, and its own record is deleted.
            return StackChanges(entity, *content, changes);
        }
    }
    ChangeData moved = entity.ModifyChange();
    moved.Set("parent_id", container.id);
    changes.push_back(std::move(moved));
    return true;
}

// Moves a thing that lies directly on the map. One held in a container is refused, since this sets
// only the position and would leave its parent as it was.
void ModelManager::Move(Entity& entity, engine::Vector2Int toPosition) {
    if (entity.Parent() == nullptr && entity.PositionInt() == toPosition) {
        return;
    }
    if (entity.Parent() != nullptr) {
        Flash("Cant' move object this way.");
        return;
    }
    // May be null in GM mode, so the code after the players' checks tests it again.
    Character* actor = ActiveCharacter();
    const engine::Vector2Int size = entity.ActualSize();
    // The searches read the squares as they stand now, whether or not a vision refresh rebuilt them.
    RefreshMap();
    if (!GmMode()) {
        if (!CanHandle(actor, entity)) {
            return;
        }
        if (!actor->Adjacent(toPosition, size)) {
            Flash("Too far.");
            return;
        }
        // The entity is left out of the search, or it would block itself: a thing two squares wide
        // that moves by one square still covers half of its old place.
        if (!IsSpotFree(toPosition, size, &entity)) {
            Flash("Space blocked.");
            return;
        }
        if (InInitiative() && NoActionLeft(*actor)) {
            Flash("Action already used.");
            return;
        }
    }
    ChangeData moved = entity.ModifyChange();
    moved.Set("position", toPosition);
    std::vector<ChangeData> changes{std::move(moved)};
    // The chat line and the item interaction belong to an actor who reaches both the old and the
    // new place. A GM's move with no character near goes out as the bare position change.
    if (entity.InCurrentMap() && actor != nullptr && actor != &entity && actor->Adjacent(entity) &&
        actor->Adjacent(toPosition, size)) {
        changes.push_back(actor->MessageChange("moved " + LiteralMarkup(entity.Name()) + "."));
        if (InInitiative()) {
            changes.push_back(actor->InteractWithItemChange());
        }
    }
    Send(std::move(changes));
}

// Puts a thing into a container on the map or in someone's hands. The first two checks bind the GM
// as well, because they concern whether the container can take the thing at all, not who may do
// it.
void ModelManager::MoveTo(Entity& entity, Entity& container) {
    // With a bag inside a chest, putting the chest into the bag would make each the ancestor of
    // the other, and a walk up the parents would find no top.
    if (container.AncestorsIncludes(entity)) {
        Flash("Can't move an object inside of itself");
        return;
    }
    if (const auto reason = container.CantInsertReason(entity)) {
        Flash(*reason);
        return;
    }
    Character* actor = ActiveCharacter();
    // Reach and consent are judged by the outermost holder: for a pouch in a backpack, that is the
    // creature wearing the backpack.
    const Entity& holder = *container.TopParent();
    if (!GmMode()) {
        if (!CanHandle(actor, entity)) {
            return;
        }
        if (!actor->Adjacent(holder)) {
            Flash("You can't reach " + holder.Name() + ".");
            return;
        }
        // Another creature with hit points left keeps its belongings closed to the actor, while
        // one at 0 can be filled like a chest.
        if (const auto* creature = dynamic_cast<const Character*>(&holder);
            creature != nullptr && creature != actor && creature->hp > 0) {
            Flash("Can't put " + entity.Name() + " in " + holder.Name() + ".");
            return;
        }
        if (!actor->Adjacent(entity)) {
            Flash("You can't reach " + entity.Name() + ".");
            return;
        }
        // In initiative a missing TurnManager counts as not being the actor's turn.
        if (InInitiative() &&
            (TurnManager::instance == nullptr || TurnManager::instance->CurrentInitiative() != actor)) {
            Flash("Not your turn.");
            return;
        }
        if (InInitiative() && NoActionLeft(*actor)) {
            Flash("You have used your action already.");
            return;
        }
    }
    // Read before the records, which say nothing until they come back.
    const bool rearranging =
        actor != nullptr && Carries(*actor, entity) && (&container == actor || Carries(*actor, container));
    // True for rearranging too, so the message below has to test rearranging first; otherwise
    // shifting a potion from belt to backpack would read as picking it up.
    const bool pickingUp = actor != nullptr && (&container == actor || Carries(*actor, container));
    std::vector<ChangeData> changes;
    if (!MoveToChanges(entity, container, changes)) {
        return;
    }
    if (actor != nullptr && container.InCurrentMap() && actor->Adjacent(entity) &&
        actor->Adjacent(container)) {
        const std::string message = rearranging ? "rearranged their inventory."
                                    : pickingUp ? "picked up " + LiteralMarkup(entity.Name()) + "."
                                                : "put " + LiteralMarkup(entity.Name()) + " in " +
                                                      LiteralMarkup(container.Name()) + ".";
        changes.push_back(actor->MessageChange(message));
        if (InInitiative()) {
            changes.push_back(actor->InteractWithItemChange());
        }
    }
    Send(std::move(changes));
}

// Brings a thing into the active character's own inventory. There is no exemption for the GM here:
// an actor is needed, and in initiative one with an action left.
void ModelManager::Pickup(Entity& entity) {
    Character* actor = ActiveCharacter();
    if (actor == nullptr) {
        ScreenPort::Prompt("No character selected.");
        return;
    }
    if (const auto reason = actor->CantInsertReason(entity)) {
        Flash(*reason);
        return;
    }
    std::vector<ChangeData> changes;
    if (InInitiative()) {
        if (NoActionLeft(*actor)) {
            Flash("You don't have an action left");
            return;
        }
        // Added before the move is known to work, which does no harm because a false from
        // MoveToChanges drops the whole list.
        changes.push_back(actor->InteractWithItemChange());
    }
    // Null stands for a thing lying loose, and the message uses it to tell "picked up" from
    // "picked up from". A thing in the actor's own backpack gives the actor as holder and reads as
    // rearranging.
    const Entity* holder = entity.Parent() != nullptr ? entity.TopParent() : nullptr;
    if (!MoveToChanges(entity, *actor, changes)) {
        return;
    }
    if (actor->InCurrentMap()) {
        const std::string message = holder == actor     ? "rearranged their inventory."
                                    : holder == nullptr ? "picked up " + LiteralMarkup(entity.Name()) + "."
                                                        : "picked up " + LiteralMarkup(entity.Name()) +
                                                              " from " + LiteralMarkup(holder->Name()) + ".";
        changes.push_back(actor->MessageChange(message));
    }
    Send(std::move(changes));
}

// Empties a container into the active character, all or nothing: the first content that cannot be
// inserted ends the request, and the records built for those before it are never sent.
void ModelManager::PickupAll(Entity& container) {
    Character* actor = ActiveCharacter();
    if (container.Children().empty()) {
        Flash(container.Name() + " has no contents to pick up.");
        return;
    }
    if (&container == actor) {
        Flash("Can't move to self.");
        return;
    }
    if (actor == nullptr) {
        ScreenPort::Prompt("No character selected.");
        return;
    }
    // Contents of a bag the actor already carries add no load when they move, so the weight check
    // applies only to containers from elsewhere.
    const bool carried = Carries(*actor, container);
    // The total is compared once, since the loop below asks about one thing at a time and none of
    // the pending moves show yet. With 10 left to carry, two things of 6 might each pass alone,
    // but together they weigh 12.
    if (!carried && container.ChildrenWeight() > actor->RemainingCarryCapacity()) {
        Flash("Too heavy.");
        return;
    }
    if (InInitiative() && NoActionLeft(*actor)) {
        Flash("You don't have an action left");
        return;
    }
    std::vector<ChangeData> changes;
    // A copy: the list stays as it is while the records are built, but the loop must not see
    // a change made elsewhere meanwhile.
    const std::vector<Entity*> contents = container.Children();
    for (Entity* content : contents) {
        if (const auto reason = actor->CantInsertReason(*content)) {
            Flash(*reason);
            return;
        }
        if (!MoveToChanges(*content, *actor, changes)) {
            return;
        }
    }
    if (actor->InCurrentMap()) {
        if (InInitiative()) {
            // One interaction covers the whole container, however many things it held.
            changes.push_back(actor->InteractWithItemChange());
        }
        changes.push_back(actor->MessageChange(carried ? "rearranged their inventory."
                                                       : "looted " + LiteralMarkup(container.Name()) + "."));
    }
    Send(std::move(changes));
}

// Merges two stacks that the user names, unlike MoveToChanges, which finds the stack to join
// itself. The first is deleted and the second keeps its place.
void ModelManager::Stack(Entity& stackToRemove, Entity& stackToGrow) {
    if (&stackToRemove == &stackToGrow || !stackToGrow.CanStack(stackToRemove)) {
        ErrorLogger::Log(stackToRemove.Name() + " cannot join the stack of " + stackToGrow.Name());
        return;
    }
    Character* actor = ActiveCharacter();
    if (!GmMode()) {
        if (actor == nullptr) {
            Flash("No active character.");
            return;
        }
        if (actor->PushDragLift() < stackToRemove.weight) {
            Flash(StringExtensions::Capitalize(stackToRemove.Name()) + " is too heavy to move.");
            return;
        }
        if (!actor->Adjacent(stackToRemove) || !actor->Adjacent(stackToGrow)) {
            Flash("You can't reach " + stackToRemove.Name() + ".");
            return;
        }
    }
    // The list starts empty, so StackChanges works from the counts the two stacks hold now.
    std::vector<ChangeData> changes;
    if (!StackChanges(stackToRemove, stackToGrow, changes)) {
        return;
    }
    if (actor != nullptr && actor->InCurrentMap() && actor->Adjacent(stackToRemove) &&
        actor->Adjacent(stackToGrow)) {
        changes.push_back(actor->MessageChange("stacked " + LiteralMarkup(stackToGrow.Name()) + "."));
    }
    Send(std::move(changes));
}

// Takes a thing out of whatever holds it and lays it on the shown map, at the asked square or at a
// free one near the holder.
void ModelManager::Drop(Entity& entity, std::optional<engine::Vector2Int> toPosition) {
    // The outermost holder, not the direct container: the free spot is sought around it and the
    // messages name it.
    Entity& holder = *entity.TopParent();
    Character* actor = ActiveCharacter();
    const bool gm = GmMode();
    if (!gm) {
        if (actor == nullptr) {
            Flash("No active character.");
            return;
        }
        if (toPosition && !actor->Adjacent(*toPosition)) {
            // A square out of the player's reach is not refused. It is forgotten, and the search
            // near the holder picks the spot as if none had been asked for.
            toPosition.reset();
        }
        if (const auto reason = actor->ReasonCantTakeActions(true)) {
            Flash(*reason + ".");
            return;
        }
    }
    const Map* shown = MapManager::instance != nullptr ? MapManager::instance->VisibleMap() : nullptr;
    if (shown == nullptr) {
        ErrorLogger::Log("no map shown to drop " + entity.Name() + " on");
        return;
    }
    // Both IsSpotFree and FreeSpotNear depend on this having run, so it comes before either.
    RefreshMap();
    engine::Vector2Int spot{};
    if (toPosition) {
        if (!IsSpotFree(*toPosition, entity.ActualSize())) {
            Flash("Space not free.");
            return;
        }
        spot = *toPosition;
    } else {
        const auto found = FreeSpotNear(holder.PositionInt(), entity.OriginalSize(), entity.MaxDimension());
        if (!found) {
            Flash("No where to put it.");
            return;
        }
        spot = *found;
    }
    const bool equipped = Equipped(entity);
    // Dropping something equipped needs no action left, and accordingly the end of the method adds
    // no interaction for it. The two conditions have to change together.
    if (!equipped && !gm && InInitiative() && NoActionLeft(*actor)) {
        Flash("You have already used your action.");
        return;
    }
    std::vector<ChangeData> changes;
    if (equipped) {
        // The cast holds because Equipped is true only for an entity that is an Equipment.
        UnequipChanges(static_cast<const Equipment&>(entity), changes);
    }
    ChangeData dropped = entity.ModifyChange();
    // The parent has to be cleared along with setting map and position, for the thing stops being
    // a content and becomes an object of the map.
    dropped.Set("parent_id", "none");
    dropped.Set("map_id", shown->id);
    dropped.Set("position", spot);
    changes.push_back(std::move(dropped));
    // MapManager::instance cannot be null here, as the shown map was read from it.
    if (MapManager::instance->VisibleMapIsCurrent()) {
        const auto* creature = dynamic_cast<const Character*>(&holder);
        // The first case that fits decides who speaks: the actor dropping their own thing, an
        // actor next to the holder, a holder with hit points left, and otherwise the thing itself,
        // as when the GM empties a chest with no character near.
        if (actor != nullptr && actor == &holder) {
            changes.push_back(actor->MessageChange("dropped " + LiteralMarkup(entity.Name()) + "."));
        } else if (actor != nullptr && actor->Adjacent(holder)) {
            changes.push_back(actor->MessageChange("removed " + LiteralMarkup(entity.Name()) + " from " +
                                                   LiteralMarkup(holder.Name()) + "."));
        } else if (creature != nullptr && creature->hp > 0) {
            changes.push_back(creature->MessageChange("dropped " + LiteralMarkup(entity.Name()) + "."));
        } else {
            changes.push_back(entity.MessageChange("fell out of " + LiteralMarkup(holder.Name()) + "."));
        }
    }
    if (!equipped && InInitiative() && actor != nullptr) {
        changes.push_back(actor->InteractWithItemChange());
    }
    Send(std::move(changes));
}

} // namespace talemoot
