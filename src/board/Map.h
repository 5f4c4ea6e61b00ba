#pragma once

#include "board/LightingSettings.h"
#include "board/VisionSetting.h"
#include "sync/ChangeData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {

class Entity;

// One map of the game: its name, its compressed tile grid, whether it is a world map, its
// lighting and what it reveals to players.
class Map {
public:
    Map(std::string mapId, std::string mapName)
        : id(std::move(mapId))
        , name(std::move(mapName)) {}

    // Applies the keys a map record or an "add_map" or "edit_map" record carries; absent keys
    // leave the map as it is. "data" that is not Base64 is reported and the data kept.
    void Update(const ChangeData& record);
    // "map_id", "name", "data" (when there is any), "lighting", "world", "vision_setting".
    ChangeData Save() const;
    // {"type": "edit_map", "map_id": id}, for callers to add the keys they change.
    ChangeData ModifyChange() const;
    // The registered entities on this map.
    std::vector<Entity*> Entities() const;
    bool ContainsPlayer() const;
    const std::string& ToString() const { return name; }
    // Changes whenever the map changes; never the same for two states of any map.
    std::uint64_t Revision() const { return revision; }

    std::string id;
    std::string name;
    std::optional<std::vector<std::uint8_t>> data;
    bool world = false;
    LightingSettings lighting;
    VisionSetting visionSetting = VisionSetting::player;

private:
    std::uint64_t revision = NextRevision();

    static std::uint64_t NextRevision();
};

namespace MapExtensions {
// The maps that are not world maps, in the given order.
std::vector<Map*> Local(const std::vector<Map*>& maps);
} // namespace MapExtensions

} // namespace talemoot
