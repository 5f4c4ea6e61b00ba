#pragma once

#include "ui/Button.h"
#include "ui/Label.h"
#include "util/CallbackList.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace talemoot {

// The GM's map bar on the play screen: the shown map's name, which opens the map panel, and
// "Maps", which opens the maps menu. Hidden outside GM mode.
// Widgets under its root: "MapName" and "Maps".
class MapButtons {
public:
    // The most of a name the bar's button has room for.
    static constexpr int32_t nameLimit = 20;

    explicit MapButtons(ui::Widget& parent);
    ~MapButtons();
    MapButtons(const MapButtons&) = delete;
    MapButtons& operator=(const MapButtons&) = delete;

    void Refresh();
    // The name: opens the map panel. "Maps": opens the maps menu.
    void Edit();
    void OpenMapsMenu();
    // The name as the bar shows it: a long one cut, with "...".
    static std::string BarName(std::string_view mapName);

    ui::Widget& root;
    ui::Button& mapNameText;
    ui::Button& mapsButton;

private:
    CallbackList<>::Token logToken = 0;
    CallbackList<>::Token mapsToken = 0;
    CallbackList<>::Token viewToken = 0;
};

} // namespace talemoot
