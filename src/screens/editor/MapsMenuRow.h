#pragma once

#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace talemoot {

class Map;
class MapsMenu;

// One row of the maps menu: a map's name, whether it is the game's current map and the control
// that shows it. It keeps the map's id and looks the map up again when its control is used.
// Widgets under its root: "Name", "View" and "Active".
class MapsMenuRow {
public:
    static constexpr int32_t nameLimit = 32;

    MapsMenuRow(ui::Widget& parent, std::string_view name);

    // A map without an id stands for one still being added: its row cannot be viewed.
    void Initialize(const Map& map);
    // The shown name: upper-case first, long names cut with "...".
    static std::string RowName(std::string_view mapName);
    // The view control: unsaved edits of the shown map are kept or dropped first.
    void GoTo();

    ui::Image& background;
    ui::Label& nameText;
    // After the control, so that every row's control lines up.
    ui::Button& viewButton;
    ui::Widget& activeIndicator;
    std::string mapId;
    // The menu the row belongs to, or none.
    MapsMenu* menu = nullptr;

private:
    void LoadMap() const;
};

} // namespace talemoot
