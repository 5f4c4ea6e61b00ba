#pragma once

#include "board/CameraManager.h"
#include "board/ISelectionHandler.h"
#include "board/MapEditTool.h"
#include "board/MapManager.h"
#include "board/ModelManager.h"
#include "board/PointerHandler.h"
#include "engine/PointerSnapshot.h"
#include "screens/common/ConfirmedActionView.h"
#include "screens/editor/PaletteView.h"
#include "screens/play/ActionPanel.h"
#include "screens/play/BoardScreens.h"
#include "sheets/ContainerView.h"
#include "support/DetailsPanel.h"
#include "support/Records.h"
#include "support/TileScene.h"
#include "sync/ChangeData.h"
#include "util/Units.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace talemoot::testing {

// The registry with its relocation builders written down instead of sent.
class RecordingModels final : public ModelManager {
public:
    void Move(Entity& entity, engine::Vector2Int to) override {
        calls.push_back("Move " + entity.id + " to " + ChangeData::Stringify(to));
    }
    void MoveTo(Entity& entity, Entity& container) override {
        calls.push_back("MoveTo " + entity.id + " into " + container.id);
    }
    void Pickup(Entity& entity) override { calls.push_back("Pickup " + entity.id); }
    void Stack(Entity& stackToRemove, Entity& stackToGrow) override {
        calls.push_back("Stack " + stackToRemove.id + " onto " + stackToGrow.id);
    }
    void Drop(Entity& entity, std::optional<engine::Vector2Int> to) override {
        calls.push_back("Drop " + entity.id + (to ? " at " + ChangeData::Stringify(*to) : std::string()));
    }

    std::vector<std::string> calls;
};

// A map tool and an editor that write down what the pointer handler asks of them; the tool's
// stroke may erase a square, as a real stroke changes the map.
class RecordingTool final : public MapEditTool {
public:
    void Click(Square square) override { calls.push_back("click " + Text(square)); }
    void DragStart(Square square) override {
        calls.push_back("start " + Text(square));
        if (erases && MapManager::instance) {
            MapManager::instance->Set(*erases, std::nullopt);
            MapManager::instance->RecordUndo();
        }
    }
    void Drag(Square square) override { calls.push_back("drag " + Text(square)); }
    void DragEnd(Square square) override { calls.push_back("end " + Text(square)); }

    static std::string Text(Square square) { return ChangeData::Stringify(square.Point()); }

    std::vector<std::string> calls;
    std::optional<Square> erases;
};

class RecordingEditor final : public MapEditorPort {
public:
    MapEditTool* SelectedTool() override { return &tool; }
    bool Panning() const override { return panning; }
    void SelectModel(MapPiece& paletteTile) override { selected = &paletteTile; }

    RecordingTool tool;
    bool panning = false;
    MapPiece* selected = nullptr;
};

class RecordingSelection final : public ISelectionHandler {
public:
    bool Click(Entity& entity) override {
        entities.push_back(&entity);
        return takes;
    }
    bool Click(engine::Vector2 position) override {
        positions.push_back(position);
        return true;
    }

    bool takes = false;
    std::vector<Entity*> entities;
    std::vector<engine::Vector2> positions;
};

// A shown 6 by 4 map floored from (0, 0), the GM signed in, the cameras over a 1000 by 800 board
// with room beside it for the item views, the pointer handler and the screens it asks. Every
// test leaves the pointer and the screens' flags as it found them.
class PointerBoard : public ::testing::Test {
protected:
    PointerBoard();
    ~PointerBoard() override;

    // The pointer alone, over the centre of the square as the main camera shows it now.
    void PointAt(engine::Vector2Int square);
    void PointAtScreen(engine::Vector2 screen);
    engine::Vector2 ScreenOf(engine::Vector2Int square) const;
    // A thing of the model registered on the square, as a record places it, with its collider.
    Entity& Place(const std::string& id, engine::Vector2Int square, const std::string& model = "chest");
    // A drag of o from where the pointer is to the square, with one step on the way.
    void DragTo(PointerInteractable& o, engine::Vector2 screen);
    std::vector<std::string> Sent() const { return PendingRecordLines(scene.logs); }
    // The view camera on, over a strip of the screen beside the board.
    void OpenView(engine::Camera& camera, engine::Rect viewport);

    TileScene scene{[](engine::Scene& s) -> ModelManager& {
        return s.Create<RecordingModels>();
    }};
    RecordingModels& models = static_cast<RecordingModels&>(scene.open.models);
    CameraManager& cameras = scene.open.cameras;
    PlayManager& play = scene.open.play;
    PointerHandler& handler = scene.env.scene.Create<PointerHandler>();
    BoardScreens& boardScreens = scene.env.scene.Create<BoardScreens>();
    ActionPanel& actionPanel = scene.env.scene.Create<ActionPanel>();
    ConfirmedActionView& actionBar = scene.env.scene.Create<ConfirmedActionView>();
    PaletteView& palette = scene.env.scene.Create<PaletteView>();
    ContainerView& containerView = scene.env.scene.Create<ContainerView>();
    DetailsPanel panel{scene.env.scene};
    DetailsView& details = panel.view;
    RecordingEditor editor;
    engine::PointerSnapshot& pointer = engine::PointerSnapshot::Current();
};

} // namespace talemoot::testing
