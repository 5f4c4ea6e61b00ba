#pragma once

#include "board/MapEditTool.h"
#include "board/MapEditTools.h"
#include "engine/SceneObject.h"
#include "engine/Singleton.h"

#include <optional>
#include <string>
#include <vector>

namespace talemoot {

// The map editor: its tools, the one selected and the brush. Only what the board's pointer
// input and the tools use is built so far; board code reaches it through MapEditing.
class EditMapView : public engine::SceneObject, public engine::Singleton<EditMapView>, public MapEditorPort {
public:
    EditMapView()
        : SceneObject("EditMapView") {}
    ~EditMapView() override;

    static bool Editing();
    // Opening lays the strip out again and makes this editor the one board code reaches.
    static void SetEditing(bool open);

    MapEditTool* SelectedTool() override { return selectedTool; }
    bool Panning() const override { return selectedTool == &panTool; }
    void SelectModel(MapPiece& piece) override;
    std::optional<std::string> SelectedMapPieceString() const override { return selectedMapPieceString; }
    void SelectMaterials(const std::vector<engine::Materials>& materials) override;
    void SelectBoxTool() override;
    std::vector<MapPiece*> PaletteTiles() const override;
    // What the tool buttons do.
    void SelectTool(MapEditTool& tool) { selectedTool = &tool; }

    // The brush.
    static inline std::optional<std::string> selectedMapPieceString;

    MapPanTool panTool;
    MapEraseTool eraseTool;
    MapBoxTool boxTool;
    MapWallTool wallTool;
    MapBucketTool bucketTool;
    MapDropperTool dropperTool;
    MapPaintTool paintTool;
    MapEditTool* selectedTool = &panTool;
    // The palette tile the brush comes from, or none.
    MapPiece* selectedPiece = nullptr;
};

} // namespace talemoot
