/*
 * Deletes many things of the shown map in three steps: Show lets the user choose, Delete asks for
 * confirmation, and DoDelete sends the deletions as one log. Between the steps only ids are kept,
 * never pointers, because entities may vanish while a dialog is open. StillThere turns the ids
 * back into entities when an answer arrives.
 */
#include "board/MultiDeleteTool.h"

#include "board/ModelManager.h"
#include "board/Relocation.h"
#include "rules/PlayerCharacter.h"
#include "sync/ScreenPort.h"
#include "util/NumberText.h"

#include <string>

namespace talemoot {
namespace {

// The entities of the ids that are still there: an answer comes after other logs may have
// deleted some.
std::vector<Entity*> StillThere(const std::vector<std::string>& ids) {
    std::vector<Entity*> found;
    if (ModelManager::instance == nullptr) {
        return found;
    }
    for (const std::string& id : ids) {
        // An id that no longer finds an entity is passed over in silence; the rest keep their
        // order.
        if (Entity* entity = ModelManager::instance->GetEntity(id)) {
            found.push_back(entity);
        }
    }
    return found;
}

std::vector<std::string> Ids(const std::vector<Entity*>& entities) {
    std::vector<std::string> ids;
    ids.reserve(entities.size());
    for (const Entity* entity : entities) {
        ids.push_back(entity->id);
    }
    return ids;
}

} // namespace

void MultiDeleteTool::Show() {
    std::vector<Entity*> candidates;
    if (ModelManager::instance != nullptr) {
        for (Entity* entity : ModelManager::instance->All()) {
            // Only things lying loose are offered; what is inside a container or carried by
            // someone is not listed by itself.
            if (entity->Parent() == nullptr && entity->InVisibleMap() &&
                dynamic_cast<PlayerCharacter*>(entity) == nullptr) {
                candidates.push_back(entity);
            }
        }
    }
    if (candidates.empty()) {
        relocation::Flash("No entities to delete.");
        return;
    }
    EntityChoice choice;
    choice.heading = "Delete which things?";
    choice.eligibleIds = Ids(candidates);
    choice.result = [](std::vector<std::string> chosen) {
        Delete(StillThere(chosen));
    };
    choice.confirmText = "Delete";
    choice.additionalFilters = true;
    choice.minimum = 1;
    choice.maximum = -1;
    ScreenPort::Get().DesignateCreatures(std::move(choice));
}

void MultiDeleteTool::Delete(const std::vector<Entity*>& entities) {
    if (entities.empty()) {
        return;
    }
    // The number is counted when the question is asked. If five are confirmed and another log has
    // deleted one meanwhile, DoDelete gets the remaining four.
    ScreenPort::Get().Confirm("Are you sure you want to delete " +
                                  NumberText::Format(static_cast<int32_t>(entities.size())) + " entities?",
                              [ids = Ids(entities)] { DoDelete(StillThere(ids)); });
}

void MultiDeleteTool::DoDelete(const std::vector<Entity*>& entities) {
    std::vector<ChangeData> changes;
    for (const Entity* entity : entities) {
        entity->DeleteChanges(changes);
    }
    // Everything may have gone before the user confirmed, and then no empty log is sent.
    if (!changes.empty()) {
        relocation::Send(std::move(changes));
    }
}

} // namespace talemoot
