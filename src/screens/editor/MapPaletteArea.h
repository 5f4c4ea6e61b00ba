#pragma once

#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "engine/Vector.h"

#include <vector>

namespace talemoot {

class MapPiece;

// The map editor's palette: one copy of each tile the shown map may use, by their sortOrder, in
// a row under the map-edit camera. The copies are the area's children; the area stays at the
// origin.
class MapPaletteArea : public engine::SceneObject, public engine::Singleton<MapPaletteArea> {
public:
    MapPaletteArea()
        : SceneObject("MapPaletteArea") {}

    // Makes the copies afresh from the registry's tiles of world maps or of the others.
    void Show(bool world);
    const std::vector<MapPiece*>& Tiles() const { return tiles; }
    // Where the copies stand, in display order; the map-edit camera's pan limit reads them.
    std::vector<engine::Vector3> ComponentPositions() const;

    // Between neighbouring copies, in metres.
    float spacing = 2.286f;

private:
    std::vector<MapPiece*> tiles;
};

} // namespace talemoot
