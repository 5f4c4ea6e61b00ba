#pragma once

#include "screens/editor/MapsMenuRow.h"
#include "util/CallbackList.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

namespace ui {
class ScrollView;
}

// The GM's list of the game's other maps, most recently used first, with the new-map actions, in a
// modal panel. Hides itself when the connection closes.
// Paths under its root "MapsMenu": "Panel/Body/Viewport/Content/" then "Heading", "Actions/" with
// "New", "NewWorldMap", "Generate", then "Selected/Value", "NoOtherMaps" and "Maps" with the rows
// "Row0", "Row1", ... in order; "Panel/Buttons/Close".
class MapsMenu {
public:
    explicit MapsMenu(ui::Widget& parent);
    ~MapsMenu();
    MapsMenu(const MapsMenu&) = delete;
    MapsMenu& operator=(const MapsMenu&) = delete;

    // Shows the menu with the list rebuilt, scrolled to its top.
    void Show();
    void Hide();
    // Rebuilds the list; nothing happens while the menu is hidden.
    void Refresh();
    void New();
    void NewWorldMap();
    // Hides the menu and opens the map generator.
    void Generate();
    // Asks again for an empty or taken name; otherwise sends the new map and shows it as being
    // added at the top until its record comes back.
    void AddNew(const std::string& name, bool world);
    // Shows the map on this device only and hides the menu; the game's current map stays.
    void LoadMap(const std::string& mapId);

    // Over the whole of its parent, the panel and its dimmed background.
    ui::Widget& root;
    ui::ScrollView& scrollRect;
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
    CallbackList<>::Token disconnectToken = 0;
};

} // namespace talemoot
