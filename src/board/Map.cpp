/*
 * Applies change records to a map, writes the map back into one, and finds the entities on it by
 * comparing their map ids with its own. Save writes the keys that Update reads, and the id
 * besides, which Update leaves alone. Update ends by drawing a new revision from a counter that
 * all maps share.
 */
#include "board/Map.h"

#include "board/ModelManager.h"
#include "rules/Entity.h"

namespace talemoot {

void Map::Update(const ChangeData& record) {
    if (record.Get("data")) {
        // Data that does not read is reported by the getter; the map keeps what it had.
        if (auto bytes = record.GetData()) {
            data = std::move(*bytes);
        }
    }
    if (const auto newName = record.Get("name")) {
        name = *newName;
    }
    if (record.Get("lighting")) {
        if (const auto settings = record.GetLightingSettings("lighting")) {
            lighting = *settings;
        }
    }
    if (const auto isWorld = record.GetBool("world")) {
        world = *isWorld;
    }
    if (record.Get("vision_setting")) {
        if (const auto setting = record.GetEnum<VisionSetting>("vision_setting")) {
            visionSetting = *setting;
        }
    }
    // Drawn even when the record carried none of these keys, so an unchanged revision means no
    // Update ran in between.
    revision = NextRevision();
}

ChangeData Map::Save() const {
    ChangeData record;
    record.Set("map_id", id, true);
    record.Set("name", name, true);
    if (data) {
        record.Set(std::optional<std::span<const std::uint8_t>>(*data));
    }
    record.Set("lighting", lighting);
    record.Set("world", world);
    record.Set("vision_setting", visionSetting);
    return record;
}

ChangeData Map::ModifyChange() const {
    ChangeData record;
    record.Set("type", "edit_map");
    record.Set("map_id", id, true);
    return record;
}

std::vector<Entity*> Map::Entities() const {
    std::vector<Entity*> onMap;
    if (ModelManager::instance) {
        for (Entity* entity : ModelManager::instance->All()) {
            if (entity->mapId == id) {
                onMap.push_back(entity);
            }
        }
    }
    return onMap;
}

// With no ModelManager, Entities is empty and the answer is false.
bool Map::ContainsPlayer() const {
    for (const Entity* entity : Entities()) {
        if (entity->player) {
            return true;
        }
    }
    return false;
}

// One counter serves every Map: two maps made in turn may get 1 and 2, and an Update of the first
// then gives it 3.
std::uint64_t Map::NextRevision() {
    static std::uint64_t last = 0;
    return ++last;
}

std::vector<Map*> MapExtensions::Local(const std::vector<Map*>& maps) {
    std::vector<Map*> local;
    for (Map* map : maps) {
        if (!map->world) {
            local.push_back(map);
        }
    }
    return local;
}

} // namespace talemoot
