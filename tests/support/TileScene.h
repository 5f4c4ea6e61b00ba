#pragma once

#include "board/MapManager.h"
#include "board/MapPiece.h"
#include "board/MaterialManager.h"
#include "board/ModelTemplate.h"
#include "screens/common/FlashView.h"
#include "support/LogScene.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot::testing {

// An open game whose map grid knows a few tiles: "floor" (grey stone), "wall" (a smart wall),
// "door" (a doorway), "sided" (a sided piece), "field", "crops" (a field with a crop), "box" (four faces and
// a floor) and the stand-in "default".
class TileScene : public LogScene {
public:
    TileScene();
    explicit TileScene(const OpenGame::MakeModels& makeModels);

    // The tile's mesh name, or "" when it has none.
    static std::string MeshName(MapPiece& piece);
    // The shown map's grid as its data decodes, before decompression.
    std::vector<std::uint8_t> SavedBytes();

    MaterialManager& materials;
    FlashView& flash;
    std::vector<std::shared_ptr<ModelTemplate>> tiles;
};

} // namespace talemoot::testing
