#include "screens/editor/EditMapView.h"

#include "board/CameraManager.h"
#include "board/MapManager.h"
#include "board/MapPiece.h"
#include "play/PlayManager.h"
#include "screens/common/BottomPanel.h"
#include "screens/common/Controls.h"
#include "screens/common/DialogView.h"
#include "screens/editor/MapPaletteArea.h"
#include "screens/lobby/NotificationWatcher.h"
#include "screens/play/TurnStatusView.h"
#include "sheets/colours/ColorChooser.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/LayoutGroup.h"

#include <algorithm>

namespace talemoot {

namespace {

constexpr float rowHeight = Controls::height;

// A row of controls rowHeight high, top units under the panel's top.
ui::Widget& AddRow(ui::Widget& root, std::string_view name, float top) {
    auto& row = root.AddChild(name);
    row.placement = {{0, 0}, {1, 0}, {4, top}, {-4, top + rowHeight}};
    auto& layout = row.SetLayoutGroup<ui::HorizontalLayoutGroup>();
    layout.spacing = 4;
    layout.childForceExpandWidth = true;
    layout.childForceExpandHeight = true;
    return row;
}

std::unique_ptr<MapToolButton> AddTool(ui::Widget& row, std::string_view name, std::string_view label,
                                       std::function<void()> choose) {
    return std::make_unique<MapToolButton>(Controls::AddButton(row, name, label, std::move(choose)));
}

} // namespace

EditMapView::EditMapView()
    : ScreenView("EditMapView") {}

// The brush and the open flag go with the editor, so that a later scene starts without them.
EditMapView::~EditMapView() {
    selectedMapPieceString.reset();
    if (MapManager::instance) {
        MapManager::instance->delegates.Remove(mapChangeToken);
    }
    if (MapEditing::editor == this) {
        MapEditing::editor = nullptr;
        MapEditing::editing = false;
    }
}

bool EditMapView::Editing() {
    return MapEditing::editing;
}

void EditMapView::SetEditing(bool opened) {
    MapEditing::editing = opened;
    // Kept while the editor lives: a stroke begun before it closed still reaches its brush.
    MapEditing::editor = instance;
    // The strip's copies stay for the run; only their layout is redone.
    if (opened && MapPaletteArea::instance) {
        MapPaletteArea::instance->Refresh();
    }
}

void EditMapView::BuildView(ui::Widget& root) {
    // Over the strip, from the panel's top down: the tools, then undo, redo, save and cancel.
    root.placement = {{0, 0}, {1, 1}, {0, 0}, {0, 0}};
    auto& tools = AddRow(root, "Tools", 4);
    panToolButton = AddTool(tools, "Pan", "Pan", [this] { SelectPanTool(); });
    eraseToolButton = AddTool(tools, "Erase", "Erase", [this] { SelectEraseTool(); });
    boxToolButton = AddTool(tools, "Box", "Box", [this] { SelectBoxTool(); });
    wallToolButton = AddTool(tools, "Wall", "Wall", [this] { SelectWallTool(); });
    bucketToolButton = AddTool(tools, "Bucket", "Fill", [this] { SelectBucketTool(); });
    dropperToolButton = AddTool(tools, "Dropper", "Pick", [this] { SelectDropperTool(); });
    auto& actions = AddRow(root, "Actions", 8 + rowHeight);
    undoButton = std::make_unique<MapNonToolButton>(Controls::AddButton(actions, "Undo", "Undo", [] {
        if (MapManager::instance) {
            MapManager::instance->Undo();
        }
    }));
    redoButton = std::make_unique<MapNonToolButton>(Controls::AddButton(actions, "Redo", "Redo", [] {
        if (MapManager::instance) {
            MapManager::instance->Redo();
        }
    }));
    saveButton = &Controls::AddButton(actions, "Save", "Save", [this] { Save(); });
    saveButton->SetActive(false);
    Controls::AddButton(actions, "Cancel", "Cancel", [this] { Cancel(); });
    Controls::AddButton(actions, "Textures", "Colours", [this] { EditTextures(); });
    // Nothing of the widgets is drawn here: the map-edit camera shows the tiles.
    strip = &root.AddChild("Strip");
    strip->placement = {{0, 0}, {1, 1}, {0, 12 + 2 * rowHeight}, {0, 0}};
    strip->seeThrough = true;
    root.onBecameHidden.Add([this] { Hidden(); });
}

void EditMapView::OnShown() {
    // Shown under a map tab that is not the chosen one (the scene's own start): nothing opens.
    if (BottomPanel* panel = BottomPanel::instance;
        panel && panel->mapTab && !panel->mapTab->panel.IsActive()) {
        return;
    }
    if (!started) {
        FirstOpen();
    }
    open = true;
    SetEditing(true);
    if (NotificationWatcher::instance) {
        NotificationWatcher::instance->HideMapPrompt();
    }
    if (MapPaletteArea::instance) {
        MapPaletteArea::instance->SetActive(true);
    }
    if (CameraManager::instance) {
        CameraManager::instance->mapEditCamera.active = true;
    }
    vision.Take();
    if (TurnStatusView::instance) {
        TurnStatusView::instance->HideButtons();
    }
    FitCamera();
}

void EditMapView::FirstOpen() {
    started = true;
    SelectPanTool();
    if (MapManager::instance) {
        mapChangeToken = MapManager::instance->delegates.Add([this] { OnMapChange(); });
    }
    OnMapChange();
    StartRoutine(DefaultMaterials());
}

void EditMapView::Hidden() {
    if (!open || PlayManager::appShutdown) {
        return;
    }
    // The map tab is still the chosen one when the play layer above it went (a full-screen board
    // tool): the editor comes back with its edits, so nothing is asked.
    const BottomPanel* panel = BottomPanel::instance;
    const bool tabLeft = panel == nullptr || panel->mapTab == nullptr || !panel->mapTab->panel.IsActive();
    Close(tabLeft);
}

void EditMapView::Close(bool asked) {
    open = false;
    SetEditing(false);
    if (MapPaletteArea::instance) {
        MapPaletteArea::instance->SetActive(false);
    }
    if (CameraManager::instance) {
        CameraManager::instance->mapEditCamera.active = false;
    }
    // Asked only while the edits stand: a load of another map has replaced them by now.
    if (asked && MapManager::instance && MapManager::instance->Changes()) {
        DialogView::Show("You have unsaved changes to map:", {"Continue editing", "Lose changes"},
                         [this](int index, const std::string&) { UnsavedChanges(index); });
    }
    vision.Release();
    if (TurnStatusView::instance) {
        TurnStatusView::instance->ShowButtons();
    }
    if (NotificationWatcher::instance) {
        NotificationWatcher::instance->Check();
    }
}

void EditMapView::UnsavedChanges(int index) {
    if (index == 0) {
        if (BottomPanel::instance && BottomPanel::instance->mapTab) {
            BottomPanel::instance->mapTab->Select();
        }
    } else if (index == 1 && MapManager::instance) {
        MapManager::instance->Revert();
    }
}

void EditMapView::Update() {
    if (open) {
        FitCamera();
    }
}

void EditMapView::FitCamera() {
    const ui::Canvas* canvas = GetCanvas();
    CameraManager* cameras = CameraManager::instance;
    if (canvas == nullptr || cameras == nullptr || strip == nullptr) {
        return;
    }
    // The strip's rectangle: the whole width, from the strip's top to the screen's bottom.
    const engine::Vector2 size = canvas->Size();
    const float top = strip->GetRect().y;
    cameras->mapEditCamera.viewport = {0, top, size.x, std::max(0.0f, size.y - top)};
}

engine::Routine EditMapView::DefaultMaterials() {
    co_await engine::NextFrame{};
    // New tiles match the look of the map's own.
    if (MapManager::instance) {
        if (auto materials = MapManager::instance->SampleMaterials()) {
            SelectMaterials(*materials);
        }
    }
}

void EditMapView::OnMapChange() {
    const MapManager* maps = MapManager::instance;
    if (saveButton != nullptr) {
        saveButton->SetActive(maps != nullptr && maps->Changes());
    }
    if (undoButton) {
        undoButton->SetEnabled(maps != nullptr && maps->AreUndos());
    }
    if (redoButton) {
        redoButton->SetEnabled(maps != nullptr && maps->AreRedos());
    }
}

void EditMapView::Save() {
    // A refused send keeps the editor open, so its own report is what the GM sees.
    if (!MapManager::instance || !MapManager::instance->Save()) {
        return;
    }
    if (BottomPanel::instance && BottomPanel::instance->chatTab) {
        BottomPanel::instance->chatTab->Select();
    }
}

void EditMapView::Cancel() {
    if (MapManager::instance) {
        MapManager::instance->Revert();
    }
    if (BottomPanel::instance && BottomPanel::instance->chatTab) {
        BottomPanel::instance->chatTab->Select();
    }
}

MapToolButton& EditMapView::ToolButton(const MapEditTool& tool) const {
    if (&tool == &eraseTool) {
        return *eraseToolButton;
    }
    if (&tool == &boxTool) {
        return *boxToolButton;
    }
    if (&tool == &wallTool) {
        return *wallToolButton;
    }
    if (&tool == &bucketTool) {
        return *bucketToolButton;
    }
    if (&tool == &dropperTool) {
        return *dropperToolButton;
    }
    return *panToolButton;
}

void EditMapView::SelectTool(MapEditTool& tool) {
    selectedTool = &tool;
    if (panToolButton) {
        ToolButton(tool).Select();
    }
}

void EditMapView::SelectModel(MapPiece& piece) {
    selectedPiece = &piece;
    selectedMapPieceString = piece.TileText();
    if (selectedTool == &panTool || selectedTool == &eraseTool) {
        SelectBoxTool();
    }
    if (CameraManager* cameras = CameraManager::instance) {
        cameras->FocusOn(cameras->mapEditCamera, piece, false);
    }
}

void EditMapView::SelectMaterials(const std::vector<engine::Materials>& materials) {
    for (MapPiece* tile : PaletteTiles()) {
        if (!tile->overrideColor || tile == selectedPiece) {
            tile->SetMaterials(materials);
        }
    }
    if (selectedPiece) {
        selectedMapPieceString = selectedPiece->TileText();
    }
}

void EditMapView::SelectBoxTool() {
    SelectTool(boxTool);
    SelectStartModel();
}

void EditMapView::SelectWallTool() {
    SelectTool(wallTool);
    SelectStartModel();
}

void EditMapView::SelectBucketTool() {
    SelectTool(bucketTool);
    SelectStartModel();
}

void EditMapView::EditTextures() {
    SelectStartModel();
    if (ColorChooser* chooser = ColorChooser::Instance()) {
        chooser->ChooseColorsFor(selectedPiece);
    }
}

void EditMapView::SelectStartModel() {
    if (selectedMapPieceString) {
        return;
    }
    if (const std::vector<MapPiece*> tiles = PaletteTiles(); !tiles.empty()) {
        SelectModel(*tiles.front());
    }
}

std::vector<MapPiece*> EditMapView::PaletteTiles() const {
    return MapPaletteArea::instance ? MapPaletteArea::instance->Tiles() : std::vector<MapPiece*>{};
}

} // namespace talemoot
