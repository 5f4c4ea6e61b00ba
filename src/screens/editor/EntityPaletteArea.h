#pragma once

#include "engine/Singleton.h"
#include "screens/editor/PaletteArea.h"
#include "util/CallbackList.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

namespace platform {
class StoredSettings;
}

// The GM's palette of things to place, seen by the palette camera: a copy of every template
// that may be placed on the shown kind of map, the most recently placed first.
class EntityPaletteArea : public PaletteArea, public engine::Singleton<EntityPaletteArea> {
public:
    EntityPaletteArea();
    ~EntityPaletteArea() override;

    // The area made, else the first one in the scene, hidden ones included.
    static EntityPaletteArea* Instance();

    std::vector<const ModelTemplate*> Models() override;
    // "" shows every copy, the most recently placed first; a path shows the copies of that
    // category and those below it, in the order they were made, and looks at the first.
    void ShowCategory(std::string_view path);
    // Shows the copies matching the text, best first; gives how many there are.
    std::size_t Search(std::string_view text);
    // After a placement from the palette: the model becomes the most recent, and the list is
    // stored.
    void OnPlace(const std::string& model);
    void OnMapChanged();

    static constexpr std::string_view recentlyPlacedKey = "recently_placed_models";
    int32_t recentlyPlacedCount = 10;
    // Oldest first.
    std::vector<std::string> recentlyPlaced{"rock",  "tree",  "Goblin",   "Skeleton",
                                            "Noble", "chest", "longsword"};
    bool worldMap = false;
    // Where the list is kept between runs; none keeps it for the run only.
    platform::StoredSettings* settings = nullptr;

protected:
    void Start() override;
    void MapSwitched() override { OnMapChanged(); }

private:
    // The list's place of the model, matched without letter case; -1 when it is not there.
    std::ptrdiff_t RecentIndex(std::string_view model) const;

    std::optional<CallbackList<const std::string&>::Token> placed;
};

} // namespace talemoot
