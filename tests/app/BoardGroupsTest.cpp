#include "board/MapPiece.h"
#include "board/ModelManager.h"
#include "render/BoardView.h"
#include "support/LogScene.h"

#include <gtest/gtest.h>
#include <optional>

namespace talemoot {
namespace {

using app::BoardView;

// Which of the board's tables draws a part, if any.
TEST(BoardGroupsTest, OnlyThingsStandingOnTheShownMapAndSeenThereAreDrawnBesideTheTiles) {
    testing::LogScene scene;
    scene.maps.DelayedLoad("0", true);
    scene.Frames(1);
    ModelManager& models = scene.open.models;
    for (const char* id : {"box", "inside", "elsewhere", "unseen"}) {
        models.ProcessPlace(testing::LogScene::Place(id, "chest"));
    }
    models.GetEntity("inside")->SetParent(models.GetEntity("box"));
    models.GetEntity("elsewhere")->mapId = "7";
    models.GetEntity("unseen")->visible = false;
    engine::SceneObject& lid = scene.env.scene.Create<engine::SceneObject>("lid");
    lid.SetParent(models.GetEntity("box"));
    MapPiece& tile = scene.env.scene.Create<MapPiece>("floor");
    Entity& preview = scene.env.scene.Create<Entity>("preview");
    engine::SceneObject& marker = scene.env.scene.Create<engine::SceneObject>("marker");

    struct Case {
        const char* what;
        const engine::SceneObject& object;
        std::optional<std::size_t> group;
    };
    for (const Case& each :
         {Case{"a thing on the shown map", *models.GetEntity("box"), BoardView::entities},
          Case{"a part of its look", lid, BoardView::entities},
          Case{"what it holds", *models.GetEntity("inside"), std::nullopt},
          Case{"a thing of another map", *models.GetEntity("elsewhere"), std::nullopt},
          Case{"a thing the viewer does not see", *models.GetEntity("unseen"), std::nullopt},
          Case{"a thing never placed", preview, BoardView::entities}, Case{"a tile", tile, BoardView::tiles},
          Case{"anything else", marker, BoardView::tiles}}) {
        EXPECT_EQ(BoardView::GroupOf(each.object), each.group) << each.what;
    }
}

} // namespace
} // namespace talemoot
