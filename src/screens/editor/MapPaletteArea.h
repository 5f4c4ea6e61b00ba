#pragma once

#include "engine/Singleton.h"
#include "screens/editor/PaletteArea.h"

#include <vector>

namespace talemoot {

class MapPiece;

// The map editor's tile strip: one copy of each tile the shown kind of map may use, by their
// sortOrder, seen by the map-edit camera. The copies are made once, and again when the shown
// map turns from a world map to another kind or back.
class MapPaletteArea : public PaletteArea, public engine::Singleton<MapPaletteArea> {
public:
    MapPaletteArea();

    std::vector<const ModelTemplate*> Models() override;
    void OnMapSwitched();
    // The offered copies, in display order.
    std::vector<MapPiece*> Tiles() const;

    bool worldMap = false;

protected:
    void Start() override;
    void MapSwitched() override { OnMapSwitched(); }
};

} // namespace talemoot
