#include "support/MapEditScene.h"

#include <algorithm>
#include <stdexcept>

namespace talemoot::testing {

MapEditScene::MapEditScene()
    : flash(env.scene.Create<FlashView>())
    , palette(env.scene.Create<MapPaletteArea>())
    , editor(env.scene.Create<EditMapView>()) {
    UseCatalogue();
    board = BoardContent::Load(BoardContent::BesideProgram());
    board.ApplyTo(maps, open.models);
    EditMapView::SetEditing(true);
}

MapEditScene::~MapEditScene() {
    EditMapView::SetEditing(false);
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

void MapEditScene::Tap(Square square) {
    editor.SelectedTool()->Click(square);
}

void MapEditScene::Stroke(const std::vector<Square>& path) {
    MapEditTool& tool = *editor.SelectedTool();
    tool.DragStart(path.front());
    for (std::size_t i = 1; i < path.size(); ++i) {
        tool.Drag(path[i]);
    }
    tool.DragEnd(path.back());
}

std::vector<std::string> MapEditScene::Grid() const {
    std::vector<std::string> lines;
    for (const MapPiece* piece : maps.CurrentPieces()) {
        const engine::Vector2Int square = piece->PositionInt();
        lines.push_back(std::to_string(square.x) + "," + std::to_string(square.y) + " " + piece->TileText());
    }
    return lines;
}

std::size_t MapEditScene::TooLargeToasts() const {
    return static_cast<std::size_t>(
        std::ranges::count(flash.Messages(), "Cannot edit square, map too large"));
}

} // namespace talemoot::testing
