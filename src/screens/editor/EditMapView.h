#pragma once

#include "board/MapEditTool.h"
#include "board/MapEditTools.h"
#include "engine/Routine.h"
#include "engine/Singleton.h"
#include "screens/common/ScreenView.h"
#include "screens/common/VisionHold.h"
#include "screens/editor/MapToolButton.h"
#include "util/CallbackList.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {

// The map editor, the map tab's panel: the six tools, undo and redo, save and cancel over the
// tile strip, and the brush every tool paints. It opens when the map tab shows and closes when
// another tab does; board code reaches it through MapEditing.
// Paths under its root "EditMapView": "Tools/" then "Pan", "Erase", "Box", "Wall", "Bucket",
// "Dropper"; "Actions/" then "Undo", "Redo", "Save", "Cancel", "Textures"; "Strip", where the map-edit camera
// draws the tiles.
class EditMapView : public ScreenView, public engine::Singleton<EditMapView>, public MapEditorPort {
public:
    EditMapView();
    ~EditMapView() override;

    static bool Editing();
    // The flag board code reads, and this editor as the one it reaches.
    static void SetEditing(bool open);

    MapEditTool* SelectedTool() override { return selectedTool; }
    bool Panning() const override { return selectedTool == &panTool; }
    void SelectModel(MapPiece& piece) override;
    std::optional<std::string> SelectedMapPieceString() const override { return selectedMapPieceString; }
    void SelectMaterials(const std::vector<engine::Materials>& materials) override;
    void SelectBoxTool() override;
    std::vector<MapPiece*> PaletteTiles() const override;
    // What the tool buttons do.
    void SelectTool(MapEditTool& tool);
    void SelectPanTool() { SelectTool(panTool); }
    void SelectEraseTool() { SelectTool(eraseTool); }
    void SelectWallTool();
    void SelectBucketTool();
    void SelectDropperTool() { SelectTool(dropperTool); }
    // A first brush when there is none: the strip's first tile.
    void SelectStartModel();
    // Opens the colour chooser on the brush's tile; its OK gives the brush the colours.
    void EditTextures();

    // Sends the grid; the editor closes only when the log was taken.
    void Save();
    void Cancel();
    // The unsaved-changes question's answer: 0 keeps editing, 1 drops the edits.
    void UnsavedChanges(int index);
    void OnMapChange();

    // Whether the editor is open on screen now.
    bool Open() const { return open; }
    MapToolButton& ToolButton(const MapEditTool& tool) const;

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

    std::unique_ptr<MapToolButton> panToolButton, eraseToolButton, boxToolButton, wallToolButton,
        bucketToolButton, dropperToolButton;
    std::unique_ptr<MapNonToolButton> undoButton, redoButton;
    ui::Widget* saveButton = nullptr;
    ui::Widget* strip = nullptr;

protected:
    void BuildView(ui::Widget& root) override;
    void OnShown() override;
    void Update() override;

private:
    void FirstOpen();
    // asked: whether the map tab itself went (another tab was chosen), so edits still stand.
    void Close(bool asked);
    void Hidden();
    engine::Routine DefaultMaterials();
    void FitCamera();

    VisionHold vision;
    CallbackList<>::Token mapChangeToken = 0;
    bool started = false;
    bool open = false;
};

} // namespace talemoot
