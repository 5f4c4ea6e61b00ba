#pragma once

#include "engine/Vector.h"
#include "play/Effect.h"
#include "rules/Entity.h"
#include "support/LogScene.h"
#include "sync/ChangeData.h"

#include <memory>
#include <string>
#include <vector>

namespace talemoot::testing {

// For spells that act on the board: the scene's catalogue models on a connected game whose start
// map is shown.
inline void ShowStartMap(LogScene& scene) {
    scene.UseCatalogue();
    scene.maps.AddTemplates(scene.open.models.AllTemplates());
    scene.Connect();
    scene.maps.DelayedLoad("0", true);
    scene.Frames(1);
}

// A new entity of the catalogue's model, placed on the square as its place record does.
inline Entity& PlaceThing(LogScene& scene, const std::string& model, engine::Vector2Int square) {
    std::vector<ChangeData> placed;
    const std::string id = scene.open.models.PlaceChange(model, placed).Get("entity_id").value_or("");
    placed.front().Set("position", square);
    scene.open.models.ProcessPlace(placed.front());
    return *scene.open.models.GetEntity(id);
}

// The effects the records add to the entity of that id, rebuilt as each device does.
inline std::vector<std::unique_ptr<Effect>> AddedEffects(const std::vector<ChangeData>& changes,
                                                         const std::string& entityId) {
    std::vector<std::unique_ptr<Effect>> added;
    for (const ChangeData& change : changes) {
        if (change.Get("entity_id") == entityId && change.Get("add_effect")) {
            added.push_back(change.GetEffect("add_effect"));
        }
    }
    return added;
}

} // namespace talemoot::testing
