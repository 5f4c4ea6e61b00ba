/*
 * Opens four of the game's views together and closes the connection, after which each must be
 * hidden. No frame runs between creating them and the close, so whatever hides them has to be in
 * place by then and can't wait for a first frame.
 */
#include "screens/play/HideOnDisconnect.h"

#include "platform/ShareSheet.h"
#include "screens/play/ChoosePlayerView.h"
#include "screens/play/EditGameView.h"
#include "screens/play/GameDetailsView.h"
#include "screens/play/InviteView.h"
#include "support/MenuScene.h"

#include <gtest/gtest.h>

namespace talemoot {
namespace {

// Shown and closed in one frame, before any of them started.
TEST(HideOnDisconnectTest, TheGameMenusViewsHideWhenTheGamesConnectionCloses) {
    testing::MenuScene menu;
    platform::MemoryShareSheet share;
    engine::Scene& scene = menu.scene.env.scene;
    auto& choosePlayer = scene.Create<ChoosePlayerView>();
    auto& details = scene.Create<GameDetailsView>();
    auto& settings = scene.Create<EditGameView>();
    auto& invite = scene.Create<InviteView>(share, platform::DevicePlatform::iPhone);
    // Held by their common base, so that one loop attaches them and another checks them.
    ScreenView* views[] = {&choosePlayer, &details, &settings, &invite};
    for (ScreenView* view : views) {
        view->AttachView(menu.phone.canvas);
    }
    choosePlayer.Show();
    details.Show();
    settings.Show();
    invite.Show();
    menu.scene.Close();
    for (ScreenView* view : views) {
        // The name tells which of the four stayed open.
        EXPECT_FALSE(view->ActiveSelf()) << view->Name();
    }
}

} // namespace
} // namespace talemoot
