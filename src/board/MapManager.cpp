#include "board/MapManager.h"

#include "engine/Scene.h"
#include "platform/DiagnosticLog.h"
#include "sync/ErrorLogger.h"
#include "sync/LogManager.h"

#include <algorithm>

namespace talemoot {
namespace {

bool Skipping() {
    return LogManager::instance &&
           LogManager::instance->PlaybackSpeed() == LogManager::PlaybackSpeedValue::skip;
}

} // namespace

std::vector<Map*> MapManager::Maps() const {
    std::vector<Map*> all;
    all.reserve(maps.size());
    for (const auto& map : maps) {
        all.push_back(map.get());
    }
    return all;
}

Map* MapManager::Get(std::string_view mapId) const {
    const auto found =
        std::ranges::find(maps, mapId, [](const auto& map) { return std::string_view(map->id); });
    return found == maps.end() ? nullptr : found->get();
}

void MapManager::Clear(bool clearStartMap) {
    delayedLoad.Stop();
    pendingLoad.clear();
    currentMap = nullptr;
    visibleMap = nullptr;
    maps.clear();
    if (!clearStartMap) {
        Map& start = Add(std::string(startMapId), std::string(startMapName));
        currentMap = &start;
        visibleMap = &start;
    }
}

void MapManager::ProcessAddMap(const ChangeData& record) {
    const auto mapId = record.Get("map_id");
    if (!mapId) {
        ErrorLogger::Log("no map id passed: " + record.ToString());
        return;
    }
    const auto mapName = record.Get("name");
    if (!mapName) {
        ErrorLogger::Log("no map name passed: " + record.ToString());
        return;
    }
    auto map = std::make_unique<Map>(*mapId, *mapName);
    map->Apply(record);
    const auto existing = std::ranges::find(maps, *mapId, [](const auto& m) { return m->id; });
    if (existing == maps.end()) {
        maps.push_back(std::move(map));
        return;
    }
    ErrorLogger::Log("Map " + *mapId + " already exists, replacing!");
    // Whoever pointed at the old map now points at its replacement.
    Map* old = existing->get();
    *existing = std::move(map);
    if (currentMap == old) {
        currentMap = existing->get();
    }
    if (visibleMap == old) {
        visibleMap = existing->get();
    }
}

Map* MapManager::RecordMap(const ChangeData& record, std::string_view notFoundReport) {
    const auto mapId = record.Get("map_id");
    if (!mapId) {
        ErrorLogger::Log("no map id passed: " + record.ToString());
        return nullptr;
    }
    Map* map = Get(*mapId);
    if (!map) {
        ErrorLogger::Log(std::string(notFoundReport) + *mapId);
    }
    return map;
}

void MapManager::ProcessEditMap(const ChangeData& record) {
    Map* map = RecordMap(record, "no map found for id: ");
    if (!map) {
        return;
    }
    map->Apply(record);
    if (map == visibleMap) {
        DelayedLoad(map->id, false);
    }
}

void MapManager::ProcessRemoveMap(const ChangeData& record) {
    Map* map = RecordMap(record, "map not found: ");
    if (!map) {
        return;
    }
    if (map == currentMap) {
        ErrorLogger::Log("Can't delete current map: " + map->id);
        return;
    }
    const bool wasShown = map == visibleMap;
    if (wasShown) {
        visibleMap = nullptr;
    }
    std::erase_if(maps, [&](const auto& m) { return m.get() == map; });
    if (wasShown && currentMap) {
        DelayedLoad(currentMap->id, false);
    }
}

void MapManager::ProcessSetCurrentMap(const ChangeData& record) {
    const auto mapId = record.Get("map_id");
    if (!mapId) {
        ErrorLogger::Log("no map id passed: " + record.ToString());
        return;
    }
    DelayedLoad(*mapId, true);
}

void MapManager::DelayedLoad(std::string_view mapId, bool setCurrent) {
    Map* map = Get(mapId);
    if (!map) {
        ErrorLogger::Log("no such map: " + std::string(mapId));
        return;
    }
    if (setCurrent) {
        currentMap = map;
        Diagnostic("Set current map to: " + map->name);
    }
    pendingLoad = map->id;
    if (!Skipping()) {
        delayedLoad.Stop();
        Show(pendingLoad);
        return;
    }
    if (!delayedLoad.Running()) {
        delayedLoad = StartRoutine(LoadWhenPlaybackAllows());
    }
}

engine::Routine MapManager::LoadWhenPlaybackAllows() {
    const auto playbackAllows = [] {
        return !Skipping();
    };
    co_await engine::WaitUntil(playbackAllows);
    Show(pendingLoad);
}

void MapManager::Show(std::string_view mapId) {
    // The map may have gone while the load waited.
    if (Map* map = Get(mapId)) {
        visibleMap = map;
    }
    pendingLoad.clear();
}

Map& MapManager::Add(std::string mapId, std::string mapName) {
    return *maps.emplace_back(std::make_unique<Map>(std::move(mapId), std::move(mapName)));
}

void MapManager::Diagnostic(std::string_view line) const {
    GetScene().GetLog().Log(line);
}

} // namespace talemoot
