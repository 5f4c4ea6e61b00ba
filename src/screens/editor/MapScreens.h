#pragma once

#include "engine/SceneObject.h"
#include "engine/Singleton.h"

#include <memory>

namespace talemoot {

class EditMapPanel;
class MapButtons;
class MapsMenu;
namespace ui {
class Widget;
}

// The GM's map screens of the open game: the map bar on the play screen, and over the screens the
// map panel its name opens and the maps menu its "Maps" opens. They are made when attached.
class MapScreens : public engine::SceneObject, public engine::Singleton<MapScreens> {
public:
    MapScreens();
    ~MapScreens() override;

    // The bar goes over the board, the panel and the menu over overlays.
    void Attach(ui::Widget& board, ui::Widget& overlays);

    std::unique_ptr<MapButtons> bar;
    std::unique_ptr<EditMapPanel> panel;
    std::unique_ptr<MapsMenu> menu;
};

} // namespace talemoot
