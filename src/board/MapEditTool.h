#pragma once

#include "board/MapManager.h"
#include "engine/Material.h"

#include <optional>
#include <string>
#include <vector>

namespace talemoot {

class MapPiece;

// A map-editing tool: a tap and the three steps of a stroke, each on the square under the
// pointer. The pointer handler calls the one the editor has selected.
class MapEditTool {
public:
    virtual ~MapEditTool() = default;

    virtual void Click(Square square) = 0;
    virtual void DragStart(Square) {}
    virtual void Drag(Square) {}
    virtual void DragEnd(Square) {}
};

// What board code asks of the map editor. The editor sets MapEditing::editor while it lives and
// MapEditing::editing while it is open; board code never includes the editor itself.
class MapEditorPort {
public:
    virtual ~MapEditorPort() = default;

    // The selected tool, or none.
    virtual MapEditTool* SelectedTool() = 0;
    // True while the pan tool is selected.
    virtual bool Panning() const = 0;
    // Makes a palette tile the selected tile and the brush.
    virtual void SelectModel(MapPiece& paletteTile) = 0;
    // The rest is what the tools ask; an editor without a palette has no brush and no tiles.

    // The brush: the selected palette tile's text with its chosen materials; none before one is
    // chosen.
    virtual std::optional<std::string> SelectedMapPieceString() const { return std::nullopt; }
    // One array per renderer, applied to the palette's tiles; the brush is taken again from the
    // selected one.
    virtual void SelectMaterials(const std::vector<engine::Materials>&) {}
    // With no brush yet, the first palette tile becomes it.
    virtual void SelectBoxTool() {}
    // The palette's tile copies, in display order.
    virtual std::vector<MapPiece*> PaletteTiles() const { return {}; }
};

} // namespace talemoot
