#pragma once

#include "screens/editor/MapsMenuRow.h"
#include "util/CallbackList.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

// The GM's list of the game's other maps, most recently used first, with the new-map actions.
// Widgets under its root: "Selected", "NoOtherMaps" and "Maps" with one row per map.
class MapsMenu {
public:
    explicit MapsMenu(ui::Widget& parent);
    ~MapsMenu();
    MapsMenu(const MapsMenu&) = delete;
    MapsMenu& operator=(const MapsMenu&) = delete;

    // Rebuilds the list; nothing happens while the menu is hidden.
    void Refresh();
    void New();
    void NewWorldMap();
    // Asks again for an empty or taken name; otherwise sends the new map and shows it as being
    // added at the top until its record comes back.
    void AddNew(const std::string& name, bool world);
    // Shows the map on this device only and hides the menu; the game's current map stays.
    void LoadMap(const std::string& mapId);

    ui::Widget& root;
    ui::Label& selectedText;
    ui::Label& noOtherMaps;
    ui::Widget& mapsList;
    std::vector<std::unique_ptr<MapsMenuRow>> rows;

private:
    void Ask(std::string_view message, bool world, std::string_view defaultText);
    void ClearRows();
    // The rows of the other maps, after a row for the map being added when given.
    void Fill(const std::optional<std::string>& adding);

    CallbackList<>::Token logToken = 0;
};

} // namespace talemoot
