/*
 * Builds the change records that duplicate an entity with everything it holds, or that carry one
 * entity or a whole party to another map, and hands them to Send as a single batch. Free squares
 * are looked up in the grid as last built, which covers the shown map alone, so each path
 * refreshes the grid before it searches, and a single entity's move loads its target map first. A
 * creature's move may stop at a question and resume later in DoMoveToMap.
 */
#include "board/CameraManager.h"
#include "board/Map.h"
#include "board/MapManager.h"
#include "board/ModelManager.h"
#include "board/Relocation.h"
#include "play/EffectManager.h"
#include "play/TurnManager.h"
#include "rules/PlayerCharacter.h"
#include "sync/ChangeDataCodec.h"
#include "sync/ErrorLogger.h"
#include "sync/ScreenPort.h"
#include "sync/StringMap.h"
#include "util/MarkupText.h"

#include <unordered_map>

namespace talemoot {

using relocation::Send;

namespace {

// The effects as a copy carries them: each its own, under a fresh id, without the links to
// the original's other effects and temporary things.
std::string CopiedEffects(const Entity& entity) {
    return ChangeDataCodec::JoinOrNone(entity.effects, ";;", [](const auto& effect) {
        StringMap saved = effect->Save();
        saved.Remove("childEffects");
        saved.Remove("temp_entity_ids");
        saved.Set("id", EffectManager::GenerateId());
        return saved.ToString();
    });
}

} // namespace

// Walks the tree with a stack of its own instead of recursion. Records gather in a local list and
// reach changes only at the end, so a refusal leaves the caller's list as it was.
bool ModelManager::CopyChanges(Entity& entity, std::vector<ChangeData>& changes,
                               const std::optional<std::string>& parentId) {
    struct Work {
        Entity* original;
        std::optional<std::string> parentId;
    };
    std::vector<Work> work{{&entity, parentId}};
    std::unordered_map<const Entity*, std::string> copies;
    std::vector<const PlayerCharacter*> wearers;
    std::vector<ChangeData> built;
    RefreshMap();
    while (!work.empty()) {
        const Work next = std::move(work.back());
        work.pop_back();
        Entity& original = *next.original;
        ChangeData record = original.Save();
        record.Set("type", "place");
        const std::string id = GetNewId();
        record.Set("entity_id", id);
        copies.emplace(&original, id);
        // If BaseName gives "Wolf" and that name is taken, the copy becomes "Wolf 2"; things that
        // are not creatures keep the name their saved record has.
        if (dynamic_cast<const Character*>(&original) != nullptr) {
            record.Set("name", UniqueName(original.BaseName()));
        }
        if (!original.effects.empty()) {
            record.Set("effects", CopiedEffects(original));
        }
        if (const auto* character = dynamic_cast<const PlayerCharacter*>(&original)) {
            // It puts on the copies of the items once they are placed.
            record.Set("equipment", "none");
            wearers.push_back(character);
        }
        // Contents take the first branch, so the square search runs at most once, for the first
        // entity. One that is held and copied without a named holder takes neither branch, and its
        // saved record keeps what it says about its place.
        if (next.parentId) {
            record.Set("parent_id", *next.parentId);
        } else if (original.Parent() == nullptr) {
            // No entity is passed as exempt and the square must be completely free, so the
            // original's own squares count as taken and the copy lands beside it.
            const auto spot = FreeSpotNear(original.PositionInt(), original.ActualSize(), -1, nullptr, true);
            if (!spot) {
                relocation::Flash("No free spots on map.");
                return false;
            }
            record.Set("position", *spot);
        }
        built.push_back(std::move(record));
        const auto& contents = original.Children();
        // Pushed backwards because the last one in is the first one out: for contents A, B the
        // stack gets B then A, so A and all it holds are recorded before B.
        for (auto it = contents.rbegin(); it != contents.rend(); ++it) {
            work.push_back({*it, id});
        }
    }
    // These records come after every "place" record, since an equipment list can only name copies
    // that exist by then. Worn items without a copy in this tree are left out.
    for (const PlayerCharacter* wearer : wearers) {
        std::vector<std::string> worn;
        for (const Equipment* item : wearer->equipment) {
            if (auto found = copies.find(item); found != copies.end()) {
                worn.push_back(found->second);
            }
        }
        ChangeData equip;
        equip.Set("entity_id", copies.at(wearer));
        equip.Set("type", "modify");
        equip.Set("equipment", worn);
        built.push_back(std::move(equip));
    }
    changes.insert(changes.end(), std::make_move_iterator(built.begin()),
                   std::make_move_iterator(built.end()));
    return true;
}

void ModelManager::Copy(Entity& entity) {
    std::vector<ChangeData> changes;
    if (CopyChanges(entity, changes)) {
        Send(std::move(changes));
    }
}

void ModelManager::MoveToMap(Entity& entity, const std::string& mapId, engine::Vector2Int near) {
    MapManager* maps = MapManager::instance;
    if (maps == nullptr) {
        return;
    }
    if (maps->Get(mapId) == nullptr) {
        // Reports the missing map.
        maps->Load(mapId);
        return;
    }
    // Kept so that cancelling the question below can show the earlier map again.
    const std::string fromMap = entity.MapId();
    if (fromMap != mapId) {
        maps->Load(mapId);
    }
    // The search reads the squares of the map now shown.
    RefreshMap();
    const auto spot = FreeSpotNear(near, entity.ActualSize(), -1);
    if (!spot) {
        ScreenPort::Prompt("Could not find free spots.");
        return;
    }
    // The question is asked only for a living creature outside initiative that arrives on the
    // current map while initiative runs. Everything else moves at once and joins nothing.
    const auto* creature = dynamic_cast<const Character*>(&entity);
    const Map* current = maps->CurrentMap();
    if (creature == nullptr || creature->dead || !TurnManager::InInitiative() || current == nullptr ||
        current->id != mapId || creature->InInitiative()) {
        DoMoveToMap(entity, mapId, *spot, false);
        return;
    }
    // The answer comes later: whatever it needs is looked up again then.
    const std::string id = entity.id;
    const engine::Vector2Int square = *spot;
    ScreenPort::Get().ShowChoice(
        "Add " + LiteralMarkup(entity.Name()) + " to initiative?", {"Yes", "No", "Cancel moving"},
        [id, mapId, square, fromMap](int32_t index) {
            ModelManager* models = ModelManager::instance;
            MapManager* mapSet = MapManager::instance;
            if (models == nullptr || mapSet == nullptr) {
                return;
            }
            if (index == 0 || index == 1) {
                // While the question stood open the entity may have been deleted, or a model swap
                // may have put another object under its id, so a pointer kept from before could
                // dangle.
                Entity* again = models->GetEntity(id);
                if (again != nullptr && mapSet->Get(mapId) != nullptr) {
                    models->DoMoveToMap(*again, mapId, square, index == 0);
                }
                return;
            }
            if (mapSet->Get(fromMap) != nullptr) {
                mapSet->Load(fromMap);
            }
            ScreenPort::Get().SelectChatTab();
        },
        DialogOptions{.allowBackgroundCancel = true});
}

void ModelManager::DoMoveToMap(Entity& entity, const std::string& mapId, engine::Vector2Int freeSpot,
                               bool addToInitiative) {
    MapManager* maps = MapManager::instance;
    if (maps == nullptr) {
        return;
    }
    // Another map may have been shown since the square was found, as the answer can come much
    // later.
    if (maps->VisibleMap() == nullptr || maps->VisibleMap()->id != mapId) {
        maps->Load(mapId);
    }
    std::vector<ChangeData> changes;
    auto* creature = dynamic_cast<Character*>(&entity);
    const Map* current = maps->CurrentMap();
    // Leaving the current map takes a creature out of initiative, and this wins over
    // addToInitiative.
    if (creature != nullptr && creature->InInitiative() && (current == nullptr || current->id != mapId)) {
        TurnManager::RemoveFromInitiativeChange(*creature, changes);
    } else if (creature != nullptr && addToInitiative) {
        TurnManager::AddToInitiativeChange(*creature, changes);
    }
    ChangeData moved = entity.ModifyChange();
    moved.Set("map_id", mapId);
    moved.Set("position", freeSpot);
    if (entity.Parent() != nullptr) {
        moved.Set("parent_id", "none");
    }
    changes.push_back(std::move(moved));
    if (CameraManager::instance != nullptr) {
        CameraManager::instance->FocusOn(freeSpot);
    }
    Send(std::move(changes));
}

bool ModelManager::MoveToMap(const std::vector<Entity*>& entities, engine::Vector2Int near,
                             bool makeCurrent) {
    if (entities.empty()) {
        ScreenPort::Prompt("There are no party members.");
        return false;
    }
    MapManager* maps = MapManager::instance;
    if (maps == nullptr || maps->VisibleMap() == nullptr) {
        ErrorLogger::Log("no map shown to move the party to");
        return false;
    }
    RefreshMap();
    const auto spots = FindFreeSpots(entities, near);
    if (!spots) {
        ScreenPort::Prompt("Not enough free space found for party in map.");
        return false;
    }
    const std::string shown = maps->VisibleMap()->id;
    std::vector<ChangeData> changes;
    for (const auto& [member, spot] : *spots) {
        // The effects' records go into the log ahead of the member's own move.
        member->OnMoveEffectChanges(spot, shown, changes);
        ChangeData moved = member->ModifyChange();
        moved.Set("position", spot);
        moved.Set("map_id", shown);
        changes.push_back(std::move(moved));
    }
    // Switching the current map comes last in the same log, after every member has its square
    // there.
    if (makeCurrent && !maps->VisibleMapIsCurrent()) {
        maps->SetCurrentMapChanges(changes);
    }
    return Send(std::move(changes));
}

} // namespace talemoot
