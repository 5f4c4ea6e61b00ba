// The open game's turn marker on the board, with a GM on another device moving the turn.
#include "AppWindow.h"
#include "board/MaterialManager.h"
#include "board/ModelManager.h"
#include "engine/DrawList.h"
#include "integration/ClientProcess.h"
#include "integration/client/Words.h"
#include "play/Indicator.h"
#include "play/PlayManager.h"
#include "rules/Entity.h"
#include "server/TestServer.h"

#include <QColor>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using namespace testing::paths;

class TurnMarkerFlow : public ::testing::Test {
protected:
    void TearDown() override {
        if (HasFailure()) {
            window.PrintState();
        }
    }

    const Entity* Placed(const std::string& id) const {
        return window.app->scene.FindFirst<ModelManager>()->GetEntity(id);
    }
    // Whether the turn marker's colour shows over the entity, which must be in the board's view.
    bool MarkerOver(const QImage& grab, const std::string& id) const {
        const Entity* entity = Placed(id);
        if (entity == nullptr) {
            ADD_FAILURE() << id << " is not placed";
            return false;
        }
        if (!window.InBoardView(grab, entity->WorldPosition())) {
            ADD_FAILURE() << id << " is outside the board's view";
            return false;
        }
        return testing::ColourDistance(window.PixelAt(grab, entity->WorldPosition()), markerColour) < 0.02f;
    }
    // Whether the scene draws the marker now (the board's own list stops following the scene once
    // the board is hidden).
    bool MarkerDrawn() const {
        engine::DrawList list;
        list.Update(window.app->scene);
        const auto& items = list.Items();
        return std::ranges::any_of(items,
                                   [&](const engine::DrawItem& item) { return item.color == markerColour; });
    }

    server::testing::TestServer server;
    testing::AppWindow window{server.Origin(), 390, 844};
    engine::Color markerColour;
};

TEST_F(TurnMarkerFlow, TheTurnMarkerShowsOverTheCurrentCreatureFollowsTheTurnAndGoesWithTheGame) {
    integration::ClientProcess gm("gwen", server.Port());
    integration::ClientProcess joiner("piet", server.Port());
    gm.Ok("signup gwen@example.com secret1");
    const std::string playerId = joiner.Ok("signup piet@example.com secret1");
    const std::vector<std::string> created = integration::Words(gm.Ok("create Crypt"));
    ASSERT_EQ(created.size(), 2u);
    EXPECT_EQ(joiner.Ok("join " + created[1]), created[0]);
    gm.Ok("connect " + created[0]);
    // A floor under both, so that each sees the other and the board's view, fitted to what is
    // drawn, holds both.
    gm.Ok("draw 0 0 5 2 stone_floor:0:");
    // Both are the player's, so the player sees through whichever has the turn.
    gm.Ok(R"j(records [{"type":"place","model":"adventurer","entity_id":"100000001","position":"0,0",)j"
          R"j(  "player_id":")j" +
          playerId +
          R"j("},)j"
          R"j( {"type":"place","model":"traveller","entity_id":"100000002","position":"3,0",)j"
          R"j(  "player_id":")j" +
          playerId +
          R"j("},)j"
          R"j( {"type":"game","initiatives":"15,17,100000001,False;4,6,100000002,False",)j"
          R"j(  "current_initiative":"100000001-0"}])j");

    MaterialManager& materials = *window.app->scene.FindFirst<MaterialManager>();
    ASSERT_NE(materials.Get("TurnMarker"), nullptr);
    markerColour = materials.Get("TurnMarker")->BaseColor();

    // The player signs in and opens the game from the games list, as a user does.
    ASSERT_TRUE(window.SignInAndOpenFirstGame("piet@example.com"));
    ASSERT_TRUE(window.RunUntil([&] { return Placed("100000002") && MarkerDrawn(); }));
    PlayManager& play = window.app->play;
    EXPECT_EQ(play.turnIndicator->Target(), Placed("100000001"));
    EXPECT_EQ(play.viewPlayer->id, playerId);
    window.RunFor(300);
    QImage grab = window.Grab();
    window.Save(grab, QStringLiteral("turn-marker"));
    EXPECT_TRUE(MarkerOver(grab, "100000001"));
    EXPECT_FALSE(MarkerOver(grab, "100000002"));

    // The GM moves the turn on: the marker goes with it.
    gm.Ok(R"j(records [{"type":"game","current_initiative":"100000002-0"}])j");
    ASSERT_TRUE(window.RunUntil([&] { return play.turnIndicator->Target() == Placed("100000002"); }));
    window.RunFor(300);
    grab = window.Grab();
    window.Save(grab, QStringLiteral("turn-marker-moved"));
    EXPECT_TRUE(MarkerOver(grab, "100000002"));
    EXPECT_FALSE(MarkerOver(grab, "100000001"));

    // Leaving the game leaves no marker behind.
    ASSERT_TRUE(window.ExitGame());
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(games + "GamesList/Row0/Footer/PlayButton"); }));
    window.RunFor(300);
    EXPECT_FALSE(MarkerDrawn());
    EXPECT_FALSE(play.turnIndicator->ActiveSelf());
    EXPECT_EQ(play.turnIndicator->Target(), nullptr);
}

} // namespace
} // namespace talemoot
