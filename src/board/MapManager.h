#pragma once

#include "board/Map.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "sync/ChangeData.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

// The game's maps: which one is the game's current map and which one this device shows.
class MapManager : public engine::SceneObject, public engine::Singleton<MapManager> {
public:
    static constexpr std::string_view startMapId = "0";
    static constexpr std::string_view startMapName = "Start Map";

    MapManager()
        : SceneObject("MapManager") {}

    // Every map, in the order they were added.
    std::vector<Map*> Maps() const;
    // The map with the id, or null.
    Map* Get(std::string_view mapId) const;
    bool VisibleMapIsCurrent() const { return visibleMap != nullptr && visibleMap == currentMap; }

    // Removes every map and stops a waiting load; unless clearStartMap, the start map comes
    // back as the current and shown map.
    void Clear(bool clearStartMap);

    void ProcessAddMap(const ChangeData& record);
    void ProcessEditMap(const ChangeData& record);
    void ProcessRemoveMap(const ChangeData& record);
    void ProcessSetCurrentMap(const ChangeData& record);
    // Asks for the map to be shown; with setCurrent it is the game's current map at once. The
    // showing waits while log playback skips; of several waiting requests the last one wins.
    void DelayedLoad(std::string_view mapId, bool setCurrent);

    Map* currentMap = nullptr;
    Map* visibleMap = nullptr;

protected:
    void Awake() override { Clear(false); }

private:
    // The map a record names by "map_id"; a missing id or map is reported.
    Map* RecordMap(const ChangeData& record, std::string_view notFoundReport);
    engine::Routine LoadWhenPlaybackAllows();
    void Show(std::string_view mapId);
    Map& Add(std::string mapId, std::string mapName);
    void Diagnostic(std::string_view line) const;

    std::vector<std::unique_ptr<Map>> maps;
    std::string pendingLoad;
    engine::RoutineHandle delayedLoad;
};

} // namespace talemoot
