#pragma once

#include "ui/Button.h"
#include "ui/Label.h"
#include "util/CallbackList.h"

#include <functional>

namespace talemoot {

// The GM's map bar on the play screen: the shown map's name, which opens the map panel, and
// "Maps", which opens the maps menu. Hidden outside GM mode.
// Widgets under its root: "MapName" and "Maps".
class MapButtons {
public:
    explicit MapButtons(ui::Widget& parent);
    ~MapButtons();
    MapButtons(const MapButtons&) = delete;
    MapButtons& operator=(const MapButtons&) = delete;

    void Refresh();

    ui::Widget& root;
    ui::Button& mapNameText;
    ui::Button& mapsButton;

private:
    CallbackList<>::Token logToken = 0;
    CallbackList<>::Token mapsToken = 0;
    CallbackList<>::Token viewToken = 0;
};

} // namespace talemoot
