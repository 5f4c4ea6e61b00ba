// The open game's turn marker on the board, with a GM on another device moving the turn.
#include "AppWindow.h"
#include "board/CameraManager.h"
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

float Distance(QColor pixel, engine::Color colour) {
    const float dr = static_cast<float>(pixel.redF()) - colour.r;
    const float dg = static_cast<float>(pixel.greenF()) - colour.g;
    const float db = static_cast<float>(pixel.blueF()) - colour.b;
    return dr * dr + dg * dg + db * db;
}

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
    // Whether the turn marker's colour shows over the entity.
    bool MarkerOver(const QImage& grab, const std::string& id) const {
        const Entity* entity = Placed(id);
        return entity && Distance(window.PixelAt(grab, entity->WorldPosition()), markerColour) < 0.02f;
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
    ASSERT_TRUE(window.RunUntil(
        [&] { return window.Shows(signUp + "Email") && !window.Shows("Canvas/Lobby/UpgradeView"); }));
    ASSERT_TRUE(window.Click(signUp + "SignIn"));
    ASSERT_TRUE(window.Type(signIn + "Email", "piet@example.com"));
    ASSERT_TRUE(window.Type(signIn + "Password", "secret1"));
    ASSERT_TRUE(window.Click(signIn + "SignIn"));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(games + "GamesList/Row0/Footer/PlayButton"); }));
    ASSERT_TRUE(window.Click(games + "GamesList/Row0/Footer/PlayButton"));
    ASSERT_TRUE(window.RunUntil([&] {
        return window.Shows(playBar + "Name") && !window.Shows("Canvas/Lobby") && Placed("100000002") &&
               MarkerDrawn();
    }));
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
    ASSERT_TRUE(window.Click(playBar + "Exit"));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(games + "GamesList/Row0/Footer/PlayButton"); }));
    window.RunFor(300);
    EXPECT_FALSE(MarkerDrawn());
    EXPECT_FALSE(play.turnIndicator->ActiveSelf());
    EXPECT_EQ(play.turnIndicator->Target(), nullptr);
}

} // namespace
} // namespace talemoot
