/*
 * Makes the three map screens in Attach, under the widgets it is given; until then the pointers
 * are empty.
 */
#include "screens/editor/MapScreens.h"

#include "screens/editor/EditMapPanel.h"
#include "screens/editor/MapButtons.h"
#include "screens/editor/MapsMenu.h"

namespace talemoot {

MapScreens::MapScreens()
    : SceneObject("MapScreens") {}

// Defaulted here, where the included headers complete the types the unique_ptr members delete.
MapScreens::~MapScreens() = default;

void MapScreens::Attach(ui::Widget& board, ui::Widget& overlays) {
    bar = std::make_unique<MapButtons>(board);
    panel = std::make_unique<EditMapPanel>(overlays);
    menu = std::make_unique<MapsMenu>(overlays);
}

} // namespace talemoot
