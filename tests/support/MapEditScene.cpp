/*
 * Opens a map for editing in a log scene and acts out taps, strokes and pinches on it. A gesture
 * first sets the pointer to a square's place on screen, then calls the handler as input would, so
 * the handler reads the position just set. Grid and TooLargeToasts show what came of it.
 */
#include "support/MapEditScene.h"

#include "rules/Floor.h"
#include "util/Units.h"

#include <algorithm>
#include <stdexcept>

namespace talemoot::testing {

MapEditScene::MapEditScene()
    : flash(env.scene.Create<FlashView>())
    , palette(env.scene.Create<MapPaletteArea>())
    , editor(env.scene.Create<EditMapView>())
    , handler(env.scene.Create<PointerHandler>()) {
    UseCatalogue();
    board = BoardContent::Load(BoardContent::BesideProgram());
    // The board is applied against the registry's models, so the catalogue is loaded first.
    board.ApplyTo(maps, open.models);
    maps.DelayedLoad("0", true);
    Frames(1);
    // The squares the tests draw on, around (3, 3), are on the board's view.
    open.cameras.mainCamera.viewport = {0, 0, 1000, 800};
    open.cameras.FocusOn(engine::Vector2Int{3, 3});
    EditMapView::SetEditing(true);
    pointer = {};
}

MapEditScene::~MapEditScene() {
    pointer = {};
    // The editing mode is static and would otherwise outlast the scene into the next test.
    EditMapView::SetEditing(false);
}

engine::Vector2 MapEditScene::ScreenOf(Square square) const {
    const engine::Camera& camera = open.cameras.mainCamera;
    const engine::Vector3 screen = camera.WorldToScreenPoint(Units::FT2M(square.Point(), {1, 1}));
    if (!camera.ContainsScreenPoint({screen.x, screen.y})) {
        // Throwing here keeps a stroke from missing the board unnoticed.
        throw std::logic_error("square off the board's view: " + std::to_string(square.x) + "," +
                               std::to_string(square.y));
    }
    return {screen.x, screen.y};
}

void MapEditScene::PointAt(Square square) {
    pointer.position = ScreenOf(square);
    // The touches were placed around the old position, so both must move along with the pointer.
    if (!pointer.touches.empty()) {
        TwoFingers();
    }
}

MapPiece& MapEditScene::PaletteTile(std::string_view model) {
    const auto& tiles = palette.Tiles();
    const auto found = std::ranges::find(tiles, model, &MapPiece::model);
    if (found == tiles.end()) {
        throw std::logic_error("no palette tile " + std::string(model));
    }
    return **found;
}

void MapEditScene::Choose(std::string_view model) {
    editor.SelectModel(PaletteTile(model));
}

// With the pointer at x 400 the touches land at 370 and 430.
void MapEditScene::TwoFingers() {
    // Either side of the pointer: the handler takes their mean.
    pointer.touches = {{pointer.position - engine::Vector2{30, 0}, 1},
                       {pointer.position + engine::Vector2{30, 0}, 1}};
}

void MapEditScene::Tap(Square square) {
    PointAt(square);
    handler.Click(*handler.floor);
}

// The path must hold at least one square. The drag is left open, so the caller has to end it.
void MapEditScene::StrokeUntilLast(const std::vector<Square>& path, const std::function<void()>& begun) {
    PointAt(path.front());
    pointer.primaryDown = true;
    handler.DragBegin(*handler.floor);
    if (begun) {
        begun();
    }
    // A path of four squares drags to the second and third here; one or two squares give no drag.
    for (std::size_t i = 1; i + 1 < path.size(); ++i) {
        PointAt(path[i]);
        handler.Drag();
    }
}

void MapEditScene::Stroke(const std::vector<Square>& path, const std::function<void()>& begun) {
    StrokeUntilLast(path, begun);
    // For a single square the front is also the back, so the stroke is only a begin and an end.
    if (path.size() > 1) {
        PointAt(path.back());
        handler.Drag();
    }
    pointer.primaryDown = false;
    handler.DragEnd();
}

void MapEditScene::StrokeThenPinch(const std::vector<Square>& path) {
    StrokeUntilLast(path);
    // The second finger comes down before the last move, so PointAt carries both touches to the
    // last square and PinchDrag, not Drag, handles it.
    TwoFingers();
    PointAt(path.back());
    handler.PinchDrag();
    pointer.touches.clear();
    pointer.primaryDown = false;
    handler.DragEnd();
}

std::vector<std::string> MapEditScene::Grid() const {
    std::vector<std::string> lines;
    for (const MapPiece* piece : maps.CurrentPieces()) {
        const engine::Vector2Int square = piece->PositionInt();
        // A piece on (3, 4) gives "3,4 " and its tile text, in the order CurrentPieces has them.
        lines.push_back(std::to_string(square.x) + "," + std::to_string(square.y) + " " + piece->TileText());
    }
    return lines;
}

std::size_t MapEditScene::TooLargeToasts() const {
    return static_cast<std::size_t>(
        std::ranges::count(flash.Messages(), "Cannot edit square, map too large"));
}

} // namespace talemoot::testing
