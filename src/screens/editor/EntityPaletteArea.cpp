/*
 * Fills the GM's palette with copies of the placeable models and decides which of them show and in
 * what order. Start restores the recent list, makes the copies and shows them all. From then on a
 * placement updates the recent list, and a category or search picks from originalModels into
 * models. The ranking reads recentlyPlaced at the time ShowCategory runs, so a placement reorders
 * the palette at the next unfiltered showing.
 */
#include "screens/editor/EntityPaletteArea.h"

#include "board/CameraManager.h"
#include "board/MapManager.h"
#include "board/ModelManager.h"
#include "engine/Scene.h"
#include "platform/StoredSettings.h"
#include "rules/GenericEntity.h"
#include "util/ListAndArrayExtensions.h"
#include "util/SearchExtension.h"
#include "util/StringExtensions.h"
#include "util/UnicodeCase.h"

#include <algorithm>

namespace talemoot {

EntityPaletteArea::EntityPaletteArea()
    : PaletteArea("EntityPaletteArea") {}

EntityPaletteArea::~EntityPaletteArea() {
    if (placed && ModelManager::instance) {
        ModelManager::instance->onPlaceCallbacks.Remove(*placed);
    }
}

EntityPaletteArea* EntityPaletteArea::Instance() {
    return engine::FindCached(instance);
}

// The copies and the stored list must both be there before the last call, which ranks one by the
// other. An empty or absent setting keeps the built-in list.
void EntityPaletteArea::Start() {
    if (camera == nullptr && CameraManager::instance) {
        camera = &CameraManager::instance->paletteCamera;
    }
    WatchCamera();
    GenerateModels();
    if (settings != nullptr) {
        if (const std::string stored = settings->GetString(recentlyPlacedKey); !stored.empty()) {
            recentlyPlaced = StringExtensions::Split(stored, ",");
        }
    }
    if (ModelManager::instance) {
        placed = ModelManager::instance->onPlaceCallbacks.Add(
            [this](const std::string& model) { OnPlace(model); });
    }
    FollowMapSwitches();
    ShowCategory("");
}

std::vector<const ModelTemplate*> EntityPaletteArea::Models() {
    worldMap = MapManager::World();
    return ModelManager::instance->PlaceableModels(worldMap);
}

// The index doubles as a rank: the list runs oldest first, so a higher index is a later placement
// and -1 sorts behind them all.
std::ptrdiff_t EntityPaletteArea::RecentIndex(std::string_view model) const {
    // The registry finds models in any letter case, and so does the list.
    const std::string lower = UnicodeCase::Lower(model);
    const auto found = std::ranges::find_if(
        recentlyPlaced, [&](const std::string& recent) { return UnicodeCase::Lower(recent) == lower; });
    return found == recentlyPlaced.end() ? -1 : found - recentlyPlaced.begin();
}

void EntityPaletteArea::ShowCategory(std::string_view path) {
    models = originalModels;
    if (path.empty()) {
        std::vector<std::ptrdiff_t> rank;
        rank.reserve(originalModels.size());
        std::vector<std::size_t> order(originalModels.size());
        for (std::size_t i = 0; i < originalModels.size(); ++i) {
            rank.push_back(RecentIndex(originalModels[i]->model));
            order[i] = i;
        }
        // Sorts by rank, highest first, and leaves ties in the order made. With recentlyPlaced
        // {rock, tree} and copies goblin, rock, tree the ranks are -1, 0, 1, so the order becomes
        // tree, rock, goblin.
        std::ranges::stable_sort(order, std::greater{}, [&](std::size_t i) { return rank[i]; });
        for (std::size_t i = 0; i < order.size(); ++i) {
            models[i] = originalModels[order[i]];
            models[i]->SetActive(true);
        }
        Refresh();
        return;
    }
    for (GenericEntity* copy : models) {
        copy->SetActive(copy->MatchesCategory(path));
    }
    Refresh();
    PanToFirst();
}

std::size_t EntityPaletteArea::Search(std::string_view text) {
    // Hides every copy first, so that those the search leaves out of models don't stay visible.
    for (GenericEntity* copy : originalModels) {
        copy->SetActive(false);
    }
    models = SearchExtension::Search(originalModels, text);
    for (GenericEntity* copy : models) {
        copy->SetActive(true);
    }
    Refresh();
    PanToFirst();
    return models.size();
}

void EntityPaletteArea::OnPlace(const std::string& model) {
    if (const std::ptrdiff_t at = RecentIndex(model); at >= 0) {
        recentlyPlaced.erase(recentlyPlaced.begin() + at);
    }
    recentlyPlaced.push_back(model);
    // A negative count keeps nothing. With a count of 10, an eleventh model drops the one at the
    // front, the oldest.
    const auto keep = static_cast<std::size_t>(std::max(recentlyPlacedCount, 0));
    if (recentlyPlaced.size() > keep) {
        recentlyPlaced.erase(recentlyPlaced.begin(),
                             recentlyPlaced.begin() +
                                 static_cast<std::ptrdiff_t>(recentlyPlaced.size() - keep));
    }
    if (settings != nullptr) {
        settings->SetString(recentlyPlacedKey, ListAndArrayExtensions::Join(recentlyPlaced, ","));
    }
}

void EntityPaletteArea::OnMapChanged() {
    // worldMap holds the kind Models() last asked for, so a switch between two maps of the same
    // kind keeps the copies and the current filter.
    if (MapManager::World() != worldMap) {
        GenerateModels();
        ShowCategory("");
    }
}

} // namespace talemoot
